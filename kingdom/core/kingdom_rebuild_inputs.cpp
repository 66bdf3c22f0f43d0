#include "kingdom/core/kingdom_rebuild_inputs.h"

#include <cmath>

#include "kingdom/core/kingdom_rebuild_steps.h"
#include "kingdom/deadlines/kingdom_deadlines_resolver.h"
#include "rules/core/calendar_time.h"

namespace KingdomRebuildInputs {

Capacity::Load capacityLoad(const KingdomRealmSnapshot& snapshot, const QDateTime& now,
                            const QTimeZone& zone) {
  // The day's bounds once, in milliseconds from the reference date as a
  // quest's start is read (to the millisecond), rather than a conversion to
  // the zone per quest: the window holds months of quests.
  const auto referenceMs = [](const QDateTime& at) {
    return std::round(Instant::fromDateTime(at).secondsSinceReference * 1000.0);
  };
  const double dayStart = referenceMs(CalendarTime::startOfDay(now, zone));
  const double nextDayStart = referenceMs(CalendarTime::startOfDay(CalendarTime::addingDays(now, 1, zone), zone));
  qint64 events = 0;
  qint64 busyMinutes = 0;
  // The demo day is not the user's: it weighs nothing on the day's rest.
  const QList<Quest> none;
  for (const Quest& quest : snapshot.demoLine ? none : snapshot.quests) {
    const double start = std::round(quest.startDate.secondsSinceReference * 1000.0);
    if (!(start >= dayStart && start < nextDayStart)) continue;
    ++events;
    busyMinutes += std::clamp<qint64>(quest.durationMin, 0, 240);
  }
  // The load's own constructor raises negative counts to 0.
  // Late deadlines are those past due, not every one due within the day: the
  // day's meetings weigh as events already.
  return Capacity::Load(events, busyMinutes, snapshot.lateDeadlineCount,
                        snapshot.worldQuestPresent.overdueReminderCount, 0);
}

QList<KingdomCampaignCalendarEvent> campaignCalendarEvents(const KingdomRealmSnapshot& snapshot) {
  QList<KingdomCampaignCalendarEvent> events;
  // No campaign chapter is ever won over an invented event.
  if (snapshot.demoLine) return events;
  const qsizetype count = snapshot.quests.size();
  events.reserve(count);
  const bool placed = snapshot.calendarIDsByQuestPosition.size() == count;
  for (qsizetype i = 0; i < count; ++i) {
    const Quest& quest = snapshot.quests.at(i);
    const QDateTime start = quest.startDate.toDateTime();
    events.append({quest.id, placed ? snapshot.calendarIDsByQuestPosition.at(i) : snapshot.calendarID(quest),
                   start, start.addSecs(quest.durationMin * 60)});
  }
  return events;
}

QList<KingdomWeeklyBossRisk> overdueRisks(const KingdomRealmSnapshot& snapshot, const QDateTime& now,
                                          const QTimeZone& zone) {
  const QDate today = CalendarTime::localDate(now, zone);
  const auto overdue = [&](const std::optional<QDateTime>& due) {
    return due && CalendarTime::localDate(*due, zone) < today;
  };
  QList<KingdomWeeklyBossRisk> risks;
  for (const SideQuest& reminder : snapshot.reminders) {
    if (overdue(reminder.due)) risks.append({QStringLiteral("reminder:") + reminder.id, reminder.title});
  }
  for (const LinearIssue& issue : snapshot.linearIssues) {
    if (!KingdomRealmSnapshot::isTerminalLinearState(issue.stateType) && overdue(issue.dueDate))
      risks.append({QStringLiteral("ticket:") + issue.id, issue.title});
  }
  return risks;
}

QDateTime nextChangeByTime(const KingdomRealmSnapshot& snapshot, const QDateTime& now,
                           const QTimeZone& zone) {
  const qint64 from = now.toMSecsSinceEpoch();
  qint64 next = CalendarTime::startOfDay(CalendarTime::addingDays(now, 1, zone), zone).toMSecsSinceEpoch();
  if (next <= from) next = from + 86'400'000;
  const auto consider = [&](qint64 at) {
    if (at > from && at < next) next = at;
  };
  constexpr double kWindowMs = KingdomDeadlinesResolver::kWindowSeconds * 1000.0;
  // Rules compare instants finer than the millisecond: a boundary settles
  // at the millisecond it falls in or the next one.
  const auto boundary = [&](double ms) {
    if (!std::isfinite(ms) || std::abs(ms) > 9e15) return;
    const qint64 at = qint64(std::floor(ms));
    consider(at);
    consider(at + 1);
  };
  // A due date enters the deadlines' window a day ahead, and makes its
  // item past due when it comes (a task's or a ticket's a late deadline of
  // the day's load, a reminder's one the day's objective waits on).
  const auto due = [&](const std::optional<QDateTime>& date) {
    if (date && date->isValid()) boundary(double(date->toMSecsSinceEpoch()) - kWindowMs);
  };
  const auto dueAndLate = [&](const std::optional<QDateTime>& date) {
    due(date);
    if (date && date->isValid()) boundary(double(date->toMSecsSinceEpoch()));
  };
  for (const Quest& quest : snapshot.quests) {
    const double start = quest.startDate.unixSeconds() * 1000.0;
    boundary(start - kWindowMs);
    boundary(start);
    boundary(start + double(std::max<qint64>(quest.durationMin, 0)) * 60'000.0);
  }
  for (const SideQuest& reminder : snapshot.reminders) dueAndLate(reminder.due);
  for (const VaultSideQuest& task : snapshot.taskQuests) dueAndLate(task.due);
  for (const VaultSideQuest& task : snapshot.vaultQuests) dueAndLate(task.due);
  for (const TodoistTask& task : snapshot.todoistTasks) dueAndLate(task.due);
  for (const IntegrationPipelineItem& item : snapshot.productiveTaskItems) dueAndLate(item.start());
  for (const LinearIssue& issue : snapshot.linearIssues) dueAndLate(issue.dueDate);
  return QDateTime::fromMSecsSinceEpoch(next, QTimeZone::utc());
}

}  // namespace KingdomRebuildInputs

KingdomMeetingsNear KingdomMeetingsNear::pick(const KingdomRealmSnapshot& snapshot, const Instant& from) {
  KingdomMeetingsNear near{from, {}};
  const Instant reach = from.addingSeconds(2 * kHoldSeconds);
  for (qsizetype i = 0; i < snapshot.quests.size(); ++i) {
    const Quest& quest = snapshot.quests.at(i);
    // A quest starts with its day event.
    if (reach < quest.startDate) continue;
    const DayEvent* event = snapshot.dayEvent(quest);
    if (!event || event->allDay || event->attendeeEmails.isEmpty() || !(from < event->endDate) ||
        reach < event->startDate)
      continue;
    near.positions.append(i);
  }
  return near;
}
