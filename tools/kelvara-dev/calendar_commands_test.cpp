// The calendar commands of kelvara-dev over a calendar folder of their own,
// run as a script would run them.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The result of one run. The output stays as bytes for the JSON parser, while the messages are
// decoded from UTF-8 to be compared as text.
struct Outcome {
  int status = -1;
  QByteArray out;
  QString err;
};

// The five weeks cross the change to summer time in Paris on 30 March 2025: the starts of 3, 10,
// 17 and 24 March are at +01:00 and that of 31 March at +02:00, all at 9:00 local time.
const QByteArray kSeries =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example Corp//Sync 1.0//EN\r\n"
    "BEGIN:VEVENT\r\nUID:sport@example.org\r\nDTSTAMP:20250101T000000Z\r\n"
    "DTSTART;TZID=Europe/Paris:20250303T090000\r\nDTEND;TZID=Europe/Paris:20250303T100000\r\n"
    "RRULE:FREQ=WEEKLY;COUNT=5\r\nSUMMARY:Sport\r\nX-EXAMPLE-COACH:Léa\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
// An identifier is the file's path relative to the calendar root, its first part being the
// calendar.
const QString kSeriesId = QStringLiteral("perso/sport.ics");

// Gives each test a temporary folder with one calendar, "perso", holding the series. Every command
// is a process of its own, so one run hands its result to the next only through what it leaves on
// disk.
class CalendarCommands : public ::testing::Test {
 protected:
  void SetUp() override { writeSeries(); }

  // A weekly series of five, from Monday 3 March 2025 at 9:00 in Paris.
  void writeSeries() const {
    ASSERT_TRUE(QDir().mkpath(QDir(root()).filePath(QStringLiteral("perso"))));
    QFile series(QDir(root()).filePath(kSeriesId));
    // Truncating lets a test call this again to bring the whole series back after a removal.
    ASSERT_TRUE(series.open(QIODevice::WriteOnly | QIODevice::Truncate));
    series.write(kSeries);
  }

  QString root() const { return dir_.filePath(QStringLiteral("calendars")); }

  // Puts the root and the time zone before the test's own arguments, so that a case lists only
  // what is particular to it. Expected times can then be written in Paris time on a machine in any
  // zone.
  Outcome run(const QString& command, QStringList arguments, const QByteArray& input = {}) const {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The cache lies beside the calendars and not inside them, so files() does not see it. The
    // runs of one test share it.
    env.insert(QStringLiteral("XDG_CACHE_HOME"), dir_.filePath(QStringLiteral("cache")));
    process.setProcessEnvironment(env);
    arguments = QStringList{command, QStringLiteral("--root"), root(), QStringLiteral("--tz"),
                            QStringLiteral("Europe/Paris")} +
                arguments;
    process.start(KELVARA_DEV_PATH, arguments);
    process.write(input);
    // Ends the input, so a command that reads all of it does not wait for more.
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), process.readAllStandardOutput(),
            QString::fromUtf8(process.readAllStandardError())};
  }

  // Every listed occurrence in March and April, one JSON object each.
  QList<QJsonObject> listed() const {
    const Outcome r = run(QStringLiteral("calendar-list"),
                          {QStringLiteral("--from"), QStringLiteral("2025-03-01T00:00:00Z"),
                           QStringLiteral("--to"), QStringLiteral("2025-05-01T00:00:00Z")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    QList<QJsonObject> out;
    for (const QByteArray& line : r.out.split('\n')) {
      // The output ends with a newline, so the split leaves an empty last piece that is not an
      // event.
      if (!line.isEmpty()) out.append(QJsonDocument::fromJson(line).object());
    }
    return out;
  }

  // Keeps the order of the listing without sorting, so comparing the result with a list checks the
  // order as well.
  QStringList starts(const QString& title) const {
    QStringList out;
    for (const QJsonObject& o : listed()) {
      if (o.value(QStringLiteral("title")).toString() == title)
        out.append(o.value(QStringLiteral("start")).toString());
    }
    return out;
  }

  // The folder's files with their bytes.
  QMap<QString, QByteArray> files() const {
    QMap<QString, QByteArray> out;
    // Hidden files are included, so a temporary dot file left behind would show up as a
    // difference.
    QDirIterator it(root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile f(it.next());
      // The key is the full path, as QFile::fileName returns the name it was given; look a file up
      // with QDir(root()).filePath(id). A file that cannot be opened is left out.
      if (f.open(QIODevice::ReadOnly)) out.insert(f.fileName(), f.readAll());
    }
    return out;
  }

  QTemporaryDir dir_;
};

TEST_F(CalendarCommands, ASavedEventIsListedAndChangesThroughItsListedLine) {
  // Without an "id" in the input the command creates an event and prints its new identifier.
  const Outcome created = run(QStringLiteral("calendar-save"), {},
                              R"({"calendar":"perso","title":"Dentiste","start":"2025-03-05T14:00:00+01:00",
                              "end":"2025-03-05T14:30:00+01:00","allDay":false,"location":"12 rue Haute"})");
  ASSERT_EQ(created.status, 0) << created.err.toStdString();
  const QString id = QJsonDocument::fromJson(created.out).object().value(QStringLiteral("id")).toString();
  ASSERT_TRUE(id.startsWith(QLatin1String("perso/"))) << created.out.toStdString();

  // Stays empty if the new event is not listed, and the expectations below then fail on empty
  // strings.
  QJsonObject line;
  for (const QJsonObject& o : listed()) {
    if (o.value(QStringLiteral("id")).toString() == id) line = o;
  }
  EXPECT_EQ(line.value(QStringLiteral("title")).toString(), QStringLiteral("Dentiste"));
  EXPECT_EQ(line.value(QStringLiteral("start")).toString(), QStringLiteral("2025-03-05T14:00:00+01:00"));
  EXPECT_EQ(line.value(QStringLiteral("end")).toString(), QStringLiteral("2025-03-05T14:30:00+01:00"));
  EXPECT_EQ(line.value(QStringLiteral("calendar")).toString(), QStringLiteral("perso"));

  // The listed line, edited, saves the change; what it does not carry stays.
  line.insert(QStringLiteral("title"), QStringLiteral("Dentiste (contrôle)"));
  line.insert(QStringLiteral("start"), QStringLiteral("2025-03-05T16:00:00+01:00"));
  line.insert(QStringLiteral("end"), QStringLiteral("2025-03-05T16:30:00+01:00"));
  const Outcome changed = run(QStringLiteral("calendar-save"), {}, QJsonDocument(line).toJson());
  ASSERT_EQ(changed.status, 0) << changed.err.toStdString();
  // The same identifier comes back: the event was changed in place and no second one was created.
  EXPECT_EQ(QJsonDocument::fromJson(changed.out).object().value(QStringLiteral("id")).toString(), id);
  EXPECT_EQ(starts(QStringLiteral("Dentiste (contrôle)")),
            QStringList{QStringLiteral("2025-03-05T16:00:00+01:00")});
  // The location is looked up in the file itself, which shows that the second save kept the
  // property.
  EXPECT_TRUE(files().value(QDir(root()).filePath(id)).contains("LOCATION:12 rue Haute"));
}

