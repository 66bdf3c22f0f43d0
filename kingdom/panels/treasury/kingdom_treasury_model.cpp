/*
 * Supplies what the treasury shows in its three tabs: worn loot, titles and cosmetics. Only the
 * chosen tab is stored here; the other getters read the character source and the cosmetics store
 * afresh, so a listener simply reads again on changed(). Actions are passed on to the source or
 * the store, and their signals are relayed as changed(), which closes the loop. Either of them may
 * be null, and the getters then fall back to defaults.
 */
#include "kingdom/panels/treasury/kingdom_treasury_model.h"

#include <algorithm>

#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "rules/core/format.h"
#include "rules/core/text.h"
#include "rules/progression/achievements.h"
#include "rules/progression/equipment.h"
#include "rules/quest/xp.h"

namespace {

using KingdomCosmetics::Kind;

const QString kDash = QStringLiteral("—");

// A missing source and a source without a record both count as wearing nothing, so callers need no
// null checks of their own.
QList<LootItem> worn(const CharacterSource* character) {
  if (!character) return {};
  const std::optional<CharacterSnapshot> record = character->payload();
  return record ? record->equipped : QList<LootItem>();
}

}  // namespace

// Also the list tabFromID() searches, so a tab left out here could not be found by its id.
const QList<KingdomTreasuryModel::Tab>& KingdomTreasuryModel::tabs() {
  static const QList<Tab> all = {Tab::loot, Tab::titles, Tab::collection};
  return all;
}

// These ids are fixed strings, unlike the localized labels, and tabFromID() reads them back. The
// switch has no default, so a compiler that checks enum switches can point out a new tab; until it
// gets a case it would share the id "collection".
QString KingdomTreasuryModel::tabID(Tab tab) {
  switch (tab) {
    case Tab::loot:
      return QStringLiteral("loot");
    case Tab::titles:
      return QStringLiteral("titles");
    case Tab::collection:
      break;
  }
  return QStringLiteral("collection");
}

// Compares exactly, case included: "titles" gives the tab, "Titles" or an unknown id gives nullopt
// and leaves the choice to the caller.
std::optional<KingdomTreasuryModel::Tab> KingdomTreasuryModel::tabFromID(const QString& id) {
  for (Tab tab : tabs()) {
    if (tabID(tab) == id) return tab;
  }
  return std::nullopt;
}

QString KingdomTreasuryModel::tabLabel(Tab tab) {
  switch (tab) {
    case Tab::loot:
      return localized("Butin");
    case Tab::titles:
      return localized("Titres");
    case Tab::collection:
      break;
  }
  return localized("Collection");
}

QString KingdomTreasuryModel::tabSymbol(Tab tab) {
  switch (tab) {
    case Tab::loot:
      return QStringLiteral("shield.lefthalf.filled");
    case Tab::titles:
      return QStringLiteral("rosette");
    case Tab::collection:
      break;
  }
  return QStringLiteral("pawprint.fill");
}

// The pointers are borrowed, so both objects must outlive the model's use of them. The mode is
// only asked for when title rows are built; a change of mode does not emit changed() by itself.
KingdomTreasuryModel::KingdomTreasuryModel(CharacterSource* character, KingdomCosmeticsStore* cosmetics,
                                           std::function<RPGMode()> mode, QObject* parent)
    : QObject(parent), character_(character), cosmetics_(cosmetics), mode_(std::move(mode)) {
  if (character) connect(character, &CharacterSource::payloadChanged, this, &KingdomTreasuryModel::changed);
  if (cosmetics) {
    connect(cosmetics, &KingdomCosmeticsStore::progressChanged, this, &KingdomTreasuryModel::changed);
    connect(cosmetics, &KingdomCosmeticsStore::choicesChanged, this, &KingdomTreasuryModel::changed);
  }
}

// Choosing the current tab again is silent. The new tab is stored before the signal, so listeners
// already read the new value.
void KingdomTreasuryModel::setTab(Tab tab) {
  if (tab == tab_) return;
  tab_ = tab;
  emit changed();
}

qint64 KingdomTreasuryModel::gold() const {
  if (!character_) return 0;
  const std::optional<CharacterSnapshot> record = character_->payload();
  return record ? record->gold : 0;
}

QString KingdomTreasuryModel::goldText() const { return Format::format(localized("%lld"), {gold()}); }

QString KingdomTreasuryModel::goldAccessibleName() const {
  return Format::format(localized("%lld pièces d'or"), {gold()});
}

// Without an item the card shows a dash for emoji and name and takes the border colour in place of
// a rarity. Only the visible label is uppercased; the accessible name keeps the slot's normal
// spelling.
KingdomTreasuryModel::LootSlot KingdomTreasuryModel::lootSlot(Slot slot, const std::optional<LootItem>& item) {
  const QString label = Equipment::localizedSlotLabel(slot);
  LootSlot card;
  card.slot = slot;
  card.label = Text::uppercased(label);
  card.empty = !item.has_value();
  card.emoji = item ? item->emoji : kDash;
  card.name = item ? item->name : kDash;
  card.tint = item ? Theme::rarityColor(item->rarity) : Theme::border;
  card.accessibleName = item ? Format::format(localized("%@ : %@"), {label, item->name}) : localized("Emplacement vide");
  return card;
}

