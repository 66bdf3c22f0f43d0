#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <cstdio>

#include "platform/event_store/testing/vdir_fixture.h"
#include "platform/paths/files.h"
#include "platform/paths/testing/left_temporary.h"

namespace {

constexpr const char* kChildRoot = "KELVARA_CALENDAR_WRITER_ROOT";

const QString kEvent = QStringLiteral("work/review.ics");

// The names a calendar folder shows to a tool that lists it.
QStringList visibleNames(const QString& folder) {
  QStringList out;
  for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    if (!Files::isTemporaryName(QFile::encodeName(name))) out.append(name);
  }
  return out;
}

QStringList hiddenTemporaries(const QString& folder) {
  QStringList out;
  for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    if (Files::isTemporaryName(QFile::encodeName(name))) out.append(QDir(folder).filePath(name));
  }
  return out;
}

}  // namespace

// Runs in a child process only: edits one event again and again until killed.
TEST(CalendarWriterChild, EditsUntilKilled) {
  const QString root = qEnvironmentVariable(kChildRoot);
  if (root.isEmpty()) GTEST_SKIP() << "helper of CalendarFilesKilled.NoTemporaryIsLeftInSight";
  VdirEventStore::Options options;
  options.root = root;
  options.zone = QTimeZone("Europe/Paris");
  VdirEventStore store(options);
  // A long text, so that a kill often falls inside a write.
  const QString notes(200'000, u'n');
  for (int n = 0;; ++n) {
    std::optional<StoreEvent> event = store.event(kEvent);
    ASSERT_TRUE(event);
    event->title = QStringLiteral("Revue %1").arg(n);
    event->notes = notes;
    store.save(*event, EventSpan::thisEvent);
    std::printf("wrote %d\n", n);
    std::fflush(stdout);
  }
}

// Two of 260 kills once left "e.ics.XXXXXX" beside the events, where every
// tool that lists the folder saw it.
TEST(CalendarFilesKilled, NoTemporaryIsLeftInSight) {
  VdirFixture fixture;
  const QString work = fixture.path(QStringLiteral("work"));
  const QStringList before = visibleNames(work);
  for (const int killAfter : {1, 7, 23}) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildRoot, fixture.root());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=CalendarWriterChild.EditsUntilKilled"});
    ASSERT_TRUE(child.waitForStarted(30'000));
    int seen = 0;
    while (seen < killAfter) {
      if (!child.canReadLine()) {
        ASSERT_TRUE(child.waitForReadyRead(30'000)) << "child stopped writing";
        continue;
      }
      if (child.readLine().startsWith("wrote ")) ++seen;
    }
    child.kill();
    ASSERT_TRUE(child.waitForFinished(30'000));
    EXPECT_EQ(visibleNames(work), before) << "after " << killAfter;
    auto store = fixture.store();
    const std::optional<StoreEvent> event = store->event(kEvent);
    ASSERT_TRUE(event) << "after " << killAfter;
    EXPECT_TRUE(event->title.startsWith(QStringLiteral("Revue "))) << event->title.toStdString();
  }

  // The next start removes what the kills left (and what one leaves now and
  // then: a temporary beside the event), however recent.
  ASSERT_FALSE(leaveTemporary(fixture.path(kEvent), "BEGIN:VCALENDAR").isEmpty());
  auto store = fixture.store();
  EXPECT_TRUE(store->event(kEvent));
  EXPECT_EQ(hiddenTemporaries(work), QStringList());
}
