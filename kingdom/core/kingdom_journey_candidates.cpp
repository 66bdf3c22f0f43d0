/*
 * Turns a kingdom snapshot and the campaigns into one flat list of journey candidates, each with a
 * prefixed id, realm, kind, title, optional due instant and reward. Lookup maps are built first,
 * then one pass per origin runs in a fixed order: overdue reminders, campaign steps, tickets,
 * invitations, reminders due today, vault tasks. The passes share a set of ids already taken, so
 * an item reachable by several routes appears once, in the form given by the earliest pass.
 * Reordering the passes therefore changes kinds and rewards, not just positions.
 */
#include "kingdom/core/kingdom_journey_candidates.h"

#include <QHash>
#include <QSet>

#include "rules/core/calendar_time.h"
#include "rules/kingdom/kingdom_campaign_observation.h"
#include "rules/kingdom/side_quests.h"

namespace KingdomJourneyCandidates {

namespace {

using Journey::Candidate;
using Kind = Journey::CandidateKind;
using Realm = WorldQuests::Realm;

// Each item by its id, the first of a repeated id kept; with `only`, just
// the items it names (a window holds far more quests than are looked up).
template <class Items, class T = std::decay_t<decltype(std::declval<const Items&>().at(0))>>
QHash<QString, const T*> byID(const Items& items, const QSet<QString>* only = nullptr) {
  // The values point into the caller's list, so that list must outlive the map and stay unmodified
  // while it is used.
  QHash<QString, const T*> map;
  // An empty filter matches nothing, unlike a null one, which lets every item through.
  if (only && only->isEmpty()) return map;
  map.reserve(only ? only->size() : items.size());
  // Backwards, so the first of a repeated id is written last; one hash each.
  for (qsizetype i = items.size() - 1; i >= 0; --i) {
    const T& item = items.at(i);
    if (!only || only->contains(item.id)) map.insert(item.id, &item);
  }
  return map;
}

// The active observed chapter of an active campaign that has its items.
std::optional<Campaigns::Chapter> steppingChapter(const Campaigns::Campaign& campaign) {
  // Having no baseline ids rules a chapter out here because firstOpenStep walks those ids to find
  // its step.
  if (campaign.status != Campaigns::Campaign::Status::active) return std::nullopt;
  std::optional<Campaigns::Chapter> chapter = campaign.activeChapter();
  if (!chapter || chapter->isManual || chapter->baselineIDs.isEmpty()) return std::nullopt;
  return chapter;
}

// Falls back to the display name when the quest carries no raw title.
QString questTitle(const Quest& quest) { return quest.rawTitle.isEmpty() ? quest.name : quest.rawTitle; }

std::optional<Instant> instantOf(const std::optional<QDateTime>& date) {
  return date ? std::optional<Instant>(Instant::fromDateTime(*date)) : std::nullopt;
}

// The id already carries its prefix, written exactly as the later passes of build write it; that
// match is what lets a campaign step and the plain item be seen as the same thing.
struct Step {
  QString id;
  QString title;
};

// Borrowed pointers into the snapshot's lists, valid only as long as the snapshot itself.
struct Sources {
  QHash<QString, const LinearIssue*> issues;
  QHash<QString, const Quest*> quests;
  QHash<QString, const VaultSideQuest*> vault;
};

// Walks the chapter's ids in their stored order and returns the first still open. An id with no
// matching item in the snapshot is skipped, not treated as open.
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
        // A quest stays open until its end, bounds included: one starting at 09:00 for 60 minutes
        // is still a step at 10:00 sharp, but not a second later.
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
  // Due on a day before today is due before today's first instant.
  const qint64 todayStart = CalendarTime::startOfDay(now, zone).toMSecsSinceEpoch();
  // An item without a date is never overdue, and one due today at 08:00 is not overdue at 10:00,
  // since the comparison is with the start of the day in the given zone.
  const auto overdue = [&](const std::optional<QDateTime>& due) {
    return due && due->toMSecsSinceEpoch() < todayStart;
  };
  const WorldQuests::Candidates& lists = snapshot.worldQuestCandidates;
  // Must gather every quest id looked up later, from the invitations and the calendar chapters
  // alike: an id left out would be missing from the map and its candidate silently dropped.
  QSet<QString> questsLookedUp(lists.pendingInviteIDs.cbegin(), lists.pendingInviteIDs.cend());
  for (const Campaigns::Campaign& campaign : campaigns) {
    const std::optional<Campaigns::Chapter> chapter = steppingChapter(campaign);
    if (chapter && chapter->anchor.type() == Campaigns::Anchor::Type::calendar) {
      for (const QString& id : chapter->baselineIDs) questsLookedUp.insert(id);
    }
  }
  const Sources sources{byID(snapshot.linearIssues), byID(snapshot.quests, &questsLookedUp),
                        byID(snapshot.vaultQuests)};
  // Each id once, the first kept, as the candidates come.
  const qsizetype most = snapshot.reminders.size() + campaigns.size() + lists.inProgressTicketIDs.size() +
                         lists.backlogTicketIDs.size() + lists.pendingInviteIDs.size() +
                         lists.dueTodayReminderIDs.size() + lists.vaultTaskIDs.size();
  QList<Candidate> all;
  all.reserve(most);
  QSet<QString> seen;
  seen.reserve(most);
  const auto add = [&](Candidate candidate) {
    // The set grows only when the id is new, which tells a first sighting from a repeat with a
    // single lookup.
    const qsizetype before = seen.size();
    seen.insert(candidate.id);
    if (seen.size() > before) all.append(std::move(candidate));
  };

