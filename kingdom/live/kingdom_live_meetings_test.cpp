/*
 * Checks which attendees of a calendar meeting are given a walk on the map, when, and how often.
 * One helper builds a snapshot with a single quest and its day event; each test sets the clock of
 * a fresh LiveStoreBed, feeds the snapshot to the store and reads the map signals that result. The
 * memory of who has already walked lives in the store, so two tests feed it an equal snapshot more
 * than once. Expected actors read newest first, the reverse of attendee order.
 */
#include <gtest/gtest.h>

#include "kingdom/live/testing/kingdom_live_store_bed.h"

namespace {

// A meeting from 10:00 to 11:00; the user is moi@x.fr.
KingdomRealmSnapshot meeting(const QStringList& attendees = {"moi@x.fr", "ana@x.fr", "bob@x.fr"},
                             bool allDay = false) {
  DayEvent event;
  event.id = QStringLiteral("ev1");
  event.startDate = Instant::fromDateTime(LiveStoreBed::at(10));
  event.endDate = Instant::fromDateTime(LiveStoreBed::at(11));
  event.allDay = allDay;
  event.attendeeEmails = attendees;
  Quest quest;
  quest.id = QStringLiteral("quest_ev1");
  quest.name = QStringLiteral("Conseil du royaume");
  // Matches the event's start because the store drops a quest on its own start date before it
  // looks up the event.
  quest.startDate = event.startDate;
  KingdomRealmSnapshot snapshot;
  snapshot.quests = {quest};
  snapshot.dayEventsByQuestID.insert(quest, event);
  return snapshot;
}

}  // namespace

TEST(KingdomLiveMeetings, AttendeesWalkOnceFromAMinuteBeforeTheStartUntilTheEnd) {
  LiveStoreBed bed;
  bed.identity.setEmailAliasesText(QStringLiteral("moi@x.fr"));
  bed.identity.setAnimateCalendarMeetingsWithoutCurrentUser(false);
  // At 9:58 the cut-off is 9:59, still before the 10:00 start; at 9:59:30 it is 10:00:30, so the
  // walks begin.
  bed.setNow(LiveStoreBed::at(9, 58));
  bed.store.ingestCalendarMeetings(meeting());
  EXPECT_TRUE(bed.store.mapSignals().isEmpty());

  bed.setNow(LiveStoreBed::at(9, 59, 30));
  bed.store.ingestCalendarMeetings(meeting());
  EXPECT_EQ(bed.signalActors(), (QStringList{"email:bob@x.fr", "email:ana@x.fr", "email:moi@x.fr"}));
  for (const KingdomMapSignal& walk : bed.store.mapSignals()) {
    EXPECT_EQ(walk.origin, KingdomRealmID::personal);
    EXPECT_EQ(walk.destination, KingdomRealmID::personal);
    EXPECT_EQ(walk.holdUntil, LiveStoreBed::at(11));
    EXPECT_EQ(walk.priority, 62);
    EXPECT_EQ(walk.message, "Conseil du royaume");
  }
  EXPECT_TRUE(bed.store.events().isEmpty());

  bed.setNow(LiveStoreBed::at(10, 5));
  bed.store.ingestCalendarMeetings(meeting());
  // Three walks, not six: event, start and addresses are unchanged, so the keys noted at 9:59:30
  // match.
  EXPECT_EQ(bed.store.mapSignals().size(), 3);
}

TEST(KingdomLiveMeetings, OnlyTimedMeetingsUnderWayWithAddressesTheUserMayWatchWalk) {
  struct Case {
    const char* name;
    QDateTime now;
    QStringList attendees;
    bool allDay;
    bool withoutUser;
    QStringList actors;
  };
  const Case cases[] = {
      {"over", LiveStoreBed::at(11), {"moi@x.fr"}, false, true, {}},
      {"user absent, switch off", LiveStoreBed::at(10, 30), {"ana@x.fr"}, false, false, {}},
      {"user absent, switch on", LiveStoreBed::at(10, 30), {"ana@x.fr"}, false, true, {"email:ana@x.fr"}},
      {"one address twice",
       LiveStoreBed::at(10, 30),
       {" Ana@X.fr ", "ana@x.fr", "moi@x.fr"},
       false,
       false,
       {"email:moi@x.fr", "email:ana@x.fr"}},
      {"all day", LiveStoreBed::at(10, 30), {"moi@x.fr"}, true, true, {}},
      {"no addresses", LiveStoreBed::at(10, 30), {}, false, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LiveStoreBed bed;
    bed.identity.setEmailAliasesText(QStringLiteral("moi@x.fr"));
    bed.identity.setAnimateCalendarMeetingsWithoutCurrentUser(c.withoutUser);
    bed.setNow(c.now);
    bed.store.ingestCalendarMeetings(meeting(c.attendees, c.allDay));
    EXPECT_EQ(bed.signalActors(), c.actors);
  }
}

TEST(KingdomLiveMeetings, TheFirstRebuildAlreadySendsAMeetingInProgress) {
  LiveStoreBed bed;
  bed.setNow(LiveStoreBed::at(10, 30));
  bed.store.ingest(meeting());  // the switch is on when never set
  EXPECT_EQ(bed.store.mapSignals().size(), 3);
}

TEST(KingdomLiveMeetings, AboveOneHundredTwentyKeysOnlyTheEightyNewestAreKept) {
  LiveStoreBed bed;
  QStringList crowd;
  // 121 is the smallest crowd that passes the limit of 120 keys and sets off the cut to 80.
  for (int n = 0; n < 121; ++n) crowd << QStringLiteral("p%1@x.fr").arg(n);
  bed.setNow(LiveStoreBed::at(10, 30));
  bed.store.ingestCalendarMeetings(meeting(crowd));
  EXPECT_EQ(bed.store.mapSignals().first().actorKey, "email:p120@x.fr");
  bed.store.ingestCalendarMeetings(meeting(crowd));
  // The 41 oldest keys were forgotten: those attendees walk again, p40 last.
  EXPECT_EQ(bed.store.mapSignals().first().actorKey, "email:p40@x.fr");
  // From p40 back to p11 makes 30 walks: the list is expected to end there, without p0 to p10.
  EXPECT_EQ(bed.store.mapSignals().last().actorKey, "email:p11@x.fr");
}
