// kelvara-dev agenda over the week the screenshots are taken on (Monday 14
// December 2026 and the days after it).
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

namespace {

QByteArray agenda(const QString& from, const QString& days) {
  QTemporaryDir cache;
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_CACHE_HOME"), cache.path());
  process.setProcessEnvironment(env);
  process.start(KELVARA_DEV_PATH,
                {QStringLiteral("agenda"), QStringLiteral("--root"), KELVARA_WEEK_FIXTURE,
                 QStringLiteral("--from"), from, QStringLiteral("--days"), days, QStringLiteral("--tz"),
                 QStringLiteral("Europe/Paris")});
  EXPECT_TRUE(process.waitForFinished(30000));
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
  return process.readAllStandardOutput();
}

}  // namespace

// No count, a negative one, or a moment late in the day: still the one day
// from its midnight.
TEST(AgendaCommand, OneDayFromItsMidnightWhateverTheCountOrTheHour) {
  const QByteArray monday = agenda(QStringLiteral("2026-12-14"), QStringLiteral("1"));
  ASSERT_FALSE(monday.isEmpty());
  EXPECT_TRUE(monday.startsWith("{\"allDay\":")) << monday.constData();
  EXPECT_TRUE(monday.contains("\"date\":\"2026-12-14T")) << monday.constData();
  EXPECT_FALSE(monday.contains("\"date\":\"2026-12-15T")) << monday.constData();
  EXPECT_EQ(agenda(QStringLiteral("2026-12-14"), QStringLiteral("0")), monday);
  EXPECT_EQ(agenda(QStringLiteral("2026-12-14"), QStringLiteral("-5")), monday);
  EXPECT_EQ(agenda(QStringLiteral("2026-12-14T23:59:00+01:00"), QStringLiteral("1")), monday);
  // The week holds more than its Monday.
  EXPECT_GT(agenda(QStringLiteral("2026-12-14"), QStringLiteral("7")).count('\n'), monday.count('\n'));
}
