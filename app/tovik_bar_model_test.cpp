#include "app/tovik_bar_model.h"

#include <gtest/gtest.h>

#include "rules/quest/tovik_sprites.h"
#include "rules/quest/vocations.h"
#include "rules/quest/xp.h"

namespace {

std::optional<QString> labels(const QString& id, RPGMode) {
  if (id == QLatin1String("deed_a")) return QStringLiteral("🏅 Premier sang");
  if (id == QLatin1String("deed_b")) return QStringLiteral("🛡️ Rempart");
  return std::nullopt;
}

TovikBarModel bar(CharacterSnapshot s, TovikBarModel::Options o = {},
                  LevelInfo level = {3, 40, 260, 40.0 / 260}) {
  return TovikBarModel(std::move(s), level, RPGMode::comic, labels, o);
}

CharacterSnapshot hero() {
  CharacterSnapshot s;
  s.name = QStringLiteral("Lyra");
  s.avatar = QStringLiteral("🦊");
  return s;
}

TEST(TovikBarModel, VocationFallbacks) {
  CharacterSnapshot s = hero();
  EXPECT_EQ(bar(s).classButtonEmoji(), QStringLiteral("🧭"));
  EXPECT_EQ(bar(s).vocationName(), QStringLiteral("Aventurier·ère"));
  EXPECT_FALSE(bar(s).avatarAssetName().has_value());

  s.vocation = QStringLiteral("nimbus");  // unknown to the rules
  s.vocationEmoji = QStringLiteral("🐉");
  s.vocationName = QStringLiteral("Dresseur");
  const auto unknown = bar(s);
  EXPECT_EQ(unknown.classButtonEmoji(), QStringLiteral("🐉"));
  EXPECT_EQ(unknown.classPopoverEmoji(), QStringLiteral("🧭"));
  EXPECT_EQ(unknown.vocationName(), QStringLiteral("Dresseur"));
  EXPECT_FALSE(unknown.vocationTagline().has_value());

  s.vocation = QStringLiteral("gardien");
  const auto known = bar(s);
  const auto display = Vocations::display(s.vocation, RPGMode::comic);
  EXPECT_EQ(known.classButtonEmoji(), display->emoji);
  EXPECT_EQ(known.classPopoverEmoji(), display->emoji);
  EXPECT_EQ(known.vocationName(), display->name);
  EXPECT_EQ(known.avatarAssetName(), TovikSprites::assetName(RPGMode::comic, s.vocation));
}

TEST(TovikBarModel, DisplayedTitle) {
  const QString levelTitle = Xp::titleForLevel(3, RPGMode::comic);
  const struct {
    std::optional<QString> equipped;
    QStringList unlocked;
    QString shown;
  } cases[] = {
      {std::nullopt, {QStringLiteral("deed_a")}, levelTitle},
      {QStringLiteral("deed_a"), {QStringLiteral("deed_a")}, QStringLiteral("🏅 Premier sang")},
      {QStringLiteral("deed_a"), {QStringLiteral("deed_b")}, levelTitle},  // not unlocked
      {QStringLiteral("deed_z"), {QStringLiteral("deed_z")}, levelTitle},  // no label
  };
  for (const auto& c : cases) {
    CharacterSnapshot s = hero();
    s.equippedTitleID = c.equipped;
    s.unlockedTitleIDs = c.unlocked;
    EXPECT_EQ(bar(s).displayedTitle(), c.shown);
  }
}

TEST(TovikBarModel, TitleMenu) {
  using Kind = TovikBarModel::TitleEntry::Kind;
  CharacterSnapshot s = hero();
  auto menu = bar(s).titleMenu();
  ASSERT_EQ(menu.size(), 3);
  EXPECT_EQ(menu[0].kind, Kind::levelTitle);
  EXPECT_FALSE(menu[0].deedId.has_value());
  EXPECT_EQ(menu[1].kind, Kind::divider);
  EXPECT_EQ(menu[2].label, QStringLiteral("Aucun haut fait débloqué"));
  EXPECT_FALSE(menu[2].enabled);

  s.unlockedTitleIDs = {QStringLiteral("deed_b"), QStringLiteral("deed_z"), QStringLiteral("deed_a")};
  menu = bar(s).titleMenu();
  ASSERT_EQ(menu.size(), 4);  // the unlabelled identifier has no entry
  EXPECT_EQ(menu[2].deedId, QStringLiteral("deed_b"));
  EXPECT_EQ(menu[3].label, QStringLiteral("🏅 Premier sang"));
}

TEST(TovikBarModel, MottoFaces) {
  using Face = TovikBarModel::TaglineFace;
  const struct {
    std::optional<QString> tagline;
    bool editable;
    Face face;
  } cases[] = {
      {std::nullopt, false, Face::none},
      {QString(), false, Face::none},  // set but empty counts as absent
      {QString(), true, Face::placeholder},
      {QStringLiteral("Jamais sans mon café"), false, Face::motto},
      {QStringLiteral("Jamais sans mon café"), true, Face::motto},
  };
  for (const auto& c : cases) {
    CharacterSnapshot s = hero();
    s.tagline = c.tagline;
    EXPECT_EQ(bar(s, {false, false, c.editable}).taglineFace(), c.face);
  }
  CharacterSnapshot s = hero();
  s.tagline = QStringLiteral("Jamais sans mon café");
  EXPECT_EQ(bar(s).taglineText(), QStringLiteral("«\u00A0Jamais sans mon café\u00A0»"));
}

TEST(TovikBarModel, LevelAndWealth) {
  CharacterSnapshot s = hero();
  const auto m = bar(s);
  EXPECT_EQ(m.levelText(), QStringLiteral("NIV. 3"));
  EXPECT_EQ(m.xpText(), QStringLiteral("40 / 260 XP"));
  EXPECT_EQ(m.experienceValue(), QStringLiteral("Niveau 3, 40 sur 260 points"));
  EXPECT_EQ(bar(s, {}, {1, 0, 120, 0}).xpFillWidth(200), 3);
  EXPECT_EQ(bar(s, {}, {1, 60, 120, 0.5}).xpFillWidth(200), 100);
  EXPECT_EQ(bar(s, {}, {1, 120, 120, 1}).xpFillWidth(200), 200);
  EXPECT_EQ(m.goldText(), QStringLiteral("0"));
  EXPECT_FALSE(m.streakText().has_value());
  s.streak = 1;
  s.gold = 1250;
  EXPECT_EQ(bar(s).streakText(), QStringLiteral("1"));
  EXPECT_EQ(bar(s).goldAccessibility(), QStringLiteral("1250 pièces d'or"));
  EXPECT_EQ(bar(s).streakAccessibility(), QStringLiteral("Série de 1 jour"));
}

}  // namespace
