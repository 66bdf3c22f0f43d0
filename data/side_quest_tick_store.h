#pragma once
// The side quests ticked on this machine whose pay is not settled yet, kept
// in "side-quest-ticks-v1.json": a tick is recorded before its item is
// changed and forgotten once it is paid, or once it is known never to pay
// (the change was refused). What a run leaves there (it stopped between the
// change and the pay) is handed to the next start, which reads the item and
// pays the tick once, by its receipt, or forgets it (SideQuestTick).
//
// The app holds one and hands it to its side-quest stores; ticks of this run
// are never handed out as left over. Main thread only. A file that cannot be
// read is kept aside and reported (problemReported); the store starts empty.

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include "data/store_file.h"
#include "platform/clock/clock.h"
#include "platform/paths/app_folders.h"
#include "rules/integrations/side_quest_tick.h"

class TovikStore;

class SideQuestTickStore : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* kFileName = "side-quest-ticks-v1.json";

  SideQuestTickStore(const AppFolders& folders, const Clock& clock, QObject* parent = nullptr);

  // Recorded before the item changes. False when the file could not be
  // written (reported): the tick then goes on unguarded.
  bool record(const SideQuestTick& tick);
  // Paid, or never to be paid: forgotten.
  void settle(const QString& receiptID);
  // Pays the tick by its receipt (nothing when it was paid before) and
  // forgets it. False when the character could not be written: the tick then
  // stays for the next start.
  bool pay(const SideQuestTick& tick, TovikStore& tovik);
  // A tick of the item not settled yet, of this run or an earlier one: the
  // item must not be ticked again meanwhile.
  bool holds(SideQuestTick::Source source, const QString& itemID) const;
  // The ticks of the source an earlier run left, each handed out once.
  QList<SideQuestTick> takeLeftOver(SideQuestTick::Source source);
  const QList<SideQuestTick>& ticks() const { return record_.ticks; }

  const QString& lastProblem() const { return lastProblem_; }
  const QList<KeptAside>& keptAside() const { return file_.keptAside(); }

 signals:
  void problemReported(const QString& message);

 private:
  bool save();
  void report(const QString& problem);

  StoreFile file_;
  UnsettledSideQuestTicks record_;
  QSet<QString> leftOver_;  // receipts read at the start and not handed out yet
  QString lastProblem_;
};
