// rest, run as a separate program over a file of its own.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "tools/kelvara-dev/dev_run.h"

namespace {

TEST(RestCommand, AppliesTheChangesInOrderThenJudgesTheComebackBonusOnce) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath(QStringLiteral("kingdom-rest-v1.json"));
  // Both of the first runs share this file, so the second starts from what the first one saved.
  const QStringList args{"rest", "--today", "2025-03-06", "--tz", "Europe/Paris", "--file", file};

  // The declaration for the 7th is added and then cancelled, so it is missing from the result. The
  // last active day is the latest one given, the 3rd, whatever the order. The 4th and 5th, between
  // it and today, are both declared as rest, and the return on the 6th is credited.
  const dev_run::Outcome first = dev_run::run(
      args, R"({"declare":[["2025-03-04","2025-03-03"],["2025-03-05","2025-03-05"],["2025-03-07","2025-03-06"]],)"
            R"("cancel":["2025-03-07"],"active":["2025-03-03","2025-03-01"]})");
  ASSERT_EQ(first.status, 0) << first.err.toStdString();
  EXPECT_EQ(first.out, QByteArray(R"({"credited":"reprise:2025-03-06","lastActiveISO":"2025-03-03",)"
                                  R"("lastRepriseISO":"2025-03-06","restDeclarations":)"
                                  R"({"2025-03-04":"2025-03-03","2025-03-05":"2025-03-05"}})"
                                  "\n"));

  // An empty change list keeps the saved last active day, but the bonus already given for the 6th
  // is not given again.
  const dev_run::Outcome again = dev_run::run(args, "{}");
  ASSERT_EQ(again.status, 0) << again.err.toStdString();
  EXPECT_TRUE(again.out.startsWith(R"({"credited":null,"lastActiveISO":"2025-03-03",)")) << again.out.toStdString();

  // A file that does not exist yet stands for an empty state, and the run needs no input.
  const dev_run::Outcome fresh =
      dev_run::run({"rest", "--today", "2025-03-06", "--tz", "Europe/Paris", "--file", dir.filePath("other.json")});
  EXPECT_EQ(fresh.out, QByteArray(R"({"credited":null,"lastActiveISO":null,"lastRepriseISO":null,"restDeclarations":{}})"
                                  "\n"));
}

TEST(RestCommand, RefusesABadDayZoneOrInput) {
  // 30 February does not exist, and the second zone is unknown.
  const QStringList refused[] = {
      {"rest", "--today", "2025-02-30", "--tz", "Europe/Paris", "--file", "/nonexistent/r.json"},
      {"rest", "--today", "2025-03-06", "--tz", "Mars/Olympus", "--file", "/nonexistent/r.json"},
  };
  for (const QStringList& args : refused) EXPECT_EQ(dev_run::run(args, "{}").status, 1) << args.join(' ').toStdString();
  // A declaration must be a pair of days; a lone day is refused.
  EXPECT_EQ(dev_run::run({"rest", "--today", "2025-03-06", "--tz", "UTC", "--file", "/nonexistent/r.json"},
                         R"({"declare":["2025-03-04"]})")
                .status,
            1);
}

}  // namespace
