// forge-layout and forge-route, run as a separate program.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "tools/kelvara-dev/dev_run.h"

namespace {

TEST(ForgeLayoutCommand, PrintsStationsStackRoomAndPeople) {
  const dev_run::Outcome r = dev_run::run(
      {"forge-layout", "--size", "1672x941"},
      R"([{"id":"","forgeColumnID":"review","issues":[{"stateType":"started"},{"stateName":"In Review"}]}])");
  ASSERT_EQ(r.status, 0) << r.err.constData();
  const QJsonObject layout = QJsonDocument::fromJson(r.out).object();
  EXPECT_EQ(layout["stations"].toObject()["backlog"].toArray(), (QJsonArray{401, 659}));
  const QJsonArray exclusions = layout["exclusions"].toArray();
  // Stops the test on another count, as the checks below pick entries by index.
  ASSERT_EQ(exclusions.size(), 4);
  EXPECT_EQ(exclusions[0].toArray(), (QJsonArray{248, 588, 306, 142}));
  // With one ticket in its stack, the fourth number is 66 + 108 = 174. The started issue counts in
  // this entry and the "In Review" one in the next, so neither is counted twice.
  EXPECT_EQ(exclusions[1].toArray()[3].toDouble(), 66 + 108);  // one active ticket
  EXPECT_EQ(exclusions[2].toArray()[3].toDouble(), 66 + 108);  // one in review
  EXPECT_EQ(layout["people"].toObject().keys(), QStringList{""});

  // A size needs two numbers around an x; the first value lacks the x and the second lacks the
  // numbers.
  for (const char* bad : {"1672", "axb"}) EXPECT_NE(dev_run::run({"forge-layout", "--size", bad}, "[]").status, 0);
  // Here the size is valid and the input is at fault: an object where an array is expected.
  EXPECT_NE(dev_run::run({"forge-layout", "--size", "10x10"}, "{}").status, 0);
}

TEST(ForgeLayoutCommand, RoutesACardThroughTheCrossing) {
  const dev_run::Outcome r = dev_run::run({"forge-route", "--from", "backlog", "--to", "done"});
  ASSERT_EQ(r.status, 0) << r.err.constData();
  // The route starts at 401,659, the backlog station checked in the test above, so moving that
  // station changes both tests.
  EXPECT_EQ(r.out, "[[401,659],[518,630],[652,602],[869,546],[1137,574],[1321,565],[1304,555]]\n");
  // Column names are case-sensitive: "Done" is refused where "done" is accepted.
  EXPECT_NE(dev_run::run({"forge-route", "--from", "Done", "--to", "done"}).status, 0);
}

}  // namespace
