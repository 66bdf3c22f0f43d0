#include "kingdom/core/kingdom_journey_candidates.h"

#include <QHash>
#include <QSet>

#include "rules/core/calendar_time.h"
#include "rules/kingdom/kingdom_campaign_observation.h"

namespace KingdomJourneyCandidates {

namespace {

using Journey::Candidate;
using Kind = Journey::CandidateKind;
using Realm = WorldQuests::Realm;

// Each item by its id, the first of a repeated id kept.
template <class T>
QHash<QString, const T*> byID(const QList<T>& items) {
  QHash<QString, const T*> map;
  map.reserve(items.size());
  for (const T& item : items) {
    if (!map.contains(item.id)) map.insert(item.id, &item);
  }
  return map;
}

QString questTitle(const Quest& quest) { return quest.rawTitle.isEmpty() ? quest.name : quest.rawTitle; }

std::optional<Instant> instantOf(const std::optional<QDateTime>& date) {
  return date ? std::optional<Instant>(Instant::fromDateTime(*date)) : std::nullopt;
}

struct Step {
  QString id;
  QString title;
};

struct Sources {
  QHash<QString, const LinearIssue*> issues;
  QHash<QString, const Quest*> quests;
  QHash<QString, const VaultSideQuest*> vault;
};

std::optional<Step> firstOpenStep(const Campaigns::Chapter& chapter, const QSet<QString>& doneTickets,
                                  const Sources& sources, const QDateTime& now) {
  using Type = Campaigns::Anchor::Type;
  const Instant at = Instant::fromDateTime(now);
  for (const QString& id : chapter.baselineIDs) {
    switch (chapter.anchor.type()) {
      case Type::linearProject:
      case Type::linearLabel:
        if (const LinearIssue* issue = sources.issues.value(id); issue && !doneTickets.contains(id))
          return Step{QStringLiteral("ticket:") + id, issue->title};
        break;
      case Type::calendar:
        if (const Quest* quest = sources.quests.value(id);
            quest && quest->startDate.addingSeconds(double(quest->durationMin) * 60) >= at)
          return Step{QStringLiteral("invite:") + id, questTitle(*quest)};
        break;
      case Type::vaultList:
        // The vault map holds exactly the open tasks.
        if (const VaultSideQuest* task = sources.vault.value(id))
          return Step{QStringLiteral("vault:") + id, task->title};
        break;
      case Type::manual:
      case Type::unknown:
        return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace

QList<Candidate> build(const KingdomRealmSnapshot& snapshot, const QList<Campaigns::Campaign>& campaigns,
                       const QDateTime& now, const QTimeZone& zone) {
  const QDate today = CalendarTime::localDate(now, zone);
  const auto overdue = [&](const std::optional<QDateTime>& due) {
    return due && CalendarTime::localDate(*due, zone) < today;
  };
  const Sources sources{byID(snapshot.linearIssues), byID(snapshot.quests), byID(snapshot.vaultQuests)};
  QList<Candidate> all;

  for (const SideQuest& reminder : snapshot.reminders) {
    if (overdue(reminder.due)) {
      all.append({QStringLiteral("reminder:") + reminder.id, Realm::deadlines, Kind::overdueDeadline,
                  reminder.title, instantOf(reminder.due), 40, 12});
    }
  }

  if (!campaigns.isEmpty()) {
    const QStringList done =
        KingdomCampaignObservation::doneTicketIDs(snapshot.recentLinearDoneIssues, snapshot.linearIssues);
    const QSet<QString> doneTickets(done.cbegin(), done.cend());
    for (const Campaigns::Campaign& campaign : campaigns) {
      if (campaign.status != Campaigns::Campaign::Status::active) continue;
      const std::optional<Campaigns::Chapter> chapter = campaign.activeChapter();
      if (!chapter || chapter->isManual || chapter->baselineIDs.isEmpty()) continue;
      if (const std::optional<Step> step = firstOpenStep(*chapter, doneTickets, sources, now)) {
        all.append({step->id, campaign.realm, Kind::campaignStep, step->title, std::nullopt, chapter->xpReward,
                    chapter->goldReward});
      }
    }
  }

  const auto tickets = [&](const QStringList& ids, Kind kind) {
    for (const QString& id : ids) {
      const LinearIssue* issue = sources.issues.value(id);
      if (!issue) continue;
      const bool late = overdue(issue->dueDate);
      all.append({QStringLiteral("ticket:") + id, late ? Realm::deadlines : Realm::tickets,
                  late ? Kind::overdueDeadline : kind, issue->title, instantOf(issue->dueDate), 55, 14});
    }
  };
  tickets(snapshot.worldQuestCandidates.inProgressTicketIDs, Kind::ticketInProgress);
  tickets(snapshot.worldQuestCandidates.backlogTicketIDs, Kind::backlogTicket);

  for (const QString& id : snapshot.worldQuestCandidates.pendingInviteIDs) {
    if (const Quest* quest = sources.quests.value(id)) {
      all.append({QStringLiteral("invite:") + id, Realm::personal, Kind::invitation, questTitle(*quest),
                  quest->startDate, 40, 12});
    }
  }

  const QHash<QString, const SideQuest*> reminders = byID(snapshot.reminders);
  for (const QString& id : snapshot.worldQuestCandidates.dueTodayReminderIDs) {
    if (const SideQuest* reminder = reminders.value(id)) {
      all.append({QStringLiteral("reminder:") + id, Realm::reminders, Kind::reminderDueToday, reminder->title,
                  instantOf(reminder->due), 20, 6});
    }
  }

  for (const QString& id : snapshot.worldQuestCandidates.vaultTaskIDs) {
    if (const VaultSideQuest* task = sources.vault.value(id)) {
      all.append({QStringLiteral("vault:") + id, Realm::family, Kind::vaultTask, task->title, instantOf(task->due),
                  task->xp, task->gold});
    }
  }

  QList<Candidate> kept;
  kept.reserve(all.size());
  QSet<QString> seen;
  for (Candidate& candidate : all) {
    if (seen.contains(candidate.id)) continue;
    seen.insert(candidate.id);
    kept.append(std::move(candidate));
  }
  return kept;
}

}  // namespace KingdomJourneyCandidates
