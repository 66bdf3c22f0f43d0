// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include "calendar/screen/week_toolbar.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <cmath>

#include "app/ui/animation_tick.h"
#include "app/ui/eased_value.h"
#include "calendar/screen/week_calendar_state.h"
#include "platform/color_scheme/desktop_motion.h"
#include "platform/preferences/memory_preferences.h"

namespace {

const QTimeZone paris("Europe/Paris");
// The clock handed to the toolbars below. It lies in March while the state starts on 31 January,
// so going to today has to move the anchor.
const QDateTime now(QDate(2025, 3, 5), QTime(10, 0), paris);

// The toolbar keeps company with the two members before it, which it is built from. The order of
// declaration matters: they exist before it and are destroyed after it.
struct Bar {
  MemoryPreferences preferences;
  WeekCalendarState state{QDateTime(QDate(2025, 1, 31), QTime(9, 0), paris), paris};
  WeekToolbar toolbar{state, preferences, [] { return now; }};

  // Takes over the menu and deletes it. A star after the text stands for an icon, so texts and
  // icons compare as one list.
  QStringList items(QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions()) out.append(a->text() + (a->icon().isNull() ? "" : "*"));
    delete menu;
    return out;
  }
  // Triggers the action at a zero-based index, then deletes the menu. Each pick needs a newly
  // built one.
  void pick(QMenu* menu, int index) {
    menu->actions().at(index)->trigger();
    delete menu;
  }
};

}  // namespace

TEST(WeekToolbar, TheTitleReadsThePrefixAndTheScopeWordOfTheMode) {
  struct Case {
    CalViewMode mode;
    const char* prefix;
    const char* word;
  } cases[] = {
      {CalViewMode::day, "ÉPOPÉE DU", "JOUR"},
      {CalViewMode::week, "ÉPOPÉE DE LA", "SEMAINE"},
      {CalViewMode::month, "ÉPOPÉE DU", "MOIS"},
      {CalViewMode::agenda, "ÉPOPÉE DE LA", "VIE"},
  };
  Bar bar;
  for (const Case& c : cases) {
    // One bar runs through the four modes, so the button's word has to follow each change of the
    // state rather than just its first value.
    bar.state.setViewMode(c.mode);
    EXPECT_EQ(WeekToolbar::titlePrefix(c.mode), QString::fromUtf8(c.prefix));
    EXPECT_EQ(bar.toolbar.scopeButton()->text(), QString::fromUtf8(c.word));
  }
}

TEST(WeekToolbar, TheScopeMenuListsTheFourWordsAndChecksTheCurrentOne) {
  Bar bar;
  bar.state.setViewMode(CalViewMode::agenda);
  EXPECT_EQ(bar.items(bar.toolbar.buildScopeMenu(&bar.toolbar)),
            (QStringList{"Jour", "Semaine", "Mois", "Vie*"}));
  // The page turns to the kind chosen with its ease; the kind shown does
  // not turn it.
  QSignalSpy turning(&bar.state, &WeekCalendarState::pageTurning);
  // Index 2 is the month. The first pick leaves the agenda and announces a turn; the second picks
  // the mode already shown and must add none, so the count stays at 1.
  bar.pick(bar.toolbar.buildScopeMenu(&bar.toolbar), 2);
  EXPECT_EQ(bar.state.viewMode(), CalViewMode::month);
  bar.pick(bar.toolbar.buildScopeMenu(&bar.toolbar), 2);
  ASSERT_EQ(turning.count(), 1);
  EXPECT_EQ(turning.first().first().toInt(), WeekCalendarState::kScopeTurnMs);
}

TEST(WeekToolbar, TheTitleModeMenuChecksTheModeTheBlocksAreDrawnIn) {
  struct Case {
    std::optional<QString> stored;
    QStringList symbols;
  } cases[] = {
      {"real", {"wand.and.stars", "checkmark", "text.append"}},
      {std::nullopt, {"checkmark", "textformat", "text.append"}},  // the default
      {"Real", {"checkmark", "textformat", "text.append"}},        // names no mode: epic
  };
  // The symbols come in the order epic, real, both. With "real" stored, the check takes the second
  // place and the epic mode gets its own symbol back.
  for (const Case& c : cases) {
    QStringList symbols;
    for (CalendarTitleMode mode : allCases<CalendarTitleMode>())
      symbols.append(WeekToolbar::titleModeSymbol(mode, calendarTitleModeOrEpic(c.stored)));
    EXPECT_EQ(symbols, c.symbols) << qPrintable(c.stored.value_or("(none)"));
  }
  Bar bar;
  // All three entries carry an icon, so the star cannot tell which one is chosen; the symbols
  // compared above do that.
  EXPECT_EQ(bar.items(bar.toolbar.buildTitleModeMenu(&bar.toolbar)),
            (QStringList{"Titre épique (RPG)*", "Vrai titre*", "Les deux*"}));
  bar.pick(bar.toolbar.buildTitleModeMenu(&bar.toolbar), 2);
  EXPECT_EQ(bar.preferences.stringValue(calendarTitleModeKey()), QStringLiteral("both"));
}

