/*
 * Reads and completes the to-dos of a calendar store away from the caller's thread. Each request
 * runs as one job on a worker inside the store's gate, rereads the files with reset() and hands
 * back plain values. Reads check access first and end early without it; complete has no such check
 * and reports false when its to-do is not among the open ones. The trace functions tell later,
 * from the completion time in the file, whether an earlier completion took effect.
 */
#include "services/reminders/reminders_service.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

#include "platform/threads/worker_pool.h"
#include "rules/core/text.h"

namespace {

// Blank text counts as no text: "  " becomes absent and " Home " becomes "Home", so a screen need
// not test for empty strings.
std::optional<QString> trimmedOrAbsent(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  QString trimmed = Text::trimWhitespaceAndNewlines(*text);
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

}  // namespace

SideQuest RemindersService::toSideQuest(const StoreReminder& reminder) {
  SideQuest quest;
  quest.id = reminder.identifier;
  quest.title = SideQuestRules::title(reminder.title);
  quest.start = reminder.start;
  quest.due = reminder.due;
  // A time of day without a due date would mean nothing, so the flag is dropped when there is no
  // date.
  quest.dueHasTime = reminder.due.has_value() && reminder.dueHasTime;
  quest.priority = SideQuestRules::band(reminder.priority);
  quest.location = trimmedOrAbsent(reminder.location);
  quest.notes = trimmedOrAbsent(reminder.notes);
  if (reminder.url) quest.url = QUrl(*reminder.url);
  quest.listTitle = trimmedOrAbsent(reminder.calendarTitle);
  quest.alarmCount = reminder.alarmCount;
  quest.recurrenceRuleCount = reminder.recurrenceRuleCount;
  quest.createdAt = reminder.createdAt;
  quest.modifiedAt = reminder.modifiedAt;
  return quest;
}

QCoro::Task<RemindersService::OpenSideQuests> RemindersService::openSideQuests(bool requestIfNeeded) {
  // The order matters: access is requested only if it is not already granted and the caller allows
  // it. Otherwise an empty result comes back without starting a worker.
  if (!authorized() && (!requestIfNeeded || !requestAccess())) co_return {};
  // The worker gets the store's pointer rather than `this`, because the service is part of a
  // screen's object and may be destroyed while the job runs.
  EventStore* store = &store_;
  // Inside the store's gate: a quit that comes meanwhile ends the read
  // before it ends the store (a read that had not begun is dropped).
  QFuture<OpenSideQuests> read = WorkerPool::runInside(store_.gate(), {}, [store] {
    // Fresh from the files: a sync tool may have changed them since.
    store->reset();
    OpenSideQuests open;
    for (const StoreReminder& reminder : store->reminders(false, &open.unreadFiles))
      open.quests.append(toSideQuest(reminder));
    open.quests = SideQuestRules::sorted(std::move(open.quests));
    return open;
  });
  co_return co_await read;
}

// The arguments are taken by value, since the caller's own may be gone by the time the coroutine
// resumes.
QCoro::Task<bool> RemindersService::complete(QString id, QDateTime at) {
  EventStore* store = &store_;
  // A write that had not begun when the store goes completes nothing; the
  // tick then waits for the next start, which finds the to-do still open.
  QFuture<bool> write = WorkerPool::runInside(store_.gate(), false, [store, at, id] {
    store->reset();
    // The open to-dos are read again just before the write. One already completed is no longer
    // among them, so a repeated tick gives false and earns nothing.
    const QList<StoreReminder> open = store->reminders();
    const bool isOpen =
        std::any_of(open.begin(), open.end(), [&](const StoreReminder& r) { return r.identifier == id; });
    if (!isOpen) return false;
    try {
      store->completeReminder(id, at);
      return true;
    } catch (const std::exception&) {
      return false;
    }
  });
  co_return co_await write;
}

SideQuestTick::Trace RemindersService::traceOf(const SideQuestTick& tick, const QList<StoreReminder>& all) {
  const auto it = std::find_if(all.begin(), all.end(),
                               [&](const StoreReminder& r) { return r.identifier == tick.itemID; });
  if (it == all.end()) return SideQuestTick::Trace::gone;
  if (!it->completed) return SideQuestTick::Trace::open;
  // Compared in whole seconds, as calendar files hold no fractions: a tick at 10:00:00.640 matches
  // 10:00:00 in the file, while 10:00:01 is someone else's completion. A completed to-do without a
  // time is not ours either.
  const bool ours = it->completedAt && it->completedAt->toSecsSinceEpoch() == tick.at.toSecsSinceEpoch();
  return ours ? SideQuestTick::Trace::ticked : SideQuestTick::Trace::gone;
}

QCoro::Task<std::optional<QList<SideQuestTick::Trace>>> RemindersService::traces(QList<SideQuestTick> ticks) {
  if (!authorized()) co_return std::nullopt;
  EventStore* store = &store_;
  QFuture<std::optional<QList<SideQuestTick::Trace>>> read =
      WorkerPool::runInside(store_.gate(), std::nullopt, [store, ticks] {
        store->reset();
        qsizetype unreadFiles = 0;
        const QList<StoreReminder> all = store->reminders(true, &unreadFiles);
        // One unread file makes the whole answer absent, not just one tick's. The type is spelled
        // out because both returns of the lambda must have the same one.
        if (unreadFiles > 0) return std::optional<QList<SideQuestTick::Trace>>();
        QList<SideQuestTick::Trace> out;
        // Exactly one trace for each tick, in the same order: settleLeftOverTicks pairs them by
        // index.
        for (const SideQuestTick& tick : ticks) out.append(traceOf(tick, all));
        return std::optional(out);
      });
  co_return co_await read;
}
