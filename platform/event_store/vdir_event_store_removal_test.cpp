// Removing an event takes its own components and nothing else of its file.
#include <gtest/gtest.h>

#include "platform/event_store/testing/vdir_fixture.h"
#include "platform/event_store/vdir_event_store.h"

namespace {

QByteArray sample(const QString& name) {
  QFile f(QStringLiteral(KELVARA_EVENT_STORE_TESTDATA "/deletes/") + name);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The text without the components of that UID (each written with its UID
// first), cut out of the bytes as they are.
QByteArray withoutEvent(QByteArray text, const QByteArray& uid) {
  const QByteArray begin = "BEGIN:VEVENT\r\nUID:" + uid + "\r\n";
  const QByteArray end = "END:VEVENT\r\n";
  for (qsizetype at = text.indexOf(begin); at >= 0; at = text.indexOf(begin)) {
    const qsizetype stop = text.indexOf(end, at);
    if (stop < 0) break;
    text.remove(at, stop + end.size() - at);
  }
  return text;
}

QList<StoreEvent> spring(VdirEventStore& store) {
  return store.events(utc("2025-03-01T00:00:00Z"), utc("2025-05-01T00:00:00Z"));
}

std::optional<StoreEvent> withUid(VdirEventStore& store, const QString& uid) {
  for (const StoreEvent& e : spring(store))
    if (e.uid == uid) return store.event(e.identifier);
  return std::nullopt;
}

TEST(VdirEventStoreRemoval, ASeriesGoesAndEverythingElseOfItsFileStaysByteForByte) {
  const struct {
    const char* file;
    bool kept;  // false: nothing else was left, the file goes
  } cases[] = {
      {"delete-of-journal.ics", true},         {"delete-of-x-component.ics", true},
      {"delete-of-freebusy.ics", true},        {"delete-of-availability.ics", true},
      {"delete-of-event-after-nul.ics", true}, {"delete-of-second-calendar.ics", true},
      {"delete-of-last-event.ics", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    VdirFixture fixture;
    const QString name = QStringLiteral("work/") + QLatin1String(c.file);
    const QByteArray before = sample(QLatin1String(c.file));
    ASSERT_FALSE(before.isEmpty());
    fixture.write(name, before);
    auto store = fixture.store();
    const auto gone = withUid(*store, QStringLiteral("gone@example.org"));
    ASSERT_TRUE(gone);
    // From its first occurrence on: the master and its moved occurrence.
    store->remove(*gone, EventSpan::futureEvents);

    EXPECT_EQ(QFile::exists(fixture.path(name)), c.kept);
    if (c.kept) {
      EXPECT_EQ(fixture.read(name), withoutEvent(before, "gone@example.org"));
    }
    store->reset();
    EXPECT_FALSE(withUid(*store, QStringLiteral("gone@example.org")));
  }
}

}  // namespace
