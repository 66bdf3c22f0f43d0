// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include "app/calendar_home_view.h"

#include <gtest/gtest.h>

#include <QPointer>

#include "app/kingdom_home_placeholder.h"
#include "app/ui/calendar_home_mode_toggle_button.h"
#include "platform/color_scheme/desktop_motion.h"
#include "platform/preferences/memory_preferences.h"

namespace {

const QString kKey = QStringLiteral("macCalendarHomeMode");

// The test framework makes a new fixture for each test, so the preferences and the list of
// switches start empty every time.
struct CalendarHomeViewTest : ::testing::Test {
  MemoryPreferences prefs;
  // Every home built, with the switch it was handed.
  QList<std::function<void()>> switches;
  CalendarHomeView::Homes homes{
      [this](QWidget* parent, std::function<void()> switchHome) {
        switches << switchHome;
        // The placeholder gets the same switch that was recorded, so a test can go back either by
        // calling it or by clicking the button.
        return new KingdomHomePlaceholder(switchHome, parent);
      },
      [this](QWidget* parent, std::function<void()> switchHome) {
        switches << switchHome;
        auto* page = new QWidget(parent);
        page->setObjectName(QStringLiteral("calendar"));
        return page;
      }};
};

TEST_F(CalendarHomeViewTest, StoredValueOrTheDefaultChoosesTheHomeAndStartWritesNothing) {
  using M = CalendarHomeMode;
  // Each row gives the stored text, the fallback and the home expected. "Calendar" with a capital
  // counts as unknown: with the kingdom as fallback it opens the kingdom, where "calendar" would
  // have opened the calendar.
  const struct {
    std::optional<QString> stored;
    M fallback;
    M shown;
  } cases[] = {
      // While the kingdom is a placeholder the calendar is the default.
      {std::nullopt, M::calendar, M::calendar},
      {"calendar", M::calendar, M::calendar},
      {"kingdom", M::calendar, M::kingdom},
      {"Calendar", M::calendar, M::calendar},
      {"week", M::calendar, M::calendar},
      {"", M::calendar, M::calendar},
      // Once the kingdom home is built it is the default.
      {std::nullopt, M::kingdom, M::kingdom},
      {"calendar", M::kingdom, M::calendar},
      {"Calendar", M::kingdom, M::kingdom},
      {"week", M::kingdom, M::kingdom},
      {"", M::kingdom, M::kingdom},
  };
  for (const auto& c : cases) {
    MemoryPreferences store;
    // An absent value is left out of the store rather than written as "", so the two cases stay
    // distinct.
    if (c.stored) store.set(kKey, *c.stored);
    // The view takes its homes by value, so one pair of factories serves all eleven cases.
    CalendarHomeView view(store, homes, c.fallback);
    EXPECT_EQ(view.mode(), c.shown) << c.stored.value_or("(absent)").toStdString();
    EXPECT_EQ(qobject_cast<KingdomHomePlaceholder*>(view.home()) != nullptr, c.shown == M::kingdom);
    // The store must hold exactly what it held before: an absent value stays absent, and an
    // unknown one such as "week" is not replaced by the mode shown.
    EXPECT_EQ(store.stringValue(kKey), c.stored);
  }
}

TEST_F(CalendarHomeViewTest, EachSwitchIsStoredAndBuildsTheOtherHomeAfresh) {
  CalendarHomeView view(prefs, homes, CalendarHomeMode::calendar);
  // A QPointer turns null when its widget is destroyed, which is how the test later sees that the
  // old home is gone.
  QPointer<QWidget> first = view.home();
  ASSERT_EQ(switches.size(), 1);
  switches.last()();  // the calendar's switch
  // The preference is written within the switch itself, before any event is processed.
  EXPECT_EQ(prefs.stringValue(kKey), QStringLiteral("kingdom"));
  // Runs the queued build; until then the view still holds the first home.
  QCoreApplication::processEvents();
  EXPECT_TRUE(first.isNull());
  auto* kingdom = qobject_cast<KingdomHomePlaceholder*>(view.home());
  ASSERT_NE(kingdom, nullptr);
  // The kingdom's own button goes back.
  QTest::mouseClick(kingdom->switchButton(), Qt::LeftButton, {}, QPoint(14, 14));
  EXPECT_EQ(prefs.stringValue(kKey), QStringLiteral("calendar"));
  QCoreApplication::processEvents();
  // One build for each home shown: calendar, kingdom, then calendar again.
  ASSERT_EQ(switches.size(), 3);
  EXPECT_EQ(view.home()->objectName(), QStringLiteral("calendar"));
  EXPECT_NE(view.home(), first.data());
  // A new start opens the home last chosen.
  CalendarHomeView again(prefs, homes, CalendarHomeMode::kingdom);
  // The fallback here is the kingdom, so only the stored "calendar" can explain this mode.
  EXPECT_EQ(again.mode(), CalendarHomeMode::calendar);
  // The view sets this minimum in its constructor, and swapping homes leaves it alone.
  EXPECT_EQ(view.minimumSize(), QSize(1180, 720));
}

TEST(CalendarHomeModeToggleButton, TitleIsTheTooltipAndDisabledIgnoresClicksAtReducedOpacity) {
  // With animations off each change of look lands at once, so the values can be read without
  // waiting.
  DesktopMotion::overrideForTesting(false);
  int calls = 0;
  // The third argument starts the button disabled; setDisabled(false) lifts that further down.
  CalendarHomeModeToggleButton button("Basculer vers le royaume", "map", true, [&calls] { ++calls; });
  EXPECT_EQ(button.toolTip(), QStringLiteral("Basculer vers le royaume"));
  EXPECT_EQ(button.accessibleName(), QStringLiteral("Basculer vers le royaume"));
  // The title serves as tooltip and accessible name only; the button carries no text.
  EXPECT_TRUE(button.text().isEmpty());
  QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(14, 14));
  EXPECT_EQ(calls, 0);
  EXPECT_DOUBLE_EQ(button.drawnOpacity(), 0.64);
  button.setDisabled(false);
  EXPECT_DOUBLE_EQ(button.drawnOpacity(), 1);
  // Press and release are sent separately, so the pressed look can be read between them.
  QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(14, 14));
  // Animations off: faded at once, never shrunk.
  EXPECT_DOUBLE_EQ(button.drawnOpacity(), 0.86);
  EXPECT_DOUBLE_EQ(button.drawnScale(), 1);
  QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(14, 14));
  EXPECT_EQ(calls, 1);
  EXPECT_DOUBLE_EQ(button.drawnOpacity(), 1);
  // The hit area is the circle: a corner of the square frame is outside.
  QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(1, 1));
  // From the point (14, 14) used by the other clicks, (1, 1) lies 13 away on both axes, about 18.4
  // in a straight line. The count stays at the 1 reached before.
  EXPECT_EQ(calls, 1);
  DesktopMotion::overrideForTesting(std::nullopt);
}

TEST(CalendarHomeModeToggleButton, PressShrinksAndFadesOverAnEasedTwelfthOfASecond) {
  DesktopMotion::overrideForTesting(true);
  // The callback is left empty, since only the drawing is looked at here.
  CalendarHomeModeToggleButton button("Basculer vers le calendrier", "calendar", false, {});
  QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(14, 14));
  // No event has been processed since the press, so the ease is still at its starting value.
  EXPECT_DOUBLE_EQ(button.drawnScale(), 1);
  // The wait runs the event loop for 80 ms longer than the ease lasts, so the end values are read
  // once it has settled.
  QTest::qWait(CalendarHomeModeToggleButton::kPressMs + 80);
  EXPECT_DOUBLE_EQ(button.drawnScale(), 0.97);
  EXPECT_DOUBLE_EQ(button.drawnOpacity(), 0.86);
  QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(14, 14));
  QTest::qWait(CalendarHomeModeToggleButton::kPressMs + 80);
  EXPECT_DOUBLE_EQ(button.drawnScale(), 1);
  DesktopMotion::overrideForTesting(std::nullopt);
}

}  // namespace