// Gives one card per slot in the order of SLOTS(), filled or not, so the grid keeps its shape
// whatever is worn.
QList<KingdomTreasuryModel::LootSlot> KingdomTreasuryModel::lootSlots() const {
  const QList<LootItem> items = worn(character_);
  QList<LootSlot> cards;
  for (Slot slot : Equipment::SLOTS()) {
    // Items without a slot are passed over, and if two share a slot the first in the worn list is
    // shown.
    const auto first = std::find_if(items.cbegin(), items.cend(),
                                    [&](const LootItem& item) { return item.slot && *item.slot == slot; });
    cards.append(lootSlot(slot, first == items.cend() ? std::nullopt : std::optional(*first)));
  }
  return cards;
}

// Lists each set once, and a single worn piece is enough. Pieces from sets b, a, b give a, b:
// sorting makes the result independent of the order in which items are worn.
QStringList KingdomTreasuryModel::sets() const {
  QStringList ids;
  for (const LootItem& item : worn(character_)) {
    if (item.set && !ids.contains(*item.set)) ids.append(*item.set);
  }
  std::sort(ids.begin(), ids.end(), Text::scalarLess);
  return ids;
}

// Looks at the worn items themselves, not at the cards built from them.
bool KingdomTreasuryModel::showsLootEmptyNote() const { return worn(character_).isEmpty(); }

// The level title comes first and stands for "no deed chosen", so it is on exactly when no title
// id is equipped. With deeds a and b unlocked and b equipped, the rows are level off, a off, b on.
// The mode affects the wording of both level and deed titles.
QList<KingdomTreasuryModel::TitleRow> KingdomTreasuryModel::titleRows() const {
  const RPGMode mode = mode_ ? mode_() : RPGMode::heroicPapa;
  const std::optional<CharacterSnapshot> record = character_ ? character_->payload() : std::nullopt;
  const std::optional<LevelInfo> level = character_ ? character_->level() : std::nullopt;
  const std::optional<QString> equipped = record ? record->equippedTitleID : std::nullopt;
  auto row = [](QString label, std::optional<QString> deed, bool on) {
    return TitleRow{std::move(label), std::move(deed), on, on ? localized("Titre équipé") : localized("Équiper ce titre")};
  };
  // Without a level from the source, the title for level 1 is shown. The row has no deed id, which
  // equip() passes on as "none".
  QList<TitleRow> rows{row(Xp::titleForLevel(level ? level->level : 1, mode), std::nullopt, !equipped)};
  if (!record) return rows;
  for (const QString& id : record->unlockedTitleIDs) {
    // A deed without a label in this mode gets no row.
    if (const std::optional<QString> label = Achievements::titleLabel(id, mode))
      rows.append(row(*label, id, equipped == id));
  }
  return rows;
}

// Checks the unlocked ids, so the level title, which is always listed, does not hide the note.
bool KingdomTreasuryModel::showsTitlesEmptyNote() const {
  const std::optional<CharacterSnapshot> record = character_ ? character_->payload() : std::nullopt;
  return !record || record->unlockedTitleIDs.isEmpty();
}

// The level row carries no id, so equipping it hands over nullopt in place of a deed. Nothing is
// emitted here; the rows change once the source reports a new payload.
void KingdomTreasuryModel::equip(const TitleRow& row) {
  if (character_) character_->setEquippedTitle(row.deedID);
}

// Mounts and pets are compared with a single equipped id each, so at most one id per kind is
// active, while several decorations can be placed at once.
bool KingdomTreasuryModel::isActive(const KingdomCosmetics::Item& item) const {
  if (!cosmetics_) return false;
  switch (item.kind) {
    case Kind::mount:
      return cosmetics_->equippedMountID() == item.id;
    case Kind::pet:
      return cosmetics_->equippedPetID() == item.id;
    case Kind::decoration:
      break;
  }
  return cosmetics_->placedDecorationIDs().contains(item.id);
}

// Mounts and pets are set by id, whereas decorations go through a toggle. The store's
// choicesChanged then leads to changed().
void KingdomTreasuryModel::use(const KingdomCosmetics::Item& item) {
  if (!cosmetics_) return;
  switch (item.kind) {
    case Kind::mount:
      cosmetics_->setMount(item.id);
      return;
    case Kind::pet:
      cosmetics_->setPet(item.id);
      return;
    case Kind::decoration:
      cosmetics_->toggleDecoration(item.id);
      return;
  }
}

