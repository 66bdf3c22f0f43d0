/*
 * Drives the real banner widget with small in-memory models and checks what it offers and what it
 * reports back. One test reads the set menu and picks its entries, one clicks the navigation
 * buttons, and one follows the scope highlight as it moves. Callbacks append to local lists, so
 * the tests compare both which action was asked for and how often. Animation runs on a clock the
 * test advances by hand.
 */
#include "kingdom/week/kingdom_week_calendar_banner.h"

#include <QTest>
#include <gtest/gtest.h>

#include "app/ui/animation_tick.h"
#include "app/ui/hot_spot.h"
#include "app/ui/spring_easing.h"
#include "platform/color_scheme/desktop_motion.h"
#include "kingdom/week/testing/week_fixtures.h"

namespace {

// A flattened view of the menu, so that titles, dividers and checks can be compared as one list.
// The defaulted equality is what EXPECT_EQ uses.
struct MenuEntry {
  QString title;  // "-" for a divider
  bool checked = false;
  bool operator==(const MenuEntry&) const = default;
};

// The calendar-set menu as the banner opens it, and what choosing each of its
// entries asks for.
TEST(KingdomWeekCalendarBanner, TheSetMenuListsAllThenADividerThenTheSets) {
  const struct {
    QList<CalendarSet> sets;
    std::optional<QString> active;
    QList<MenuEntry> entries;
    QList<std::optional<QString>> chosen;  // by choosing each entry in turn
  } cases[] = {
      {{}, std::nullopt, {{"Tous les calendriers", true}}, {std::nullopt}},
      {{{"s1", "Bureau", "💼", {"c1"}}, {"s2", "Maison", "🏠", {"c2"}}},
       QString("s1"),
       {{"Tous les calendriers", false},
        {"-", false},
        {QString::fromUtf8("💼 Bureau"), true},
        {QString::fromUtf8("🏠 Maison"), false}},
       {std::nullopt, QString("s1"), QString("s2")}},
  };
  // The first case has no sets and so a single section without a divider; the second has two sets
  // with "s1" active.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entries.size());
    const KingdomWeekCalendarMapModel model(WeekFixtures::parisAt(2025, 3, 12), {}, {}, {}, c.sets, c.active,
                                            nullptr, nullptr, KingdomCalendarGridSpan::week,
                                            WeekFixtures::paris(), Qt::Monday);
    KingdomWeekCalendarBanner banner(KingdomWeekCalendarBanner::Period::week, nullptr);
    QList<std::optional<QString>> chosen;
    // Records the identifier as it arrives. An absent one is kept as an entry too, since it stands
    // for choosing all calendars.
    banner.onActivateSet = [&chosen](std::optional<QString> id) { chosen.append(std::move(id)); };
    banner.setContent("Semaine du 10 mars", model, KingdomWeekCalendarScope::all);

    QList<MenuEntry> entries;
    const QList<ChoiceList::Section> sections = banner.setMenuSections();
    for (qsizetype s = 0; s < sections.size(); ++s) {
      // The banner hands over sections, not dividers: a divider is counted before each section but
      // the first, so two sections give one "-".
      if (s > 0) entries.append({"-", false});
      for (const ChoiceList::Choice& choice : sections.at(s).choices) {
        entries.append({choice.title, choice.symbol == QLatin1String("checkmark")});
        // Picks while reading, so the recorded identifiers come in menu order and "-" entries add
        // nothing to them.
        choice.pick();
      }
    }
    EXPECT_EQ(entries, c.entries);
    EXPECT_EQ(chosen, c.chosen);
  }
}

