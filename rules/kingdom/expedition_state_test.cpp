#include "rules/kingdom/expedition_state.h"

#include <gtest/gtest.h>

#include "rules/quest/record_test_support.h"

namespace {

constexpr Instant S{760000000.25};

ExpeditionTarget ticket() {
  return ExpeditionTarget{ExpeditionTarget::Kind::linearTicket, "LIN-42", "Fix the login",
                          ExpeditionReward(40, 12)};
}

ExpeditionState running(ExpeditionPhase phase, qint64 minutes = 50) {
  ExpeditionState state;
  state.id = "9F1C2B7A-0000-4000-8000-000000000001";
  state.target = ticket();
  state.startedAt = S;
  state.durationMinutes = minutes;
  state.phase = phase;
  return state;
}

TEST(ExpeditionState, DurationMustBeFiveToOneHundredEightyMinutes) {
  for (const qint64 minutes : {5, 180}) {
    const auto made = ExpeditionState::make("e", ticket(), S, minutes);
    ASSERT_TRUE(std::holds_alternative<ExpeditionState>(made)) << minutes;
    EXPECT_EQ(std::get<ExpeditionState>(made).phase, ExpeditionPhase::outbound);
  }
  for (const qint64 minutes : {4, 181, -60}) {
    const auto made = ExpeditionState::make("e", ticket(), S, minutes);
    EXPECT_EQ(made, (std::variant<ExpeditionState, ExpeditionStateError>{InvalidDuration{}})) << minutes;
  }
}

TEST(ExpeditionState, DeadlineArithmetic) {
  const ExpeditionState state = running(ExpeditionPhase::focused);
  EXPECT_EQ(state.deadline(), S.addingSeconds(3000));
  const struct {
    double at;
    bool reached;
    double remaining;
  } cases[] = {{0, false, 3000}, {2999, false, 1}, {3000, true, 0}, {3600, true, 0}, {-10, false, 3010}};
  for (const auto& c : cases) {
    EXPECT_EQ(state.hasReachedDeadline(S.addingSeconds(c.at)), c.reached) << c.at;
    EXPECT_EQ(state.remainingTime(S.addingSeconds(c.at)), c.remaining) << c.at;
  }
}

TEST(ExpeditionState, TimeUpResolvesAsVictoryAtTheDeadline) {
  const Instant late = S.addingSeconds(7200);
  for (const ExpeditionPhase phase : {ExpeditionPhase::outbound, ExpeditionPhase::focused}) {
    ExpeditionState state = running(phase);
    EXPECT_TRUE(state.resolveIfDeadlineReached(late));
    EXPECT_EQ(state.phase, ExpeditionPhase::resolved);
    EXPECT_EQ(state.issue, ExpeditionIssue::defeated);
    EXPECT_EQ(state.resolvedAt, S.addingSeconds(3000));
    EXPECT_EQ(state.awardedReward(), ExpeditionReward(40, 12));
  }
}

TEST(ExpeditionState, NothingToResolveBeforeTheDeadlineOrOnceResolved) {
  ExpeditionState early = running(ExpeditionPhase::focused);
  EXPECT_FALSE(early.resolveIfDeadlineReached(S.addingSeconds(2999)));
  EXPECT_EQ(early, running(ExpeditionPhase::focused));

  for (const ExpeditionPhase phase : {ExpeditionPhase::resolved, ExpeditionPhase::returning}) {
    ExpeditionState state = running(phase);
    state.issue = ExpeditionIssue::retreated;
    state.resolvedAt = S.addingSeconds(60);
    const ExpeditionState before = state;
    EXPECT_FALSE(state.resolveIfDeadlineReached(S.addingSeconds(1e6)));
    EXPECT_EQ(state, before);
  }
}

TEST(ExpeditionState, MinutesTooManyToCountInSecondsNeverEnd) {
  ExpeditionState state = running(ExpeditionPhase::focused, std::numeric_limits<qint64>::max() / 59);
  EXPECT_EQ(state.deadline(), std::nullopt);
  EXPECT_EQ(state.remainingTime(S), std::nullopt);
  EXPECT_FALSE(state.hasReachedDeadline(Instant{1e18}));
  EXPECT_FALSE(state.resolveIfDeadlineReached(Instant{1e18}));
  EXPECT_EQ(state.phase, ExpeditionPhase::focused);
}

TEST(ExpeditionState, RetreatFromOutboundThenNoSecondResolution) {
  ExpeditionState state = running(ExpeditionPhase::outbound);
  const Instant t = S.addingSeconds(90.5);
  EXPECT_EQ(state.retreat(t), std::nullopt);
  EXPECT_EQ(state.phase, ExpeditionPhase::resolved);
  EXPECT_EQ(state.issue, ExpeditionIssue::retreated);
  EXPECT_EQ(state.resolvedAt, t);
  EXPECT_EQ(state.awardedReward(), ExpeditionReward::none);

  const ExpeditionState before = state;
  EXPECT_EQ(state.retreat(t.addingSeconds(1)),
            ExpeditionStateError(InvalidTransition{ExpeditionPhase::resolved, ExpeditionPhase::resolved}));
  EXPECT_EQ(state, before);
}

TEST(ExpeditionState, TransitionTable) {
  using P = ExpeditionPhase;
  const P all[] = {P::outbound, P::focused, P::resolved, P::returning};
  for (const P from : all) {
    for (const P to : all) {
      ExpeditionState state = running(from);
      const bool allowed =
          (from == P::outbound && to == P::focused) || (from == P::resolved && to == P::returning);
      const auto error = state.transition(to);
      if (allowed) {
        EXPECT_EQ(error, std::nullopt);
        EXPECT_EQ(state.phase, to);
      } else {
        EXPECT_EQ(error, ExpeditionStateError(InvalidTransition{from, to}));
        EXPECT_EQ(state, running(from));
      }
    }
  }
}

TEST(ExpeditionState, RewardFollowsTheIssueNotThePhase) {
  ExpeditionState state = running(ExpeditionPhase::returning);
  EXPECT_EQ(state.awardedReward(), ExpeditionReward::none);
  state.issue = ExpeditionIssue::defeated;
  EXPECT_EQ(state.awardedReward(), ExpeditionReward(40, 12));
  state.issue = ExpeditionIssue::retreated;
  EXPECT_EQ(state.awardedReward(), ExpeditionReward(0, 0));
}

TEST(ExpeditionState, RewardsMadeHereAreNeverNegativeButFilesAreKept) {
  EXPECT_EQ(ExpeditionReward(-5, 10), (ExpeditionReward(0, 10)));
  const auto read = fromJson<ExpeditionReward>(Json::parse(R"({"xp": -5, "gold": 10})"));
  EXPECT_EQ(read.xp, -5);
  EXPECT_EQ(read.gold, 10);
}

TEST(ExpeditionState, JsonRoundTripKeepsInstantsExactly) {
  ExpeditionState state = running(ExpeditionPhase::resolved, 181);  // out of range, still kept
  state.target = {ExpeditionTarget::Kind::calendarEvent, "evt-1", "Standup", {}};
  state.issue = ExpeditionIssue::defeated;
  state.resolvedAt = Instant{760003000.123456789};
  const QJsonValue json = toJson(state);
  EXPECT_EQ(json["target"]["calendarEvent"]["reward"]["xp"], 0);
  EXPECT_EQ(fromJson<ExpeditionState>(Json::parse(Json::serialize(json))), state);

  ExpeditionState fresh = running(ExpeditionPhase::outbound);
  EXPECT_EQ(memberNames(toJson(fresh)),
            (QStringList{"durationMinutes", "id", "phase", "startedAt", "target"}));
}

TEST(ExpeditionState, RefusesMalformedFiles) {
  const QJsonValue good = toJson(running(ExpeditionPhase::focused));
  const QJsonObject payload = good["target"]["linearTicket"].toObject();
  const struct {
    QByteArray json;
    QString path;
  } cases[] = {
      {with(good, "target", QJsonObject{{"linearTicket", payload}, {"vaultTask", payload}}), "target"},
      {with(good, "target", QJsonObject{{"epic", payload}}), "target"},
      {with(good, "phase", "paused"), "phase"},
      {with(good, "issue", "won"), "issue"},
      {with(good, "durationMinutes", 50.5), "durationMinutes"},
      {with(good, "startedAt", "2025-01-01"), "startedAt"},
      {without(good, "id"), "id"},
      {with(good, "target", QJsonObject{{"vaultTask", QJsonValue::Null}}), "target.vaultTask"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decodeFailurePath<ExpeditionState>(c.json), c.path) << c.json.constData();
  }
  EXPECT_EQ(decodeFailurePath<ExpeditionState>(with(good, "mood", "calm")), "<decoded>");
}

}  // namespace