// An active item gets the word for its state, an inactive one the verb for the action: "Posée"
// against "Poser".
QString KingdomTreasuryModel::actionLabel(Kind kind, bool active) {
  switch (kind) {
    case Kind::mount:
      return active ? localized("Chevauchée") : localized("Chevaucher");
    case Kind::pet:
      return active ? localized("Adoptée") : localized("Adopter");
    case Kind::decoration:
      break;
  }
  return active ? localized("Posée") : localized("Poser");
}

// Progress is capped at the goal, so 7 out of 5 reads 5/5 instead of overshooting.
QString KingdomTreasuryModel::conditionText(const KingdomCosmetics::Item& item, qint64 current, qint64 goal) {
  const qint64 shown = std::min(current, goal);
  switch (item.requirement.metric) {
    case KingdomCosmetics::Metric::weeklyBossesDefeated:
      return Format::format(localized("Boss de la semaine vaincus %lld/%lld"), {shown, goal});
    case KingdomCosmetics::Metric::campaignsCompleted:
      return Format::format(localized("Campagnes terminées %lld/%lld"), {shown, goal});
    case KingdomCosmetics::Metric::guildSeasonsCompleted:
      break;
  }
  return Format::format(localized("Saisons de guilde complétées %lld/%lld"), {shown, goal});
}

// The lock is checked first, so a locked item is read out with its condition even if active is
// set. The progress count matters only in that case.
QString KingdomTreasuryModel::accessibilityLabel(const KingdomCosmetics::Item& item, bool unlocked, bool active,
                                                 qint64 current) {
  if (unlocked) return Format::format(active ? localized("%@, actif") : localized("%@, débloqué"), {item.name});
  return Format::format(localized("%@, verrouillé. %@"),
                        {item.name, conditionText(item, current, item.requirement.threshold)});
}

// Progress is read once, so the unlock state and the condition text of every card rest on the same
// figures. Without a store a default Progress is used and no card is active.
QList<KingdomTreasuryModel::CosmeticSection> KingdomTreasuryModel::collection() const {
  const KingdomCosmetics::Progress progress = cosmetics_ ? cosmetics_->progress() : KingdomCosmetics::Progress();
  const struct {
    Kind kind;
    const char* title;
    const char* hint;
  } kinds[] = {
      {Kind::mount, "Montures", "Chevauchées gagnées sur les boss de la semaine"},
      {Kind::pet, "Mascottes", "Compagnons nés d'une saison de guilde menée à terme"},
      {Kind::decoration, "Décorations", "Posées sur la carte, elles célèbrent tes campagnes"},
  };
  QList<CosmeticSection> sections;
  // The table holds plain source strings; they are translated here, on each call. Sections keep
  // the table's order, and cards that of the catalogue.
  for (const auto& k : kinds) {
    CosmeticSection section{k.kind, localized(k.title), localized(k.hint), {}};
    for (const KingdomCosmetics::Item& item : KingdomCosmetics::catalog(k.kind)) {
      CosmeticCard card;
      card.item = item;
      const qint64 current = progress.value(item.requirement.metric);
      // Reaching the threshold is enough: with a threshold of 3, a count of 3 unlocks and 2 does
      // not.
      card.unlocked = current >= item.requirement.threshold;
      card.active = isActive(item);
      card.actionLabel = actionLabel(item.kind, card.active);
      card.fraction = cosmetics_ ? cosmetics_->fraction(item) : KingdomCosmetics::fraction(item, progress);
      card.conditionText = conditionText(item, current, item.requirement.threshold);
      card.accessibleLabel = accessibilityLabel(item, card.unlocked, card.active, current);
      section.cards.append(card);
    }
    sections.append(section);
  }
  return sections;
}

// The fixed texts below are functions rather than constants, so localized() runs when a text is
// asked for and not during static initialisation.
QString KingdomTreasuryModel::title() { return localized("Trésors du Royaume"); }
QString KingdomTreasuryModel::subtitle() { return localized("Ce que tu as forgé, gagné et raconté"); }
QString KingdomTreasuryModel::closeLabel() { return localized("Fermer les trésors"); }
QString KingdomTreasuryModel::lootTitle() { return localized("Équipement"); }
QString KingdomTreasuryModel::lootHint() { return localized("Ton butin porté, forgé au fil des jours"); }
QString KingdomTreasuryModel::setsTitle() { return localized("Panoplies"); }
QString KingdomTreasuryModel::setsHint() { return localized("Pièces d'un même set portées ensemble"); }
QString KingdomTreasuryModel::lootEmptyNote() {
  return localized("Aucun objet équipé pour l'instant. Termine des journées pour looter ton premier trésor.");
}
QString KingdomTreasuryModel::titlesTitle() { return localized("Titres de gloire"); }
QString KingdomTreasuryModel::titlesHint() { return localized("Coiffe ton héros du titre d'un vrai haut fait"); }
QString KingdomTreasuryModel::titlesEmptyNote() {
  return localized("Aucun haut fait débloqué pour l'instant. Tes exploits en révéleront.");
}
QString KingdomTreasuryModel::equippedBadge() { return localized("Équipé"); }
