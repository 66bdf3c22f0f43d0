/*
 * Pins down the loot rules with GoogleTest: the catalogue's order and pools, the skins of each
 * mode, the rolls and the items built from them. Randomness and time are both passed in, so a roll
 * is replayed by handing it a scripted list of fractions and a fixed clock. Expected ids depend on
 * a template's position in its pool, so reordering the catalogue changes roll results as well as
 * the catalogue tests. The scripted cases also check how many draws a roll consumes, which makes
 * the order and number of draws part of the contract.
 */
#include "rules/quest/loot.h"

#include <gtest/gtest.h>

#include <QSet>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "rules/progression/equipment.h"

namespace {

// Fixed so that ids are predictable: the milliseconds given here reappear inside the id checked in
// IdentifiersCarryTheTimeAndADistinctSequence.
const QDateTime kNow = QDateTime::fromMSecsSinceEpoch(1743333333123, Qt::UTC);

// Hands out scripted fractions and counts them; running out is a test failure.
struct Script {
  // Fractions in the order in which the code under test will ask for them.
  QList<double> draws;
  int used = 0;
  // The returned function captures `this`, so the Script must stay alive and in place while the
  // roll runs. ADD_FAILURE does not stop the test, hence the 0.0 that lets the roll finish after
  // an overrun. `used` stays at the list's size in that case, so it reveals draws left over but
  // not draws too many.
  Loot::Draw fn() {
    return [this] {
      if (used >= draws.size()) {
        ADD_FAILURE() << "more draws than scripted";
        return 0.0;
      }
      return draws.at(used++);
    };
  }
};

// Keeps the order of the templates, so comparisons against it check order as well as membership.
QStringList ids(const QList<Loot::Template>& templates) {
  QStringList out;
  for (const auto& t : templates) out.append(t.id);
  return out;
}

TEST(LootCatalog, OrderPoolsAndLookups) {
  const auto& catalog = Loot::catalog();
  ASSERT_EQ(catalog.size(), 29);
  EXPECT_EQ(catalog.first().id, "lingette_survie");
  EXPECT_EQ(catalog.last().id, "couche_deborde");
  EXPECT_EQ(Loot::templatesById().size(), 29);

  // The four rarity pools hold 8 + 8 + 7 + 4 = 27 templates; the two cursed ones sit in a pool of
  // their own, which accounts for all 29.
  const auto& pools = Loot::pools();
  EXPECT_EQ(ids(pools.value(Rarity::common)),
            QStringList({"lingette_survie", "chaussette_orpheline", "gants_manutention", "doudou_rechange",
                         "tetine_apaisement", "bandeau_fatigue", "gourde_isotherme", "bracelet_perles"}));
  EXPECT_EQ(pools.value(Rarity::rare).size(), 8);
  EXPECT_EQ(ids(pools.value(Rarity::epic)),
            QStringList({"coussin_grossesse", "veilleuse_etoilee", "grimoire_recettes", "besace_pieces",
                         "veilleuse_portative", "medaillon_famille", "peluche_anti_cauchemar"}));
  EXPECT_EQ(ids(pools.value(Rarity::legendary)), QStringList({"lingette_legendaire", "couronne_legendaire",
                                                              "heaume_sommeil", "epee_du_quotidien"}));
  EXPECT_EQ(ids(Loot::cursedPool()), QStringList({"tasse_froide", "couche_deborde"}));

  const auto& byId = Loot::templatesById();
  EXPECT_TRUE(byId.value("tasse_froide").cursed);
  EXPECT_EQ(byId.value("epee_du_quotidien").rarity, Rarity::legendary);
  EXPECT_EQ(byId.value("epee_du_quotidien").slot, Slot::main);
  EXPECT_FALSE(byId.contains("inconnu"));
  EXPECT_FALSE(byId.value("cafe_guerrier").mods.has_value());
  ItemMods strengthOne;
  strengthOne.statBonus = StatMap{{StatKey::strength, 1}};
  EXPECT_EQ(byId.value("lingette_survie").mods, strengthOne);
}

TEST(LootCatalog, SetsHoldTheirThreePieces) {
  QHash<QString, QStringList> pieces;
  // Pieces are gathered in catalogue order, so the lists below fix that order within each set too.
  for (const auto& t : Loot::catalog()) {
    if (t.set) pieces[*t.set].append(t.id);
  }
  EXPECT_EQ(pieces.value("reliques_pere"),
            QStringList({"lingette_legendaire", "couronne_legendaire", "heaume_sommeil"}));
  EXPECT_EQ(pieces.value("panoplie_marchand"),
            QStringList({"visiere_marchand", "bourse_porte_bonheur", "besace_pieces"}));
  EXPECT_EQ(pieces.value("tenue_insomniaque"),
            QStringList({"masque_sommeil", "veilleuse_portative", "peluche_anti_cauchemar"}));
}

TEST(LootSkins, EveryModeDressesEveryTemplateAndSet) {
  const auto items = Loot::itemSkins();
  const auto sets = Loot::setSkins();
  for (RPGMode mode : allCases<RPGMode>()) {
    EXPECT_EQ(items.value(mode).size(), 29);
    // Starts afresh for each mode: two templates may not share an effect within a mode, but the
    // same text may recur in another mode.
    QStringList effects;
    for (const auto& t : Loot::catalog()) {
      // An id without a skin yields a default one here, whose empty name then fails the next
      // check.
      const Loot::ItemSkin skin = items.value(mode).value(t.id);
      const std::string where = toString(mode).toStdString() + " " + t.id.toStdString();
      EXPECT_FALSE(skin.name.isEmpty() || skin.emoji.isEmpty()) << where;
      EXPECT_FALSE(effects.contains(skin.effect)) << where << ": " << skin.effect.toStdString();
      effects << skin.effect;
      // A worn item's effect opens with its slot, in capitals; a cursed one says so.
      QString opening;
      // Tries every slot label, not just the expected one, so an effect that opens with another
      // slot's label is caught, as is a label on a template that has no slot.
      for (Slot slot : Equipment::SLOTS()) {
        const QString label = Equipment::SLOT_LABEL().value(slot).toUpper() + QStringLiteral(" · ");
        if (skin.effect.startsWith(label)) opening = label;
      }
      EXPECT_EQ(opening,
                t.slot ? Equipment::SLOT_LABEL().value(*t.slot).toUpper() + QStringLiteral(" · ") : QString())
          << where << ": " << skin.effect.toStdString();
      // Holds in both directions: cursed templates must open this way and the others must not. As
      // a slot opening is all capitals, a cursed template that had a slot could not satisfy both
      // this check and the one above.
      EXPECT_EQ(skin.effect.startsWith(QStringLiteral("Maudit")), t.cursed) << where;
      // Requires more than ten characters after the opening, so a bare label does not count as an
      // effect.
      EXPECT_GT(skin.effect.size(), opening.size() + 10) << where;
    }
    EXPECT_EQ(sets.value(mode).size(), 3);
  }
  // The emoji is spelled as escapes because its second code point, a variation selector, is
  // invisible in most editors yet counts in the comparison.
  EXPECT_EQ(
      Loot::itemSkin("heaume_sommeil", RPGMode::heroicPapa),
      (Loot::ItemSkin{"Heaume du Sommeil", QString::fromUtf8("\u26D1\uFE0F"),
                      "TÊTE · +12 Récup d'énergie — l'artefact sacré qui rend une vraie nuit à un héros "
                      "épuisé."}));
  // Piece names follow their own order: the Besace comes second here, while besace_pieces is the
  // last of its set in the catalogue. Do not pair the two lists by index.
  EXPECT_EQ(sets.value(RPGMode::donjon).value("panoplie_marchand").pieceNames,
            QStringList({"Visière du Maquignon", "Besace du Trésorier", "Bourse Porte-Veine"}));
}

// An unknown item shows its own id as its name with a placeholder emoji, and an unknown set shows
// its id with an empty blurb, so callers get something printable in every mode.
TEST(LootSkins, IdentifiersOutsideTheTablesFallBack) {
  for (RPGMode mode : allCases<RPGMode>()) {
    EXPECT_EQ(Loot::itemSkin("inconnu", mode), (Loot::ItemSkin{"inconnu", "❔", ""}));
    EXPECT_EQ(Loot::setDisplayName("inconnu", mode), "inconnu");
    EXPECT_EQ(Loot::setBlurb("inconnu", mode), "");
  }
  EXPECT_EQ(Loot::setDisplayName("tenue_insomniaque", RPGMode::mythological), "Voiles de Nyx");
}

TEST(LootRolls, ScriptedDraws) {
  // Without a cursed test the draws are, in order, the drop chance, the rarity and the place in
  // the pool. From chaos 73 a cursed test comes first, and if it succeeds one more draw picks from
  // the cursed pool. In the first case 0.25 drops, 0.31 lands on legendary, and 0.99 of four
  // entries gives index 3, epee_du_quotidien. With 0.3 instead of 0.31 the rarity is still epic,
  // so the upper bound of a weight belongs to the earlier rarity.
  const struct {
    Rarity hint;
    qint64 chaos;
    QList<double> draws;
    const char* templateId;  // nullptr: nothing drops
  } cases[] = {
      {Rarity::legendary, 72, {0.25, 0.31, 0.99}, "epee_du_quotidien"},  // no cursed test below 73
      {Rarity::rare, 73, {0.39, 0.5}, "couche_deborde"},
      {Rarity::legendary, 73, {0.4, 0.9}, nullptr},  // 0.4 is not cursed; 0.9 misses every chance
      {Rarity::common, 0, {0.04, 0.5, 0.5}, "tetine_apaisement"},  // a draw equal to the chance drops
      {Rarity::common, 0, {0.0, 0.79, 0.0}, "cafe_guerrier"},
      {Rarity::legendary, 0, {0.25, 0.31, 0.99}, "epee_du_quotidien"},
      {Rarity::legendary, 0, {0.25, 0.3, 0.0}, "coussin_grossesse"},
      {Rarity::rare, 0, {0.081}, nullptr},
      {Rarity::epic, 0, {0.1, 1.5, 0.0}, "cafe_guerrier"},  // past the table: its first rarity
  };
  for (const auto& c : cases) {
    Script script{c.draws};
    const auto item = Loot::rollLoot(c.hint, c.chaos, RPGMode::heroicPapa, script.fn(), kNow);
    // Fewer draws than scripted would mean that a step was skipped, even if the resulting item
    // happened to match.
    EXPECT_EQ(script.used, c.draws.size()) << c.templateId;
    if (c.templateId) {
      ASSERT_TRUE(item.has_value()) << c.templateId;
      EXPECT_EQ(item->templateId, c.templateId);
    } else {
      EXPECT_FALSE(item.has_value());
    }
  }
}

TEST(LootRolls, GuaranteedRollUsesOneDrawAndNeverACursedTemplate) {
  // The only draw picks the place in the pool: 0.5 of the four legendaries gives index 2,
  // heaume_sommeil, and 0.999 of the eight commons gives index 7, bracelet_perles.
  const struct {
    Rarity rarity;
    double draw;
    const char* templateId;
  } cases[] = {
      {Rarity::epic, 0.0, "coussin_grossesse"},
      {Rarity::legendary, 0.5, "heaume_sommeil"},
      {Rarity::common, 0.999, "bracelet_perles"},
  };
  for (const auto& c : cases) {
    Script script{{c.draw}};
    EXPECT_EQ(Loot::rollGuaranteed(c.rarity, RPGMode::comic, script.fn(), kNow).templateId, c.templateId);
    EXPECT_EQ(script.used, 1);
  }
}

TEST(LootRolls, PicksClampAndRefuseNonFiniteDraws) {
  const double inf = std::numeric_limits<double>::infinity();
  // The index is the fraction times the count, cut down to a whole number and kept within the
  // list: 0.5 of 8 gives 4, and 1.0 gives 7 rather than 8. NaN and both infinities give 0, whereas
  // a huge finite value such as 1e300 clamps to the last index.
  const struct {
    qsizetype count;
    double fraction;
    qsizetype index;
  } indices[] = {{8, 0.999, 7},        {8, 1.0, 7}, {4, -0.5, 0}, {8, 0.5, 4},  {1, 0.9, 0},
                 {8, std::nan(""), 0}, {8, inf, 0}, {8, -inf, 0}, {8, 1e300, 7}};
  for (const auto& c : indices) EXPECT_EQ(Loot::pickIndex(c.count, c.fraction), c.index) << c.fraction;

  // The weights add up to 100, so 0.78 still falls on common, 0.79 on rare and 0.99 on epic. A
  // fraction past the total, like NaN, returns the first entry, not the last.
  const QList<std::pair<Rarity, qint64>> row = {{Rarity::common, 78}, {Rarity::rare, 20}, {Rarity::epic, 2}};
  const std::pair<double, Rarity> weighted[] = {
      {0.0, Rarity::common}, {0.78, Rarity::common}, {0.79, Rarity::rare},  {0.98, Rarity::rare},
      {0.99, Rarity::epic},  {1.0, Rarity::epic},    {2.0, Rarity::common}, {std::nan(""), Rarity::common}};
  for (auto [f, rarity] : weighted) EXPECT_EQ(Loot::pickWeighted(row, f), rarity) << f;

  // At chaos 90 the NaN goes to the cursed test and counts as a success; 0.9 of the two cursed
  // templates then gives index 1.
  Script cursed{{std::nan(""), 0.9}};
  const auto item = Loot::rollLoot(Rarity::common, 90, RPGMode::heroicPapa, cursed.fn(), kNow);
  ASSERT_TRUE(item.has_value());
  EXPECT_EQ(item->templateId, "couche_deborde");
}

TEST(LootItems, MadeInTheModeWithTheTemplatesModifiers) {
  const Loot::Template& clef = Loot::templatesById()["clef_a_molette"];
  const LootItem item = Loot::makeItem(clef, RPGMode::donjon, "loot_1_0");
  const Loot::ItemSkin skin = Loot::itemSkin("clef_a_molette", RPGMode::donjon);
  // Compares the whole item, so every field is covered. The effect is taken from the skin lookup
  // to avoid repeating its text here.
  EXPECT_EQ(item, (LootItem{"loot_1_0", "Clé à Molette de Guerre", "🔧", Rarity::rare, skin.effect, Slot::main,
                            clef.mods, std::nullopt, "clef_a_molette", "donjon"}));
}

TEST(LootItems, IdentifiersCarryTheTimeAndADistinctSequence) {
  const QString first = Loot::nextId(kNow);
  const QString second = Loot::nextId(kNow);
  EXPECT_TRUE(first.startsWith("loot_1743333333123_"));
  // Section 2 is the number after the second underscore. The step of exactly one holds because
  // nothing else asks for ids between the two calls.
  EXPECT_EQ(second.section('_', 2).toLongLong(), first.section('_', 2).toLongLong() + 1);

  // Each thread writes to its own list, so nextId is the only thing they share. The time is the
  // same for all of them, which leaves the sequence alone to keep the 8 × 500 = 4000 ids apart.
  QList<QString> perThread[8];
  std::vector<std::thread> threads;
  for (auto& list : perThread) {
    threads.emplace_back([&list] {
      for (int i = 0; i < 500; ++i) list.append(Loot::nextId(kNow));
    });
  }
  // The lists may only be read once every thread has finished writing.
  for (auto& t : threads) t.join();
  QList<QString> many;
  for (const auto& list : perThread) many += list;
  EXPECT_EQ(QSet<QString>(many.cbegin(), many.cend()).size(), 4000);
}

}  // namespace
