/*
 * Gives tests a live store on a clock they move by hand, and builders for the records it ingests.
 * A test makes a bed, feeds records to its store, moves the clock where time matters, then
 * compares the lists of strings read back. The builders fill only the fields named in them, with
 * texts derived from the id, so an expected value can be written down without looking at the
 * record.
 */
#pragma once
// A live store in virtual time, with the records its detectors read.

#include <QStringList>

#include "data/kingdom_actor_identity_store.h"
#include "kingdom/live/kingdom_live_store.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/preferences/memory_preferences.h"

struct LiveStoreBed {
  // Every time falls on the same day in UTC, so at(9) and at(10) are one hour apart and results do
  // not depend on the machine's time zone.
  static QDateTime at(int hour, int minute = 0, int second = 0) {
    return QDateTime(QDate(2026, 3, 4), QTime(hour, minute, second), QTimeZone::utc());
  }

  // The order of these members matters: the scheduler is built from the clock, the identity store
  // from the preferences, and the live store from three of them. C++ builds them from top to
  // bottom and destroys them in reverse, so the store goes first.
  ManualClock clock{at(10), QTimeZone::utc()};
  ManualScheduler scheduler{clock};
  MemoryPreferences preferences;
  KingdomActorIdentityStore identity{preferences};
  KingdomLiveStore store{clock, scheduler, identity};

  void setNow(const QDateTime& now) { clock.setNow(now); }

  QStringList eventTitles() const {
    QStringList titles;
    for (const KingdomLiveEvent& event : store.events()) titles << event.title;
    return titles;
  }
  QStringList eventDetails() const {
    QStringList details;
    for (const KingdomLiveEvent& event : store.events()) details << event.detail;
    return details;
  }
  QStringList signalActors() const {
    QStringList actors;
    for (const KingdomMapSignal& signal : store.mapSignals()) actors << signal.actorKey;
    return actors;
  }
  // Reads the list it is given, not the store's own signals, so a test can check any selection of
  // walks.
  QStringList signalIDs(const QList<KingdomMapSignal>& walks) const {
    QStringList ids;
    for (const KingdomMapSignal& walk : walks) ids << walk.id;
    return ids;
  }
};

inline LinearIssue linearIssue(const QString& id, const std::optional<QString>& assignee = std::nullopt,
                               const std::optional<QString>& stateType = QStringLiteral("unstarted"),
                               const std::optional<QString>& stateName = QStringLiteral("Todo")) {
  LinearIssue issue;
  issue.id = id;
  issue.identifier = QStringLiteral("ENG-") + id;
  issue.title = QStringLiteral("Titre ") + id;
  issue.assigneeID = assignee;
  if (assignee) issue.assigneeName = QStringLiteral("Nom ") + *assignee;
  issue.stateType = stateType;
  issue.stateName = stateName;
  issue.stateID = stateName ? std::optional<QString>(QStringLiteral("state-") + *stateName) : std::nullopt;
  return issue;
}

// Without an update time the task sorts as the oldest when several leave the list together.
inline TodoistTask todoistTask(const QString& id, const std::optional<QDateTime>& updatedAt = std::nullopt) {
  TodoistTask task;
  task.id = id;
  task.title = QStringLiteral("Tâche ") + id;
  task.updatedAt = updatedAt;
  return task;
}

// Two items made with the same provider and id share one key, "notion:7" for ("notion", "7"), even
// if their titles are then changed.
inline IntegrationPipelineItem pipelineItem(const QString& provider, const QString& id) {
  IntegrationPipelineItem item;
  item.provider = provider;
  item.providerItemId = id;
  item.title = QStringLiteral("Élément ") + id;
  return item;
}

inline VaultActivityEvent activity(const QString& id, const std::optional<QString>& profile,
                                   const QDateTime& at,
                                   const QString& title = QStringLiteral("Ranger la cuisine"),
                                   VaultActivityKind kind = VaultActivityKind::taskCompleted) {
  return {id, profile, kind, title, title + QStringLiteral(" fait."), at};
}
