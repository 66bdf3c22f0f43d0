/*
 * Exercises the model alone over in-memory preferences, then the tab built on it. The model tests
 * check both the stored values and what the model reads back. The tab tests find widgets by object
 * name, so renaming one in the tab breaks them. The last test moves the clock by hand and forces
 * the motion setting, so it needs no real waiting.
 */
#include "app/settings/time_zone_settings_model.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include "app/settings/time_zone_settings_tab.h"
#include "platform/preferences/memory_preferences.h"
#include "rules/calendar/time_travel_keys.h"

#include <QGraphicsOpacityEffect>

#include "app/ui/animation_tick.h"
#include "platform/color_scheme/desktop_motion.h"

namespace {

TEST(TimeZoneSettings, ZonesAreAddedUpToThreeEditedAndRemoved) {
  MemoryPreferences prefs;
  TimeZoneSettingsModel model(prefs);
  EXPECT_TRUE(model.zones().isEmpty());
  model.addZone();
  EXPECT_EQ(prefs.stringValue(TimeTravelKeys::zones),
            QStringLiteral(R"([{"id":"America/New_York","label":""}])"));
  model.setZoneId(0, QStringLiteral("Asia/Tokyo"));
  model.setZoneLabel(0, QStringLiteral("Bureau"));
  model.addZone();
  EXPECT_TRUE(model.canAddZone());
  model.addZone();
  EXPECT_FALSE(model.canAddZone());
  // A fourth call at the limit must do nothing; the size check below would see 4 otherwise.
  model.addZone();
  ASSERT_EQ(model.zones().size(), 3);
  EXPECT_EQ(model.zones().at(0), (TTZone{QStringLiteral("Asia/Tokyo"), QStringLiteral("Bureau")}));
  EXPECT_EQ(model.zones().at(2), (TTZone{QStringLiteral("America/New_York"), QString()}));

  // Outside the list: nothing read, nothing written.
  model.setZoneId(5, QStringLiteral("UTC"));
  // Index 5 above and -1 here cover both sides of the bounds check.
  model.setZoneLabel(-1, QStringLiteral("x"));
  EXPECT_EQ(model.zoneId(5), QString());
  EXPECT_EQ(model.zoneLabel(-1), QString());
  EXPECT_EQ(model.zones().size(), 3);

  model.removeZone(0);
  EXPECT_TRUE(model.canAddZone());
  EXPECT_EQ(model.zones().size(), 2);
  // The entries after the removed one move down, so the former second zone is now at index 0.
  EXPECT_EQ(model.zoneId(0), QStringLiteral("America/New_York"));
}

TEST(TimeZoneSettings, AZoneOutsideTheCommonOnesSelectsNone) {
  MemoryPreferences prefs;
  prefs.set(TimeTravelKeys::zones,
            QStringLiteral(R"([{"id":"Europe/Paris","label":""},{"id":"Europe/Berlin","label":"Berlin"}])"));
  TimeZoneSettingsModel model(prefs);
  // This place and the "Londres" check at 4 depend on the order of the common zones; adding or
  // moving one there means changing these numbers.
  EXPECT_EQ(model.choiceIndex(0), 5);
  EXPECT_EQ(model.choiceIndex(1), -1);
  EXPECT_EQ(TimeZoneSettingsModel::choices().size(), 17);
  EXPECT_EQ(TimeZoneSettingsModel::choices().at(4).label, QStringLiteral("Londres"));
}

TEST(TimeZoneSettings, TheWorkingHoursRangesKeepTheStartBeforeTheEnd) {
  // With nothing stored the hours are 9 and 18, hence 0 to 17 and 10 to 24. The other rows have a
  // start after the end, an end of 0, and hours outside the day.
  const struct {
    std::optional<qint64> start;
    std::optional<qint64> end;
    TimeZoneSettingsModel::Hours startRange;
    TimeZoneSettingsModel::Hours endRange;
  } cases[] = {
      {std::nullopt, std::nullopt, {0, 17}, {10, 24}},
      {20, 8, {0, 7}, {8, 24}},
      {0, 0, {0, 0}, {1, 24}},
      {-3, 30, {0, 23}, {1, 24}},
  };
  for (const auto& c : cases) {
    MemoryPreferences prefs;
    if (c.start) prefs.set(TimeTravelKeys::workStart, *c.start);
    if (c.end) prefs.set(TimeTravelKeys::workEnd, *c.end);
    TimeZoneSettingsModel model(prefs);
    EXPECT_EQ(model.startRange(), c.startRange);
    EXPECT_EQ(model.endRange(), c.endRange);
    // The labels show what is stored.
    EXPECT_EQ(model.workStart(), int(c.start.value_or(9)));
  }
  MemoryPreferences prefs;
  TimeZoneSettingsModel model(prefs);
  EXPECT_EQ(TimeZoneSettingsModel::hourText(9), QStringLiteral("9 h"));
  model.stepWorkEnd(1);
  EXPECT_EQ(prefs.integerValue(TimeTravelKeys::workEnd), 19);
  // The end was just stepped to 19, so 18 is already the highest start and the next step must
  // store 18 again.
  prefs.set(TimeTravelKeys::workStart, qint64(18));
  model.stepWorkStart(1);
  EXPECT_EQ(prefs.integerValue(TimeTravelKeys::workStart), 18);
}

TEST(TimeZoneSettings, TheTabShowsOnlyTheSwitchWhileOffAndHidesAddAtThreeZones) {
  MemoryPreferences prefs;
  // The tab deletes the model it is given; the preferences are declared first so that they outlive
  // both.
  TimeZoneSettingsTab tab(new TimeZoneSettingsModel(prefs));
  // isVisible() is true only when the ancestors are shown too, so the checks below need the tab on
  // screen.
  tab.show();
  auto* add = tab.findChild<QPushButton*>(QStringLiteral("addZone"));
  EXPECT_FALSE(add->isVisible());
  EXPECT_FALSE(tab.findChild<QWidget*>(QStringLiteral("scrubber"))->isVisible());
  // Filling the widgets on opening must not count as an edit, so no key may have been written.
  EXPECT_EQ(prefs.keys(), QStringList());

  tab.model().setEnabled(true);
  EXPECT_TRUE(add->isVisible());
  EXPECT_TRUE(tab.findChild<QWidget*>(QStringLiteral("scrubber"))->isVisible());
  for (int i = 0; i < 3; ++i) add->click();
  EXPECT_FALSE(add->isVisible());
  EXPECT_EQ(tab.model().zones().size(), 3);
  // Turning the switch off keeps the zones.
  tab.model().setEnabled(false);
  EXPECT_EQ(tab.model().zones().size(), 3);
}

// The rows under the switch open out and fade in over 0.15 s, ease-in-out,
// and fold and fade out the same way; without motion they come and go at
// once. The tick runs only while they move.
TEST(TimeZoneSettings, TheRowsUnderTheSwitchEaseInAndOut) {
  for (const bool motion : {true, false}) {
    SCOPED_TRACE(motion ? "motion" : "still");
    DesktopMotion::overrideForTesting(motion);
    MemoryPreferences prefs;
    qint64 now = 0;
    // The tick takes its time from `now`, which only the test moves. It is declared before the tab
    // because it must outlive it.
    AnimationTick tick([&now] { return now; });
    TimeZoneSettingsTab tab(new TimeZoneSettingsModel(prefs), &tick);
    tab.resize(600, 500);
    tab.show();
    // The name belongs to the switch; its parent is the row that folds.
    QWidget* scrubberRow = tab.findChild<QWidget*>(QStringLiteral("scrubber"))->parentWidget();
    const int full = scrubberRow->sizeHint().height();
    const auto opacity = [scrubberRow] {
      const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(scrubberRow->graphicsEffect());
      return effect ? effect->opacity() : 1.0;
    };
    // The second turn starts from the fully open rows the first one leaves, so the order matters.
    for (const bool on : {true, false}) {
      SCOPED_TRACE(on ? "on" : "off");
      tab.model().setEnabled(on);
      if (motion) {
        EXPECT_TRUE(tick.isRunning());
        // Half of 150 ms is 75 ms, where the ease-in-out curve is at exactly 0.5. That holds when
        // opening and when folding, so both turns expect the same height and opacity.
        now += TimeZoneSettingsTab::kDetailsMs / 2;
        tick.advance();
        EXPECT_TRUE(scrubberRow->isVisible());
        EXPECT_EQ(scrubberRow->height(), qRound(full * 0.5));
        EXPECT_NEAR(opacity(), 0.5, 1e-9);
        now += TimeZoneSettingsTab::kDetailsMs / 2;
        tick.advance();
      }
      EXPECT_EQ(scrubberRow->isVisible(), on);
      // At rest the row must carry neither effect nor height limit, with or without motion, even
      // when it is hidden.
      EXPECT_EQ(scrubberRow->graphicsEffect(), nullptr);
      EXPECT_EQ(scrubberRow->maximumHeight(), QWIDGETSIZE_MAX);
      EXPECT_FALSE(tick.isRunning());
    }
  }
  // The override outlasts the loop, so it is lifted here for the tests that run later.
  DesktopMotion::overrideForTesting(std::nullopt);
}

}  // namespace
