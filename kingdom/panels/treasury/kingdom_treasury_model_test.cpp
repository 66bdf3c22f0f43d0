/*
 * Checks the treasury model against an in-memory character source and a cosmetics store set up on
 * a test bed's folders and clock. A test puts in a record or progress counts, then reads the
 * slots, title rows and cosmetic cards back through the model. One test swaps in a TovikStore to
 * see what equipping a title writes to the record. The expected strings are the French texts shown
 * to the player, so a change of wording has to be made here as well.
 */
#include "kingdom/panels/treasury/kingdom_treasury_model.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "app/ui/theme.h"
#include "data/testing/store_test_bed.h"
#include "data/tovik_store.h"
#include "rules/quest/xp.h"

namespace {

using Model = KingdomTreasuryModel;

// The name doubles as the id, so two items in one test need different names to be told apart.
// Without a set the item adds nothing to the model's list of sets.
LootItem loot(const char* name, std::optional<Slot> slot, std::optional<QString> set = std::nullopt,
              Rarity rarity = Rarity::rare) {
  LootItem item;
  item.id = QString::fromUtf8(name);
  item.name = QString::fromUtf8(name);
  item.emoji = QStringLiteral("🗡️");
  item.rarity = rarity;
  item.slot = slot;
  item.set = set;
  return item;
}

// Member order matters: the cosmetics store is built from the bed, and the model takes the
// addresses of the two members above it. Being declared last, the model is also destroyed first,
// while both are still alive.
struct KingdomTreasuryModelTest : ::testing::Test {
  StoreTestBed bed;
  InMemoryCharacterSource character{std::nullopt};
  KingdomCosmeticsStore cosmetics{bed.folders, bed.clock};
  Model model{&character, &cosmetics, [] { return RPGMode::heroicPapa; }};

