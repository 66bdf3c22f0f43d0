#include <gtest/gtest.h>

#include <QSignalSpy>

#include "kingdom/live/testing/kingdom_live_store_bed.h"

namespace {

SideQuest reminder(int n) {
  SideQuest r;
  r.id = QString::number(n);
  r.title = QStringLiteral("Rappel %1").arg(n);
  return r;
}

VaultSideQuest vaultTask(const QString& title) {
  VaultSideQuest task;
  task.id = title;
  task.title = title;
  return task;
}

}  // namespace

TEST(KingdomLiveStore, ListsKeepTheNewestUpToTheirCapsAndPlayedIDsFollowTheSignals) {
  LiveStoreBed bed;
  for (int n = 1; n <= 30; ++n) {
    bed.store.recordReminderCompletion(reminder(n));
    bed.clock.advance(std::chrono::seconds(1));
  }
  ASSERT_EQ(bed.store.mapSignals().size(), 30);
  const QString oldest = bed.store.mapSignals().last().id;
  const QString kept = bed.store.mapSignals()[5].id;
  bed.store.markMapSignalPlayed(oldest);
  bed.store.markMapSignalPlayed(kept);

  bed.store.recordReminderCompletion(reminder(31));
  EXPECT_EQ(bed.store.mapSignals().size(), 30);
  EXPECT_EQ(bed.store.mapSignals().first().message, "Rappel 31 terminé.");
  EXPECT_EQ(bed.store.playedMapSignalIDs(), QSet<QString>{kept});
  // The feed keeps the eight newest, newest first.
  EXPECT_EQ(bed.eventDetails(), (QStringList{"Rappel 31", "Rappel 30", "Rappel 29", "Rappel 28", "Rappel 27",
                                             "Rappel 26", "Rappel 25", "Rappel 24"}));
}

TEST(KingdomLiveStore, APlayedSignalLeavesThePlayableOnesInTheirOrder) {
  LiveStoreBed bed;
  for (int n = 1; n <= 3; ++n) bed.store.recordReminderCompletion(reminder(n));
  const QStringList ids = bed.signalIDs(bed.store.mapSignals());
  QSignalSpy played(&bed.store, &KingdomLiveStore::playedMapSignalIDsChanged);

  bed.store.markMapSignalPlayed(ids[1]);
  EXPECT_EQ(bed.signalIDs(bed.store.playableMapSignals()), (QStringList{ids[0], ids[2]}));

  // An id that names no signal is trimmed away at once, and observers still hear of it.
  bed.store.markMapSignalPlayed(QStringLiteral("map-signal|0.0|me|reminders|family"));
  EXPECT_EQ(bed.store.playedMapSignalIDs(), QSet<QString>{ids[1]});
  EXPECT_EQ(played.count(), 2);
}

TEST(KingdomLiveStore, RecordsAnnounceCompletionsMadeInTheApp) {
  LiveStoreBed bed;
  bed.store.recordFamilyCompletion(vaultTask("Arroser"), std::nullopt);
  EXPECT_EQ(bed.store.events().first().title, "Nestrova");
  EXPECT_EQ(bed.store.events().first().kind, KingdomLiveEventKind::familyCompleted);
  EXPECT_EQ(bed.store.mapSignals().first().actorKey, "me");
  EXPECT_TRUE(bed.store.completedByProfileID().isEmpty());

  const VaultProfile p1{QStringLiteral("p1"), QStringLiteral("Léa"), QString()};
  for (int n = 0; n < 3; ++n) bed.store.recordFamilyCompletion(vaultTask("Ranger"), p1);
  EXPECT_EQ(bed.store.completedByProfileID().value("p1"), 3);
  EXPECT_EQ(bed.store.events().first().title, "Léa");
  EXPECT_EQ(bed.store.mapSignals().first().actorKey, "family:p1");
  EXPECT_EQ(bed.store.mapSignals().first().message, "Ranger terminé.");

  bed.store.recordReminderCompletion(reminder(7));
  const KingdomMapSignal walk = bed.store.mapSignals().first();
  EXPECT_EQ(bed.store.events().first().title, "Rappel terminé");
  EXPECT_EQ(walk.actorKey, "me");
  EXPECT_EQ(walk.origin, KingdomRealmID::reminders);
  EXPECT_EQ(walk.destination, KingdomRealmID::family);
  EXPECT_EQ(walk.priority, 70);
  EXPECT_TRUE(walk.id.startsWith("map-signal|") && walk.id.endsWith("|me|reminders|family"))
      << walk.id.toStdString();

  // Each call announces, the same task twice included.
  const TodoistTask task = todoistTask("42");
  bed.store.recordTodoistCompletion(task);
  bed.store.recordTodoistCompletion(task);
  EXPECT_EQ(bed.eventDetails().mid(0, 2), (QStringList{"Tâche 42", "Tâche 42"}));
  EXPECT_EQ(bed.store.mapSignals().first().message, "Tâche 42 terminé dans Todoist.");

  const IntegrationPipelineItem item = pipelineItem("asana", "7");
  bed.store.recordPipelineCompletion(item);
  EXPECT_EQ(bed.store.events().first().title, "Asana");
  EXPECT_EQ(bed.store.mapSignals().first().message, "Élément 7 terminé dans Asana.");
  EXPECT_EQ(bed.store.mapSignals().first().priority, 76);

  // Every id is its own, even within one clock reading.
  const QStringList ids = bed.signalIDs(bed.store.mapSignals());
  EXPECT_EQ(QSet<QString>(ids.cbegin(), ids.cend()).size(), ids.size());
}

TEST(KingdomLiveStore, ARebuildHandsTheSnapshotToEachDetectorLinearLast) {
  LiveStoreBed bed;
  KingdomRealmSnapshot snapshot;
  snapshot.todoistTasks = {todoistTask("1")};
  snapshot.linearIssues = {linearIssue("1", QStringLiteral("ana"))};
  bed.store.ingest(snapshot);
  EXPECT_TRUE(bed.store.events().isEmpty());

  snapshot.todoistTasks.clear();
  snapshot.linearIssues = {
      linearIssue("1", QStringLiteral("ana"), QStringLiteral("started"), QStringLiteral("En cours"))};
  QSignalSpy events(&bed.store, &KingdomLiveStore::eventsChanged);
  bed.store.ingest(snapshot);
  EXPECT_EQ(bed.eventTitles(), (QStringList{"ENG-1", "Todoist"}));
  EXPECT_EQ(events.count(), 1);  // one notice for the whole rebuild
}
