#include "kingdom/live/kingdom_live_hover_card.h"

#include <gtest/gtest.h>

#include <QImage>

#include "app/ui/theme.h"

namespace {

TEST(KingdomLiveHoverCard, ShowsEachGivenLineOnceInOrder) {
  const KingdomLiveHoverCardModel model(QStringLiteral("ENG-42"),
                                        {QStringLiteral("Corriger le bug"), QString(), QStringLiteral("En revue"),
                                         QStringLiteral("Corriger le bug")},
                                        Theme::amber);
  EXPECT_EQ(model.lines, (QStringList{"Corriger le bug", "En revue"}));
  EXPECT_TRUE(KingdomLiveHoverCardModel(QStringLiteral("Seul"), {}, Theme::primary).lines.isEmpty());
}

TEST(KingdomLiveHoverCard, AFixedWidthCardOfOneLineTextsThatThePointerPassesThrough) {
  const QString longTitle = QStringLiteral("Un titre bien trop long pour tenir dans la carte de survol");
  KingdomLiveHoverCard card(KingdomLiveHoverCardModel(longTitle, {QStringLiteral("court")}, Theme::ember));
  EXPECT_TRUE(card.testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_EQ(card.cardRect().width(), 154);
  const QStringList shown = card.shownTexts();
  ASSERT_EQ(shown.size(), 2);
  EXPECT_NE(shown[0], longTitle);
  EXPECT_TRUE(shown[0].endsWith(QChar(0x2026)));
  EXPECT_EQ(shown[1], QStringLiteral("court"));

  const int twoLines = card.cardRect().height();
  card.setModel(KingdomLiveHoverCardModel(QStringLiteral("Titre"), {}, Theme::ember));
  EXPECT_EQ(card.cardRect().width(), 154);
  EXPECT_LT(card.cardRect().height(), twoLines);
  EXPECT_EQ(card.shownTexts(), QStringList{"Titre"});

  // The outline takes the tint: the card's left edge, half way down.
  card.setModel(KingdomLiveHoverCardModel(QStringLiteral("Titre"), {}, ColorPair{0xFF0000, 0xFF0000}));
  QImage picture(card.size(), QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  card.render(&picture);
  const QRect inner = card.cardRect();
  const QColor edge = picture.pixelColor(inner.left(), inner.center().y());
  EXPECT_GT(edge.red(), edge.green() + 60);
}

}  // namespace
