// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include <gtest/gtest.h>

#include "data/testing/quest_store_fixture.h"
#include "kingdom/core/kingdom_rebuild_inputs.h"
#include "kingdom/live/kingdom_live_map_model.h"
#include "kingdom/live/kingdom_live_summary_dock.h"
#include "kingdom/testing/kingdom_app_test_bed.h"

namespace {

// The application over a calendar folder it cannot read whole, and the
// kingdom's snapshot of its window as the coordinator builds it.
struct KingdomCalendarNoticeTest : ::testing::Test, KingdomAppTestBed {
  // A review of the day, an hour from now.
  void addReview() {
    calendars.setCalendars({calendarNamed(QStringLiteral("work"), QStringLiteral("Travail"))});
    calendars.setEvents({storeEvent(QStringLiteral("work/revue.ics"), QStringLiteral("Revue de sprint"),
                                    "2025-03-17T10:00:00Z", "2025-03-17T11:00:00Z")});
  }
  QString eventsToolTip(const KingdomRealmSnapshot& snap) const {
    const KingdomLiveSummaryDock dock(KingdomLiveMapModel::summaryOf(snap, clock.now(), clock.timeZone()));
    return dock.pillViews()[0]->toolTip();
  }
};

}  // namespace

// A folder gone: no demo day in the kingdom either, nothing of the calendar
// counts as read (so nothing is judged done), and the dock says why.
TEST_F(KingdomCalendarNoticeTest, AFolderGoneIsNoDemoDayAndTheDockSaysItIsMissing) {
  const QString folder = QStringLiteral("/media/ana/disque/agendas");
  calendars.setAccess(CalendarAccess::denied);
  calendars.setUnreadableFolder(UnreadableFolder{folder, true});
  const KingdomRealmSnapshot snap = loadedSnapshot();
  EXPECT_TRUE(snap.quests.isEmpty());
  EXPECT_FALSE(snap.demoLine);
  EXPECT_TRUE(snap.demoRealms().isEmpty());
  EXPECT_EQ(snap.sourcesRead.calendar, SourceReadState::unreadable);
  EXPECT_TRUE(KingdomRebuildInputs::campaignCalendarEvents(snap).isEmpty());
  EXPECT_EQ(eventsToolTip(snap),
            QStringLiteral("Événements aujourd'hui\u00A0: 0\nDossier de calendriers introuvable\u00A0: ") + folder);
}

// Files left out: the user's own day is shown, and the dock's count of it
// says how many files were left out and where the log names them; what the
// day lacks may be in them, so the calendar does not count as read.
TEST_F(KingdomCalendarNoticeTest, FilesLeftOutAreSaidBesideTheDaysEvents) {
  addReview();
  calendars.setUnreadFileCount(3);
  const KingdomRealmSnapshot snap = loadedSnapshot();
  ASSERT_EQ(snap.quests.size(), 1);
  EXPECT_FALSE(snap.demoLine);
  EXPECT_EQ(snap.sourcesRead.calendar, SourceReadState::unreadable);
  EXPECT_EQ(eventsToolTip(snap),
            QStringLiteral("Événements aujourd'hui\u00A0: 1\n3 fichiers de calendrier illisibles, nommés dans le "
                           "journal (journalctl --user -g Calendriers)"));

  calendars.setUnreadFileCount(0);
  const KingdomRealmSnapshot clean = loadedSnapshot();
  EXPECT_EQ(clean.sourcesRead.calendar, SourceReadState::read);
  EXPECT_EQ(eventsToolTip(clean), QStringLiteral("Événements aujourd'hui\u00A0: 1"));
}