// Each inset depends on one panel alone, while the field's limit needs both hidden: a single
// hidden panel still gives 380.
TEST(WeekToolbar, ThePanelsDecideTheInsetsAndTheQuickAddWidth) {
  struct Case {
    bool sidebar, inspector;
    int leading, trailing, quickMax;
  } cases[] = {
      {true, true, 24, 16, 380},
      {false, true, 124, 16, 380},
      {true, false, 24, 52, 380},
      {false, false, 124, 52, 640},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WeekToolbar::leadingInset(c.sidebar), c.leading);
    EXPECT_EQ(WeekToolbar::trailingInset(c.inspector), c.trailing);
    EXPECT_EQ(WeekToolbar::quickAddMaxWidth(c.sidebar, c.inspector), c.quickMax);
  }
}

// Both panels hidden, the field widens from 380 to 640 on its spring and on
// the shared tick, overshooting on the way; without motion it is there in
// one frame. Once there, and when the limit does not change, no tick runs.
TEST(WeekToolbar, TheQuickAddFieldSpringsToItsNewWidthOnTheSharedTick) {
  const Spring spring = WeekToolbar::kWidthSpring;
  const double settling = spring.settlingDuration();
  for (const bool motion : {true, false}) {
    SCOPED_TRACE(motion ? "motion" : "still");
    DesktopMotion::overrideForTesting(motion);
    Bar bar;
    // Hides the calendar's `now` of the same name. The tick reads this one by reference, in
    // milliseconds, so setting it and calling advance() moves the animation without waiting.
    qint64 now = 0;
    AnimationTick tick([&now] { return now; });
    bar.toolbar.setAnimationTick(&tick);
    bar.toolbar.resize(1200, 44);
    bar.toolbar.show();
    const QWidget* frame = bar.toolbar.quickAddFrame();
    ASSERT_EQ(frame->maximumWidth(), 380);

    bar.state.setShowSidebar(false);
    EXPECT_FALSE(tick.isRunning()) << "the limit has not changed";
    bar.state.setShowInspector(false);
    if (motion) {
      EXPECT_TRUE(tick.isRunningEveryFrame());
      // Starting the spring moves nothing yet: the width changes when the tick advances.
      EXPECT_EQ(frame->maximumWidth(), 380);
      // A third of a second in, the spring has overshot: wider than 640.
      for (const double seconds : {0.06, 0.12, 0.33}) {
        now = qint64(std::lround(seconds * 1000));
        tick.advance();
        // The spring's value is the share of the way covered, over the 260 pixels between the
        // limits: 0.5 would give 510. One pixel is allowed for rounding.
        EXPECT_NEAR(frame->maximumWidth(), 380 + 260 * spring.value(seconds), 1) << seconds;
      }
      EXPECT_GT(frame->maximumWidth(), 640);
      // Rounded up to a whole millisecond, so that the time is not short of the settling time.
      now = qint64(std::ceil(settling * 1000));
      tick.advance();
    }
    EXPECT_EQ(frame->maximumWidth(), 640);
    EXPECT_FALSE(bar.toolbar.quickAddWidth()->moving());
    EXPECT_FALSE(tick.isRunning());

    bar.state.navShift(1);  // a page turned keeps the limit
    EXPECT_FALSE(tick.isRunning());
    EXPECT_EQ(frame->maximumWidth(), 640);
  }
  // The override outlasts each bar, so it is lifted here for the tests that follow.
  DesktopMotion::overrideForTesting(std::nullopt);
}

TEST(WeekToolbar, ButtonsTurnPagesGoToTodayAndOpenANewQuestAtTheButton) {
  Bar bar;
  bar.state.setViewMode(CalViewMode::month);
  bar.toolbar.resize(1200, 44);
  bar.toolbar.nextButton()->click();
  // February 2025 has no 31st, so the anchor falls back to the 28th.
  EXPECT_EQ(bar.state.anchor().date(), QDate(2025, 2, 28));
  bar.toolbar.previousButton()->click();
  // Going back starts from the 28th: the day lost in February is not restored to the 31st.
  EXPECT_EQ(bar.state.anchor().date(), QDate(2025, 1, 28));
  bar.toolbar.todayButton()->click();
  EXPECT_EQ(bar.state.anchor(), now);

  bar.state.setShowInspector(false);
  bar.toolbar.newQuestButton()->click();
  ASSERT_TRUE(bar.state.editor());
  EXPECT_EQ(bar.state.editor()->id(), QStringLiteral("create-0.0"));
  const QAbstractButton* plus = bar.toolbar.newQuestButton();
  // The editor's anchor is the centre of the button in the toolbar's coordinates, not in the
  // button's own.
  EXPECT_EQ(bar.state.editorAnchor(), plus->mapTo(&bar.toolbar, QRectF(plus->rect()).center()));
}
