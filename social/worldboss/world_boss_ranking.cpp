/*
 * Turns a board into the texts and ranked rows the panel shows, as plain functions without state.
 */
#include "social/worldboss/world_boss_ranking.h"

#include <algorithm>

#include "rules/core/loc.h"

namespace WorldBossRanking {

QString title(const WorldBossBoard& board, const QString& language) {
  if (board.banner) {
    // A banner without a name for this language falls through to the general title.
    if (const std::optional<QString> name = board.banner->localizedName(language)) return *name;
  }
  return Loc::text("Classement du front");
}

QString subtitle() { return Loc::text("Les héros sont classés par dégâts portés au Fléau."); }

QString emptyText() { return Loc::text("Le classement se remplit au fil de la semaine."); }

QList<Row> rows(const WorldBossBoard& board) {
  if (!board.banner) return {};
  QList<WorldBossBoard::RosterMember> sorted = board.banner->roster;
  // Stability keeps ties in board order: damages 50, 80, 50 give 80, then the first 50, then the
  // second, ranked 1, 2, 3.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.dealt > b.dealt; });
  QList<Row> out;
  out.reserve(sorted.size());
  for (qsizetype i = 0; i < sorted.size(); ++i) out.append({qint64(i) + 1, sorted.at(i)});
  return out;
}

}  // namespace WorldBossRanking
