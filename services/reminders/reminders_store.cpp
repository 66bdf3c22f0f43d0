/*
 * Holds the side quests of one screen and turns a tick into a completed to-do and a payment. A
 * tick is recorded first, then the file is changed, then the character is paid;
 * settleLeftOverTicks later resolves records that a stop left between these steps. The work on
 * files is awaited, and any of the objects involved may be destroyed meanwhile, so the code after
 * a wait reaches them through QPointer. The setters emit their signal only on a real change.
 */
#include "services/reminders/reminders_store.h"

#include <QPointer>

RemindersStore::RemindersStore(EventStore& calendarStore, Preferences& preferences, const Clock& clock,
                               SideQuestTickStore& ticks, QObject* parent)
    : QObject(parent), service_(calendarStore), preferences_(preferences), clock_(clock), ticks_(ticks) {}

QCoro::Task<> RemindersStore::refresh(bool requestIfNeeded) {
  QPointer<RemindersStore> self(this);
  const RemindersService::OpenSideQuests open = co_await service_.openSideQuests(requestIfNeeded);
  if (!self) co_return;
  setSideQuests(open.quests);
  setAuthorized(service_.authorized());
  // Two things must hold: no file was left out, and there is either access or no calendar folder.
  // With one unread file the state is unreadable even if quests were found.
  setReadState(open.unreadFiles == 0 && (service_.authorized() || !service_.hasCalendarFolder())
                   ? SourceReadState::read
                   : SourceReadState::unreadable);
}

QCoro::Task<qint64> RemindersStore::complete(SideQuest quest, TovikStore& tovik) {
  // Taken before the first wait, so a second click on the same quest returns 0 without recording
  // another tick. The guard covers this screen; for others the service's check of the open to-dos
  // decides.
  if (inFlight_.contains(quest.id)) co_return 0;
  inFlight_.insert(quest.id);
  const SideQuests::Reward reward = SideQuests::reward(quest.priority);
  // The tick fixes the time once. The same value goes into the file and is compared with it at a
  // later start, so it must not be read from the clock again.
  const SideQuestTick tick = SideQuestTick::make(SideQuestTick::Source::reminder, quest.id, quest.title,
                                                 reward.xp, reward.gold, clock_.now());
  // Before the file changes: a stop from here on leaves the tick to the next start.
  ticks_.record(tick);
  QPointer<RemindersStore> self(this);
  QPointer<SideQuestTickStore> ticks(&ticks_);
  QPointer<TovikStore> character(&tovik);
  const bool completed = co_await service_.complete(quest.id, tick.at);
  // Removed after success and failure alike; otherwise a failed quest could not be ticked again.
  if (self) inFlight_.remove(quest.id);
  if (!completed) {
    // Nothing was completed, so the record is dropped and the next start has nothing to pay.
    if (ticks) ticks->settle(tick.receiptID);
    co_return 0;
  }
  // Paid even when the screen went meanwhile: the to-do is completed.
  const bool paid = ticks && character && ticks->pay(tick, *character);
  if (self) {
    // Starts from the current list, which a refresh may have replaced during the wait. The quest
    // leaves it even if the payment failed, because its to-do is done.
    QList<SideQuest> kept = sideQuests_;
    kept.removeIf([&](const SideQuest& q) { return q.id == quest.id; });
    setSideQuests(kept);
  }
  co_return paid ? reward.xp : 0;
}

QCoro::Task<> RemindersStore::settleLeftOverTicks(TovikStore& tovik) {
  const QList<SideQuestTick> left = ticks_.takeLeftOver(SideQuestTick::Source::reminder);
  if (left.isEmpty()) co_return;
  QPointer<SideQuestTickStore> ticks(&ticks_);
  QPointer<TovikStore> character(&tovik);
  const auto traces = co_await service_.traces(left);
  // Without traces nothing is settled: unpaid ticks are not judged on an incomplete reading.
  if (!traces || !ticks) co_return;
  for (qsizetype i = 0; i < left.size(); ++i) {
    // Open and gone both end here without pay. A ticked one whose character has gone is neither
    // paid nor forgotten.
    if (traces->at(i) != SideQuestTick::Trace::ticked)
      ticks->settle(left.at(i).receiptID);
    else if (character)
      ticks->pay(left.at(i), *character);
  }
}

// The given mode wins, then the stored one; an unset or unknown value ends at heroicPapa.
QuestDisplayTitle RemindersStore::questDisplayTitle(const SideQuest& quest,
                                                    std::optional<RPGMode> mode) const {
  if (!mode) {
    const auto stored = preferences_.stringValue(QStringLiteral("rpg_mode"));
    mode = stored ? fromString<RPGMode>(*stored) : std::nullopt;
  }
  return quest.questDisplayTitle(mode.value_or(RPGMode::heroicPapa), clock_.now(), clock_.timeZone());
}

void RemindersStore::setSideQuests(const QList<SideQuest>& quests) {
  if (quests == sideQuests_) return;
  sideQuests_ = quests;
  emit sideQuestsChanged();
}

void RemindersStore::setReadState(SourceReadState state) {
  if (state == readState_) return;
  readState_ = state;
  emit readStateChanged();
}

void RemindersStore::setAuthorized(bool authorized) {
  if (authorized == authorized_) return;
  authorized_ = authorized;
  emit authorizedChanged();
}