  // Replaces the whole record with a newcomer wearing just these items, so nothing worn in an
  // earlier table case carries over.
  void wear(QList<LootItem> items) {
    CharacterSnapshot record = InMemoryCharacterSource::newcomer();
    record.equipped = std::move(items);
    character.setPayload(record);
  }
  // The card names in the model's slot order, which the table below expects to be head, hand,
  // talisman.
  QStringList names() const {
    QStringList out;
    for (const Model::LootSlot& card : model.lootSlots()) out.append(card.name);
    return out;
  }
  // The id must exist in the catalogue, since the result is dereferenced without a check.
  static KingdomCosmetics::Item item(const char* id) { return *KingdomCosmetics::item(QString::fromUtf8(id)); }
  // Returns a copy taken at the time of the call. A test has to fetch the card again after each
  // use or progress update to see the new state.
  Model::CosmeticCard card(const char* id) const {
    for (const Model::CosmeticSection& section : model.collection())
      for (const Model::CosmeticCard& c : section.cards)
        if (c.item.id == QString::fromUtf8(id)) return c;
    // A non-fatal failure, because the fatal gtest macros cannot be used in a function that
    // returns a value. The test goes on with a default card.
    ADD_FAILURE() << id;
    return {};
  }
};

TEST_F(KingdomTreasuryModelTest, TheShellOpensOnTheLootWithTheGold) {
  EXPECT_EQ(model.tab(), Model::Tab::loot);
  EXPECT_EQ(model.goldText(), QStringLiteral("0"));
  EXPECT_EQ(model.goldAccessibleName(), QStringLiteral("0 pièces d'or"));
  QSignalSpy changes(&model, &Model::changed);
  model.setTab(Model::Tab::collection);
  // Choosing the tab that is already open must stay silent, so two calls give one signal.
  model.setTab(Model::Tab::collection);
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(Model::tabFromID(QStringLiteral("titles")), Model::Tab::titles);
  // Tab ids are matched with their case, so a capital letter gives no tab.
  EXPECT_EQ(Model::tabFromID(QStringLiteral("Titles")), std::nullopt);
  CharacterSnapshot rich = InMemoryCharacterSource::newcomer();
  rich.gold = 1234;
  character.setPayload(rich);
  EXPECT_EQ(model.goldText(), QStringLiteral("1234"));
  // One signal from the tab and one from the new record: the model passes on the change of its
  // source.
  EXPECT_EQ(changes.count(), 2);
}

TEST_F(KingdomTreasuryModelTest, TheLootShowsTheFirstItemOfEachSlotAndTheSortedSets) {
  const struct {
    const char* label;
    std::optional<QList<LootItem>> worn;  // none: no record
    QStringList names;
    QStringList sets;
    bool note;
  } cases[] = {
      {"no record", std::nullopt, {"—", "—", "—"}, {}, true},
      {"nothing worn", QList<LootItem>{}, {"—", "—", "—"}, {}, true},
      {"two in one slot: the first",
       QList<LootItem>{loot("Épée", Slot::main), loot("Hache", Slot::main)},
       {"—", "Épée", "—"},
       {},
       false},
      {"no slot: in no card, its set listed",
       QList<LootItem>{loot("Anneau", std::nullopt, QStringLiteral("reliques_pere"))},
       {"—", "—", "—"},
       {"reliques_pere"},
       false},
      {"sets once, ascending",
       QList<LootItem>{loot("Casque", Slot::tete, QStringLiteral("zele")),
                       loot("Épée", Slot::main, QStringLiteral("aube")),
                       loot("Charme", Slot::talisman, QStringLiteral("zele"))},
       {"Casque", "Épée", "Charme"},
       {"aube", "zele"},
       false},
  };
  for (const auto& c : cases) {
    if (c.worn) {
      wear(*c.worn);
    } else {
      character.setPayload(std::nullopt);
    }
    EXPECT_EQ(names(), c.names) << c.label;
    EXPECT_EQ(model.sets(), c.sets) << c.label;
    EXPECT_EQ(model.showsLootEmptyNote(), c.note) << c.label;
  }

  // Epic differs from the helper's default of rare, so the tint check shows that the colour
  // follows the item's own rarity.
  const Model::LootSlot hand = Model::lootSlot(Slot::main, loot("Épée", Slot::main, {}, Rarity::epic));
  // French puts a no-break space before the colon. With a plain space the comparison fails
  // although both strings look alike.
  EXPECT_EQ(hand.accessibleName, QStringLiteral("Main\u00A0: Épée"));
  EXPECT_EQ(hand.label, QStringLiteral("MAIN"));
  EXPECT_EQ(hand.tint, Theme::rarityColor(Rarity::epic));
  const Model::LootSlot talisman = Model::lootSlot(Slot::talisman, std::nullopt);
  EXPECT_EQ(talisman.accessibleName, QStringLiteral("Emplacement vide"));
  EXPECT_EQ(talisman.emoji, QStringLiteral("—"));
  EXPECT_EQ(talisman.tint, Theme::border);
}

// Row 0 is the level's title and the deeds follow, so marks of {false, false, true} mean that the
// second unlocked deed is worn.
TEST_F(KingdomTreasuryModelTest, TheTitlesMarkTheWornOneOnly) {
  auto marks = [&] {
    QList<bool> out;
    for (const Model::TitleRow& row : model.titleRows()) out.append(row.equipped);
    return out;
  };
  // No record: the level-1 title, worn, and the note.
  ASSERT_EQ(model.titleRows().size(), 1);
  EXPECT_EQ(model.titleRows().first().label, Xp::titleForLevel(1, RPGMode::heroicPapa));
  EXPECT_EQ(marks(), QList<bool>{true});
  EXPECT_TRUE(model.showsTitlesEmptyNote());

  // The note depends on the unlocked ids and not on the rows: the unknown deed gets no row, yet
  // its presence is enough to hide the note. An equipped id without a row leaves the level's title
  // unmarked too.
  const struct {
    const char* label;
    QStringList unlocked;
    std::optional<QString> equipped;
    QList<bool> marks;
    bool note;
  } cases[] = {
      {"the second of two deeds", {"titan", "fleautueur"}, QStringLiteral("fleautueur"), {false, false, true}, false},
      {"the level's title", {"titan", "fleautueur"}, std::nullopt, {true, false, false}, false},
      {"an unknown deed alone: no row, no note", {"inconnu"}, std::nullopt, {true}, false},
      {"worn but not unlocked: nothing marked", {"titan"}, QStringLiteral("fleautueur"), {false, false}, false},
      {"nothing unlocked", {}, std::nullopt, {true}, true},
  };
  for (const auto& c : cases) {
    CharacterSnapshot record = InMemoryCharacterSource::newcomer();
    record.unlockedTitleIDs = c.unlocked;
    record.equippedTitleID = c.equipped;
    character.setPayload(record);
    EXPECT_EQ(marks(), c.marks) << c.label;
    EXPECT_EQ(model.showsTitlesEmptyNote(), c.note) << c.label;
  }
  CharacterSnapshot record = InMemoryCharacterSource::newcomer();
  record.unlockedTitleIDs = {QStringLiteral("titan")};
  character.setPayload(record);
  ASSERT_EQ(model.titleRows().size(), 2);
  const Model::TitleRow titan = model.titleRows().at(1);
  EXPECT_EQ(titan.deedID, QStringLiteral("titan"));
  EXPECT_EQ(titan.label, QStringLiteral("Titan du Quotidien 💪"));
  EXPECT_EQ(titan.hint, QStringLiteral("Équiper ce titre"));
}

TEST(KingdomTreasuryTitles, EveryClickIsHandedToTheCharacterStore) {
  StoreTestBed bed;
  CharacterSnapshot record = TovikStore::newCharacter();
  record.unlockedTitleIDs = {QStringLiteral("titan")};
  record.equippedTitleID = QStringLiteral("titan");
  // Put in place before the store is built, so that the payload read below already holds the worn
  // title.
  bed.putRecordFile(QString::fromLatin1(TovikStore::kFileName), record);
  TovikStore tovik(bed.folders, bed.cloud, bed.scheduler, bed.clock);
  KingdomCosmeticsStore cosmetics(bed.folders, bed.clock);
  Model model(&tovik, &cosmetics, [] { return RPGMode::heroicPapa; });
  // The version is the witness that a click was handed on: equipping the worn title again leaves
  // the id as it was but still raises the version by one.
  const qint64 version = tovik.payload()->cosmeticsVersion;

  model.equip(model.titleRows().at(1));  // the worn one, again
  EXPECT_EQ(tovik.payload()->equippedTitleID, QStringLiteral("titan"));
  EXPECT_EQ(tovik.payload()->cosmeticsVersion, version + 1);
  model.equip(model.titleRows().at(0));  // the level's title clears the deed
  EXPECT_EQ(tovik.payload()->equippedTitleID, std::nullopt);
  EXPECT_TRUE(model.titleRows().at(0).equipped);
}

TEST_F(KingdomTreasuryModelTest, ACosmeticUnlocksThenIsUsedAndPutAway) {
  // The first count is the one the griffon waits for. With 1 out of 4 the fraction is 0.25 and the
  // condition reads 1/4; the second update brings 4 and unlocks it.
  cosmetics.updateProgress(KingdomCosmetics::Progress(1, 0, 0));
  Model::CosmeticCard griffon = card("mount_griffon");
  EXPECT_FALSE(griffon.unlocked);
  EXPECT_DOUBLE_EQ(griffon.fraction, 0.25);
  EXPECT_EQ(griffon.conditionText, QStringLiteral("Boss de la semaine vaincus 1/4"));
  EXPECT_EQ(griffon.accessibleLabel, griffon.item.name + QStringLiteral(", verrouillé. Boss de la semaine vaincus 1/4"));

  cosmetics.updateProgress(KingdomCosmetics::Progress(4, 3, 1));
  griffon = card("mount_griffon");
  EXPECT_TRUE(griffon.unlocked);
  EXPECT_EQ(griffon.actionLabel, QStringLiteral("Chevaucher"));
  model.use(griffon.item);
  griffon = card("mount_griffon");
  EXPECT_TRUE(griffon.active);
  EXPECT_EQ(griffon.actionLabel, QStringLiteral("Chevauchée"));
  EXPECT_EQ(griffon.accessibleLabel, griffon.item.name + QStringLiteral(", actif"));

  model.use(item("mount_destrier"));  // one mount at a time
  EXPECT_FALSE(card("mount_griffon").active);
  EXPECT_TRUE(card("mount_destrier").active);
  // Using the active mount a second time puts it away, which leaves no mount active.
  model.use(item("mount_destrier"));
  EXPECT_FALSE(card("mount_destrier").active);

  model.use(item("pet_chouette"));
  EXPECT_EQ(card("pet_chouette").actionLabel, QStringLiteral("Adoptée"));
  model.use(item("deco_statue"));
  model.use(item("deco_obelisque"));  // decorations: any number
  EXPECT_TRUE(card("deco_statue").active && card("deco_obelisque").active);
  EXPECT_EQ(card("deco_statue").actionLabel, QStringLiteral("Posée"));

  // The count shown never passes the goal.
  EXPECT_EQ(Model::conditionText(item("deco_obelisque"), 5, 3), QStringLiteral("Campagnes terminées 3/3"));
  // Below the goal the count is shown as it is, zero included.
  EXPECT_EQ(Model::conditionText(item("pet_chouette"), 0, 1), QStringLiteral("Saisons de guilde complétées 0/1"));
}

}  // namespace
