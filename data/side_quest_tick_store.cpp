/*
 * Holds the unsettled ticks in memory and writes the whole record to its file after a change. A
 * separate set of receipts marks those read at the start: takeLeftOver clears these marks, while
 * the ticks stay recorded until settle removes them. pay settles a tick only once its reward was
 * accepted.
 */
#include "data/side_quest_tick_store.h"

#include <algorithm>

#include "data/tovik_store.h"

SideQuestTickStore::SideQuestTickStore(const AppFolders& folders, const Clock& clock, QObject* parent)
    : QObject(parent), file_(folders, QString::fromLatin1(kFileName), clock) {
  QString problem;
  if (auto stored = file_.load<UnsettledSideQuestTicks>(&problem)) record_ = *stored;
  // Nothing can be connected to the signal yet, so a load problem is learnt from lastProblem.
  if (!problem.isEmpty()) report(problem);
  for (const SideQuestTick& tick : std::as_const(record_.ticks)) leftOver_.insert(tick.receiptID);
}

bool SideQuestTickStore::record(const SideQuestTick& tick) {
  // This run's tick, never one to settle as left over.
  leftOver_.remove(tick.receiptID);
  // The receipt is the key: recording it again replaces the tick.
  record_.ticks.removeIf([&](const SideQuestTick& t) { return t.receiptID == tick.receiptID; });
  record_.ticks.append(tick);
  return save();
}

void SideQuestTickStore::settle(const QString& receiptID) {
  leftOver_.remove(receiptID);
  if (record_.ticks.removeIf([&](const SideQuestTick& t) { return t.receiptID == receiptID; }) > 0) save();
}

bool SideQuestTickStore::pay(const SideQuestTick& tick, TovikStore& tovik) {
  // Nothing to pay (a refused amount would never be paid): settled as it is.
  if (tick.xp > 0 || tick.gold > 0) {
    if (!tovik.applySideQuestReward(tick.receiptID, tick.xp, tick.gold)) return false;
  }
  settle(tick.receiptID);
  return true;
}

bool SideQuestTickStore::holds(SideQuestTick::Source source, const QString& itemID) const {
  return std::any_of(record_.ticks.cbegin(), record_.ticks.cend(),
                     [&](const SideQuestTick& t) { return t.source == source && t.itemID == itemID; });
}

QList<SideQuestTick> SideQuestTickStore::takeLeftOver(SideQuestTick::Source source) {
  QList<SideQuestTick> out;
  for (const SideQuestTick& tick : std::as_const(record_.ticks)) {
    // The source is tested first because remove has an effect: the other way round, a tick of
    // another source would lose its mark without being handed out.
    if (tick.source == source && leftOver_.remove(tick.receiptID)) out.append(tick);
  }
  return out;
}

bool SideQuestTickStore::save() {
  const FileStatus status = file_.save(record_);
  if (!status.ok()) report(status.error);
  return status.ok();
}

void SideQuestTickStore::report(const QString& problem) {
  lastProblem_ = problem;
  emit problemReported(problem);
}
