// roster, run as a separate program.
#include <gtest/gtest.h>

#include "tools/kelvara-dev/dev_run.h"

namespace {

// Listed as bob, me, ana, so that the expected order cannot come from the input. Bob's alias "L2"
// is also the id of the team's one member, which is how the "--team" filter finds him.
const QByteArray kKingdom = R"({"inhabitants":[
  {"id":"bob","displayName":"Bob","kind":"colleague","aliases":[{"linearMember":{"_0":"L2"}}],
   "links":{"sharedMeetings":0,"coHandledTickets":5,"completedForYou":0},"firstSeenISO":"2025-01-01T00:00:00Z"},
  {"id":"me","displayName":"Moi","kind":"current","aliases":[],
   "links":{"sharedMeetings":0,"coHandledTickets":0,"completedForYou":0},"firstSeenISO":"2025-01-01T00:00:00Z"},
  {"id":"ana","displayName":"Ana","kind":"family","aliases":[{"email":{"_0":"ana@x.io"}}],
   "links":{"sharedMeetings":10,"coHandledTickets":2,"completedForYou":120},"firstSeenISO":"2025-01-01T00:00:00Z"}],
 "teams":[{"id":"T","name":"Core","members":[{"id":"L2"}],"workflowStates":[],"projects":[],"labels":[]}]})";

TEST(RosterCommand, ListsTheRowsInOrderWithTheirTier) {
  const struct {
    QStringList args;
    const char* expected;
  } cases[] = {
      {{"roster"},
       R"({"countLabel":"3 habitants","rows":[{"id":"me","into":0,"span":25,"tier":"reputation.tier.stranger"},)"
       R"({"id":"ana","into":100,"tier":"reputation.tier.sworn"},)"
       R"({"id":"bob","into":0,"span":50,"tier":"reputation.tier.acquaintance"}]})"},
      {{"roster", "--sort", "reputation", "--kind", "colleague"},
       R"({"countLabel":"3 habitants","rows":[{"id":"bob","into":0,"span":50,"tier":"reputation.tier.acquaintance"}]})"},
      {{"roster", "--team", "T"},
       R"({"countLabel":"3 habitants","rows":[{"id":"bob","into":0,"span":50,"tier":"reputation.tier.acquaintance"}]})"},
      {{"roster", "--search", " ANA@X "},
       R"({"countLabel":"3 habitants","rows":[{"id":"ana","into":100,"tier":"reputation.tier.sworn"}]})"},
  };
  for (const auto& c : cases) {
    const dev_run::Outcome outcome = dev_run::run(c.args, kKingdom);
    // Ends the whole test at the first failed run, so later cases are not tried.
    ASSERT_EQ(outcome.status, 0) << outcome.err.toStdString();
    EXPECT_EQ(outcome.out, QByteArray(c.expected) + "\n") << c.args.join(' ').toStdString();
  }
}

TEST(RosterCommand, RefusesABadOptionOrInput) {
  // Unknown kinds and sort orders are refused even when there is nobody to list.
  EXPECT_EQ(dev_run::run({"roster", "--kind", "friends"}, "{}").status, 1);
  EXPECT_EQ(dev_run::run({"roster", "--sort", "age"}, "{}").status, 1);
  // An inhabitant with nothing but an id is refused, whereas no input at all counts as an empty
  // kingdom.
  EXPECT_EQ(dev_run::run({"roster"}, R"({"inhabitants":[{"id":"x"}]})").status, 1);
  EXPECT_EQ(dev_run::run({"roster"}, "").out, QByteArray(R"({"countLabel":"0 habitants","rows":[]})") + "\n");
}

}  // namespace
