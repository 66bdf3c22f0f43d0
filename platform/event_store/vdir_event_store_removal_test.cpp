// Removing an event takes its own components and nothing else of its file;
// UIDs are found as the file writes them.
#include <gtest/gtest.h>

#include "platform/event_store/testing/vdir_fixture.h"
#include "platform/event_store/vdir_event_store.h"

namespace {

QByteArray sample(const QString& name) {
  QFile f((KELVARA_EVENT_STORE_TESTDATA + QStringLiteral("/deletes/")) + name);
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
    const char* uid;
    bool kept;  // false: nothing else was left, the file goes
  } cases[] = {
      {"delete-of-journal.ics", "gone@example.org", true},
      {"delete-of-x-component.ics", "gone@example.org", true},
      {"delete-of-freebusy.ics", "gone@example.org", true},
      {"delete-of-availability.ics", "gone@example.org", true},
      // The event a NUL byte damaged stays, whether the one removed comes
      // before it or after it.
      {"delete-of-event-after-nul.ics", "gone@example.org", true},
      {"delete-of-event-after-nul.ics", "kept@example.org", true},
      // The second calendar's event was cut short (never listed): it stays.
      {"delete-of-second-calendar.ics", "gone@example.org", true},
      {"delete-of-last-event.ics", "gone@example.org", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.uid);
    VdirFixture fixture;
    const QString name = QStringLiteral("work/") + QLatin1String(c.file);
    const QString uid = QString::fromLatin1(c.uid);
    const QByteArray before = sample(QLatin1String(c.file));
    ASSERT_FALSE(before.isEmpty());
    fixture.write(name, before);
    auto store = fixture.store();
    const auto gone = withUid(*store, uid);
    ASSERT_TRUE(gone);
    // From its first occurrence on: the master and its moved occurrence.
    store->remove(*gone, EventSpan::futureEvents);

    EXPECT_EQ(QFile::exists(fixture.path(name)), c.kept);
    if (c.kept) {
      EXPECT_EQ(fixture.read(name), withoutEvent(before, c.uid));
    }
    store->reset();
    EXPECT_FALSE(withUid(*store, uid));
  }
}

// "UID: abc " is not "UID:abc": each is listed, changed and removed as its
// own event, and a file holding one of them alone is found by its name.
TEST(VdirEventStoreRemoval, UidsWithBlankEdgesAreKeptAsWrittenAndFoundByEditsAndDeletes) {
  const auto event = [](const QByteArray& uid, const QByteArray& day) {
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20250301T000000Z\r\nDTSTART:202503" + day +
           "T090000Z\r\nDURATION:PT1H\r\nSUMMARY:Point\r\nEND:VEVENT\r\n";
  };
  const auto calendar = [](const QByteArray& events) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//EN\r\n" + events + "END:VCALENDAR\r\n";
  };
  VdirFixture fixture;
  fixture.write(QStringLiteral("work/alone.ics"), calendar(event(" abc ", "25")));
  fixture.write(QStringLiteral("work/pair.ics"), calendar(event(" abc ", "26") + event("abc", "27")));
  auto store = fixture.store();
  QStringList listed;
  for (const StoreEvent& e : spring(*store))
    if (e.uid.contains(QLatin1String("abc")))
      listed.append(e.identifier + QStringLiteral(" [") + e.uid + ']');
  EXPECT_EQ(listed.join('|').toStdString(),
            "work/alone.ics [ abc ]|work/pair.ics# abc  [ abc ]|work/pair.ics#abc [abc]");

  for (const char* id : {"work/alone.ics", "work/pair.ics# abc "}) {
    SCOPED_TRACE(id);
    const std::optional<StoreEvent> found = store->event(QString::fromLatin1(id));
    ASSERT_TRUE(found);
    StoreEvent e = *found;
    e.title = QStringLiteral("Renommé");
    EXPECT_EQ(store->save(e, EventSpan::thisEvent), QString::fromLatin1(id));
  }
  EXPECT_EQ(fixture.read(QStringLiteral("work/alone.ics")).count("SUMMARY:Renommé"), 1);
  const QByteArray pair = fixture.read(QStringLiteral("work/pair.ics"));
  EXPECT_LT(pair.indexOf("SUMMARY:Renommé"), pair.indexOf("UID:abc\r\n"));
  EXPECT_EQ(pair.count("SUMMARY:Point"), 1);

  for (const char* id : {"work/pair.ics#abc", "work/alone.ics"}) {
    const std::optional<StoreEvent> found = store->event(QString::fromLatin1(id));
    ASSERT_TRUE(found) << id;
    store->remove(*found, EventSpan::futureEvents);
  }
  EXPECT_EQ(fixture.read(QStringLiteral("work/pair.ics")), withoutEvent(pair, "abc"));
  EXPECT_FALSE(QFile::exists(fixture.path(QStringLiteral("work/alone.ics"))));
}

}  // namespace
