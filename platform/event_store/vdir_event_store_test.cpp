/*
 * Runs VdirEventStore against real folders of iCalendar files, from reading and expanding series
 * to saving, removing, watching and caching. Each test builds its own VdirFixture, asks it for a
 * store or sets one up from Options, and reads occurrences as plain values. A changed value keeps
 * its occurrenceDate, which is how the store and the helpers here find the same slot again after
 * its start has moved. Results are checked by a new read and often in the text of the file too.
 * The watch tests depend on order: waitForRescans() ends the background work, then processEvents()
 * hands out what it found.
 */
#include "platform/event_store/vdir_event_store.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <functional>
#include <memory>

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "platform/event_store/testing/vdir_fixture.h"
#include "platform/event_store/vdir_index.h"
#include "platform/paths/files.h"
#include "platform/paths/testing/fifo_feeder.h"

namespace {

// The window covers the whole fixture series, but the work calendar also holds a review. An
// untouched fixture therefore gives five events, four standups and that review, and tests that
// want the series alone filter by uid.
QList<StoreEvent> standups(VdirEventStore& store) {
  return store.events(utc("2025-03-10T00:00:00Z"), utc("2025-05-01T00:00:00Z"),
                      QStringList{QStringLiteral("work")});
}

// The lookup goes by the slot in the series and not by the start, so a moved occurrence is still
// found under its old time. The result refers into the list passed in. With a temporary list it
// lives only to the end of the full expression, which is why callers copy it into a StoreEvent. If
// two events share a slot, the first one wins.
const StoreEvent& only(const QList<StoreEvent>& events, const QDateTime& occurrenceDate) {
  for (const StoreEvent& e : events) {
    if (e.occurrenceDate == occurrenceDate) return e;
  }
  // Static, so that the reference returned on a miss stays valid after the call. ADD_FAILURE marks
  // the test as failed without ending it, and the caller goes on with this empty event.
  static StoreEvent none;
  ADD_FAILURE() << "no occurrence at " << occurrenceDate.toString(Qt::ISODate).toStdString();
  return none;
}

// The rule counts five weekly slots: 17, 24 and 31 March, 7 and 14 April. The exclusion takes one
// away without adding another at the end, so four remain. The wall clock stays at 09:30 in Paris,
// which is 08:30Z until the change of 30 March and 07:30Z after it.
TEST(VdirEventStore, ExpandsAWeeklySeriesWithAnExclusionAndAMovedOccurrenceAcrossDaylightSaving) {
  VdirFixture fixture;
  auto store = fixture.store();
  QList<StoreEvent> events;
  for (const StoreEvent& e : standups(*store)) {
    if (e.uid == QLatin1String("standup-2025@example.com")) events.append(e);
  }
  // The slot and the start are kept apart because they differ for the moved occurrence: its slot
  // is still 07:30Z while it now starts at 09:00Z.
  struct Expected {
    const char* occurrence;
    const char* start;
    const char* end;
    const char* title;
    bool detached;
  };
  const Expected expected[] = {
      {"2025-03-17T08:30:00Z", "2025-03-17T08:30:00Z", "2025-03-17T09:00:00Z", "Standup", false},
      // 24 March is excluded; 31 March, after the change to summer time, was moved.
      {"2025-03-31T07:30:00Z", "2025-03-31T09:00:00Z", "2025-03-31T09:30:00Z", "Standup (moved)", true},
      {"2025-04-07T07:30:00Z", "2025-04-07T07:30:00Z", "2025-04-07T08:00:00Z", "Standup", false},
      {"2025-04-14T07:30:00Z", "2025-04-14T07:30:00Z", "2025-04-14T08:00:00Z", "Standup", false},
  };
  // Fatal, because the loop below indexes four entries and a shorter list would be read past its
  // end.
  ASSERT_EQ(events.size(), 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(expected[i].occurrence);
    EXPECT_EQ(events[i].occurrenceDate, utc(expected[i].occurrence));
    EXPECT_EQ(events[i].start, utc(expected[i].start));
    EXPECT_EQ(events[i].end, utc(expected[i].end));
    EXPECT_EQ(events[i].title, QString::fromUtf8(expected[i].title));
    EXPECT_EQ(events[i].detached, expected[i].detached);
    EXPECT_EQ(events[i].identifier, QStringLiteral("work/standup.ics"));
    EXPECT_EQ(events[i].timeZone.id(), QByteArray("Europe/Paris"));
    EXPECT_TRUE(events[i].recurs);
  }
  // The optional has to hold a rule before it is dereferenced below.
  ASSERT_TRUE(events[0].recurrence);
  EXPECT_EQ(events[0].recurrence->frequency, RecurrenceFrequency::weekly);
  // This is the count as the rule states it, with the excluded slot included, and not the number
  // of occurrences listed.
  EXPECT_EQ(events[0].recurrence->count, 5);
}

TEST(VdirEventStore, ReadsDatesFloatingTimesAndTheFieldsTheAppShows) {
  VdirFixture fixture;
  auto store = fixture.store();
  // 23:00Z is midnight in Paris in winter, so the window runs from the start of 18 March to the
  // end of 24 March, local time.
  const QList<StoreEvent> week = store->events(utc("2025-03-17T23:00:00Z"), utc("2025-03-24T23:00:00Z"));
  // A later event with the same uid replaces an earlier one, so this map suits uids that occur
  // once in the week. value() gives a default event for a missing uid, and the checks then fail
  // instead of crashing.
  QHash<QString, StoreEvent> byUid;
  for (const StoreEvent& e : week) byUid.insert(e.uid, e);

  const StoreEvent holiday = byUid.value(QStringLiteral("holiday@example.com"));
  EXPECT_TRUE(holiday.allDay);
  // An all-day event starts at local midnight: 19 March 00:00 in Paris is 18 March 23:00Z. The end
  // is exclusive, 21 March 00:00, so the holiday covers the 19th and the 20th.
  EXPECT_EQ(holiday.start, utc("2025-03-18T23:00:00Z"));
  EXPECT_EQ(holiday.end, utc("2025-03-20T23:00:00Z"));
  EXPECT_EQ(holiday.calendarId, QStringLiteral("home"));

  const StoreEvent lunch = byUid.value(QStringLiteral("lunch@example.com"));
  // A floating time has no zone of its own and is read in the store's: 12:30 on the Paris clock is
  // 11:30Z. The invalid timeZone checked next is what tells it from an event pinned to Paris.
  EXPECT_EQ(lunch.start, utc("2025-03-18T11:30:00Z"));
  EXPECT_FALSE(lunch.timeZone.isValid());
  EXPECT_EQ(lunch.title, QStringLiteral("Déjeuner"));

  const StoreEvent review = byUid.value(QStringLiteral("review-1@example.com"));
  EXPECT_EQ(review.end, utc("2025-03-18T14:30:00Z"));
  EXPECT_EQ(review.availability, EventAvailability::free);
  // Offsets are in seconds and negative before the start: -900 is fifteen minutes ahead.
  EXPECT_EQ(review.alarms, QList<EventAlarm>{EventAlarm::fromStart(-900)});
  ASSERT_TRUE(review.geo);
  EXPECT_DOUBLE_EQ(review.geo->latitude, 48.8566);

  // The excluded slot, 09:30 in Paris on 24 March, lies inside the window asked for, so only the
  // exclusion can keep it out of the list.
  for (const StoreEvent& e : week) EXPECT_NE(e.occurrenceDate, utc("2025-03-24T08:30:00Z"));  // excluded
}

TEST(VdirEventStore, CalendarsComeFromTheFoldersWithTheirNamesAndColours) {
  VdirFixture fixture;
  auto store = fixture.store();
  // The entries are then checked by position: home comes before work. The id is the folder's name
  // while the title is separate, as with home and Maison.
  const QList<StoreCalendar> events = store->calendars(CalendarEntityType::event);
  ASSERT_EQ(events.size(), 2);
  EXPECT_EQ(events[0].id, QStringLiteral("home"));
  EXPECT_EQ(events[0].title, QStringLiteral("Maison"));
  EXPECT_EQ(events[0].colorHex, QStringLiteral("#FF8800"));
  EXPECT_TRUE(events[0].allowsReminders);
  EXPECT_EQ(events[1].title, QStringLiteral("Travail"));
  EXPECT_FALSE(events[1].allowsReminders);
  EXPECT_TRUE(events[1].writable);
  EXPECT_EQ(store->calendars(CalendarEntityType::reminder).size(), 1);
}

// Three states are told apart: no folder configured is notDetermined, a folder that does not exist
// is denied, and an existing one is granted. Without access the reads here give empty lists and do
// not throw.
TEST(VdirEventStore, AccessFollowsTheConfiguredFolder) {
  VdirFixture fixture;
  VdirEventStore unconfigured(VdirEventStore::Options{std::nullopt, {}, VdirFixture::paris(), false});
  EXPECT_EQ(unconfigured.access(), CalendarAccess::notDetermined);
  // With no folder configured there is nothing to create, so the request fails and the state stays
  // as it was.
  EXPECT_FALSE(unconfigured.requestFullAccess());
  EXPECT_TRUE(unconfigured.calendars(CalendarEntityType::event).isEmpty());
  EXPECT_TRUE(unconfigured.events(utc("2025-01-01T00:00:00Z"), utc("2026-01-01T00:00:00Z")).isEmpty());

  auto store = fixture.store();
  EXPECT_EQ(store->access(), CalendarAccess::granted);
  // The variable is set after the store was built and still changes its answer, so access() looks
  // at the environment when asked. The value 1 denies access, while the word true leaves it
  // granted.
  qputenv("KELVARA_DISABLE_EVENTKIT", "1");
  EXPECT_EQ(store->access(), CalendarAccess::denied);
  EXPECT_TRUE(standups(*store).isEmpty());
  qputenv("KELVARA_DISABLE_EVENTKIT", "true");
  EXPECT_EQ(store->access(), CalendarAccess::granted);
  // The environment belongs to the whole process, so the variable must be gone before other tests
  // run in it.
  qunsetenv("KELVARA_DISABLE_EVENTKIT");

  // The path is configured but nothing is there yet. Asking for full access creates the folder,
  // which the last check confirms on disk.
  VdirEventStore missing(VdirEventStore::Options{fixture.path("new-root"), {}, VdirFixture::paris(), false});
  EXPECT_EQ(missing.access(), CalendarAccess::denied);
  EXPECT_TRUE(missing.requestFullAccess());
  EXPECT_TRUE(QFileInfo(fixture.path("new-root")).isDir());
}

TEST(VdirEventStore, ChangingOneOccurrenceWritesAnOverrideAndKeepsUnknownProperties) {
  VdirFixture fixture;
  auto store = fixture.store();
  // A copy of the 09:30 Paris slot of 7 April. Only the title and the times change below. Its
  // occurrenceDate stays 07:30Z, and that tells save() which slot the override stands for.
  StoreEvent e = only(standups(*store), utc("2025-04-07T07:30:00Z"));
  e.title = QStringLiteral("Standup, salle B");
  e.start = e.start.addSecs(3600);
  e.end = e.end.addSecs(3600);
  // An override lives in the file of its series, so the identifier that comes back is the one the
  // event had.
  EXPECT_EQ(store->save(e, EventSpan::thisEvent), QStringLiteral("work/standup.ics"));

  const QList<StoreEvent> after = standups(*store);
  // Still found under 07:30Z although it now starts at 08:30Z.
  const StoreEvent changed = only(after, utc("2025-04-07T07:30:00Z"));
  EXPECT_EQ(changed.title, QStringLiteral("Standup, salle B"));
  EXPECT_EQ(changed.start, utc("2025-04-07T08:30:00Z"));
  EXPECT_TRUE(changed.detached);
  // The next occurrence keeps the title of the series, so the change did not leak into the master
  // event.
  EXPECT_EQ(only(after, utc("2025-04-14T07:30:00Z")).title, QStringLiteral("Standup"));
  const QByteArray text = fixture.read("work/standup.ics");
  // A property and a parameter the store has no field for must survive the rewrite. A writer that
  // built the file anew from StoreEvent would lose both.
  EXPECT_TRUE(text.contains("X-EXAMPLE-COLOUR:teal"));
  EXPECT_TRUE(text.contains("RSVP=TRUE"));
  // The slot is written in the zone of the series and not in UTC: 07:30Z on 7 April is 09:30 in
  // Paris summer time.
  EXPECT_TRUE(text.contains("RECURRENCE-ID;TZID=Europe/Paris:20250407T093000"));
  // A fresh store reads the same thing back from disk.
  EXPECT_EQ(only(standups(*fixture.store()), utc("2025-04-07T07:30:00Z")).start, utc("2025-04-07T08:30:00Z"));
}

TEST(VdirEventStore, ChangingFutureEventsEndsTheSeriesAndStartsANewOne) {
  VdirFixture fixture;
  auto store = fixture.store();
  StoreEvent e = only(standups(*store), utc("2025-04-07T07:30:00Z"));
  e.title = QStringLiteral("Point d'équipe");
  // A split leaves the old file with the head of the series and puts the tail in a new one, so the
  // identifier differs but stays in the same calendar folder.
  const QString newIdentifier = store->save(e, EventSpan::futureEvents);
  EXPECT_NE(newIdentifier, QStringLiteral("work/standup.ics"));
  EXPECT_TRUE(newIdentifier.startsWith(QLatin1String("work/")));

  QStringList titles;
  for (const StoreEvent& o : standups(*store)) {
    // The recurs test drops the single review, which leaves the occurrences of both series in one
    // list. The moved one of 31 March must stay with the old series, since its slot lies before
    // the cut.
    if (o.start >= utc("2025-03-17T00:00:00Z") && o.calendarId == QLatin1String("work") && o.recurs) {
      titles.append(o.title + QLatin1Char('@') + o.start.toString(Qt::ISODate));
    }
  }
  EXPECT_EQ(titles, (QStringList{QStringLiteral("Standup@2025-03-17T08:30:00Z"),
                                 QStringLiteral("Standup (moved)@2025-03-31T09:00:00Z"),
                                 QStringLiteral("Point d'équipe@2025-04-07T07:30:00Z"),
                                 QStringLiteral("Point d'équipe@2025-04-14T07:30:00Z")}));
  // The remaining count moves to the new series (two of the five are left).
  const auto head = store->event(newIdentifier);
  // Both the event and its rule must be there before the count is read. The slots of 17, 24 and 31
  // March fall to the old series, the excluded one included, so 5 - 3 = 2.
  ASSERT_TRUE(head && head->recurrence);
  EXPECT_EQ(head->recurrence->count, 2);
  // The old series ends one second before the first slot of the new one: 07:30:00Z less a second
  // is 07:29:59Z. UNTIL is inclusive, so an end at 07:30:00Z would keep 7 April in both series.
  EXPECT_TRUE(fixture.read("work/standup.ics").contains("UNTIL=20250407T072959Z"));
}

// The three removals build on each other: one slot goes first, then everything from 31 March on,
// then the one occurrence left. Each step reads again so that it works on the state the last one
// wrote.
TEST(VdirEventStore, RemovingOccurrencesAddsAnExclusionOrEndsTheSeries) {
  VdirFixture fixture;
  auto store = fixture.store();
  const StoreEvent april7 = only(standups(*store), utc("2025-04-07T07:30:00Z"));
  store->remove(april7, EventSpan::thisEvent);
  EXPECT_EQ(standups(*store).size(), 4);  // three standups and the review
  // Removing one slot of a series keeps the rule and adds an exclusion, in the series' own zone:
  // 09:30 in Paris for 07:30Z.
  EXPECT_TRUE(fixture.read("work/standup.ics").contains("EXDATE;TZID=Europe/Paris:20250407T093000"));

  // Found by its slot, 07:30Z, though it starts at 09:00Z. Ending the series here has to take its
  // override away as well, otherwise a RECURRENCE-ID would remain for a slot the rule no longer
  // gives.
  const StoreEvent moved = only(standups(*store), utc("2025-03-31T07:30:00Z"));
  store->remove(moved, EventSpan::futureEvents);
  QList<QDateTime> left;
  for (const StoreEvent& e : standups(*store)) {
    if (e.uid == QLatin1String("standup-2025@example.com")) left.append(e.start);
  }
  EXPECT_EQ(left, QList<QDateTime>{utc("2025-03-17T08:30:00Z")});
  EXPECT_FALSE(fixture.read("work/standup.ics").contains("RECURRENCE-ID"));

  const StoreEvent first = only(standups(*store), utc("2025-03-17T08:30:00Z"));
  // Removing from the first occurrence on leaves nothing of the series, so the file itself goes
  // instead of staying behind empty.
  store->remove(first, EventSpan::futureEvents);
  EXPECT_FALSE(QFile::exists(fixture.path("work/standup.ics")));
}

TEST(VdirEventStore, CreatesEventsWithZoneAlarmsAvailabilityPlaceAndRule) {
  VdirFixture fixture;
  auto store = fixture.store();
  StoreEvent e;
  e.calendarId = QStringLiteral("home");
  e.title = QStringLiteral("Piscine");
  e.start = utc("2025-03-25T17:00:00Z");
  e.end = utc("2025-03-25T18:00:00Z");
  e.timeZone = QTimeZone("Europe/Paris");
  e.location = QStringLiteral("Piscine Pontoise");
  e.geo = EventGeo{48.8497, 2.3522};
  e.availability = EventAvailability::free;
  e.alarms = {EventAlarm::fromStart(-600)};
  // Weekday 3 is Tuesday, counted from Sunday as 1: 25 March, 1 April and 8 April 2025 are all
  // Tuesdays. The count of 3 ends the series after them, well inside the window read below.
  e.recurrence = EventRecurrence{RecurrenceFrequency::weekly, 1, {3}, 3, std::nullopt};
  const QString id = store->save(e, EventSpan::thisEvent);

  const QList<StoreEvent> read = store->events(utc("2025-03-24T00:00:00Z"), utc("2025-04-30T00:00:00Z"),
                                               QStringList{QStringLiteral("home")});
  QList<QDateTime> starts;
  // The identifier picks out the new series, since home holds other events in this window.
  for (const StoreEvent& o : read) {
    if (o.identifier == id) starts.append(o.start);
  }
  // 25 March in winter time, then 1 and 8 April in summer time, same wall clock.
  EXPECT_EQ(starts, (QList<QDateTime>{utc("2025-03-25T17:00:00Z"), utc("2025-04-01T16:00:00Z"),
                                      utc("2025-04-08T16:00:00Z")}));
  // event() finds it by the identifier save() returned, which shows that the fields below were
  // written and read back, not merely remembered in e.
  const auto created = store->event(id);
  ASSERT_TRUE(created);
  EXPECT_EQ(created->alarms, QList<EventAlarm>{EventAlarm::fromStart(-600)});
  EXPECT_EQ(created->availability, EventAvailability::free);
  EXPECT_EQ(created->location, QStringLiteral("Piscine Pontoise"));
  EXPECT_TRUE(created->geo);
  // Others may neither read nor write the new file. NewFilesTakeTheModeOfTheCalendarsOtherFiles
  // shows that the mode follows the files beside it, so this check rests on the modes the fixture
  // gives home.
  EXPECT_EQ(QFileInfo(fixture.path(id)).permissions() & (QFile::ReadOther | QFile::WriteOther), 0);
  // A local time with a TZID needs the zone's definition in the same file, or other readers may
  // not know which clock is meant.
  EXPECT_TRUE(fixture.read(id).contains("BEGIN:VTIMEZONE"));
}

// Alarms read as their triggers say, and written back the same way: one
// from the end stays one from the end beside a new one from the start, one
// at a moment is written as a moment, and a placeholder that does nothing is
// neither read nor touched.
TEST(VdirEventStore, AlarmsKeepWhatTheirTriggersAreSetFrom) {
  VdirFixture fixture;
  // Kept as a variable because the same bytes are looked for after the save: an alarm that did not
  // change must come back exactly as written.
  const QByteArray fromEnd = "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER;RELATED=END:-PT15M\r\nEND:VALARM\r\n";
  const QByteArray placeholder =
      "BEGIN:VALARM\r\nACTION:NONE\r\nTRIGGER;VALUE=DATE-TIME:19760401T005545Z\r\nEND:VALARM\r\n";
  fixture.write(QStringLiteral("home/alarmes.ics"),
                "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example Corp//Sync 1.0//EN\r\nBEGIN:VEVENT\r\n"
                "UID:alarmes@example.com\r\nDTSTAMP:20250301T080000Z\r\nDTSTART:20250318T090000Z\r\n"
                "DTEND:20250318T100000Z\r\nSUMMARY:Revue\r\n" +
                    fromEnd +
                    "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER;RELATED=START:PT5M\r\nEND:VALARM\r\n"
                    "BEGIN:VALARM\r\nACTION:AUDIO\r\nTRIGGER;VALUE=DATE-TIME:20250317T180000Z\r\nEND:VALARM\r\n" +
                    placeholder + "END:VEVENT\r\nEND:VCALENDAR\r\n");
  auto store = fixture.store();
  auto read = store->event(QStringLiteral("home/alarmes.ics"));
  ASSERT_TRUE(read);
  // Four alarms are in the file and three are read, in file order. -PT15M from the end gives -900
  // seconds, PT5M from the start gives 300, and the absolute one keeps its moment.
  EXPECT_EQ(read->alarms, (QList<EventAlarm>{EventAlarm::fromEnd(-900), EventAlarm::fromStart(300),
                                             EventAlarm::at(utc("2025-03-17T18:00:00Z"))}));

  StoreEvent e = *read;
  // The first alarm is unchanged, the second goes from five minutes after the start to ten before
  // it, and the third moves to another moment. One save thus has to keep, replace and leave alone
  // alarms in the same event.
  e.alarms = {EventAlarm::fromEnd(-900), EventAlarm::fromStart(-600), EventAlarm::at(utc("2025-03-18T08:00:00Z"))};
  store->save(e, EventSpan::thisEvent);
  const QByteArray text = fixture.read(QStringLiteral("home/alarmes.ics"));
  EXPECT_TRUE(text.contains(fromEnd)) << text.constData();
  EXPECT_TRUE(text.contains(placeholder));
  // No RELATED is written for an alarm set from the start, since that is the default in iCalendar.
  EXPECT_TRUE(text.contains("TRIGGER:-PT10M\r\n"));
  EXPECT_TRUE(text.contains("TRIGGER;VALUE=DATE-TIME:20250318T080000Z\r\n"));
  // The old triggers must be gone and not sit beside the new ones. The text -PT15M that remains
  // does not contain PT5M, so it cannot upset this check.
  EXPECT_FALSE(text.contains("PT5M"));
  EXPECT_FALSE(text.contains("20250317T180000Z"));
  EXPECT_EQ(store->event(QStringLiteral("home/alarmes.ics"))->alarms, e.alarms);
}

TEST(VdirEventStore, UidsNeverChooseAPathOutsideTheCalendarFolder) {
  VdirFixture fixture;
  auto store = fixture.store();
  const QStringList before = fixture.icsFiles();
  // Five of these would make a path out of the folder, a subfolder or a hidden file if used as a
  // file name. The last one is harmless and shows the plain case.
  for (const char* uid : {"../../escape", "a/b/c", "/etc/passwd", "..", ".hidden", "ok-uid@example.com"}) {
    StoreEvent e;
    e.calendarId = QStringLiteral("home");
    e.uid = QString::fromLatin1(uid);
    e.title = QStringLiteral("x");
    e.start = utc("2025-03-25T17:00:00Z");
    e.end = utc("2025-03-25T18:00:00Z");
    const QString id = store->save(e, EventSpan::thisEvent);
    EXPECT_TRUE(id.startsWith(QLatin1String("home/"))) << uid;
    // One slash means that the file lies directly in home and not in a folder below it.
    EXPECT_EQ(id.count(QLatin1Char('/')), 1) << uid;
    // Only the file name is adapted. The uid in the file stays exactly as given, because it
    // identifies the event to other programs.
    EXPECT_EQ(store->event(id)->uid, QString::fromLatin1(uid));
  }
  const QStringList after = fixture.icsFiles();
  // Six uids must give six new files: two that ended up with the same name would overwrite each
  // other and the count would fall short.
  EXPECT_EQ(after.size(), before.size() + 6);
  for (const QString& f : after)
    EXPECT_TRUE(f.startsWith(QLatin1String("calendars/home/")) || before.contains(f)) << f.toStdString();
  EXPECT_TRUE(after.contains(QStringLiteral("calendars/home/ok-uid@example.com.ics")));
  StoreEvent e;
  // The calendar id becomes part of the path as well, so an id that climbs out of the root and
  // back in is refused with an EventStoreError.
  e.calendarId = QStringLiteral("../home");
  e.start = utc("2025-03-25T17:00:00Z");
  e.end = e.start;
  EXPECT_THROW(store->save(e, EventSpan::thisEvent), EventStoreError);
}

TEST(VdirEventStore, ReadOnlyFilesAndCalendarsRefuseWrites) {
  VdirFixture fixture;
  auto store = fixture.store();
  StoreEvent e = only(standups(*store), utc("2025-04-07T07:30:00Z"));
  const QByteArray before = fixture.read("work/standup.ics");
  // The write bits go from the file alone while its folder stays writable. The store must refuse
  // because of the file's own mode, even where replacing it by a rename would work.
  QFile::setPermissions(fixture.path("work/standup.ics"),
                        QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  e.title = QStringLiteral("Changed");
  // EXPECT_THROW checks only the type, so the kind of the error is read in the catch block:
  // readOnly, and not some other failure.
  try {
    store->save(e, EventSpan::thisEvent);
    ADD_FAILURE() << "a read-only file was written";
  } catch (const EventStoreError& error) {
    EXPECT_EQ(error.kind, EventStoreError::Kind::readOnly);
  }
  // Removing one occurrence has to write an exclusion into the file, so it is refused just like a
  // save, and the bytes stay the same.
  EXPECT_THROW(store->remove(e, EventSpan::thisEvent), EventStoreError);
  EXPECT_EQ(fixture.read("work/standup.ics"), before);

  // Now the folder loses its write bit but can still be listed and entered, so its events stay
  // readable while nothing can be created in it.
  QFile::setPermissions(fixture.path("home"), QFile::ReadOwner | QFile::ExeOwner);
  store->reset();
  // The first calendar is home, as the order in CalendarsComeFromTheFolders shows.
  EXPECT_FALSE(store->calendars(CalendarEntityType::event).first().writable);
  StoreEvent created;
  created.calendarId = QStringLiteral("home");
  created.start = utc("2025-03-25T17:00:00Z");
  created.end = created.start;
  EXPECT_THROW(store->save(created, EventSpan::thisEvent), EventStoreError);
  // Completing a reminder is a write too, and follows the same rule as saving an event.
  EXPECT_THROW(store->completeReminder(QStringLiteral("home/groceries.ics"), utc("2025-03-20T10:00:00Z")),
               EventStoreError);
  // Files cannot be deleted from a folder without its write bit, so the bit comes back before the
  // fixture is destroyed.
  QFile::setPermissions(fixture.path("home"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(VdirEventStore, RemindersAreOpenUntilCompleted) {
  VdirFixture fixture;
  auto store = fixture.store();
  // Without an argument only open reminders are listed. Passing true, as below, adds the completed
  // one.
  const QList<StoreReminder> open = store->reminders();
  ASSERT_EQ(open.size(), 1);
  EXPECT_EQ(open[0].title, QStringLiteral("Courses"));
  // A due date without a time stands at local midnight: 20 March 00:00 in Paris is 19 March
  // 23:00Z. dueHasTime tells it apart from a reminder really due at that minute.
  EXPECT_EQ(open[0].due, utc("2025-03-19T23:00:00Z"));
  EXPECT_FALSE(open[0].dueHasTime);
  EXPECT_EQ(open[0].priority, 1);
  EXPECT_EQ(store->reminders(true).size(), 2);

  store->completeReminder(open[0].identifier, utc("2025-03-20T10:00:00Z"));
  EXPECT_TRUE(store->reminders().isEmpty());
  const QByteArray text = fixture.read("home/groceries.ics");
  // All three properties are written together, so that a program which looks at just one of them
  // also sees the task as done. The moment is the one passed in, in UTC.
  EXPECT_TRUE(text.contains("STATUS:COMPLETED"));
  EXPECT_TRUE(text.contains("COMPLETED:20250320T100000Z"));
  EXPECT_TRUE(text.contains("PERCENT-COMPLETE:100"));
}

TEST(VdirEventStore, OutsideChangesRaiseTheChangeSignalButOwnWritesDoNot) {
  VdirFixture fixture;
  auto store = fixture.store(true);
  // The first read comes before the spy, so nothing that the initial load raises is counted.
  ASSERT_EQ(standups(*store).size(), 5);
  QSignalSpy spy(store.get(), &EventStore::changed);
  QTest::qWait(50);  // let the folder watch settle

  StoreEvent e = only(standups(*store), utc("2025-04-14T07:30:00Z"));
  e.title = QStringLiteral("Ours");
  store->save(e, EventSpan::thisEvent);
  // The pause gives the watch time to notice the store's own write, waitForRescans() ends any look
  // it set off, and processEvents() delivers queued signals. Without all three, a count of zero
  // could only mean that the signal had not arrived yet.
  QTest::qWait(200);
  store->waitForRescans();
  QCoreApplication::processEvents();
  EXPECT_EQ(spy.count(), 0);

  QByteArray text = fixture.read("home/lunch.ics");
  text.replace("Déjeuner", "Déjeuner avec Léa");
  // Written by the fixture behind the store's back, as a sync tool would do it.
  fixture.write("home/lunch.ics", text);
  // wait() runs the event loop until the signal comes, for at most two seconds. The read after it
  // must already have the new title.
  ASSERT_TRUE(spy.wait(2000));
  const QList<StoreEvent> week = store->events(utc("2025-03-18T00:00:00Z"), utc("2025-03-19T00:00:00Z"));
  bool seen = false;
  for (const StoreEvent& o : week) seen |= o.title == QStringLiteral("Déjeuner avec Léa");
  EXPECT_TRUE(seen);
}

// Reads all calendars on 18 March and keeps the titles whole. contains() on the list therefore
// compares complete titles: Déjeuner does not match Déjeuner tard, which the watch test relies on.
QStringList lunchTitles(VdirEventStore& store) {
  QStringList out;
  for (const StoreEvent& e : store.events(utc("2025-03-18T00:00:00Z"), utc("2025-03-19T00:00:00Z")))
    out.append(e.title);
  return out;
}

// A store whose folders are all watched does not look at every file at each
// read: it reads again what its watch saw change, and only once all it saw
// is taken in does it trust what it read. A change made through a hard link
// in a folder nobody watches shows which reads looked at the files.
TEST(VdirEventStore, AWatchedStoreLooksAgainOnlyAfterItsWatchSawAChange) {
  VdirFixture fixture;
  // Outside the calendar root, so the store has no reason to watch it.
  const QString aside = fixture.path("../aside");
  ASSERT_TRUE(QDir().mkpath(aside));
  const QString link = aside + QStringLiteral("/lunch.ics");
  // Both names now lead to the same file, so writing to one changes what the other holds.
  ASSERT_EQ(::link(QFile::encodeName(fixture.path("home/lunch.ics")).constData(), QFile::encodeName(link).constData()),
            0);
  // The order matters: the background look has to end first, and only then does the event loop
  // hand over what it left for this thread.
  const auto settle = [](VdirEventStore& store) {
    store.waitForRescans();
    QCoreApplication::processEvents();
  };
  // The file is truncated and rewritten in place. A save through a temporary and a rename would
  // give the link a new file of its own and leave home/lunch.ics as it was.
  const auto writeThroughLink = [&](const QByteArray& from, const QByteArray& to) {
    QByteArray text = fixture.read("home/lunch.ics");
    text.replace(from, to);
    QFile f(link);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
  };
  const QString lunch = QStringLiteral("Déjeuner");

  // The first read looks at the files, and settling afterwards takes in all the watch saw
  // meanwhile. Until then the store could not rely on what it holds, and the next check would
  // fail.
  auto store = fixture.store(true);
  ASSERT_TRUE(lunchTitles(*store).contains(lunch));
  settle(*store);

  // Its calendar folders were watched before its first look at every one
  // of them: the next reads look at no file.
  writeThroughLink("Déjeuner", "Déjeuner tard");
  store->reset();
  // The old title is the expected one here: it proves that the read after reset() used what was in
  // memory. The unwatched store that follows shows that the file had really changed.
  EXPECT_TRUE(lunchTitles(*store).contains(lunch));
  EXPECT_TRUE(lunchTitles(*fixture.store(false)).contains(QStringLiteral("Déjeuner tard")))
      << "a store without a watch looks at the files";

  // A change the watch saw and nobody has taken in yet (no event handled):
  // the read looks at the files again.
  QByteArray taxes = fixture.read("home/taxes.ics");
  // Only an empty line is added to another file, enough for the watch to see something. settle()
  // is left out on purpose, so the change is still pending when the read comes, and that read
  // finds the lunch title changed through the link too.
  fixture.write("home/taxes.ics", taxes + "\r\n");
  store->reset();
  EXPECT_TRUE(lunchTitles(*store).contains(QStringLiteral("Déjeuner tard")));
}

// A calendar folder that appears while the store runs is read by the look
// that found it, before its own watch begins: what is written in it between
// the two is looked at once the watch is there, without waiting for a read
// to ask.
TEST(VdirEventStore, ANewCalendarFolderIsLookedAtAgainOnceWatched) {
  VdirFixture fixture;
  auto store = fixture.store(true);
  const auto settle = [&] {
    store->waitForRescans();
    QCoreApplication::processEvents();
  };
  const auto titles = [&] {
    QStringList out;
    for (const StoreEvent& e : store->events(utc("2025-03-17T00:00:00Z"), utc("2025-03-24T00:00:00Z")))
      out.append(e.title);
    return out;
  };
  // Two rounds of reading and settling bring the store to rest with its existing folders watched,
  // so that what follows comes from the new folder alone.
  titles();
  settle();
  store->reset();
  titles();
  settle();

  const QByteArray meeting =
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Kelvara//test//FR\r\nBEGIN:VEVENT\r\n"
      "UID:atelier@kelvara.example\r\nDTSTAMP:20250301T000000Z\r\nSUMMARY:Atelier\r\n"
      "DTSTART:20250320T090000Z\r\nDTEND:20250320T100000Z\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
  // The first file of a calendar the store has not seen: club appears under the root while the
  // store is running.
  fixture.write("club/atelier.ics", meeting);
  const QString aside = fixture.path("../aside");
  ASSERT_TRUE(QDir().mkpath(aside));
  const QString link = aside + QStringLiteral("/atelier.ics");
  // The later change goes through this second name, so it raises no event in the club folder
  // itself.
  ASSERT_EQ(::link(QFile::encodeName(fixture.path("club/atelier.ics")).constData(), QFile::encodeName(link).constData()),
            0);
  // The root's change is handed out and its look made; the new folder's
  // watch, asked for on this thread, has not begun yet.
  const auto knowsClub = [&] {
    for (const StoreCalendar& c : store->calendars(CalendarEntityType::event))
      if (c.id == QLatin1String("club")) return true;
    return false;
  };
  // At most 200 rounds, so a store that never finds the folder fails the test instead of hanging
  // it. Each round ends with waitForRescans() and not processEvents(): the loop stops as soon as
  // club is known, with the request for its watch still undelivered.
  for (int i = 0; i < 200 && !knowsClub(); ++i) {
    QCoreApplication::processEvents();
    store->waitForRescans();
  }
  // The content from before the change must be listed first, otherwise the last check could pass
  // on a first read and prove nothing about a second look.
  ASSERT_TRUE(titles().contains(QStringLiteral("Atelier")));
  {
    // The block closes the file, and so flushes it, before settle() lets the store look again.
    QByteArray text = meeting;
    text.replace("Atelier", "Atelier poterie");
    QFile f(link);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
  }
  // Settled twice, because work that the first round starts on this thread may only finish and be
  // handed out in the second.
  settle();
  settle();
  // Taken in by then: a read that does not ask for a fresh look has it.
  EXPECT_TRUE(titles().contains(QStringLiteral("Atelier poterie")));
}

TEST(VdirEventStore, TheIndexOnDiskFollowsFileChangesBetweenRuns) {
  VdirFixture fixture;
  // Each store here is a temporary that is gone at the end of the statement, so each line acts as
  // a run of its own that shares only the files and the cache folder with the others.
  EXPECT_EQ(standups(*fixture.store(false, fixture.cache())).size(), 5);
  EXPECT_FALSE(QDir(fixture.cache()).isEmpty());

  QByteArray text = fixture.read("work/standup.ics");
  // Three slots remain, 17, 24 and 31 March. The second is excluded, so two standups and the
  // review make three. An index trusted without looking at the file would still give five.
  text.replace("COUNT=5", "COUNT=3");
  fixture.write("work/standup.ics", text);
  EXPECT_EQ(standups(*fixture.store(false, fixture.cache())).size(), 3);
  QFile::remove(fixture.path("work/standup.ics"));
  // The index still lists the deleted file, and its events must not come back from there.
  EXPECT_EQ(standups(*fixture.store(false, fixture.cache())).size(), 1);  // the review stays
}

// The index is only a cache: damaged, foreign or made for another zone, it
// is read again from the files, and the listing is the one without index.
TEST(VdirEventStore, ADamagedOrForeignIndexListsWhatTheFilesHold) {
  VdirFixture fixture;
  // Builds a store for this one listing and turns each event into a line with identifier, times
  // and title, so whole listings compare as string lists and a failure shows which event differs.
  auto listing = [&](const QTimeZone& zone, const QString& cache) {
    VdirEventStore store(VdirEventStore::Options{fixture.root(), cache, zone, false});
    QStringList out;
    for (const StoreEvent& e : store.events(utc("2025-03-01T00:00:00Z"), utc("2025-05-01T00:00:00Z"))) {
      out.append(e.identifier + QLatin1Char(' ') + e.start.toString(Qt::ISODate) + QLatin1Char(' ') +
                 e.end.toString(Qt::ISODate) + QLatin1Char(' ') + e.title);
    }
    return out;
  };
  const QTimeZone paris = VdirFixture::paris();
  // An empty cache path means no index takes part, so this listing comes from the files and serves
  // as the measure for the others.
  const QStringList truth = listing(paris, {});
  ASSERT_FALSE(truth.isEmpty());
  // The result is dropped: this run is made for the index it leaves in the cache folder.
  listing(paris, fixture.cache());
  const QStringList written = QDir(fixture.cache()).entryList(QDir::Files);
  ASSERT_EQ(written.size(), 1);
  const QString indexFile = QDir(fixture.cache()).filePath(written.first());
  QFile in(indexFile);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  // Every kind of damage below starts from these bytes, so the cases do not build on one another.
  const QByteArray good = in.readAll();
  in.close();

  const struct {
    const char* what;
    std::function<QByteArray(QByteArray)> damage;
  } damages[] = {
      {"truncated", [](QByteArray b) { return b.left(b.size() / 2); }},
      {"a byte changed inside",
       [](QByteArray b) {
         // The size stays the same and a single bit flips, so a check of the length alone would
         // not notice.
         b[b.size() / 2] = char(b[b.size() / 2] ^ 1);
         return b;
       }},
      {"its checksum changed", [](QByteArray b) { return b.left(b.size() - 1) + char(b.back() ^ 1); }},
      {"empty", [](QByteArray) { return QByteArray(); }},
      {"foreign bytes", [](QByteArray b) { return QByteArray(b.size(), '\x7f'); }},
  };
  for (const auto& d : damages) {
    QFile out(indexFile);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(d.damage(good));
    out.close();
    EXPECT_EQ(listing(paris, fixture.cache()), truth) << d.what;
  }
  // Floating times and dates are read in the store's zone: an index made in
  // another zone is not used.
  listing(QTimeZone("Asia/Tokyo"), fixture.cache());
  EXPECT_EQ(listing(paris, fixture.cache()), truth);
}

// A quit that comes as the index is written, or just before, abandons that
// write: the index kept before stays whole, with no temporary beside it.
// The index is only a cache of the files: the next start lists what they
// hold and writes an index of its own.
TEST(VdirEventStore, AQuitAbandonsTheIndexWriteAndTheNextStartReadsTheFiles) {
  // Hidden and system entries are included, because a temporary may carry a name that a plain
  // listing leaves out.
  const auto cacheFiles = [](const QString& cache) {
    return QDir(cache).entryList(QDir::Files | QDir::Hidden | QDir::System);
  };
  for (const bool midWrite : {true, false}) {
    SCOPED_TRACE(midWrite ? "a quit in the middle of the write" : "a quit before the write begins");
    VdirFixture fixture;
    EXPECT_EQ(standups(*fixture.store(false, fixture.cache())).size(), 5);
    const QStringList written = cacheFiles(fixture.cache());
    ASSERT_EQ(written.size(), 1);
    const QString indexFile = QDir(fixture.cache()).filePath(written.first());
    QFile index(indexFile);
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    // The bytes of the first run's index, compared after the abandoned write to show that it was
    // not touched.
    const QByteArray kept = index.readAll();
    index.close();
    // A change the index kept does not know yet.
    QByteArray text = fixture.read("work/standup.ics");
    text.replace("COUNT=5", "COUNT=3");
    fixture.write("work/standup.ics", text);

    VdirEventStore::Options options{fixture.root(), fixture.cache(), VdirFixture::paris(), false};
    // Null until the store exists. The callback holds it by reference, so it has to be set before
    // the read that leads to the index being written.
    VdirEventStore* quitting = nullptr;
    QStringList seenWhileWritten;
    // May be called more than once during a write; the first test makes it act only once. For a
    // quit in the middle it waits until two files are there, the kept index and the temporary
    // beside it, and otherwise it stops the store at its first call.
    options.whileIndexWritten = [&] {
      if (!seenWhileWritten.isEmpty()) return;
      const QStringList now = cacheFiles(fixture.cache());
      if (midWrite && now.size() < 2) return;
      seenWhileWritten = now;
      quitting->stop();
    };
    auto store = std::make_unique<VdirEventStore>(options);
    quitting = store.get();
    // Stopping drops the index write and not the reading: the listing already shows the shortened
    // series.
    EXPECT_EQ(standups(*store).size(), 3);
    store->waitForRescans();
    // The store is destroyed before the cache folder and seenWhileWritten are examined, so nothing
    // is still running that could change them.
    store.reset();
    // Asked while its temporary was there, beside the index kept before.
    EXPECT_EQ(seenWhileWritten.size(), midWrite ? 2 : 1);
    EXPECT_EQ(cacheFiles(fixture.cache()), written);
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    // Compared with EXPECT_TRUE so that a failure prints the sentence and not two blocks of binary
    // data.
    EXPECT_TRUE(index.readAll() == kept) << "the index kept before was replaced";
    index.close();

    EXPECT_EQ(standups(*fixture.store(false, fixture.cache())).size(), 3);
    EXPECT_EQ(cacheFiles(fixture.cache()), written);
    const QString root = QFileInfo(fixture.root()).canonicalFilePath();
    // A correct listing could come from the files alone. Loading the index directly and comparing
    // the stamp it keeps with the file as it is now shows that this start also wrote a new one.
    const QMap<QString, IndexedCalendar> fresh =
        VdirIndex::load(indexFile, root, VdirIndex::keyFor(VdirFixture::paris()));
    const QMap<QString, IndexedFile> work = fresh.value(QStringLiteral("work")).files;
    ASSERT_TRUE(work.contains(QStringLiteral("standup.ics")));
    EXPECT_EQ(work.value(QStringLiteral("standup.ics")).stamp,
              Files::stampOf(fixture.path("work/standup.ics"), root));
  }
}

// A link put in the place of the index once led its write to whatever it
// named, another user's file or a device, and one to a FIFO would hold the
// start at its read: the link is neither read nor written through, and the
// index written replaces it.
TEST(VdirEventStore, ALinkInPlaceOfTheIndexIsReplacedNotFollowed) {
  for (const bool fifo : {false, true}) {
    SCOPED_TRACE(fifo ? "a link to a FIFO" : "a link to a file elsewhere");
    VdirFixture fixture;
    EXPECT_EQ(standups(*fixture.store(false, fixture.cache())).size(), 5);
    const QStringList written = QDir(fixture.cache()).entryList(QDir::Files);
    ASSERT_EQ(written.size(), 1);
    const QString indexFile = QDir(fixture.cache()).filePath(written.first());
    QFile index(indexFile);
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    // These bytes go to the link's target, so whoever followed the link would find a valid index.
    // Damaged content could be turned down for its own sake and would hide that the link was
    // followed.
    const QByteArray good = index.readAll();
    index.close();
    ASSERT_TRUE(QFile::remove(indexFile));
    // Declared before the feeder and so destroyed after it: the FIFO is still in place while the
    // feeder shuts down.
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("theirs");
    std::unique_ptr<FifoFeeder> feeder;
    if (fifo) {
      feeder = std::make_unique<FifoFeeder>(target, good);
      ASSERT_TRUE(feeder->made());
    } else {
      ASSERT_TRUE(Files::writeAtomically(target, good).ok());
    }
    // The target comes first and the name of the link second, so the index's own path now leads
    // out of the cache folder.
    ASSERT_TRUE(QFile::link(target, indexFile));

    EXPECT_EQ(standups(*fixture.store(false, fixture.cache())).size(), 5);
    // The listing would be the same either way, so only the feeder can tell whether the FIFO was
    // opened.
    if (feeder) EXPECT_FALSE(feeder->wasOpened());
    if (!fifo) {
      QFile theirs(target);
      ASSERT_TRUE(theirs.open(QIODevice::ReadOnly));
      EXPECT_EQ(theirs.readAll(), good);
    }
    // Nothing but the target may be there: a temporary beside it would mean the write had resolved
    // the link before choosing its folder.
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot |
                                               QDir::Hidden),
              QStringList{QStringLiteral("theirs")});
    EXPECT_FALSE(QFileInfo(indexFile).isSymLink());
    EXPECT_GT(QFileInfo(indexFile).size(), 0);
  }
}

}  // namespace

namespace {

// Saving the first occurrence with futureEvents changes the whole series, with nothing left before
// it to split off. An exclusion left at 08:30Z would no longer match the slot of 24 March, now
// 09:30Z, and that day would come back.
TEST(VdirEventStore, MovingTheWholeSeriesShiftsItsExclusionsAndMovedOccurrences) {
  VdirFixture fixture;
  auto store = fixture.store();
  StoreEvent first = only(standups(*store), utc("2025-03-17T08:30:00Z"));
  // One hour later on the Paris clock, 10:30: that is 09:30Z on 17 March and 08:30Z in April. The
  // occurrence of 31 March has a time of its own and keeps 09:00Z.
  first.start = first.start.addSecs(3600);
  first.end = first.end.addSecs(3600);
  store->save(first, EventSpan::futureEvents);

  QStringList seen;
  for (const StoreEvent& e : standups(*store)) {
    if (e.uid == QLatin1String("standup-2025@example.com"))
      seen.append(e.start.toString(Qt::ISODate) + u' ' + e.title);
  }
  // 24 March stays excluded and 31 March stays moved: both follow the series.
  EXPECT_EQ(seen, (QStringList{QStringLiteral("2025-03-17T09:30:00Z Standup"),
                               QStringLiteral("2025-03-31T09:00:00Z Standup (moved)"),
                               QStringLiteral("2025-04-07T08:30:00Z Standup"),
                               QStringLiteral("2025-04-14T08:30:00Z Standup")}));
}

// A series whose zone's name holds colons, unquoted, as some mail programs
// write it: moved a day later, its excluded day stays excluded.
TEST(VdirEventStore, MovingASeriesInAZoneNamedWithColonsShiftsItsExclusions) {
  VdirFixture fixture;
  fixture.write(QStringLiteral("work/atelier.ics"),
                "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example Corp//Mail 16.0//EN\r\nBEGIN:VEVENT\r\n"
                "UID:atelier@example.com\r\nDTSTAMP:20250301T000000Z\r\n"
                "DTSTART;TZID=(UTC+01:00) Amsterdam, Berlin:20250324T140000\r\n"
                "DTEND;TZID=(UTC+01:00) Amsterdam, Berlin:20250324T150000\r\nRRULE:FREQ=WEEKLY;COUNT=4\r\n"
                "EXDATE;TZID=(UTC+01:00) Amsterdam, Berlin:20250331T140000\r\nSUMMARY:Atelier\r\n"
                "END:VEVENT\r\nEND:VCALENDAR\r\n");
  auto store = fixture.store();
  // Times are shown on the Paris clock, so the series reads 14:00 on both sides of the change to
  // summer time.
  const auto days = [&] {
    QStringList out;
    for (const StoreEvent& e : standups(*store))
      if (e.uid == QLatin1String("atelier@example.com"))
        out.append(e.start.toTimeZone(VdirFixture::paris()).toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    return out.join(u' ').toStdString();
  };
  // Four weekly slots less the excluded 31 March. The list also shows that the zone was
  // understood, since a name cut at its first colon would not give these times.
  ASSERT_EQ(days(), "2025-03-24 14:00 2025-04-07 14:00 2025-04-14 14:00");
  StoreEvent first = only(standups(*store), utc("2025-03-24T13:00:00Z"));
  first.start = first.start.addDays(1);
  first.end = first.end.addDays(1);
  store->save(first, EventSpan::futureEvents);
  EXPECT_EQ(days(), "2025-03-25 14:00 2025-04-08 14:00 2025-04-15 14:00");
  // The exclusion moves with the series from 31 March to 1 April, and the zone's name stays as the
  // file had it.
  EXPECT_TRUE(fixture.read(QStringLiteral("work/atelier.ics"))
                  .contains("EXDATE;TZID=(UTC+01:00) Amsterdam, Berlin:20250401T140000"));
}

// A move takes the series as the calendar reader reads it, whatever else its
// file says: a line the reader passes over is left as written (never read
// as what it is not and written anew in a form the reader would take), and
// the rule the series repeats by is the one that changes.
TEST(VdirEventStore, AMoveTakesTheSeriesAsTheReaderReadsIt) {
  const struct {
    const char* name;
    QByteArray lines;   // after the start and end, 14:00-15:00 from Monday 24 March
    const char* moved;  // the occurrence moved, UTC
    int days;           // how far
    const char* after;  // the days of the series then
    QByteArray kept;    // a line left as written
    QByteArray before = {};  // lines before the start
  } cases[] = {
      {"an exclusion with a parameter without a value",
       "RRULE:FREQ=WEEKLY;COUNT=4\r\n"
       "EXDATE;X-FLAG;TZID=Europe/Paris:20250331T140000\r\n",
       "2025-04-07T12:00:00Z", 2, "03-24 03-31 04-09 04-16",
       "EXDATE;X-FLAG;TZID=Europe/Paris:20250331T140000\r\n"},
      {"an exclusion at a time the reader cannot read",
       "RRULE:FREQ=WEEKLY;COUNT=4\r\n"
       "EXDATE;TZID=Europe/Paris:20250331T1400[00\r\n",
       "2025-03-24T13:00:00Z", -1, "03-23 03-30 04-06 04-13",
       "EXDATE;TZID=Europe/Paris:20250331T1400[00\r\n"},
      {"a first rule the reader cannot read",
       "RRULE:FREQZ=Europe/Paris:20250325T110000\r\n"
       "RRULE:FREQ=WEEKLY;COUNT=4\r\n",
       "2025-04-07T12:00:00Z", 1, "03-24 03-31 04-08 04-15", "RRULE:FREQZ=Europe/Paris:20250325T110000\r\n"},
      // The new series' start is written anew, without the nameless parameter.
      {"a start the reader cannot read before the one it reads", "RRULE:FREQ=WEEKLY;COUNT=4\r\n",
       "2025-04-07T12:00:00Z", 2, "03-24 03-31 04-09 04-16", "DTSTART;:VEVENT\r\n", "DTSTART;:VEVENT\r\n"},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    VdirFixture fixture;
    fixture.write(
        QStringLiteral("work/atelier.ics"),
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example Corp//Sync 1.0//EN\r\nBEGIN:VEVENT\r\n"
        "UID:atelier@example.com\r\nDTSTAMP:20250301T000000Z\r\n" +
            t.before +
            "DTSTART;TZID=Europe/Paris:20250324T140000\r\nDTEND;TZID=Europe/Paris:20250324T150000\r\n" +
            t.lines + "SUMMARY:Atelier\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    auto store = fixture.store();
    // Filtered by title and not by uid, since a split may give the second part another one.
    // Sorting puts the days of both parts in order, whichever series is listed first.
    const auto days = [&] {
      QStringList out;
      for (const StoreEvent& e : standups(*store))
        if (e.title == QLatin1String("Atelier"))
          out.append(e.start.toTimeZone(VdirFixture::paris()).toString(QStringLiteral("MM-dd")));
      out.sort();
      return out.join(u' ').toStdString();
    };
    // The same start for all cases: the odd lines have no effect on the reading. In the first two,
    // 31 March is listed because the reader passes over the exclusion.
    ASSERT_EQ(days(), "03-24 03-31 04-07 04-14");
    StoreEvent moved = only(standups(*store), utc(t.moved));
    // From a later occurrence on, the earlier days stay: 7 and 14 April moved by two days become 9
    // and 16 April, beside 24 and 31 March. The case that moves 24 March shifts all four.
    moved.start = moved.start.addDays(t.days);
    moved.end = moved.end.addDays(t.days);
    store->save(moved, EventSpan::futureEvents);
    EXPECT_EQ(days(), t.after);
    EXPECT_TRUE(fixture.read(QStringLiteral("work/atelier.ics")).contains(t.kept));
  }
}

// Files the calendar reader reads in a way this writer cannot follow: an
// event alone, without its calendar, that holds the calendar's end (given a
// calendar of its own by a split, it reads as nothing), a rule written
// without its colon (which the reader takes, and no line of the writer's
// ends). What would not read back as meant is refused, and nothing written.
TEST(VdirEventStore, ASplitThatWouldNotReadBackIsRefused) {
  const QByteArray head = "UID:revue@example.com\r\nDTSTART;TZID=Europe/Paris:20261221T091500\r\n";
  const struct {
    QByteArray text;
    bool removalRefused;  // "this and following" removed from the third
  } cases[] = {
      {"BEGIN:VEVENT\r\n" + head +
           "RRULE:FREQ=WEEKLY;BYDAY=WE;COUNT=4\r\nSUMMARY:Revue\r\nEND:VCALENDAR\r\n"
           "END:VEVENT\r\n",
       false},
      {"BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example Corp//Sync 1.0//EN\r\nBEGIN:VEVENT\r\n" + head +
           "RRULE;FREQ=WEEKLY;COUNT=4\r\nSUMMARY:Revue\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
       true},
      // A part the reader takes in one way alone, in another with an end after it.
      {"BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example Corp//Sync 1.0//EN\r\nBEGIN:VEVENT\r\n" + head +
           "RRULE:FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR;;BYMONTHDAY=UNTIL=20270129T081500Z\r\nSUMMARY:Revue\r\nEND:"
           "VEVENT\r\nEND:VCALENDAR\r\n",
       true},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.text.constData());
    VdirFixture fixture;
    fixture.write(QStringLiteral("work/revue.ics"), t.text);
    auto store = fixture.store();
    const QStringList files = fixture.icsFiles();
    QList<StoreEvent> read;
    for (const StoreEvent& e : store->events(utc("2026-12-01T00:00:00Z"), utc("2027-12-01T00:00:00Z")))
      if (e.uid == QLatin1String("revue@example.com")) read.append(e);
    // At least four, so that the third can be taken below and the series still goes on after it.
    ASSERT_GE(read.size(), 4);
    // Index 2 is the third occurrence. Two days earlier and with futureEvents, saving it asks for
    // a split.
    StoreEvent second = read.at(2);
    second.start = second.start.addDays(-2);
    second.end = second.end.addDays(-2);
    for (const bool removing : {false, true}) {
      // The save is tried on each file, the removal only where it too must be refused.
      if (removing && !t.removalRefused) continue;
      try {
        if (removing)
          store->remove(read.at(2), EventSpan::futureEvents);
        else
          store->save(second, EventSpan::futureEvents);
        ADD_FAILURE() << (removing ? "removed" : "saved");
      } catch (const EventStoreError& e) {
        EXPECT_EQ(e.kind, EventStoreError::Kind::invalid);
      }
      // A split touches two files, the old one and a new one. Both checks are needed: the old text
      // must be unchanged and no new file may be left behind.
      EXPECT_EQ(fixture.read(QStringLiteral("work/revue.ics")), t.text);
      EXPECT_EQ(fixture.icsFiles(), files);
    }
  }
}

TEST(VdirEventStore, AnEventMovesToAnotherCalendar) {
  VdirFixture fixture;
  auto store = fixture.store();
  const auto lunch = store->event(QStringLiteral("home/lunch.ics"));
  ASSERT_TRUE(lunch);
  StoreEvent moved = *lunch;
  moved.calendarId = QStringLiteral("work");
  // The identifier starts with the calendar's folder, so a move to another calendar gives a new
  // one. The file in home has to go, or the event would be listed twice under the same uid.
  const QString id = store->save(moved, EventSpan::thisEvent);
  EXPECT_TRUE(id.startsWith(QLatin1String("work/")));
  EXPECT_FALSE(QFile::exists(fixture.path("home/lunch.ics")));
  const auto read = store->event(id);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->uid, QStringLiteral("lunch@example.com"));
  EXPECT_EQ(read->start, lunch->start);
}

// Giving an occurrence back to its series removes what a move alone made of
// it, and never drops a change of its own: then only its time goes back.
TEST(VdirEventStore, AnOccurrenceRejoinsItsSeries) {
  const struct {
    const char* name;
    const char* occurrence;
    bool moveFirst;
    bool fileAsBefore;
    const char* start;
    const char* title;
  } cases[] = {
      {"moved alone", "2025-04-07T07:30:00Z", true, true, "2025-04-07T07:30:00Z", "Standup"},
      {"with a title of its own", "2025-03-31T07:30:00Z", false, false, "2025-03-31T07:30:00Z",
       "Standup (moved)"},
      {"with nothing of its own", "2025-04-14T07:30:00Z", false, true, "2025-04-14T07:30:00Z", "Standup"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VdirFixture fixture;
    auto store = fixture.store();
    const QByteArray before = fixture.read("work/standup.ics");
    if (c.moveFirst) {
      StoreEvent moved = only(standups(*store), utc(c.occurrence));
      // Two hours later, with nothing else changed, so the override this save writes holds only
      // what the move made.
      moved.start = moved.start.addSecs(7200);
      moved.end = moved.end.addSecs(7200);
      store->save(moved, EventSpan::thisEvent);
    }
    // Looked up by slot, which finds the occurrence wherever it was moved to.
    store->rejoinSeries(only(standups(*store), utc(c.occurrence)));

    if (c.fileAsBefore) {
      // Byte for byte: the override is gone and no trace of the move is left. For an occurrence
      // with nothing of its own, the call must not change the file at all.
      EXPECT_EQ(fixture.read("work/standup.ics"), before);
    }
    const StoreEvent after = only(standups(*store), utc(c.occurrence));
    EXPECT_EQ(after.start, utc(c.start));
    // The length goes back to the half hour of the series too, 1800 seconds.
    EXPECT_EQ(after.end, utc(c.start).addSecs(1800));
    EXPECT_EQ(after.title, QString::fromUtf8(c.title));
  }
}

// A folder that a sync tool fills is usually 0644: a file the store adds
// there is too, while a calendar kept private gets private files.
TEST(VdirEventStore, NewFilesTakeTheModeOfTheCalendarsOtherFiles) {
  using P = QFileDevice;
  const P::Permissions shared = P::ReadOwner | P::WriteOwner | P::ReadGroup | P::ReadOther;
  const P::Permissions kept = P::ReadOwner | P::WriteOwner;
  // permissions() also reports flags for the current user, so the result is masked down to the
  // nine owner, group and other bits before it is compared.
  const P::Permissions mode =
      shared | kept | P::WriteGroup | P::WriteOther | P::ExeOwner | P::ExeGroup | P::ExeOther;
  const struct {
    const char* name;
    const char* calendar;
    std::optional<P::Permissions> others;
    bool split;
    P::Permissions expected;
  } cases[] = {
      {"beside files of 0644", "home", shared, false, shared},
      {"beside private files", "home", kept, false, kept},
      {"in a calendar without files", "fresh", std::nullopt, false, shared},
      {"the new series of a split", "work", shared, true, shared},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VdirFixture fixture;
    const QString folder = fixture.path(QString::fromLatin1(c.calendar));
    // Makes the folder for the calendar without files and leaves an existing one as it is.
    QDir().mkpath(folder);
    // The optional is dereferenced for files found, so the case with no mode set is fine as long
    // as its folder is empty.
    for (const QFileInfo& f : QDir(folder).entryInfoList({QStringLiteral("*.ics")}, QDir::Files))
      QFile::setPermissions(f.filePath(), *c.others);
    auto store = fixture.store();
    QString written;
    if (c.split) {
      // The new series goes into a file of its own, which must take the mode of its neighbours
      // just as a new event does.
      StoreEvent e = only(standups(*store), utc("2025-04-07T07:30:00Z"));
      e.title = QStringLiteral("Point d'équipe");
      written = store->save(e, EventSpan::futureEvents);
    } else {
      StoreEvent e;
      e.calendarId = QString::fromLatin1(c.calendar);
      e.title = QStringLiteral("Nouveau");
      e.start = utc("2025-03-25T17:00:00Z");
      e.end = utc("2025-03-25T18:00:00Z");
      written = store->save(e, EventSpan::thisEvent);
    }
    ASSERT_FALSE(written.isEmpty());
    // Only the part of the identifier before a # is used as the path; without one, section()
    // returns it whole.
    EXPECT_EQ(QFileInfo(fixture.path(written.section(u'#', 0, 0))).permissions() & mode, c.expected);
  }
}

}  // namespace
