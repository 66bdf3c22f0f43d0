/*
 * Turns the static skin tables into the names, emojis and texts shown for an item or a set in a
 * given mode. A lookup finds the row by id, builds a translation key from mode, id and field, and
 * hands Loc that key together with the table's own text. Sets rely on items: the names of a set's
 * pieces are obtained through itemSkin in the set's mode. Nothing is cached here, so each call
 * goes back to Loc and creates new strings.
 */
#include <iterator>

#include "rules/core/loc.h"
#include "rules/quest/loot.h"
#include "rules/quest/loot_tables.h"

namespace Loot {

namespace {

// Linear scan that returns a pointer into the static table, so the caller owns nothing. Null means
// the id is not in the catalogue.
const LootTables::ItemSkinRow* itemRow(const QString& templateId) {
  for (const auto& row : LootTables::kItemSkins) {
    if (templateId == QLatin1String(row.templateId)) return &row;
  }
  return nullptr;
}

// Mode and id must both match, since the same set has a row for each mode. The first match wins.
const LootTables::SetSkinRow* setRow(const QString& setId, RPGMode mode) {
  for (const auto& row : LootTables::kSetSkins) {
    if (row.mode == mode && setId == QLatin1String(row.setId)) return &row;
  }
  return nullptr;
}

// Gives keys of the form `equip.<mode>.<templateId>.name`. Existing translations are tied to this
// exact shape. Passing the three parts in one arg call fills them in a single pass, so a percent
// sign inside an id would not be taken for a placeholder.
QString itemKey(RPGMode mode, const QString& templateId, const char* field) {
  return QStringLiteral("equip.%1.%2.%3").arg(toString(mode), templateId, QLatin1String(field));
}

// The extra `set` segment keeps the keys of sets in a branch of their own, apart from those of
// items.
QString setKey(RPGMode mode, const QString& setId, const char* field) {
  return QStringLiteral("equip.%1.set.%2.%3").arg(toString(mode), setId, QLatin1String(field));
}

ItemSkin localised(const LootTables::ItemSkinRow& row, RPGMode mode) {
  // The enum's number is the index into the row, so the enumerators must start at 0 and follow the
  // column order of the table. Reordering the enum alone would give items the wording of another
  // mode without any error.
  const auto& text = row.modes[static_cast<int>(mode)];
  // Ids are read as Latin-1 and must stay plain ASCII to match; the displayed texts hold accents
  // and emojis and need fromUtf8. The emoji is taken straight from the table, with no translation
  // key.
  const QString id = QLatin1String(row.templateId);
  return ItemSkin{Loc::string(itemKey(mode, id, "name"), QString::fromUtf8(text.name)),
                  QString::fromUtf8(text.emoji),
                  Loc::string(itemKey(mode, id, "effect"), QString::fromUtf8(text.effect))};
}

SetSkin localised(const LootTables::SetSkinRow& row) {
  const QString id = QLatin1String(row.setId);
  SetSkin skin{Loc::string(setKey(row.mode, id, "name"), QString::fromUtf8(row.name)),
               Loc::string(setKey(row.mode, id, "blurb"), QString::fromUtf8(row.blurb)),
               {}};
  // Collects the names in the order of the piece table. A set with no entry there keeps an empty
  // list, and a piece id missing from the catalogue shows up as the id itself, through itemSkin's
  // fallback.
  for (const auto& pieces : LootTables::kSetPieces) {
    if (id != QLatin1String(pieces.setId)) continue;
    for (const char* piece : pieces.pieces)
      skin.pieceNames.append(itemSkin(QLatin1String(piece), row.mode).name);
  }
  return skin;
}

}  // namespace

// Builds the whole catalogue again on each call, one entry per mode and template, with a lookup
// for both name and effect. Keep the result when reading many entries, and ask again when the
// texts may have changed.
QHash<RPGMode, QHash<QString, ItemSkin>> itemSkins() {
  QHash<RPGMode, QHash<QString, ItemSkin>> tables;
  for (RPGMode mode : allCases<RPGMode>()) {
    // The reference stays valid because nothing is inserted into the outer hash until the inner
    // loop is done.
    auto& table = tables[mode];
    for (const auto& row : LootTables::kItemSkins)
      table.insert(QLatin1String(row.templateId), localised(row, mode));
  }
  return tables;
}

// The inner hash of a mode is created by its first row. A mode without a row would be missing
// here, whereas setDisplayName and setBlurb would answer for it with the heroicPapa wording.
QHash<RPGMode, QHash<QString, SetSkin>> setSkins() {
  QHash<RPGMode, QHash<QString, SetSkin>> tables;
  for (const auto& row : LootTables::kSetSkins)
    tables[row.mode].insert(QLatin1String(row.setId), localised(row));
  return tables;
}

// Every mode holds every template, so only identifiers outside the catalogue
// reach the last fallback.
ItemSkin itemSkin(const QString& templateId, RPGMode mode) {
  if (const auto* row = itemRow(templateId)) return localised(*row, mode);
  // The id serves as the name, so an unknown item can still be told apart on screen; its effect
  // stays empty.
  return ItemSkin{templateId, QStringLiteral("❔"), QString()};
}

// Tries the requested mode, then heroicPapa, then gives back the raw id, so a non-empty id with no
// row still has a label. Each successful lookup builds the full skin, piece names included, to
// read one field.
QString setDisplayName(const QString& setId, RPGMode mode) {
  if (const auto* row = setRow(setId, mode)) return localised(*row).name;
  if (const auto* row = setRow(setId, RPGMode::heroicPapa)) return localised(*row).name;
  return setId;
}

// Same order of lookups as setDisplayName, but an unknown set gives an empty string: an id would
// make sense as a label, not as a sentence.
QString setBlurb(const QString& setId, RPGMode mode) {
  if (const auto* row = setRow(setId, mode)) return localised(*row).blurb;
  if (const auto* row = setRow(setId, RPGMode::heroicPapa)) return localised(*row).blurb;
  return QString();
}

}  // namespace Loot
