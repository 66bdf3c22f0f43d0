/*
 * Checks which household activities the live store announces, and in what order. The first call of
 * ingestFamilyActivityEvents sets the baseline and announces nothing, so the tests prime the store
 * with an empty list, or with one known activity, before the batch they look at. Ticks recorded
 * through recordFamilyCompletion are remembered and silence the matching activity that comes
 * later. The lists of events and signals read newest announcement first.
 */
#include <gtest/gtest.h>

#include "kingdom/live/testing/kingdom_live_store_bed.h"

namespace {

const std::optional<QString> kP1 = QStringLiteral("p1");

}  // namespace

TEST(KingdomLiveHouseholdActivity, NewTicksAreAnnouncedOldestFirstAndOnlyOnce) {
  LiveStoreBed bed;
  const VaultActivityEvent seen = activity("seen", kP1, LiveStoreBed::at(7));
  bed.store.ingestFamilyActivityEvents({seen});
  bed.store.ingestFamilyActivityEvents({seen});
  EXPECT_TRUE(bed.store.events().isEmpty());

  // By time the batch runs old, empty, eight, nine, with the removed item passed over. Read from
  // the latest back, that gives me, family:p1, family:, family:p1; the bare family: comes from a
  // profile id that is present but empty.
  bed.store.ingestFamilyActivityEvents(
      {activity("nine", std::nullopt, LiveStoreBed::at(9)), activity("eight", kP1, LiveStoreBed::at(8)),
       activity("removed", kP1, LiveStoreBed::at(8, 30), "Lait", VaultActivityKind::listItemRemoved),
       activity("empty", QString(), LiveStoreBed::at(7, 30)),
       activity("old", kP1, LiveStoreBed::at(9).addDays(-3), "Vieille tâche")});
  EXPECT_EQ(bed.signalActors(), (QStringList{"me", "family:p1", "family:", "family:p1"}));
  EXPECT_EQ(bed.eventDetails().first(), "Ranger la cuisine");
  EXPECT_EQ(bed.eventDetails().last(), "Vieille tâche");
  EXPECT_EQ(bed.store.events().first().title, "Nestrova");
  const KingdomMapSignal& walk = bed.store.mapSignals().first();
  EXPECT_EQ(walk.message, "Ranger la cuisine fait.");
  EXPECT_EQ(walk.origin, KingdomRealmID::family);
  EXPECT_EQ(walk.destination, KingdomRealmID::factions);
  EXPECT_EQ(walk.priority, 80);

  // The removed item's id was remembered, like the others.
  bed.store.ingestFamilyActivityEvents({activity("removed", kP1, LiveStoreBed::at(8, 30), "Lait"),
                                        activity("nine", std::nullopt, LiveStoreBed::at(9))});
  EXPECT_EQ(bed.store.events().size(), 4);
}

TEST(KingdomLiveHouseholdActivity, ATickMadeInTheAppSilencesItsEchoNearItsTime) {
  struct Case {
    const char* name;
    std::optional<QString> profile;
    QDateTime at;
    const char* title;
    bool announced;
  };
  // The tick is recorded at 10:00, so 10:15:00 is still its echo and 10:15:01 is news. Letter case
  // and outer spaces of the title don't count.
  const Case cases[] = {
      {"ten minutes before", kP1, LiveStoreBed::at(9, 50), "Ranger la cuisine", false},
      {"fifteen minutes after", kP1, LiveStoreBed::at(10, 15), " Ranger la Cuisine ", false},
      {"a second more", kP1, LiveStoreBed::at(10, 15, 1), "Ranger la cuisine", true},
      {"another profile", QStringLiteral("p2"), LiveStoreBed::at(10), "Ranger la cuisine", true},
      {"no profile", std::nullopt, LiveStoreBed::at(10), "Ranger la cuisine", true},
      {"another task", kP1, LiveStoreBed::at(10), "Ranger le salon", true},
  };
  const VaultProfile p1{QStringLiteral("p1"), QStringLiteral("Léa"), QString()};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LiveStoreBed bed;
    bed.store.ingestFamilyActivityEvents({});
    VaultSideQuest task;
    task.title = QStringLiteral("ranger la cuisine");
    bed.store.recordFamilyCompletion(task, p1);
    bed.store.ingestFamilyActivityEvents({activity("a", c.profile, c.at, QString::fromUtf8(c.title))});
    // The tick itself is one event, so an announced activity makes 2 and a silenced one leaves 1.
    EXPECT_EQ(bed.store.events().size(), c.announced ? 2 : 1);
  }

  LiveStoreBed bed;
  bed.store.ingestFamilyActivityEvents({});
  VaultSideQuest task;
  // The accent is ignored in the comparison, and two missing profiles match.
  task.title = QStringLiteral("Éplucher");
  bed.store.recordFamilyCompletion(task, std::nullopt);
  bed.store.ingestFamilyActivityEvents({activity("a", std::nullopt, LiveStoreBed::at(10), "eplucher")});
  EXPECT_EQ(bed.store.events().size(), 1);
}

TEST(KingdomLiveHouseholdActivity, TwoTicksOfOneProfileAtOneClockReadingAreBothPlayable) {
  LiveStoreBed bed;
  bed.store.ingestFamilyActivityEvents({});
  bed.store.ingestFamilyActivityEvents(
      {activity("a", kP1, LiveStoreBed::at(9), "Un"), activity("b", kP1, LiveStoreBed::at(9), "Deux")});
  const QStringList ids = bed.signalIDs(bed.store.playableMapSignals());
  ASSERT_EQ(ids.size(), 2);
  EXPECT_NE(ids[0], ids[1]);
  EXPECT_TRUE(ids[0].endsWith("|family:p1|family|factions"));
  // With a shared id, marking one as played would take both away.
  bed.store.markMapSignalPlayed(ids[1]);
  EXPECT_EQ(bed.signalIDs(bed.store.playableMapSignals()), QStringList{ids[0]});
}
