// The folder layout is shared with khal, a calendar program that reads and
// writes the same files: what one writes, the other must read the same way.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/event_store/vdir_event_store.h"

namespace {

// The text carries its own "Z", so the result does not depend on the zone of the machine running
// the test.
QDateTime utc(const char* iso) {
  return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toUTC();
}

// Gives each test a temporary folder that khal and a VdirEventStore both work on, with the same
// zone, so a file written by one can be read by the other.
class Khal : public ::testing::Test {
 protected:
  void SetUp() override {
    program_ = QStandardPaths::findExecutable(QStringLiteral("khal"));
    // A skip or a failed ASSERT in SetUp also keeps the test body from running, so the tests can
    // rely on program_ and the folders.
    if (program_.isEmpty()) GTEST_SKIP() << "khal is not installed (scripts/install-deps installs it)";
    ASSERT_TRUE(QDir().mkpath(calendar()));
    ASSERT_TRUE(QDir().mkpath(dir_.filePath(QStringLiteral("config/khal"))));
    QFile config(dir_.filePath(QStringLiteral("config/khal/config")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    // arg() fills in %1 and %2 and leaves %H, %M, %Y and the like for khal, since its place
    // markers are digits. The date formats here decide how the lines compared in the tests look.
    config.write(
        QStringLiteral("[calendars]\n[[test]]\npath = %1\ntype = calendar\n\n"
                       "[locale]\ntimeformat = %H:%M\ndateformat = %Y-%m-%d\nlongdateformat = %Y-%m-%d\n"
                       "datetimeformat = %Y-%m-%d %H:%M\nlongdatetimeformat = %Y-%m-%d %H:%M\n"
                       "local_timezone = Europe/Paris\ndefault_timezone = Europe/Paris\n\n"
                       "[default]\ndefault_calendar = test\n\n[sqlite]\npath = %2\n")
            .arg(calendar(), dir_.filePath(QStringLiteral("khal.db")))
            .toUtf8());
  }

  // Lies directly under the root given to store(), so the folder's name "test" is also the
  // calendarId the tests use.
  QString calendar() const { return dir_.filePath(QStringLiteral("calendars/test")); }

  // Runs khal to its end and returns what it printed. The home, configuration and data folders
  // point into dir_, which keeps the user's own calendars out of the result.
  QString khal(const QStringList& arguments) const {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir_.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("HOME"), dir_.path());
    env.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Paris"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(env);
    process.start(program_, arguments);
    process.waitForFinished(30000);
    // EXPECT rather than ASSERT, as a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
  }

  std::unique_ptr<VdirEventStore> store() const {
    VdirEventStore::Options options;
    options.root = dir_.filePath(QStringLiteral("calendars"));
    // Same zone as local_timezone and default_timezone in khal's configuration; with another one,
    // the two sides could place the same local time at different instants.
    options.zone = QTimeZone("Europe/Paris");
    options.watch = false;
    return std::make_unique<VdirEventStore>(options);
  }

  QTemporaryDir dir_;
  QString program_;
};

TEST_F(Khal, AnEventKhalCreatesReadsBackWithItsTitleAndTimes) {
  khal({QStringLiteral("new"), QStringLiteral("2025-03-10"), QStringLiteral("10:00"), QStringLiteral("11:30"),
        QStringLiteral("Réunion créée par khal")});
  // The store is created after khal has exited, so the new file is already in the folder.
  const QList<StoreEvent> events = store()->events(utc("2025-03-10T00:00:00Z"), utc("2025-03-11T00:00:00Z"));
  ASSERT_EQ(events.size(), 1);
  EXPECT_EQ(events[0].title, QStringLiteral("Réunion créée par khal"));
  // Paris is at UTC+1 on 10 March, so 10:00 to 11:30 local is 09:00 to 10:30 UTC.
  EXPECT_EQ(events[0].start, utc("2025-03-10T09:00:00Z"));
  EXPECT_EQ(events[0].end, utc("2025-03-10T10:30:00Z"));
  EXPECT_EQ(events[0].calendarId, QStringLiteral("test"));
}

// Removes one occurrence, moves another and renames the rest of the series, then checks through
// khal's listing that the files still say the same thing to another program.
TEST_F(Khal, KhalListsTheOccurrencesOfASeriesWeChangedOneByOneAndFromADateOn) {
  auto ours = store();
  StoreEvent lesson;
  lesson.calendarId = QStringLiteral("test");
  lesson.title = QStringLiteral("Cours de piano");
  lesson.start = utc("2025-03-10T09:00:00Z");
  lesson.end = utc("2025-03-10T10:00:00Z");
  lesson.timeZone = QTimeZone("Europe/Paris");
  // Every week on Monday (2), six times: 10, 17, 24 and 31 March, 7 and 14 April.
  lesson.recurrence = EventRecurrence{RecurrenceFrequency::weekly, 1, {2}, 6, std::nullopt};
  const QString id = ours->save(lesson, EventSpan::thisEvent);

  // Fetches an occurrence by its original start. A missing one is reported with its date, and the
  // empty event returned instead keeps the test from reading an empty optional.
  auto occurrenceOn = [&](const char* iso) {
    const auto o = ours->occurrence(id, utc(iso));
    EXPECT_TRUE(o) << iso;
    return o.value_or(StoreEvent{});
  };
  ours->remove(occurrenceOn("2025-03-17T09:00:00Z"), EventSpan::thisEvent);
  StoreEvent moved = occurrenceOn("2025-03-24T09:00:00Z");
  moved.start = utc("2025-03-24T13:00:00Z");
  moved.end = utc("2025-03-24T14:00:00Z");
  ours->save(moved, EventSpan::thisEvent);
  // After the change to summer time the series keeps 10:00 local.
  StoreEvent renamed = occurrenceOn("2025-04-07T08:00:00Z");
  renamed.title = QStringLiteral("Cours de piano (niveau 2)");
  // Covers 7 and 14 April. The listing below reaches past 21 April, so a count that started again
  // at six here would show up as extra lines.
  ours->save(renamed, EventSpan::futureEvents);

  // The empty day format blanks the headings khal prints for each day; the loop below drops those
  // blank lines.
  const QString listed =
      khal({QStringLiteral("list"), QStringLiteral("--day-format"), QString(), QStringLiteral("--format"),
            QStringLiteral("{start} {end} {title}"), QStringLiteral("2025-03-01"), QStringLiteral("60d")});
  QStringList lines;
  for (const QString& line : listed.split(QLatin1Char('\n'))) {
    if (!line.trimmed().isEmpty()) lines.append(line.trimmed());
  }
  // 17 March is gone, 24 March stands at 14:00 (13:00 UTC), and the title changes from 7 April on.
  EXPECT_EQ(lines, (QStringList{
                       QStringLiteral("2025-03-10 10:00 2025-03-10 11:00 Cours de piano"),
                       QStringLiteral("2025-03-24 14:00 2025-03-24 15:00 Cours de piano"),
                       QStringLiteral("2025-03-31 10:00 2025-03-31 11:00 Cours de piano"),
                       QStringLiteral("2025-04-07 10:00 2025-04-07 11:00 Cours de piano (niveau 2)"),
                       QStringLiteral("2025-04-14 10:00 2025-04-14 11:00 Cours de piano (niveau 2)"),
                   }));
}

}  // namespace
