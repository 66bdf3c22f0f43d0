/*
 * Checks the journey rules by passing hand-built states and candidate lists to the functions and
 * comparing whole results. Several tests feed the state returned by one resolveMain call into the
 * next, as successive refreshes would. The last test covers the JSON forms of the state and the
 * candidate, including the path reported when decoding fails.
 */
#include "rules/kingdom/journey.h"

#include <gtest/gtest.h>

#include "rules/quest/record_test_support.h"

namespace {

using namespace Journey;
using Kind = CandidateKind;
using WorldQuests::Realm;

constexpr Instant kToday{760000000.0};

// Defaults to an undated vault task, so a test names only the fields that matter to it; the title
// is derived from the id.
Candidate candidate(const QString& id, Kind kind = Kind::vaultTask,
                    std::optional<Instant> dueAt = std::nullopt) {
  return Candidate{id, Realm::personal, kind, "Titre " + id, dueAt, 10, 2};
}

const QString kDay = "2025-03-04";

// Each case isolates one step of the ordering, with the expected winner listed second so that
// keeping the first entry would fail. In the scalar case U+1F600 is above U+FF61, yet its UTF-16
// form starts with the surrogate D83D, which is below FF61; a plain UTF-16 comparison would pick
// the other id.
TEST(Journey, RecommendationOrder) {
  const Instant nextWeek = kToday.addingSeconds(7 * 86400);
  const Instant yesterday = kToday.addingSeconds(-86400);
  const struct {
    const char* what;
    QList<Candidate> candidates;
    QString expected;
  } cases[] = {
      {"kind beats due date",
       {candidate("t:1", Kind::backlogTicket, yesterday), candidate("i:1", Kind::invitation, nextWeek)},
       "i:1"},
      {"dated before undated", {candidate("v:a"), candidate("v:b", Kind::vaultTask, nextWeek)}, "v:b"},
      {"equal dates by id",
       {candidate("v:b", Kind::vaultTask, kToday), candidate("v:a", Kind::vaultTask, kToday)},
       "v:a"},
      {"undated by id", {candidate("v:b"), candidate("v:B"), candidate("v:c")}, "v:B"},
      {"ids by scalar, not UTF-16",
       {candidate(QString::fromUtf8("v:\U0001F600")), candidate(QString::fromUtf8("v:\uFF61"))},
       QString::fromUtf8("v:\uFF61")},
  };
  for (const auto& c : cases) {
    // Stops here when nothing is recommended, because the next line dereferences the result.
    ASSERT_TRUE(recommend(c.candidates)) << c.what;
    EXPECT_EQ(recommend(c.candidates)->id, c.expected) << c.what;
  }
  EXPECT_EQ(recommend({}), std::nullopt);
  // Same kind, date and id as the other candidate; only the title tells which of the two was kept.
  Candidate twin = candidate("v:a");
  twin.title = "second";
  EXPECT_EQ(recommend({candidate("v:a"), twin})->title,
            "Titre v:a");  // full tie: the first stays
}

TEST(Journey, NewDayStartsAfresh) {
  const State yesterday{"2025-03-03", "v:a", "v:b", 1};
  // With no candidates the new day still gets its key, and both ids and the count are cleared.
  EXPECT_EQ(resolveMain(yesterday, {}, kDay), (Resolution{std::nullopt, State{kDay, {}, {}, 0}, false}));
  const Resolution r =
      resolveMain(yesterday, {candidate("v:a"), candidate("o:1", Kind::overdueDeadline)}, kDay);
  EXPECT_EQ(r.main->id, "o:1");  // the old choice is forgotten
  EXPECT_EQ(r.state, (State{kDay, {}, "o:1", 0}));
  EXPECT_FALSE(r.isChosen);
}

TEST(Journey, ChoiceHoldsWhileItsCandidateIsThere) {
  const QList<Candidate> all{candidate("v:a"), candidate("v:b")};
  // The recommendation differs from the choice and has a miss on record, so the test shows that a
  // held choice returns the state untouched, count included.
  const State chosen{kDay, "v:b", "v:a", 1};
  EXPECT_EQ(resolveMain(chosen, all, kDay), (Resolution{all[1], chosen, true}));

  const Resolution missing = resolveMain(chosen, {all[0]}, kDay);
  EXPECT_EQ(missing.main, all[0]);
  EXPECT_FALSE(missing.isChosen);
  // The choice is kept though its candidate is missing. The fallback finds the recommended v:a in
  // the list, which resets its count from 1 to 0.
  EXPECT_EQ(missing.state, (State{kDay, "v:b", "v:a", 0}));
  EXPECT_EQ(resolveMain(missing.state, all, kDay).main,
            all[1]);  // back the same day
}

TEST(Journey, RecommendationSurvivesOneMissedRefresh) {
  const Candidate a = candidate("v:a");
  const Candidate b = candidate("v:b");
  // A default state belongs to another day than kDay, so this first call takes the new-day path
  // and recommends v:a, the lower id.
  const State start = resolveMain(State{}, {a, b}, kDay).state;
  ASSERT_EQ(start.recommendedMainID, "v:a");

  const Resolution missedOnce = resolveMain(start, {b}, kDay);
  EXPECT_EQ(missedOnce.main, b);  // shown for this refresh only
  // The state still names v:a although v:b is shown, which is what lets v:a return below.
  EXPECT_EQ(missedOnce.state, (State{kDay, {}, "v:a", 1}));

  const Resolution back = resolveMain(missedOnce.state, {a, b}, kDay);
  EXPECT_EQ(back.main, a);
  EXPECT_EQ(back.state, start);

  // Starts again from the state with one miss: the count would reach 2, so v:b becomes the
  // recorded recommendation with a fresh count.
  const Resolution missedTwice = resolveMain(missedOnce.state, {b}, kDay);
  EXPECT_EQ(missedTwice.main, b);
  EXPECT_EQ(missedTwice.state, (State{kDay, {}, "v:b", 0}));

  // Adding 1 to the largest qint64 would overflow; the checked addition gives nothing and the
  // recommendation is replaced as after a second miss.
  const State worn{kDay, {}, "v:gone", std::numeric_limits<qint64>::max()};
  EXPECT_EQ(resolveMain(worn, {b}, kDay).state, (State{kDay, {}, "v:b", 0}));
}

TEST(Journey, ChooseOnlyListedCandidates) {
  const QList<Candidate> all{candidate("v:a")};
  const State today{kDay, {}, "v:a", 1};
  EXPECT_EQ(choose("v:zz", today, all, kDay), today);
  // On the same day only the choice changes; the recommendation and its count of 1 stay.
  EXPECT_EQ(choose("v:a", today, all, kDay), (State{kDay, "v:a", "v:a", 1}));
  // A choice made under a new day key also drops the old recommendation and count.
  EXPECT_EQ(choose("v:a", today, all, "2025-03-05"), (State{"2025-03-05", "v:a", {}, 0}));
}

TEST(Journey, SecondariesAreTheOpenObjectivesInBoardOrder) {
  WorldQuests::DailyBoard board;
  for (const auto& [id, done] :
       QList<std::pair<QString, bool>>{{"o1", false}, {"o2", true}, {"o3", false}, {"o4", false}}) {
    WorldQuests::Objective objective;
    objective.id = id;
    objective.completed = done;
    board.objectives.append(objective);
  }
  const auto ids = [](const QList<WorldQuests::Objective>& list) {
    QStringList out;
    for (const auto& o : list) out.append(o.id);
    return out;
  };
  // The completed o2 takes no place in the limit, so two places reach as far as o3.
  EXPECT_EQ(ids(secondaries(board, 2)), (QStringList{"o1", "o3"}));
  EXPECT_EQ(ids(secondaries(board, 10)), (QStringList{"o1", "o3", "o4"}));
  EXPECT_TRUE(secondaries(board, 0).isEmpty());
  EXPECT_TRUE(secondaries(std::nullopt, 2).isEmpty());
}

TEST(Journey, SavedStateAndCandidateForms) {
  const State full{kDay, "v:a", "v:b", 1};
  EXPECT_EQ(fromJson<State>(toJson(full)), full);
  EXPECT_EQ(memberNames(toJson(State{kDay, {}, {}, 0})),
            (QStringList{"dayKey", "recommendedMissedRefreshes"}));
  // A null id reads like an absent one, and the absent count as 0.
  EXPECT_EQ(fromJson<State>(Json::parse(R"({"dayKey":"2025-03-04","chosenMainID":null})")),
            (State{kDay, {}, {}, 0}));
  // The day key is the one required member; a count of the wrong type fails rather than falling
  // back to 0.
  EXPECT_EQ(decodeFailurePath<State>(R"({"chosenMainID":"v:a"})"), "dayKey");
  EXPECT_EQ(decodeFailurePath<State>(R"({"dayKey":"d","recommendedMissedRefreshes":"1"})"),
            "recommendedMissedRefreshes");

  // The fraction of a second checks that the due date keeps its precision through the serialized
  // text.
  const Candidate c = candidate("v:a", Kind::reminderDueToday, Instant{760000000.000123});
  EXPECT_EQ(fromJson<Candidate>(Json::parse(Json::serialize(toJson(c)))), c);
  EXPECT_EQ(decodeFailurePath<Candidate>(with(toJson(c), "kind", "quest")), "kind");
  EXPECT_EQ(decodeFailurePath<Candidate>(with(toJson(c), "realm", "factions")), "realm");
  // Removing the due date is no failure: the helper reports a successful decode.
  EXPECT_EQ(decodeFailurePath<Candidate>(without(toJson(c), "dueAt")), "<decoded>");
}

}  // namespace
