// What the calendar scan reads beside the events: a calendar's "displayname"
// and "color" files.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/event_store/testing/vdir_fixture.h"
#include "platform/paths/testing/hostile_file.h"

namespace {

// A FIFO named "displayname" used to block the scan for good, and a link to a
// file outside the calendars had its text shown as the calendar's name.
TEST(VdirCalendarFiles, NamesAndColoursAreReadOnlyFromSmallRegularFilesUnderTheRoot) {
  for (const HostileFile kind : kHostileFiles) {
    SCOPED_TRACE(describe(kind));
    VdirFixture fixture;
    QTemporaryDir outsideName, outsideColor;
    QFile::remove(fixture.path("home/displayname"));
    QFile::remove(fixture.path("work/color"));
    const PlantedFile name(kind, fixture.path("home/displayname"), "Piège", outsideName.path());
    const PlantedFile color(kind, fixture.path("work/color"), "#123456", outsideColor.path());
    ASSERT_TRUE(name.made() && color.made());

    auto store = fixture.store();
    const QList<StoreCalendar> calendars = store->calendars(CalendarEntityType::event);
    ASSERT_EQ(calendars.size(), 2);
    EXPECT_EQ(calendars[0].title, QStringLiteral("home"));
    EXPECT_EQ(calendars[0].colorHex, QStringLiteral("#FF8800"));
    EXPECT_EQ(calendars[1].title, QStringLiteral("Travail"));
    EXPECT_EQ(calendars[1].colorHex, std::nullopt);
    EXPECT_FALSE(name.fifoOpened());
    EXPECT_FALSE(color.fifoOpened());
  }
}

}  // namespace
