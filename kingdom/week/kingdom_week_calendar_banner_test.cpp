#include "kingdom/week/kingdom_week_calendar_banner.h"

#include <QAction>
#include <QTest>
#include <gtest/gtest.h>

#include "app/ui/hot_spot.h"
#include "kingdom/week/testing/week_fixtures.h"

namespace {

struct MenuEntry {
  QString name;  // "-" for a divider
  QString title;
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
      {{}, std::nullopt, {{"set-all", "Tous les calendriers", true}}, {std::nullopt}},
      {{{"s1", "Bureau", "💼", {"c1"}}, {"s2", "Maison", "🏠", {"c2"}}},
       QString("s1"),
       {{"set-all", "Tous les calendriers", false},
        {"-", "", false},
        {"set-s1", QString::fromUtf8("💼 Bureau"), true},
        {"set-s2", QString::fromUtf8("🏠 Maison"), false}},
       {std::nullopt, QString("s1"), QString("s2")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entries.size());
    const KingdomWeekCalendarMapModel model(WeekFixtures::parisAt(2025, 3, 12), {}, {}, {}, c.sets, c.active,
                                            nullptr, nullptr, KingdomCalendarGridSpan::week,
                                            WeekFixtures::paris(), Qt::Monday);
    KingdomWeekCalendarBanner banner(KingdomWeekCalendarBanner::Period::week);
    QList<std::optional<QString>> chosen;
    banner.onActivateSet = [&chosen](std::optional<QString> id) { chosen.append(std::move(id)); };
    banner.setContent("Semaine du 10 mars", model, KingdomWeekCalendarScope::all);

    QObject owner;
    const QList<QAction*> actions = banner.buildSetMenuActions(&owner);
    QList<MenuEntry> entries;
    for (QAction* action : actions) {
      if (action->isSeparator()) {
        entries.append({"-", "", false});
        continue;
      }
      entries.append({action->objectName(), action->text(), action->isChecked()});
      action->trigger();
    }
    EXPECT_EQ(entries, c.entries);
    EXPECT_EQ(chosen, c.chosen);
  }
}

TEST(KingdomWeekCalendarBanner, TheNavigationButtonsCallTheirActionsAndNameThemselves) {
  const KingdomWeekCalendarMapModel model(WeekFixtures::parisAt(2025, 3, 12), {}, {}, {}, {}, std::nullopt,
                                          nullptr, nullptr, KingdomCalendarGridSpan::week,
                                          WeekFixtures::paris(), Qt::Monday);
  KingdomWeekCalendarBanner banner(KingdomWeekCalendarBanner::Period::week);
  QStringList called;
  banner.onPrevious = [&called] { called.append("previous"); };
  banner.onToday = [&called] { called.append("today"); };
  banner.onNext = [&called] { called.append("next"); };
  banner.setContent("Semaine du 10 mars", model, KingdomWeekCalendarScope::all);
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
    ASSERT_NE(spot, nullptr) << button.name;
    EXPECT_EQ(spot->toolTip(), QString::fromUtf8(button.help)) << button.name;
    called.clear();
    QTest::mouseClick(spot, Qt::LeftButton, Qt::NoModifier, spot->rect().center());
    EXPECT_EQ(called, QStringList{button.action}) << button.name;
  }
}

}  // namespace
