#include "rules/quest/bestiary.h"

#include <QStringBuilder>
#include <algorithm>

#include "rules/core/loc.h"
#include "rules/quest/bestiary_table.h"

namespace Bestiary {
namespace {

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

Menace menace(RPGMode mode, const std::optional<QString>& archetypeId, qint64 tier) {
  const qint64 clamped = std::clamp<qint64>(tier, 1, 5);
  const auto& tables = byMode();
  // Every mode has a table holding the generic row: the fall-backs below only
  // guard against a table that breaks that shape.
  if (!tables.contains(mode)) mode = RPGMode::heroicPapa;
  const Table& table = *tables.constFind(mode);
  const QList<Menace>* row = nullptr;
  QString rowKey = kGeneric;
  if (archetypeId) {
    if (auto found = table.constFind(*archetypeId); found != table.constEnd()) {
      row = &found.value();
      rowKey = *archetypeId;
    }
  }
  if (!row) {
    auto generic = table.constFind(kGeneric);
    if (generic == table.constEnd()) generic = tables.constFind(RPGMode::heroicPapa)->constFind(kGeneric);
    row = &generic.value();
  }
  const Menace& entry = row->at(clamped - 1);
  const QString key = QLatin1StringView("bestiary.") % toString(mode) % QLatin1Char('.') % rowKey %
                      QLatin1Char('.') % QString::number(clamped);
  return Menace{Loc::string(key, entry.label), entry.emoji};
}

}  // namespace Bestiary
