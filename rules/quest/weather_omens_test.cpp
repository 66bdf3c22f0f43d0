#include "rules/quest/weather_omens.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

TEST(WeatherKind, FromWmoCode) {
  const struct {
    WeatherKind kind;
    QList<qint64> codes;
  } cases[] = {
      {WeatherKind::clear, {0, 1}},
      {WeatherKind::clouds,
       {2, 3, 4, 44, 46, 47, 49, 50, 68, 70, 72, 74, 76, 78, 79, 83, 84, 87, 94, 97, 98, 100, -1}},
      {WeatherKind::fog, {45, 48}},
      {WeatherKind::rain, {51, 61, 67, 80, 81, 82}},
      {WeatherKind::snow, {71, 73, 75, 77, 85, 86}},
      {WeatherKind::storm, {95, 96, 99}},
  };
  for (const auto& c : cases) {
    for (const qint64 code : c.codes) EXPECT_EQ(weatherKindFromWmoCode(code), c.kind) << code;
  }
  EXPECT_EQ(fromString<WeatherKind>(QStringLiteral("storm")), WeatherKind::storm);
  EXPECT_FALSE(fromString<WeatherKind>(QStringLiteral("hail")));
}

TEST(WeatherOmens, EveryModeHasItsOwnOmenForEveryKind) {
  EXPECT_EQ(WeatherOmens::omen(RPGMode::donjon, WeatherKind::fog),
            (WeatherOmens::Omen{QStringLiteral("Brouillard +2"),
                                QStringLiteral("Malus de perception. Le ranger râle déjà.")}));
  EXPECT_EQ(WeatherOmens::omen(RPGMode::heroicPapa, WeatherKind::clear).name,
            QStringLiteral("Faveur du Soleil"));
  EXPECT_EQ(WeatherOmens::omen(RPGMode::darkEpic, WeatherKind::storm).flavor,
            QStringLiteral("La foudre déchire la nuit\u00A0: une bataille s'annonce."));
  QSet<QString> names;
  for (const RPGMode mode : allCases<RPGMode>()) {
    for (const WeatherKind kind : allCases<WeatherKind>()) {
      const auto omen = WeatherOmens::omen(mode, kind);
      EXPECT_FALSE(omen.flavor.isEmpty());
      names.insert(omen.name);
    }
  }
  EXPECT_EQ(names.size(), 36);
}

}  // namespace
