// campaign-options, run as a separate program.
#include <gtest/gtest.h>

#include "tools/kelvara-dev/dev_run.h"

namespace {

// Each case starts the tool as a child process through dev_run::run with an argument list and
// bytes for its standard input, then checks the exit status and standard output. The accepted
// inputs share these arguments, so the instant and zone that chapters are cut against stay fixed
// and the expected text does not move with the real date. The refused inputs reuse them too,
// except where the arguments themselves are at fault.
const QStringList kArgs{"campaign-options", "--now", "2025-03-12T09:00:00Z", "--tz", "Europe/Paris"};

}  // namespace

TEST(CampaignOptionsCommand, PrintsEachContainerWithItsChapters) {
  const struct {
    QByteArray input;
    // Compared byte for byte, so members stand in the sorted order of QJsonObject and the final
    // newline counts. In the second case i2 is completed, leaving openCount 1, and the calendar
    // without events is not offered. e1 falls an hour after now and e2 eight days later, hence two
    // weeks.
    QByteArray expected;
  } cases[] = {
      {R"({"vaultTasks":[{"id":"t1","sourceRel":"Listes/Courses.md"}]})",
       R"([{"chapters":[{"id":"0","isManual":false,"targetCount":1,"title":"Chapitre 1"}],"displayName":"Courses","id":"vaultList:Listes/Courses.md","openCount":1,"uncovered":0},)"
       R"({"chapters":[{"id":"0","isManual":true,"targetCount":1,"title":"Étape 1"}],"displayName":"Campagne manuelle","id":"manual","openCount":0,"uncovered":0}])"
       "\n"},
      {R"({"calendars":[{"id":"c","title":"Sport"},{"id":"none","title":"Vide"}],)"
       R"("upcomingEvents":{"c":[{"id":"e2","start":"2025-03-20T10:00:00+01:00"},{"id":"e1","start":"2025-03-12T11:00:00+01:00"}]},)"
       R"("linearIssues":[{"id":"i1","projectName":"Refonte","stateType":"started"},{"id":"i2","projectName":"Refonte","stateType":"completed"}]})",
       R"([{"chapters":[{"id":"0","isManual":false,"targetCount":1,"title":"Chapitre 1"}],"displayName":"Refonte","id":"linearProject:Refonte","openCount":1,"uncovered":0},)"
       R"({"chapters":[{"id":"0","isManual":false,"targetCount":1,"title":"Semaine 1"},{"id":"1","isManual":false,"targetCount":1,"title":"Semaine 2"}],"displayName":"Sport","id":"calendar:c","openCount":2,"uncovered":0},)"
       R"({"chapters":[{"id":"0","isManual":true,"targetCount":1,"title":"Étape 1"}],"displayName":"Campagne manuelle","id":"manual","openCount":0,"uncovered":0}])"
       "\n"},
  };
  for (const auto& c : cases) {
    const dev_run::Outcome back = dev_run::run(kArgs, c.input);
    EXPECT_EQ(back.status, 0) << back.err.toStdString();
    EXPECT_EQ(back.out, c.expected);
  }
}

// In order: no --now, an unknown zone, a task without its id, a start that is no instant, and an
// array where an object is expected.
TEST(CampaignOptionsCommand, RefusesBadInput) {
  const struct {
    QStringList args;
    QByteArray input;
  } cases[] = {
      {{"campaign-options", "--tz", "Europe/Paris"}, "{}"},
      {{"campaign-options", "--now", "2025-03-12T09:00:00Z", "--tz", "Mars/Olympus"}, "{}"},
      {kArgs, R"({"vaultTasks":[{"sourceRel":"sans id"}]})"},
      {kArgs, R"({"upcomingEvents":{"c":[{"id":"e1","start":"demain"}]}})"},
      {kArgs, "[]"},
  };
  for (const auto& c : cases) {
    const dev_run::Outcome back = dev_run::run(c.args, c.input);
    EXPECT_EQ(back.status, 1) << c.input.toStdString();
    // The command prints its array once, at the end, so a refusal leaves no partial output.
    EXPECT_TRUE(back.out.isEmpty());
  }
}
