#pragma once
// The ranking of the user's banner: its members by the damage each dealt
// this week, highest first, equal damage in the board's order, ranks 1, 2, 3
// with no shared rank. The title is the banner's name in the language in
// effect, else "Classement du front".

#include <QList>
#include <QString>

#include "services/worldboss/world_boss_board.h"

namespace WorldBossRanking {

struct Row {
  qint64 rank = 0;
  WorldBossBoard::RosterMember member;
  bool operator==(const Row&) const = default;
};

QString title(const WorldBossBoard& board, const QString& language);
QString subtitle();
QString emptyText();
// Empty without a banner.
QList<Row> rows(const WorldBossBoard& board);

}  // namespace WorldBossRanking
