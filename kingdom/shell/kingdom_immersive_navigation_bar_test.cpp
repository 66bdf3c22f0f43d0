// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include "kingdom/shell/kingdom_immersive_navigation_bar.h"

#include <gtest/gtest.h>


#include "kingdom/ui/kingdom_press_button_style.h"

namespace {

using R = KingdomRealmID;
using Bar = KingdomImmersiveNavigationBar;

QStringList highlighted(const QList<Bar::Entry>& entries) {
  QStringList ids;
  for (const Bar::Entry& e : entries) {
    if (e.selected) ids << e.identifier;
  }
  return ids;
}

TEST(KingdomImmersiveNavigationBar, TheHighlightAndTheFoldedSymbolFollowTheSelection) {
  const QList<KingdomRealmSpot> spots{{R::personal, 1, 1}, {R::tickets, 2, 0}};
  const struct {
    QList<KingdomRealmSpot> spots;
    R selected;
    bool map;
    QStringList highlighted;
    QString symbol;
  } cases[] = {
      {{}, R::family, false, {}, "map.fill"},
      {spots, R::personal, true, {"kingdom-nav-map"}, "map.fill"},
      {spots, R::personal, false, {"kingdom-nav-personal"}, "figure.run"},
      {spots, R::factions, false, {}, "map.fill"},
  };
  for (const auto& c : cases) {
    const QList<Bar::Entry> entries = Bar::entries(c.spots, c.selected, c.map);
    EXPECT_EQ(highlighted(entries), c.highlighted);
    EXPECT_EQ(Bar::collapsedSymbol(c.spots, c.selected, c.map), c.symbol);
    EXPECT_EQ(entries.size(), 3 + c.spots.size());
  }
  const QList<Bar::Entry> entries = Bar::entries(spots, R::personal, false);
  EXPECT_EQ(entries[0].identifier, QStringLiteral("kingdom-nav-calendar"));
  EXPECT_EQ(entries[1].kind, Bar::Entry::Kind::divider);
  EXPECT_EQ(entries[3].title, QStringLiteral("Calendrier"));  // the personal realm, like the calendar
  EXPECT_EQ(entries[4].identifier, QStringLiteral("kingdom-nav-tickets"));
}

TEST(KingdomImmersiveNavigationBar, AnyEntryFoldsTheStripThenCallsBack) {
  QStringList calls;
  Bar bar([&] { calls << "calendar"; }, [&] { calls << "map"; },
          [&](R realm) { calls << (toString(realm) + (bar.isExpanded() ? " unfolded" : " folded")); });
  bar.setSelection({{R::personal, 1, 1}}, R::personal, false);
  ASSERT_NE(bar.button("kingdom-nav-collapsed"), nullptr);
  bar.button("kingdom-nav-collapsed")->click();
  EXPECT_TRUE(bar.isExpanded());
  bar.button("kingdom-nav-personal")->click();  // the highlighted one too
  EXPECT_FALSE(bar.isExpanded());
  bar.setExpanded(true);
  bar.button("kingdom-nav-map")->click();
  bar.setExpanded(true);
  bar.button("kingdom-nav-calendar")->click();
  EXPECT_EQ(calls, (QStringList{"personal folded", "map", "calendar"}));
  // A change of surface made elsewhere leaves it unfolded.
  bar.setExpanded(true);
  bar.setSelection({{R::personal, 1, 1}}, R::personal, true);
  EXPECT_TRUE(bar.isExpanded());
}

}  // namespace
