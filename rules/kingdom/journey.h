#pragma once
// The day's main quest and its secondary objectives. The player's choice
// holds for the whole day; the recommendation holds while its candidate is
// there, survives one refresh without it, and is replaced at the second
// missed refresh in a row.

#include <QList>
#include <QString>
#include <optional>

#include "rules/kingdom/journey_candidate.h"
#include "rules/kingdom/journey_state.h"
#include "rules/kingdom/world_quest_board.h"

namespace Journey {

struct Resolution {
  std::optional<Candidate> main;
  State state;
  bool isChosen = false;  // main is the player's own choice

  bool operator==(const Resolution&) const = default;
};

// First by kind priority, then the earliest due date (undated last), then the
// id in scalar order; on a full tie the earlier candidate wins.
std::optional<Candidate> recommend(const QList<Candidate>& candidates);

// One refresh of the day's main quest; a new day key starts the day afresh.
Resolution resolveMain(const State& state, const QList<Candidate>& candidates, const QString& dayKey);

// Records the player's choice of a listed candidate (an unlisted id changes
// nothing); the caller resolves again afterwards.
State choose(const QString& id, const State& state, const QList<Candidate>& candidates,
             const QString& dayKey);

// The board's open objectives in its order, at most `limit`.
QList<WorldQuests::Objective> secondaries(const std::optional<WorldQuests::DailyBoard>& board, qint64 limit);

}  // namespace Journey
