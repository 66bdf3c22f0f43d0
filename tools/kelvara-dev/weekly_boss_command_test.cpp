// weekly-boss, run as a separate program over a file of its own.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "tools/kelvara-dev/dev_run.h"

namespace {

// One run of the command with a fixed instant. What one run leaves for the next travels through
// `file`, so calls on the same path build on each other and their order matters.
QJsonObject rebuild(const QString& file, const char* now, const char* zone, const char* credit, const QByteArray& input) {
  const dev_run::Outcome outcome = dev_run::run(
      {"weekly-boss", "--now", now, "--tz", zone, "--file", file, "--credit", credit}, input);
  EXPECT_EQ(outcome.status, 0) << outcome.err.toStdString();
  return QJsonDocument::fromJson(outcome.out).object();
}

TEST(WeeklyBossCommand, DefinesStrikesPaysAndArchivesAcrossRebuilds) {
  QTemporaryDir dir;
  const QString file = dir.filePath("weekboss-v1.json");
  const QByteArray twoRisks = R"({"risks":[{"id":"reminder:1","title":"Payer"},{"id":"ticket:2","title":"Bug"}]})";

  // 16 December 2026 is a Wednesday in ISO week 51, which runs from Monday the 14th to Sunday the
  // 20th. Two risks go in and two objectives come out, with nothing credited yet.
  QJsonObject out = rebuild(file, "2026-12-16T10:00:00Z", "Europe/Paris", "yes", twoRisks);
  EXPECT_EQ(out["weekKey"], QJsonValue("2026-W51"));
  EXPECT_EQ(out["boss"].toObject()["objectives"].toArray().size(), 2);
  EXPECT_EQ(out["credited"], QJsonArray());

  // An empty list says that both risks are gone, which finishes the boss and credits one key. The
  // later calls send no "risks" key at all.
  out = rebuild(file, "2026-12-17T10:00:00Z", "Europe/Paris", "yes", R"({"risks":[]})");
  EXPECT_EQ(out["boss"].toObject()["finalCredited"], QJsonValue(true));
  EXPECT_EQ(out["credited"], QJsonArray{"weekboss-final:2026-W51:2026-W51"});

  // Sunday 23:30 in the pinned zone is still that week, whatever the zone given now.
  out = rebuild(file, "2026-12-20T22:30:00Z", "Asia/Tokyo", "yes", "{}");
  // In Tokyo this instant is already Monday 21 December, 07:30, which would be week 52; the
  // expected key shows that the zone of the first run decides.
  EXPECT_EQ(out["weekKey"], QJsonValue("2026-W51"));
  // The final reward was credited by the run before and must not come a second time.
  EXPECT_EQ(out["credited"], QJsonArray());

  // Monday 11:00 in Paris opens the next week: no risks means no new boss, and the finished one is
  // now in the chronicle, not yet seen.
  out = rebuild(file, "2026-12-21T10:00:00Z", "Europe/Paris", "no", "{}");
  EXPECT_EQ(out["boss"], QJsonValue(QJsonValue::Null));
  // ASSERT stops the test here, because first() on the next line needs a non-empty array.
  ASSERT_EQ(out["chronicle"].toArray().size(), 1);
  EXPECT_EQ(out["chronicle"].toArray().first().toObject()["seen"], QJsonValue(false));
  // Masks out the two read bits and expects neither to be set.
  EXPECT_EQ(QFile(file).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

TEST(WeeklyBossCommand, RefusesBadInputAndOptions) {
  QTemporaryDir dir;
  const QString file = dir.filePath("weekboss-v1.json");
  // In order: JSON cut short, a risk whose id is a number and which has no title, an unknown
  // --credit word, and a date without time or offset.
  const struct {
    QStringList args;
    QByteArray input;
  } cases[] = {
      {{"--now", "2026-12-16T10:00:00Z", "--tz", "Europe/Paris", "--file", file}, "["},
      {{"--now", "2026-12-16T10:00:00Z", "--tz", "Europe/Paris", "--file", file}, R"({"risks":[{"id":1}]})"},
      {{"--now", "2026-12-16T10:00:00Z", "--tz", "Europe/Paris", "--file", file, "--credit", "maybe"}, "{}"},
      {{"--now", "2026-12-16", "--tz", "Europe/Paris", "--file", file}, "{}"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(dev_run::run(QStringList{"weekly-boss"} + c.args, c.input).status, 1) << c.args.join(' ').toStdString();
}

}  // namespace
