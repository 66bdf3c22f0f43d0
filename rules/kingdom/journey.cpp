/*
 * Ranks the candidates and carries the day's main quest from one refresh to the next. resolveMain
 * takes the last state and the current candidates, and returns the quest to show with the state to
 * pass in next time; nothing is kept here between calls. States hold ids rather than candidates,
 * so each refresh looks them up again in the current list.
 */
#include "rules/kingdom/journey.h"

#include "rules/core/numeric.h"
#include "rules/core/text.h"

namespace Journey {

namespace {

// 4001-01-01 00:00:00 UTC: later than any real due date.
constexpr Instant kUndated{63113904000.0};

// Kinds compare by declaration order in CandidateKind, so reordering that enumeration changes the
// recommendation.
bool comesFirst(const Candidate& a, const Candidate& b) {
  if (a.kind != b.kind) return a.kind < b.kind;
  const Instant dueA = a.dueAt.value_or(kUndated);
  const Instant dueB = b.dueAt.value_or(kUndated);
  if (dueA != dueB) return dueA < dueB;
  return Text::scalarLess(a.id, b.id);
}

std::optional<Candidate> find(const QList<Candidate>& candidates, const QString& id) {
  for (const Candidate& candidate : candidates) {
    if (candidate.id == id) return candidate;
  }
  return std::nullopt;
}

std::optional<QString> idOf(const std::optional<Candidate>& candidate) {
  if (!candidate) return std::nullopt;
  return candidate->id;
}

}  // namespace

std::optional<Candidate> recommend(const QList<Candidate>& candidates) {
  std::optional<Candidate> best;
  for (const Candidate& candidate : candidates) {
    if (!best || comesFirst(candidate, *best)) best = candidate;
  }
  return best;
}

Resolution resolveMain(const State& state, const QList<Candidate>& candidates, const QString& dayKey) {
  // Tested before the choice, so yesterday's choice cannot win even if its candidate is still
  // listed.
  if (state.dayKey != dayKey) {
    const auto main = recommend(candidates);
    return {main, State{dayKey, std::nullopt, idOf(main), 0}, false};
  }
  // A choice whose candidate is gone stays in the state and holds again if the candidate returns
  // the same day.
  if (state.chosenMainID) {
    if (const auto chosen = find(candidates, *state.chosenMainID)) return {chosen, state, true};
  }

  State next = state;
  const auto recommendAfresh = [&] {
    const auto main = recommend(candidates);
    next.recommendedMainID = idOf(main);
    next.recommendedMissedRefreshes = 0;
    return Resolution{main, next, false};
  };
  if (!state.recommendedMainID) return recommendAfresh();
  if (const auto recommended = find(candidates, *state.recommendedMainID)) {
    next.recommendedMissedRefreshes = 0;
    return {recommended, next, false};
  }
  // A count that cannot grow has certainly missed more than once.
  const auto missed = Numeric::checkedAdd(state.recommendedMissedRefreshes, 1);
  // From a count of 0, the first miss gives 1 and keeps the recommended id; the next gives 2 and
  // replaces it.
  if (!missed || *missed > 1) return recommendAfresh();
  next.recommendedMissedRefreshes = *missed;
  return {recommend(candidates), next, false};
}

State choose(const QString& id, const State& state, const QList<Candidate>& candidates,
             const QString& dayKey) {
  if (!find(candidates, id)) return state;
  if (state.dayKey != dayKey) return State{dayKey, id, std::nullopt, 0};
  State next = state;
  next.chosenMainID = id;
  return next;
}

QList<WorldQuests::Objective> secondaries(const std::optional<WorldQuests::DailyBoard>& board, qint64 limit) {
  QList<WorldQuests::Objective> open;
  if (!board) return open;
  for (const WorldQuests::Objective& objective : board->objectives) {
    if (qint64(open.size()) >= limit) break;
    if (!objective.completed) open.append(objective);
  }
  return open;
}

}  // namespace Journey