// Finds the three buttons by object name, then clicks each one and expects its own action alone.
// The model is empty because navigation does not need quests.
TEST(KingdomWeekCalendarBanner, TheNavigationButtonsCallTheirActionsAndNameThemselves) {
  const KingdomWeekCalendarMapModel model(WeekFixtures::parisAt(2025, 3, 12), {}, {}, {}, {}, std::nullopt,
                                          nullptr, nullptr, KingdomCalendarGridSpan::week,
                                          WeekFixtures::paris(), Qt::Monday);
  KingdomWeekCalendarBanner banner(KingdomWeekCalendarBanner::Period::week, nullptr);
  QStringList called;
  banner.onPrevious = [&called] { called.append("previous"); };
  banner.onToday = [&called] { called.append("today"); };
  banner.onNext = [&called] { called.append("next"); };
  banner.setContent("Semaine du 10 mars", model, KingdomWeekCalendarScope::all);
  // Gives the banner more width than it asks for, so that the buttons have room before their
  // centres are clicked.
  banner.resize(banner.sizeHint().width() + 200, banner.sizeHint().height());
  const struct {
    const char* name;
    const char* help;
    const char* action;
  } buttons[] = {{"week-calendar-prev", "Semaine précédente", "previous"},
                 {"week-calendar-today", "", "today"},
                 {"week-calendar-next", "Semaine suivante", "next"}};
  for (const auto& button : buttons) {
    auto* spot = banner.findChild<HotSpot*>(button.name);
    // A missing button ends the test here; the lines below dereference it.
    ASSERT_NE(spot, nullptr) << button.name;
    EXPECT_EQ(spot->toolTip(), QString::fromUtf8(button.help)) << button.name;
    // Cleared before each click, so the comparison also catches a button that calls a neighbour's
    // action or calls its own twice.
    called.clear();
    QTest::mouseClick(spot, Qt::LeftButton, Qt::NoModifier, spot->rect().center());
    EXPECT_EQ(called, QStringList{button.action}) << button.name;
  }
}

// Runs the same change of scope with motion on and off. With motion the highlight leaves one
// segment as it reaches the next; without it the new segment is selected at once and the clock
// never starts.
TEST(KingdomWeekCalendarBanner, ANewScopePassesFromSegmentToSegmentOnItsSpring) {
  using Scope = KingdomWeekCalendarScope;
  // The expected curve is computed here independently, so a change to the banner's spring must be
  // repeated in this line.
  const Spring spring{0.16, 0.85};
  const KingdomWeekCalendarMapModel model(WeekFixtures::parisAt(2025, 3, 12), {}, {}, {}, {}, std::nullopt,
                                          nullptr, nullptr, KingdomCalendarGridSpan::week,
                                          WeekFixtures::paris(), Qt::Monday);
  for (const bool motion : {true, false}) {
    SCOPED_TRACE(motion);
    DesktopMotion::overrideForTesting(motion);
    qint64 nowMs = 0;
    // The tick reads nowMs by reference, so time moves only when the test adds to it. It is
    // declared before the banner and therefore outlives it.
    AnimationTick tick{[&nowMs] { return nowMs; }};
    KingdomWeekCalendarBanner banner(KingdomWeekCalendarBanner::Period::week, &tick);
    banner.resize(banner.sizeHint().width() + 200, banner.sizeHint().height());
    // The first content stands as it comes.
    banner.setContent("Semaine du 10 mars", model, Scope::all);
    EXPECT_EQ(banner.scopeSelection(Scope::all), 1);
    EXPECT_FALSE(tick.isRunning());

    banner.setContent("Semaine du 10 mars", model, Scope::professional);
    if (motion) {
      // Setting the scope starts the motion without moving it: until the first tick the old
      // segment keeps its full selection.
      EXPECT_EQ(banner.scopeSelection(Scope::all), 1);
      EXPECT_EQ(banner.scopeSelection(Scope::professional), 0);
      // 50 ms on the clock are the 0.05 s given to the spring below.
      nowMs += 50;
      tick.advance();
      EXPECT_NEAR(banner.scopeSelection(Scope::professional), spring.value(0.05), 1e-3);
      // The two segments share one progress value: what one gains the other loses, and the third
      // segment stays at 0.
      EXPECT_NEAR(banner.scopeSelection(Scope::all), 1 - spring.value(0.05), 1e-3);
      EXPECT_EQ(banner.scopeSelection(Scope::personal), 0);
      banner.grab();  // draws mid-way
      // Enough ticks to bring the spring to rest, after which the values must be exactly 1 and 0
      // and the tick must have stopped by itself.
      for (int i = 0; i < 30; ++i) {
        nowMs += AnimationTick::kIntervalMs;
        tick.advance();
      }
    }
    EXPECT_EQ(banner.scopeSelection(Scope::professional), 1);
    EXPECT_EQ(banner.scopeSelection(Scope::all), 0);
    EXPECT_FALSE(tick.isRunning());
  }
  // The override is shared by the whole process, so it is lifted before other tests run.
  DesktopMotion::overrideForTesting(std::nullopt);
}

}  // namespace