TEST_F(CalendarCommands, RemovingTheThirdOccurrenceOfAWeeklySeries) {
  struct Case {
    const char* span;
    QStringList left;
  };
  // The removal aims at 17 March. "this" takes out that day alone and leaves four starts, while
  // "future" also takes 24 and 31 March and leaves two.
  const Case cases[] = {
      {"this",
       {"2025-03-03T09:00:00+01:00", "2025-03-10T09:00:00+01:00", "2025-03-24T09:00:00+01:00",
        "2025-03-31T09:00:00+02:00"}},
      {"future", {"2025-03-03T09:00:00+01:00", "2025-03-10T09:00:00+01:00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.span);
    // The case before removed occurrences from the file, so each one starts again from the full
    // series.
    writeSeries();
    ASSERT_EQ(starts(QStringLiteral("Sport")).size(), 5);
    const Outcome removed = run(
        QStringLiteral("calendar-remove"),
        {QStringLiteral("--id"), kSeriesId, QStringLiteral("--occurrence"),
         QStringLiteral("2025-03-17T09:00:00+01:00"), QStringLiteral("--span"), QString::fromLatin1(c.span)});
    ASSERT_EQ(removed.status, 0) << removed.err.toStdString();
    EXPECT_EQ(starts(QStringLiteral("Sport")), c.left);
  }
}

TEST_F(CalendarCommands, RemovingWithoutAnOccurrenceRemovesTheWholeEvent) {
  const Outcome removed = run(QStringLiteral("calendar-remove"), {QStringLiteral("--id"), kSeriesId});
  ASSERT_EQ(removed.status, 0) << removed.err.toStdString();
  // The series was the only event, so the listing is empty; the folder is empty too because the
  // file is deleted, not left behind without an event.
  EXPECT_TRUE(listed().isEmpty());
  EXPECT_TRUE(files().isEmpty());
}

// A removal that finds nothing to remove never says it removed something:
// an event whose UID has blank edges is found and goes, and asked again it
// is no longer there.
TEST_F(CalendarCommands, ARemovalThatFindsNothingExitsWithAMessage) {
  QByteArray blank = kSeries;
  blank.replace("UID:sport@example.org", "UID: sport ");
  QFile file(QDir(root()).filePath(QStringLiteral("perso/blank.ics")));
  // Comparing the written length catches a partial write, which would make the test run on a
  // broken file.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(blank) == blank.size());
  // Closing flushes the buffered bytes, so that the command, another process, reads the whole
  // event.
  file.close();
  const QStringList id{QStringLiteral("--id"), QStringLiteral("perso/blank.ics")};

  const Outcome removed = run(QStringLiteral("calendar-remove"), id);
  EXPECT_EQ(removed.status, 0) << removed.err.toStdString();
  EXPECT_FALSE(file.exists());
  const Outcome again = run(QStringLiteral("calendar-remove"), id);
  EXPECT_EQ(again.status, 1);
  EXPECT_TRUE(again.err.contains(QLatin1String("no event has the identifier \"perso/blank.ics\"")))
      << again.err.toStdString();
  // The neighbouring file in the same calendar is untouched by both removals.
  EXPECT_EQ(starts(QStringLiteral("Sport")).size(), 5);
}

TEST_F(CalendarCommands, RefusalsExitWithAMessageAndLeaveTheFolderAsItWas) {
  const QString readOnly = QDir(root()).filePath(QStringLiteral("partage"));
  ASSERT_TRUE(QDir().mkpath(readOnly));
  // Without the write permission no file can be created in this calendar, which the read-only case
  // relies on. The folder stays empty, so the temporary folder can still be deleted with it.
  QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner);
  // %4 takes further members with their leading comma, or nothing for a plain creation. The four
  // values are filled in by one call, so a "%" inside one of them is not taken for a placeholder.
  const QString event =
      QStringLiteral(R"({"calendar":"%1","title":"Réunion","start":"%2","end":"%3","allDay":false%4})");
  struct Case {
    const char* what;
    QString command;
    QStringList arguments;
    QString input;
    const char* message;
  };
  // Each case has one thing wrong. The unknown occurrence is 18 March, a day after a real one, and
  // the event that ends before it starts runs from 14:00 to 13:00. The identifier without
  // occurrence is that of the existing series, so the refusal comes from the missing
  // "occurrenceDate" and not from an unknown event.
  const Case cases[] = {
      {"unknown identifier",
       QStringLiteral("calendar-remove"),
       {QStringLiteral("--id"), QStringLiteral("perso/x.ics")},
       {},
       "no event has the identifier"},
      {"unknown occurrence",
       QStringLiteral("calendar-remove"),
       {QStringLiteral("--id"), kSeriesId, QStringLiteral("--occurrence"),
        QStringLiteral("2025-03-18T09:00:00+01:00")},
       {},
       "has no occurrence at 2025-03-18T09:00:00+01:00"},
      {"span without occurrence",
       QStringLiteral("calendar-remove"),
       {QStringLiteral("--id"), kSeriesId, QStringLiteral("--span"), QStringLiteral("future")},
       {},
       "--span needs --occurrence"},
      {"changing an unknown identifier",
       QStringLiteral("calendar-save"),
       {},
       event.arg(QStringLiteral("perso"), QStringLiteral("2025-03-05T14:00:00+01:00"),
                 QStringLiteral("2025-03-05T15:00:00+01:00"),
                 QStringLiteral(R"(,"id":"perso/x.ics","occurrenceDate":"2025-03-05T14:00:00+01:00")")),
       "no event has the identifier"},
      {"read-only calendar",
       QStringLiteral("calendar-save"),
       {},
       event.arg(QStringLiteral("partage"), QStringLiteral("2025-03-05T14:00:00+01:00"),
                 QStringLiteral("2025-03-05T15:00:00+01:00"), QString()),
       "is read-only"},
      {"date without offset",
       QStringLiteral("calendar-save"),
       {},
       event.arg(QStringLiteral("perso"), QStringLiteral("2025-03-05T14:00:00"),
                 QStringLiteral("2025-03-05T15:00:00+01:00"), QString()),
       "start"},
      {"end before start",
       QStringLiteral("calendar-save"),
       {},
       event.arg(QStringLiteral("perso"), QStringLiteral("2025-03-05T14:00:00+01:00"),
                 QStringLiteral("2025-03-05T13:00:00+01:00"), QString()),
       "\"end\" is before \"start\""},
      {"identifier without occurrence",
       QStringLiteral("calendar-save"),
       {},
       event.arg(QStringLiteral("perso"), QStringLiteral("2025-03-05T14:00:00+01:00"),
                 QStringLiteral("2025-03-05T15:00:00+01:00"), QStringLiteral(R"(,"id":"perso/sport.ics")")),
       "go together"},
  };
  // Taken once, after the read-only calendar was made. An empty folder does not show here, since
  // only files are recorded.
  const QMap<QString, QByteArray> before = files();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome r = run(c.command, c.arguments, c.input.toUtf8());
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
    // Nothing on standard output: a script that reads an identifier from there finds none after a
    // refusal.
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    // Compared after each case, so that a change is reported under the case that made it.
    EXPECT_EQ(files(), before);
  }
}

}  // namespace
