/*
 * Checks the card's geometry and tint arithmetic, and the capitals of the section headings.
 */
#include "social/scourge/scourge_card.h"

#include <gtest/gtest.h>

#include "social/scourge/scourge_section_label.h"

TEST(ScourgeCard, TheCardPadsItsContentAndSpansTheColumn) {
  EXPECT_EQ(ScourgeCard::size(0, 428), QSizeF(428, 28));
  EXPECT_EQ(ScourgeCard::size(40, 300), QSizeF(300, 68));
  // Undoes the size above: 68 less 14 on both sides gives back 40.
  EXPECT_EQ(ScourgeCard::contentRect(QRectF(16, 10, 428, 68)), QRectF(30, 24, 400, 40));
}

TEST(ScourgeCard, ATintedCardMultipliesTheTintsOwnAlpha) {
  const struct {
    QColor tint;
    double fill, outline;
  } cases[] = {{QColor(210, 134, 44), 0.09, 0.35},
               {QColor(210, 134, 44, 128), 0.09 * 128 / 255, 0.35 * 128 / 255}};
  for (const auto& c : cases) {
    const ScourgeCard::Colors colors = ScourgeCard::tinted(c.tint);
    EXPECT_NEAR(colors.fill.alphaF(), c.fill, 0.002);
    EXPECT_NEAR(colors.outline.alphaF(), c.outline, 0.002);
    // rgb() leaves the alpha out, so this checks that only the opacity changed.
    EXPECT_EQ(colors.fill.rgb(), c.tint.rgb());
  }
}

TEST(ScourgeSectionLabel, TheHeadingIsShownInCapitalsWithItsAccents) {
  EXPECT_EQ(ScourgeSectionLabel::displayed(QStringLiteral("Tes dégâts du jour")), "TES DÉGÂTS DU JOUR");
  // The capital form is one letter longer, so converting letter by letter would not pass.
  EXPECT_EQ(ScourgeSectionLabel::displayed(QStringLiteral("Straße")), "STRASSE");
}
