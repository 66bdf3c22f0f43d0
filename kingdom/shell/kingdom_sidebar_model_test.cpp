// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include "kingdom/shell/kingdom_sidebar_model.h"

#include <gtest/gtest.h>


#include "app/ui/animation_tick.h"
#include "kingdom/shell/kingdom_sidebar_view.h"
#include "platform/color_scheme/desktop_motion.h"
#include "rules/quest/xp.h"

namespace {

namespace M = KingdomSidebarModel;

// Builds the record the tests vary only by total XP; the name, gold and avatar are fixed so that
// their texts can be compared literally.
TovikSyncPayload hero(qint64 totalXp) {
  TovikSyncPayload payload;
  payload.name = QStringLiteral("Ysolde");
  payload.totalXp = totalXp;
  payload.gold = 1234;
  payload.avatar = QStringLiteral("🦊");
  return payload;
}

TEST(KingdomSidebarModel, TheLevelCountsFromTheTotalXpNeverBelowZero) {
  // The threshold comes from the XP rules, so the cases follow the curve: one XP short of it stays
  // at level 1 with the bar almost full, exactly on it starts level 2 with 0 XP.
  const qint64 first = Xp::xpForLevel(1);
  const struct {
    std::optional<TovikSyncPayload> tovik;
    M::Progress progress;
  } cases[] = {
      {std::nullopt, {1, 0, first, 0}},
      {hero(-50), {1, 0, first, 0}},
      {hero(first - 1), {1, first - 1, first, double(first - 1) / first}},
      {hero(first), {2, 0, Xp::xpForLevel(2), 0}},
  };
  // Progress compares its fraction exactly, so the expected value above has to be the same
  // division. The -1 only labels the case that has no record.
  for (const auto& c : cases) EXPECT_EQ(M::progress(c.tovik), c.progress) << (c.tovik ? c.tovik->totalXp : -1);
  // An empty bar still gets the minimum fill of 3, while half of 120 is 60, well above that floor.
  EXPECT_EQ(M::barFill(120, 0), 3);
  EXPECT_DOUBLE_EQ(M::barFill(120, 0.5), 60);
}

TEST(KingdomSidebarModel, WithoutARecordTheCardIsTheWizardHero) {
  EXPECT_EQ(M::spriteEmoji(std::nullopt), QStringLiteral("🧙"));
  EXPECT_FALSE(M::spriteAsset(std::nullopt, RPGMode::comic).has_value());
  EXPECT_EQ(M::name(std::nullopt), QStringLiteral("Héros"));
  EXPECT_EQ(M::compactLevel(std::nullopt), QStringLiteral("N1"));
  EXPECT_TRUE(M::compactLevelHelp(std::nullopt).isEmpty());
  const TovikSyncPayload payload = hero(Xp::xpForLevel(1));
  EXPECT_EQ(M::compactLevel(payload), QStringLiteral("N2"));
  EXPECT_EQ(M::compactLevelHelp(payload), QStringLiteral("Niveau 2"));
  EXPECT_EQ(M::goldText(payload), QStringLiteral("1234"));
  EXPECT_EQ(M::spriteEmoji(payload), QStringLiteral("🦊"));
}

TEST(KingdomSidebarModel, OneRowPerSpotInItsOrderWithOnlyTheSelectedOneHighlighted) {
  // The order is deliberately not the enum's, and 12345 and 0 show that a count is neither grouped
  // nor dropped.
  const QList<KingdomRealmSpot> spots{{KingdomRealmID::deadlines, 12345, 0},
                                      {KingdomRealmID::family, 0, 3},
                                      {KingdomRealmID::personal, 4, 4}};
  const QList<M::Row> rows = M::rows(spots, KingdomRealmID::family);
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0], (M::Row{KingdomRealmID::deadlines, "flame.fill", "Boss", "12345", false}));
  EXPECT_EQ(rows[1], (M::Row{KingdomRealmID::family, "house.fill", "Tâches", "0", true}));
  EXPECT_EQ(rows[2].title, QStringLiteral("Calendrier"));
  EXPECT_EQ(M::rows(spots, KingdomRealmID::tickets).count(M::Row{}), 0);
  EXPECT_EQ(M::compactWidth(true), 78);
  EXPECT_EQ(M::compactWidth(false), 62);
}

TEST(KingdomSidebarView, ARowSelectsThenOpensItsRealmInBothLayouts) {
  for (bool compact : {false, true}) {
    QStringList calls;
    KingdomSidebarView view(
        nullptr, [&](KingdomRealmID realm) { calls << "select " + toString(realm); },
        [&](KingdomRealmID realm) { calls << "open " + toString(realm); });
    KingdomSidebarView::Inputs in;
    in.spots = {{KingdomRealmID::family, 2, 0}, {KingdomRealmID::reminders, 0, 0}};
    in.selectedRealm = KingdomRealmID::reminders;
    in.isCompact = compact;
    in.titlebarInset = 20;
    in.reservesWindowControls = true;
    view.setInputs(in);
    // A resize is bounded by the fixed width, so the width below can be 78 only if the column has
    // already reached its compact width, here without any tick to drive it.
    view.resize(view.targetWidth(), 700);
    EXPECT_EQ(view.width(), compact ? 78 : 218);
    const QList<QRectF> rows = view.rowRects();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_LT(rows[0].bottom(), rows[1].top());
    // The clicked realm is the one already selected: it must still be selected again and then
    // opened.
    QTest::mouseClick(&view, Qt::LeftButton, {}, rows[1].center().toPoint());
    EXPECT_EQ(calls, (QStringList{"select reminders", "open reminders"})) << compact;
  }
}

TEST(KingdomSidebarView, TheColumnMovesOutAndBackInOverAFifthOfASecond) {
  DesktopMotion::overrideForTesting(true);
  qint64 now = 0;
  // The tick reads the captured variable, so frameAt sets the time first and then advances by one
  // frame.
  AnimationTick tick([&now] { return now; });
  KingdomSidebarView view(&tick, {}, {});
  KingdomSidebarView::Inputs in;
  in.spots = {{KingdomRealmID::family, 2, 0}};
  view.setInputs(in);
  view.show();
  auto frameAt = [&](qint64 ms) {
    now = ms;
    tick.advance();
  };
  view.setShown(false);
  // Halfway through the 180 ms the width is about 109, which puts the rows near 14 - 109 = -95.
  frameAt(90);
  EXPECT_GT(view.width(), 0);
  EXPECT_LT(view.width(), 218);
  EXPECT_LT(view.rowRects().first().left(), 14);  // the content leaves by the leading edge
  EXPECT_TRUE(view.isVisible());
  frameAt(180);
  EXPECT_FALSE(view.isVisible());
  view.setShown(true);
  // The column counts as visible from the start of the opening, while its width is still 0.
  EXPECT_TRUE(view.isVisible());
  frameAt(270);
  frameAt(360);
  EXPECT_EQ(view.width(), 218);
  // Once the motion ends the shift is gone and the rows are back at the plain padding of 14.
  EXPECT_EQ(view.rowRects().first().left(), 14);
  // Clears the override so that it does not carry over into tests that run later in the process.
  DesktopMotion::overrideForTesting(std::nullopt);
}

}  // namespace
