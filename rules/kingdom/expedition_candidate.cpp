#include "rules/kingdom/expedition_candidate.h"

#include "rules/core/calendar_time.h"
#include "rules/core/loc.h"
#include "rules/core/numeric.h"

namespace ExpeditionCandidateBuilder {

namespace {

bool isClosed(const LinearIssue& issue) {
  if (!issue.stateType) return false;
  const QString type = issue.stateType->toLower();
  return type == u"completed" || type == u"canceled" || type == u"cancelled";
}

}  // namespace

ExpeditionReward ticketReward(qint64 priority) {
  switch (priority) {
    case 1:
      return {100, 35};
    case 2:
      return {80, 26};
    case 3:
      return {65, 18};
    default:
      return {55, 14};
  }
}

ExpeditionReward questReward(qint64 baseXp) {
  return {std::max<qint64>(baseXp, 40), baseXp < 48 ? 12 : Numeric::floorDiv(baseXp, 4)};
}

QList<ExpeditionCandidate> build(const QList<LinearIssue>& issues, const QList<VaultSideQuest>& tasks,
                                 const QList<Quest>& quests, const QDateTime& now, const QTimeZone& zone) {
  QList<ExpeditionCandidate> out;

  qsizetype tickets = 0;
  for (const LinearIssue& issue : issues) {
    if (tickets == kPerGroup) break;
    if (isClosed(issue)) continue;
    ++tickets;
    out.append({QStringLiteral("linear:") + issue.id, ExpeditionCandidate::Kind::linear, issue.identifier,
                issue.title,
                ExpeditionTarget{ExpeditionTarget::Kind::linearTicket, issue.id,
                                 issue.identifier + QStringLiteral(" · ") + issue.title,
                                 ticketReward(issue.priority)}});
  }

  const QString taskBadge = Loc::text("Tâche");
  for (const VaultSideQuest& task : tasks.first(std::min(tasks.size(), kPerGroup))) {
    out.append({QStringLiteral("task:") + task.id, ExpeditionCandidate::Kind::task, taskBadge, task.title,
                ExpeditionTarget{ExpeditionTarget::Kind::vaultTask, task.id, task.title,
                                 ExpeditionReward(task.xp, task.gold)}});
  }

  const QDate today = CalendarTime::localDate(now, zone);
  const QString agendaBadge = Loc::text("Agenda");
  const Instant at = Instant::fromDateTime(now);
  qsizetype todays = 0;
  for (const Quest& quest : quests) {
    if (todays == kPerGroup) break;
    if (CalendarTime::localDate(quest.startDate.toDateTime(), zone) != today) continue;
    // A meeting already over is no run to set off on: only what is under
    // way or still ahead.
    if (!(at < quest.startDate.addingSeconds(double(std::max<qint64>(quest.durationMin, 0)) * 60))) continue;
    ++todays;
    out.append({QStringLiteral("calendar:") + quest.id, ExpeditionCandidate::Kind::calendar, agendaBadge,
                quest.rawTitle,
                ExpeditionTarget{ExpeditionTarget::Kind::calendarEvent, quest.id, quest.rawTitle,
                                 questReward(quest.baseXp)}});
  }
  return out;
}

}  // namespace ExpeditionCandidateBuilder
