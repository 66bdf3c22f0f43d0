/*
 * Checks when the card shows its boss section, how the bar fills, which language each text
 * follows, where the card lies and that painting stays near it. The labels are built for a
 * viewport of 1672 by 941, and the expected positions depend on that size. Font metrics and
 * painting need a QGuiApplication to exist before these tests run.
 */
#include "kingdom/map/kingdom_map_building_hover_label.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include "rules/core/loc.h"

namespace {

GuildBoard::Season season(qint64 hp, qint64 hpLeft) {
  GuildBoard::Season s;
  s.boss.nameFR = QStringLiteral("Golem de la Procrastination");
  s.boss.nameEN = QStringLiteral("Procrastination Golem");
  s.boss.hp = hp;
  s.boss.hpLeft = hpLeft;
  return s;
}

// The braces fill the label's fields in the order they are declared, so reordering the struct
// breaks this helper. first() needs hotspots() to return at least one entry for the realm.
KingdomMapBuildingHoverLabel label(KingdomRealmID realm, std::optional<GuildBoard::Season> s,
                                   QString language = "fr") {
  return {KingdomMapBuildingHotspot::hotspots({{realm, 3, 1}}).first(),
          {1672, 941},
          std::move(s),
          std::move(language)};
}

TEST(KingdomMapBuildingHoverLabel, TheBossSectionShowsOnlyWithPointsLeft) {
  EXPECT_FALSE(label(KingdomRealmID::factions, std::nullopt).showsBoss());
  EXPECT_FALSE(label(KingdomRealmID::factions, season(500, 0)).showsBoss());
  EXPECT_TRUE(label(KingdomRealmID::factions, season(500, 120)).showsBoss());
  EXPECT_TRUE(label(KingdomRealmID::factions, season(500, 120)).layout().bar.isValid());
  // Without a boss layout() never assigns the bar, which stays a default, null rectangle.
  EXPECT_TRUE(label(KingdomRealmID::tickets, std::nullopt).layout().bar.isNull());
}

TEST(KingdomMapBuildingHoverLabel, TheBarFillsByThePointsLeftNeverUnderItsStub) {
  const struct {
    qint64 hp, hpLeft;
    double ratio, width;  // of a bar 100 wide
  } cases[] = {
      {0, 5, 0, 4},         // no points at all: the stub
      {500, 250, 0.5, 50},  // half
      {500, 800, 1, 100},   // over-full: full
      {500, -20, 0, 4},     // below nothing: the stub
      {1000, 10, 0.01, 4},  // less than the stub
  };
  for (const auto& c : cases) {
    const auto l = label(KingdomRealmID::factions, season(c.hp, c.hpLeft));
    EXPECT_DOUBLE_EQ(l.fillRatio(), c.ratio) << c.hp << " " << c.hpLeft;
    EXPECT_DOUBLE_EQ(l.fillWidth(100), c.width) << c.hp << " " << c.hpLeft;
  }
  // The text shows the raw numbers even where the ratio falls back to 0.
  EXPECT_EQ(label(KingdomRealmID::factions, season(0, 5)).hitPointsText(), QStringLiteral("5 / 0 PV"));
}

TEST(KingdomMapBuildingHoverLabel, TheBossIsNamedInTheInterfacesLanguage) {
  EXPECT_EQ(label(KingdomRealmID::factions, season(5, 5), "fr").bossName(),
            QStringLiteral("Golem de la Procrastination"));
  EXPECT_EQ(label(KingdomRealmID::factions, season(5, 5), "en").bossName(),
            QStringLiteral("Procrastination Golem"));
  // Until the test ends, localized() answers in English. The label below still has "fr" as its own
  // language, which shows that the unit does not come from that field.
  const Loc::LanguageScope english(QStringLiteral("en"));
  EXPECT_EQ(label(KingdomRealmID::factions, season(500, 5)).hitPointsText(), QStringLiteral("5 / 500 HP"));
}

TEST(KingdomMapBuildingHoverLabel, TheCardHangsFromAboveTheAreaAtMost190Wide) {
  const auto l = label(KingdomRealmID::tickets, std::nullopt).layout();
  // The tickets area (1110, 430, 450, 260): centred on it, 12 points above.
  EXPECT_DOUBLE_EQ(l.card.center().x(), 1335);
  // 430 - 12 = 418, and the centre above is 1110 + 450 / 2 = 1335. The card lies well inside the
  // viewport here, so keeping it in view does not shift it.
  EXPECT_DOUBLE_EQ(l.card.top(), 418);
  EXPECT_LE(l.card.width(), 190);
  EXPECT_EQ(l.taglineLines.size(), 1);

  const QStringList lines = KingdomMapBuildingHoverLabel::taglineLines(
      QStringLiteral("Deadlines et rendez-vous à menace forte, quêtes en retard, échéances de la semaine, "
                     "boss de fin de mois et tout ce qui brûle encore"));
  // A fatal check, because the next line reads the second entry and must not run without one.
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[1].endsWith(QChar(0x2026))) << lines[1].toStdString();
  const QFontMetricsF metrics(KingdomMapBuildingHoverLabel::taglineFont());
  // 172 is the card's 190 less a padding of 9 on each side.
  for (const QString& line : lines) EXPECT_LE(metrics.horizontalAdvance(line), 172);
}

TEST(KingdomMapBuildingHoverLabel, PaintsInsideItsCard) {
  const auto l = label(KingdomRealmID::factions, season(500, 120));
  QImage canvas(1672, 941, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  QPainter painter(&canvas);
  l.paint(painter, Appearance::dark);
  // The painter has to finish before the image's pixels are read.
  painter.end();
  const QRect card = l.layout().card.toAlignedRect();
  // Something drawn in the card, nothing far from it (its shadow aside).
  EXPECT_NE(canvas.pixelColor(card.center()).alpha(), 0);
  // The widest shadow ring reaches 8 points past the card's side, so 20 points out nothing may be
  // drawn.
  EXPECT_EQ(canvas.pixelColor(card.right() + 20, card.top()).alpha(), 0);
}

}  // namespace
