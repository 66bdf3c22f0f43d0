/*
 * Finds the monster for a mode, archetype and tier. The raw rows are first turned into hash tables
 * with French labels, then into a localised set per language, and menace reads the localised set.
 * When an archetype has no row it steps down to the generic row of the same mode.
 */
#include "rules/quest/bestiary.h"

#include <QStringBuilder>
#include <algorithm>

#include "rules/core/loc.h"
#include "rules/core/per_language.h"
#include "rules/quest/bestiary_table.h"

namespace Bestiary {
namespace {

// Both a row key and a part of the lookup key, so changing it affects the table and the
// translations.
const QString kGeneric = QStringLiteral("__generic__");

}  // namespace

const QMap<RPGMode, Table>& byMode() {
  static const QMap<RPGMode, Table> all = [] {
    QMap<RPGMode, Table> out;
    for (const auto& [mode, rows] : BestiaryTable::tables()) {
      Table table;
      for (const BestiaryTable::Row& row : rows) {
        QList<Menace> tiers;
        for (const auto& entry : row.tiers)
          tiers << Menace{QString::fromUtf8(entry.label), QString::fromUtf8(entry.emoji)};
        table.insert(QString::fromUtf8(row.key), tiers);
      }
      out.insert(mode, table);
    }
    return out;
  }();
  return all;
}

namespace {

QString keyOf(RPGMode mode, const QString& rowKey, qint64 tier) {
  // With QStringBuilder, % joins all the pieces in a single allocation.
  return QLatin1StringView("bestiary.") % toString(mode) % QLatin1Char('.') % rowKey % QLatin1Char('.') %
         QString::number(tier);
}

// The six tables in one language.
const QMap<RPGMode, Table>& localisedTables() {
  static const Loc::PerLanguage<QMap<RPGMode, Table>> tables([] {
    QMap<RPGMode, Table> out;
    for (auto mode = byMode().cbegin(); mode != byMode().cend(); ++mode) {
      Table table;
      for (auto row = mode->cbegin(); row != mode->cend(); ++row) {
        QList<Menace> tiers;
        // Keys count tiers from 1 while the list counts from 0, so the monster at index 2 of
        // reunion has a key ending in reunion.3.
        for (qsizetype n = 0; n < row->size(); ++n)
          tiers << Menace{Loc::string(keyOf(mode.key(), row.key(), n + 1), row->at(n).label),
                          row->at(n).emoji};
        table.insert(row.key(), tiers);
      }
      out.insert(mode.key(), table);
    }
    return out;
  });
  return tables.get();
}

}  // namespace

Menace menace(RPGMode mode, const std::optional<QString>& archetypeId, qint64 tier) {
  // Keeps the index below within 0 to 4: tier 0 or -7 reads the first monster, tier 9 the fifth.
  const qint64 clamped = std::clamp<qint64>(tier, 1, 5);
  const auto& tables = localisedTables();
  // Every mode has a table holding the generic row: the fall-backs below only
  // guard against a table that breaks that shape.
  if (!tables.contains(mode)) mode = RPGMode::heroicPapa;
  const Table& table = *tables.constFind(mode);
  // An absent id and an unknown id both fall through to the generic row; the tier is kept.
  if (archetypeId) {
    if (auto found = table.constFind(*archetypeId); found != table.constEnd()) return found->at(clamped - 1);
  }
  if (auto generic = table.constFind(kGeneric); generic != table.constEnd()) return generic->at(clamped - 1);
  // The family's generic monster, named under the mode asked for.
  const Menace& entry = byMode().constFind(RPGMode::heroicPapa)->constFind(kGeneric)->at(clamped - 1);
  return Menace{Loc::string(keyOf(mode, kGeneric, clamped), entry.label), entry.emoji};
}

}  // namespace Bestiary