  // A reminder's "Terminer" pays the reward of its priority band, late or not:
  // the card says what that press pays.
  const auto reminderCandidate = [](const SideQuest& reminder, Realm realm, Kind kind) {
    const SideQuests::Reward pay = SideQuests::reward(reminder.priority);
    return Candidate{QStringLiteral("reminder:") + reminder.id,
                     realm,
                     kind,
                     reminder.title,
                     instantOf(reminder.due),
                     pay.xp,
                     pay.gold};
  };
  for (const SideQuest& reminder : snapshot.reminders) {
    if (overdue(reminder.due)) add(reminderCandidate(reminder, Realm::deadlines, Kind::overdueDeadline));
  }

  if (!campaigns.isEmpty()) {
    const QStringList done =
        KingdomCampaignObservation::doneTicketIDs(snapshot.recentLinearDoneIssues, snapshot.linearIssues);
    const QSet<QString> doneTickets(done.cbegin(), done.cend());
    for (const Campaigns::Campaign& campaign : campaigns) {
      const std::optional<Campaigns::Chapter> chapter = steppingChapter(campaign);
      if (!chapter) continue;
      // At most one step per campaign. Coming before the tickets, invitations and vault tasks, it
      // keeps the chapter's reward for an item those passes meet again.
      if (const std::optional<Step> step = firstOpenStep(*chapter, doneTickets, sources, now)) {
        add({step->id, campaign.realm, Kind::campaignStep, step->title, std::nullopt, chapter->xpReward,
             chapter->goldReward});
      }
    }
  }

  // A ticket is taken to the forge and an invitation to the calendar: nothing
  // is paid for either on the way, so neither announces a reward.
  const auto tickets = [&](const QStringList& ids, Kind kind) {
    for (const QString& id : ids) {
      const LinearIssue* issue = sources.issues.value(id);
      if (!issue) continue;
      // Lateness overrides the list a ticket came from: one in progress but due yesterday moves to
      // the deadlines realm as an overdue deadline.
      const bool late = overdue(issue->dueDate);
      add({QStringLiteral("ticket:") + id, late ? Realm::deadlines : Realm::tickets,
           late ? Kind::overdueDeadline : kind, issue->title, instantOf(issue->dueDate), 0, 0});
    }
  };
  // In progress goes first, so a ticket named in both lists keeps that kind.
  tickets(lists.inProgressTicketIDs, Kind::ticketInProgress);
  tickets(lists.backlogTicketIDs, Kind::backlogTicket);

  for (const QString& id : lists.pendingInviteIDs) {
    if (const Quest* quest = sources.quests.value(id)) {
      add({QStringLiteral("invite:") + id, Realm::personal, Kind::invitation, questTitle(*quest),
           quest->startDate, 0, 0});
    }
  }

  const QHash<QString, const SideQuest*> reminders = byID(snapshot.reminders);
  // A reminder already added as overdue is refused here by its id, and keeps its deadlines realm.
  for (const QString& id : lists.dueTodayReminderIDs) {
    if (const SideQuest* reminder = reminders.value(id))
      add(reminderCandidate(*reminder, Realm::reminders, Kind::reminderDueToday));
  }

  for (const QString& id : lists.vaultTaskIDs) {
    if (const VaultSideQuest* task = sources.vault.value(id)) {
      add({QStringLiteral("vault:") + id, Realm::family, Kind::vaultTask, task->title, instantOf(task->due),
           task->xp, task->gold});
    }
  }

  return all;
}

}  // namespace KingdomJourneyCandidates
