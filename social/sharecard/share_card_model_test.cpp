/*
 * Checks the texts and sizes the card model derives, many of them through tables of cases run in
 * one loop. The cases start from the sample hero, overwrite the fields under test and build a new
 * model, usually through card(). The samples supply the time, zone and locale, so the results do
 * not hang on the machine's clock. The expected wording is French, so the tests need French as the
 * current language, except where one switches to English for a single call.
 */
#include "social/sharecard/share_card_model.h"

#include <gtest/gtest.h>

#include "rules/core/loc.h"
#include "rules/progression/achievements.h"
#include "rules/quest/vocations.h"
#include "rules/quest/xp.h"
#include "social/sharecard/testing/share_card_samples.h"

namespace {

using namespace ShareCardSamples;

// The default exploit comes from the untouched sample hero and not from `payload`, so changing a
// record in a test leaves the banner as it was.
ShareCardModel card(const TovikSyncPayload& payload, RPGMode mode = RPGMode::heroicPapa,
                    const ShareExploit& exploit = ShareExploit::latest(hero())) {
  return ShareCardModel(payload, exploit, mode, now(), paris(), french());
}

TovikSyncPayload withXp(qint64 xp) {
  // Works on its own copy of the sample, so one case cannot affect the next.
  TovikSyncPayload p = hero();
  p.totalXp = xp;
  return p;
}

TEST(ShareCardModel, TheLevelWalksDownTheCurveFromTheTotalXp) {
  // The rows sit on both sides of each step. Level 1 takes 120 XP and level 2 takes 306, so level
  // 3 starts at 426 and level 4, after 536 more, at 962. At 425 the hero is still in level 2 with
  // 425 - 120 = 305. Negative totals read like 0.
  const struct {
    qint64 xp;
    qint64 level;
    const char* text;
  } cases[] = {
      {-50, 1, "0 / 120 XP"}, {-5, 1, "0 / 120 XP"},    {0, 1, "0 / 120 XP"},   {119, 1, "119 / 120 XP"},
      {120, 2, "0 / 306 XP"}, {425, 2, "305 / 306 XP"}, {426, 3, "0 / 536 XP"}, {962, 4, "0 / 800 XP"},
  };
  for (const auto& c : cases) {
    // The level, its text and the XP line are read from the same model, so a row also shows that
    // they agree.
    const ShareCardModel m = card(withXp(c.xp));
    EXPECT_EQ(m.level().level, c.level) << c.xp;
    EXPECT_EQ(m.levelText(), QString::number(c.level)) << c.xp;
    EXPECT_EQ(m.xpText(), QString::fromUtf8(c.text)) << c.xp;
  }
}

TEST(ShareCardModel, TheFillShowsTheLevelsShareWithASixPointSliver) {
  // A width that makes the rows easy to check: 60 of 120 XP is half, 154. One XP would be about
  // 2.6 and shows the minimum of 6, and at 120 XP a new level begins, so the fill drops back to 6.
  const qreal bar = 308;
  const struct {
    qint64 xp;
    qreal fill;
  } cases[] = {{-5, 6}, {0, 6}, {1, 6}, {60, 154}, {119, bar * 119 / 120}, {120, 6}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(card(withXp(c.xp)).fillWidth(bar), c.fill) << c.xp;
}

TEST(ShareCardModel, TheWornTitleShowsOnlyWhenUnlockedAndKnown) {
  // Taken from the table itself, so the test holds whichever deed comes first.
  const QString known = Achievements::deeds().first().deed.id;
  // The fallback is compared with the title of level 1, so the sample hero's total must stay below
  // 120 XP.
  const QString levelTitle = Xp::titleForLevel(1, RPGMode::darkEpic);
  // Each of the first three rows breaks one condition (worn, unlocked, known) and expects the
  // level's title; only the last meets them all.
  const struct {
    const char* name;
    std::optional<QString> worn;
    QStringList unlocked;
    QString title;
  } cases[] = {
      {"none worn", std::nullopt, {known}, levelTitle},
      {"worn, not unlocked", known, {}, levelTitle},
      {"unlocked, not in the deeds", QStringLiteral("inconnu"), {QStringLiteral("inconnu")}, levelTitle},
      {"unlocked and known", known, {known}, *Achievements::titleLabel(known, RPGMode::darkEpic)},
  };
  for (const auto& c : cases) {
    TovikSyncPayload p = hero();
    p.equippedTitleID = c.worn;
    p.unlockedTitleIDs = c.unlocked;
    EXPECT_EQ(card(p, RPGMode::darkEpic).cardTitle(), c.title) << c.name;
  }
}

TEST(ShareCardModel, AMottoShowsBetweenGuillemetsUnlessAbsentOrEmpty) {
  // QString() is a motto that is present but empty, unlike nullopt, and both show nothing. Three
  // spaces are not empty and do show. The expected texts have no-break spaces inside the
  // guillemets, so ordinary spaces there would fail.
  const struct {
    std::optional<QString> tagline;
    std::optional<QString> shown;
  } cases[] = {
      {std::nullopt, std::nullopt},
      {QString(), std::nullopt},
      {QStringLiteral("   "), QStringLiteral("«\u00A0   \u00A0»")},
      {QStringLiteral("Toujours prêt"), QStringLiteral("«\u00A0Toujours prêt\u00A0»")},
  };
  for (const auto& c : cases) {
    TovikSyncPayload p = hero();
    p.tagline = c.tagline;
    EXPECT_EQ(card(p).taglineText(), c.shown);
  }
}

TEST(ShareCardModel, TheVocationIsTheRecordsNameElseTheCardsTable) {
  // The rows follow the order of the lookup: a name the catalogue can replace, a name it cannot
  // ("Sentinelle"), then no name at all. Without a name the card's table matches exactly: "rodeur"
  // is found, but "Rodeur" and "funambule" fall back to the default emoji and line.
  const struct {
    std::optional<QString> vocation;
    std::optional<QString> name;
    std::optional<QString> emoji;
    const char* shownEmoji;
    const char* line;
  } cases[] = {
      {std::nullopt, QStringLiteral("Dresseuse"), std::nullopt, "🎽", "DRESSEUSE"},
      // A record's name of a vocation the catalogue knows is named again in the
      // language shown (rodeur is the funambule).
      {QStringLiteral("rodeur"), QStringLiteral("Gardien"), QStringLiteral("🛡️"), "🤹", "FUNAMBULE DU QUOTIDIEN"},
      {QStringLiteral("Sentinelle"), QStringLiteral("Gardien"), QStringLiteral("🛡️"), "🛡️", "GARDIEN"},
      {QStringLiteral("rodeur"), std::nullopt, std::nullopt, "🏹", "RÔDEUR SEREIN"},
      {QStringLiteral("Rodeur"), std::nullopt, std::nullopt, "🧭", "AVENTURIER·ÈRE"},
      {QStringLiteral("funambule"), std::nullopt, std::nullopt, "🧭", "AVENTURIER·ÈRE"},
      {std::nullopt, std::nullopt, std::nullopt, "🧭", "AVENTURIER·ÈRE"},
  };
  for (const auto& c : cases) {
    TovikSyncPayload p = hero();
    p.vocation = c.vocation;
    p.vocationName = c.name;
    p.vocationEmoji = c.emoji;
    const ShareCardModel m = card(p);
    EXPECT_EQ(m.vocationEmoji(), QString::fromUtf8(c.shownEmoji)) << c.line;
    EXPECT_EQ(m.vocationLine(), QString::fromUtf8(c.line));
  }
  // Chosen in French, shown in English: the card speaks English.
  TovikSyncPayload chosenInFrench = hero();
  // The record carries the French name, so an English result can only come from looking the
  // identifier up again.
  chosenInFrench.vocation = QStringLiteral("funambule");
  chosenInFrench.vocationName = QStringLiteral("Funambule du Quotidien");
  // The model is built and read inside the callback, while English is in force. The expected text
  // is taken from the catalogue under the same language, so no English wording is fixed here.
  EXPECT_EQ(Loc::withLanguage(QStringLiteral("en"), [&] { return card(chosenInFrench).vocationLine(); }),
            Loc::withLanguage(QStringLiteral("en"), [] {
              return Vocations::display(VocationRole::funambule, RPGMode::heroicPapa).name.toUpper();
            }));
  // The comparison above would also pass if both sides stayed French; this one makes sure that the
  // language really changed.
  EXPECT_NE(Loc::withLanguage(QStringLiteral("en"), [&] { return card(chosenInFrench).vocationLine(); }),
            QStringLiteral("FUNAMBULE DU QUOTIDIEN"));
  TovikSyncPayload rodeur = hero();
  // Only the identifier is set, so this relies on the sample hero having no vocation name; with
  // one, the catalogue's entry would come back instead.
  rodeur.vocation = QStringLiteral("rodeur");
  EXPECT_EQ(card(rodeur).voc(),
            (VocationMini::Entry{QStringLiteral("🏹"), QStringLiteral("Rôdeur Serein")}));
}

TEST(ShareCardModel, TheSpriteFollowsTheModeAndVocationElseTheAvatar) {
  // "Mage" and "mage" lead to the same sprite, and "rodeur" to the funambule's, so the identifier
  // is mapped to a role before the asset name is built. An unknown identifier and a missing one
  // both give no sprite.
  const struct {
    RPGMode mode;
    std::optional<QString> vocation;
    std::optional<QString> sprite;
  } cases[] = {
      {RPGMode::darkEpic, QStringLiteral("Mage"), QStringLiteral("tovik_darkEpic_erudit")},
      {RPGMode::darkEpic, QStringLiteral("mage"), QStringLiteral("tovik_darkEpic_erudit")},
      {RPGMode::heroicPapa, QStringLiteral("rodeur"), QStringLiteral("tovik_heroicPapa_funambule")},
      {RPGMode::darkEpic, QStringLiteral("druide"), std::nullopt},
      {RPGMode::darkEpic, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    TovikSyncPayload p = hero();
    p.vocation = c.vocation;
    EXPECT_EQ(card(p, c.mode).spriteAssetName(), c.sprite);
  }
  EXPECT_EQ(card(hero()).avatar(), QStringLiteral("🧙"));
  EXPECT_EQ(card(hero(), RPGMode::darkEpic).subtitle(), QStringLiteral("LÉGENDE DES TÉNÈBRES"));
}

TEST(ShareCardModel, ChipsWriteNumbersWithoutGrouping) {
  // Negative values part ways here: a streak of -2 gives no chip, while gold of -15 is written as
  // it is. The last row has numbers long enough for grouping to show, were there any.
  const struct {
    qint64 streak;
    qint64 gold;
    std::optional<QString> streakChip;
    const char* goldChip;
  } cases[] = {
      {0, 0, std::nullopt, "0"},
      {-2, -15, std::nullopt, "-15"},
      {1, 7, QStringLiteral("1 j"), "7"},
      {12345, 1234567, QStringLiteral("12345 j"), "1234567"},
  };
  for (const auto& c : cases) {
    TovikSyncPayload p = hero();
    p.streak = c.streak;
    p.gold = c.gold;
    const ShareCardModel m = card(p);
    EXPECT_EQ(m.streakChip(), c.streakChip);
    EXPECT_EQ(m.goldChip(), QString::fromUtf8(c.goldChip));
  }
  EXPECT_EQ(card(withXp(1'000'000'000)).levelText().contains(u' '), false);
}

TEST(ShareCardModel, TheBannerAddsTheUpperCasedVerbOnlyWhenThereIsOne) {
  // The namespace has to be written out: inside its own initialiser the new variable `quest`
  // already hides the sample function of that name.
  const ShareExploit quest = ShareExploit::from(ShareCardSamples::quest("q", at(5, 9)), paris(), french());
  const ShareCardModel withVerb = card(hero(), RPGMode::heroicPapa, quest);
  EXPECT_EQ(withVerb.verbText(), QStringLiteral("  →  TRIOMPHÉ"));
  EXPECT_EQ(withVerb.leadText(), QStringLiteral("EXPLOIT DU JOUR"));
  // The default exploit, the hero's latest, has no verb here, so this is the other branch: an
  // empty text without the arrow.
  const ShareCardModel feat = card(hero());
  EXPECT_EQ(feat.verbText(), QString());
  EXPECT_EQ(feat.leadText(), QStringLiteral("MA LÉGENDE"));
}

TEST(ShareCardModel, EachSlotShowsItsFirstWornItemOrAnEmptyTile) {
  using Tile = ShareCardModel::LootTile;
  // The empty tiles still carry their slot's label; only the emoji and the name turn into dashes,
  // and the rarity is absent.
  const Tile emptyHead{Slot::tete, "—", "TÊTE", "—", std::nullopt};
  const Tile emptyHand{Slot::main, "—", "MAIN", "—", std::nullopt};
  const Tile emptyCharm{Slot::talisman, "—", "TALISMAN", "—", std::nullopt};
  // In the second case the item without a slot disappears, and the rare sword beats the legendary
  // axe because it comes first. In the third the talisman is listed before the helmet, yet the
  // tiles come out in slot order with the hand left empty.
  const struct {
    const char* name;
    QList<LootItem> equipped;
    QList<Tile> tiles;
  } cases[] = {
      {"nothing worn", {}, {emptyHead, emptyHand, emptyCharm}},
      {"two of one slot, and one of none",
       {item("x", "Sans place", std::nullopt), item("a", "Épée", Slot::main, Rarity::rare, "🗡️"),
        item("b", "Hache", Slot::main, Rarity::legendary, "🪓")},
       {emptyHead, {Slot::main, "🗡️", "MAIN", "Épée", Rarity::rare}, emptyCharm}},
      {"every slot",
       {item("c", "Bague", Slot::talisman, Rarity::legendary, "💍"),
        item("d", "Casque", Slot::tete, Rarity::common, "⛑️")},
       {{Slot::tete, "⛑️", "TÊTE", "Casque", Rarity::common},
        emptyHand,
        {Slot::talisman, "💍", "TALISMAN", "Bague", Rarity::legendary}}},
  };
  for (const auto& c : cases) {
    TovikSyncPayload p = hero();
    p.equipped = c.equipped;
    // LootTile's defaulted comparison covers its fields one by one, so a wrong label or rarity
    // fails as surely as a wrong name.
    EXPECT_EQ(card(p).lootTiles(), c.tiles) << c.name;
  }
}

TEST(ShareCardModel, TheFooterWritesTodayInTheLocalesFormAndTheSiteEndsTheMessage) {
  const ShareCardModel m = card(hero());
  EXPECT_EQ(m.todayLabel(), QStringLiteral("5 mars"));
  EXPECT_EQ(m.dateLine(), QStringLiteral("Épopée du 5 mars"));
  // The same instant and zone in another locale: the order of day and month changes along with the
  // month's name, which shows that the date follows the locale passed in.
  EXPECT_EQ(ShareCardModel(hero(), ShareExploit::latest(hero()), RPGMode::heroicPapa, now(), paris(),
                           QLocale(QLocale::English, QLocale::UnitedStates))
                .todayLabel(),
            QStringLiteral("March 5"));
  EXPECT_EQ(ShareCardModel::inviteLine(), QStringLiteral("· Forge ta légende sur Kelvara ·"));
  // Compared through the macro, so the test holds for whatever site the build sets; in the next
  // check the compiler joins the adjacent literals into one.
  EXPECT_EQ(ShareCardModel::website(), QStringLiteral(KELVARA_WEBSITE));
  EXPECT_EQ(ShareCardModel::shareMessage(), QStringLiteral("Forge ta légende sur " KELVARA_WEBSITE));
  EXPECT_EQ(m.previewTitle(), QStringLiteral("Ma légende — Héros"));
}

}  // namespace
