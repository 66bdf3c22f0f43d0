/*
 * Checks the card's layout through the rectangles cardGeometry() returns, and its colours through
 * pixels of the image render() makes. The views are built from sample records and a context whose
 * clock is held, so two drawings of one view agree and the rectangles of one can locate pixels in
 * the other. Rectangles are in points on a card 360 wide and 640 high, so many expected numbers
 * are distances from those edges.
 */
#include "social/sharecard/share_card_view.h"

#include <gtest/gtest.h>

#include <QPainter>

#include "app/ui/theme.h"
#include "social/sharecard/testing/share_card_samples.h"

namespace {

using namespace ShareCardSamples;

// The quest starts at 09:00 on the 5th, one hour before the held clock. The tags are replaced
// after from() has built the exploit, so a test sets their number and length itself.
ShareExploit questExploit(const QStringList& tags = {"Gobelin Bavard", "En journée", "+40 XP"}) {
  ShareExploit e = ShareExploit::from(quest("q", at(5, 9)), paris(), french());
  e.tags = tags;
  return e;
}

TEST(ShareCardView, TheCardIs360By640WhateverItShows) {
  TovikSyncPayload longest = veteran();
  longest.name = QString(60, u'W');
  longest.tagline = QString(400, u'a');
  longest.gold = 123456789012;
  longest.totalXp = 900000000;
  ShareExploit wordy = questExploit({QString(80, u'x'), QString(80, u'y'), QString(80, u'z')});
  wordy.title =
      QStringLiteral("Une quête au titre interminable qui ne tient pas sur une ligne ni même sur deux");
  for (const auto& [payload, exploit] : {std::pair{hero(), ShareExploit::latest(hero())},
                                         std::pair{veteran(), questExploit()}, std::pair{longest, wordy}}) {
    ShareCardView view(payload, exploit, context());
    EXPECT_EQ(view.size(), QSize(360, 640));
    EXPECT_EQ(view.sizeHint(), QSize(360, 640));
    const ShareCardView::Geometry g = view.cardGeometry();
    // The footer stays on the card, below the loot row, whatever the texts.
    EXPECT_GE(g.footer.bottom(), 624);
    // The card ends at 640, so the footer must leave between 8 and 16 points under it: 640 - 632 =
    // 8 and 640 - 624 = 16.
    EXPECT_LE(g.footer.bottom(), 632);
    EXPECT_GE(g.footer.top(), g.lootTiles.first().bottom() + 4);
    EXPECT_GE(g.levelPill.top(), 8);
    for (const QRectF& tag : g.tags) EXPECT_LE(tag.right(), g.banner.right() - 13);
  }
}

TEST(ShareCardView, AFullCardNarrowsItsSpacesToKeepEverythingOnTheCard) {
  // Three items, three tags, a motto and a title of two lines each.
  ShareCardView view(veteran(), questExploit(), context());
  const ShareCardView::Geometry g = view.cardGeometry();
  EXPECT_EQ(g.taglineLines, 2);
  EXPECT_EQ(g.titleLines, 2);
  EXPECT_EQ(g.tags.size(), 3);
  EXPECT_LT(g.name.bottom(), g.titleChip.top());
  EXPECT_LT(g.titleChip.bottom(), g.tagline.top());
  EXPECT_LT(g.tagline.bottom(), g.xpBar.top());
  EXPECT_LT(g.xpBar.bottom(), g.banner.top());
  EXPECT_LT(g.banner.bottom(), g.lootTiles.first().top());
  EXPECT_GE(g.footer.top() - g.lootTiles.first().bottom(), 4);
  // The top margin gives way too: a card with room starts the pill at 16 or lower, a full one
  // above that, and the first test still holds it to at least 8.
  EXPECT_LT(g.levelPill.top(), 16);
  ASSERT_EQ(g.lootTiles.size(), 3);
  EXPECT_DOUBLE_EQ(g.lootTiles.at(0).width(), g.lootTiles.at(2).width());
  // 342 is 360 less a side margin of 18.
  EXPECT_DOUBLE_EQ(g.lootTiles.at(2).right(), 342);
}

TEST(ShareCardView, ACardWithRoomKeepsItsSpacesWhole) {
  const ShareCardView::Geometry g =
      ShareCardView(hero(), ShareExploit::latest(hero()), context()).cardGeometry();
  EXPECT_GE(g.levelPill.top(), 16);
  EXPECT_DOUBLE_EQ(g.footer.bottom(), 624);
  EXPECT_GE(g.footer.top() - g.lootTiles.first().bottom(), 8);
}

TEST(ShareCardView, TheBarsFillAndTheChipsFollowTheRecord) {
  TovikSyncPayload p = hero();
  p.totalXp = -5;
  p.streak = 0;
  ShareCardView fresh(p, ShareExploit::latest(p), context());
  const ShareCardView::Geometry g = fresh.cardGeometry();
  EXPECT_DOUBLE_EQ(g.xpBar.width(), 308);
  // XP below zero still shows a sliver: 6 points of the 308, neither empty nor negative.
  EXPECT_DOUBLE_EQ(g.xpFill.width(), 6);
  EXPECT_TRUE(g.streakChip.isEmpty());
  EXPECT_FALSE(g.goldChip.isEmpty());
  EXPECT_TRUE(g.tagline.isEmpty());
  // The chips overlay the sprite box's corners.
  p.streak = 3;
  // The view holds its record by value and has no setter for it, so a changed streak needs a new
  // view.
  const ShareCardView::Geometry streak = ShareCardView(p, ShareExploit::latest(p), context()).cardGeometry();
  EXPECT_DOUBLE_EQ(streak.streakChip.right(), streak.spriteBox.right() + 8);
  EXPECT_DOUBLE_EQ(streak.streakChip.top(), streak.spriteBox.top() - 6);
  EXPECT_DOUBLE_EQ(streak.goldChip.left(), streak.spriteBox.left() - 8);
  EXPECT_DOUBLE_EQ(streak.goldChip.bottom(), streak.spriteBox.bottom() + 6);
}

TEST(ShareCardView, ALongNameShrinksToFitOneLine) {
  TovikSyncPayload p = hero();
  p.name = QStringLiteral("Bartholomé-Eustache de la Grande Forêt");
  const ShareCardView::Geometry g = ShareCardView(p, ShareExploit::latest(p), context()).cardGeometry();
  EXPECT_LT(g.nameSize, 38);
  // The name may shrink to 60 % of its full size and no further: 38 * 0.6 = 22.8. Its width limit
  // of 324 is the card less 18 on each side.
  EXPECT_GE(g.nameSize, 38 * 0.6);
  EXPECT_LE(g.name.width(), 324);
  EXPECT_DOUBLE_EQ(ShareCardView(hero(), ShareExploit::latest(hero()), context()).cardGeometry().nameSize,
                   38);
}

TEST(ShareCardView, TheImageIs1080By1920InTheAppearanceAskedFor) {
  ShareCardView view(veteran(), questExploit(), context());
  const QImage light = view.render(Appearance::light);
  const QImage dark = view.render(Appearance::dark);
  ASSERT_FALSE(light.isNull());
  EXPECT_EQ(light.size(), QSize(1080, 1920));
  EXPECT_DOUBLE_EQ(light.devicePixelRatio(), 3);
  // Outside the rounded corner nothing is drawn; inside, the card is opaque.
  EXPECT_EQ(qAlpha(light.pixel(1, 1)), 0);
  // pixel() counts device pixels whatever the image's ratio: at 3 per point, (540, 60) is the
  // point (180, 20), halfway across and near the top.
  EXPECT_EQ(qAlpha(light.pixel(540, 60)), 255);
  // The background follows the appearance, from the top to the bottom edge.
  for (const int y : {30, 1900}) {
    EXPECT_GT(QColor(light.pixel(540, y)).lightness(), 200) << y;
    EXPECT_LT(QColor(dark.pixel(540, y)).lightness(), 60) << y;
  }
}

TEST(ShareCardView, TheFirstTagIsAmberAndTheOthersDark) {
  ShareCardView view(veteran(), questExploit(), context());
  const ShareCardView::Geometry g = view.cardGeometry();
  // At one pixel per point the rectangles of cardGeometry() serve directly as pixel coordinates;
  // at 3 they would have to be multiplied first.
  const QImage image = view.render(Appearance::light, 1);
  ASSERT_EQ(g.tags.size(), 3);
  const auto inside = [&](const QRectF& tag) {
    return QColor(image.pixel(qRound(tag.left() + 4), qRound(tag.center().y())));
  };
  EXPECT_EQ(inside(g.tags.at(0)).rgb(), Theme::amber.resolve(Appearance::light).rgb());
  // Black at 28 % over the red banner: darker than the banner, not amber.
  EXPECT_LT(inside(g.tags.at(1)).lightness(), 100);
  EXPECT_LT(inside(g.tags.at(2)).lightness(), 100);
}

}  // namespace
