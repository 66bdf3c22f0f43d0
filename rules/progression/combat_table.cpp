/*
 * Holds the fixed data of the dragon battle: the dragon forms with the trophy each one leaves, and
 * the type, emoji and French texts of the moves. The accessors for a move all go through one
 * lookup, row(), so everything about a move sits on a single table line. Type and emoji come
 * straight from that line, while label and blurb hand its French text to Loc::string together with
 * a key built from the move's raw value.
 */
#include "rules/core/loc.h"
#include "rules/progression/combat.h"

namespace Combat {
namespace {

ItemMods trophy(std::optional<double> xpMult, std::optional<qint64> energyRegen,
                std::optional<qint64> bossPower, StatMap statBonus) {
  ItemMods mods;
  mods.xpMult = xpMult;
  mods.energyRegen = energyRegen;
  mods.bossPower = bossPower;
  mods.statBonus = std::move(statBonus);
  return mods;
}

}  // namespace

const QList<DragonForm>& forms() {
  using T = CombatType;
  using S = StatKey;
  const auto none = std::nullopt;
  // Built on the first call and shared afterwards, so the returned reference stays valid. The
  // leading number of a row equals its position. The first type is the form's weakness and the
  // second its resistance: Braise takes double from sagesse and half from force.
  static const QList<DragonForm> table{
      {0, "Braise", "\U0001F525", T::sagesse, T::force, "Écaille de Braise", "\U0001F525", Slot::talisman,
       trophy(none, none, 1, {{S::strength, 2}})},
      {1, "Givre", "\u2744\uFE0F", T::force, T::chaos, "Croc de Givre", "\u2744\uFE0F", Slot::main,
       trophy(none, none, 1, {{S::wisdom, 2}})},
      {2, "Orage", "\u26A1", T::chaos, T::sagesse, "Corne d'Orage", "\u26A1", Slot::tete,
       trophy(1.08, none, none, {{S::energy, 3}})},
      {3, "Ombre", "\U0001F311", T::sagesse, T::chaos, "Voile d'Ombre", "\U0001F311", Slot::talisman,
       trophy(none, 3, none, {{S::love, 2}})},
      {4, "Tempête", "\U0001F32A\uFE0F", T::force, T::sagesse, "Aile de Tempête", "\U0001F32A\uFE0F",
       Slot::main, trophy(none, none, 2, {{S::strength, 1}})},
  };
  return table;
}

namespace {

struct MoveRow {
  // Empty for garde, which therefore is neither strong nor weak against a form.
  std::optional<CombatType> type;
  const char* emoji;
  const char* label;
  const char* blurb;
};

const MoveRow& row(CombatMove move) {
  // The rows follow the order of the enumerators, because the move's integer value is the index.
  // Adding or reordering a move needs the same change here.
  static const MoveRow rows[] = {
      {CombatType::force, "\u2694\uFE0F", "Coup de Collier", "Dégâts fiables (Force)."},
      {std::nullopt, "\U0001F6E1\uFE0F", "Répit", "Amortit le prochain coup + petit soin (Énergie)."},
      {CombatType::sagesse, "\U0001F9E0", "Lucidité", "Ignore la défense + affaiblit le Dragon (Sagesse)."},
      {CombatType::chaos, "\U0001F300", "Surrégime", "Gros dégâts à risque (Chaos)."},
  };
  return rows[static_cast<int>(move)];
}

}  // namespace

std::optional<CombatType> type(CombatMove move) { return row(move).type; }

QString emoji(CombatMove move) { return QString::fromUtf8(row(move).emoji); }

QString label(CombatMove move) {
  // For garde the key is combat.move.garde.label, so changing a raw value also changes the keys of
  // both texts.
  return Loc::string(QStringLiteral("combat.move.%1.label").arg(toString(move)),
                     QString::fromUtf8(row(move).label));
}

QString blurb(CombatMove move) {
  return Loc::string(QStringLiteral("combat.move.%1.blurb").arg(toString(move)),
                     QString::fromUtf8(row(move).blurb));
}

}  // namespace Combat
