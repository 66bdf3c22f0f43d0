/*
 * Drives event creation, editing and deletion through QuestStore and checks the calendar, the
 * reminder table, the status line and the published quests. The earlier tests use a fake calendar
 * that records its writes and can be told to fail the next one; the later ones use SeriesCalendar
 * and read the .ics text back. QCoro::waitFor runs each store call to its end, reload included,
 * before the checks. Table rows build their own fixture, so identifiers, writes and preferences
 * start afresh. Calendars and events are put in place before the quest under test is looked up,
 * since an edit starts from a quest the store has loaded.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QThread>

#include "data/rpg_reminder_store.h"
#include "data/testing/quest_store_fixture.h"
#include "data/testing/series_calendar.h"

namespace {

// The zone a new timed event is expected to carry: setSpan fills it from the store's clock when
// the event has no valid zone yet.
const QTimeZone kParis("Europe/Paris");

// A form as the user would save it, with a title, a start and a length. Fields left unset count as
// empty: without an EditOrigin, an update clears the matching parts of the event.
EditedEvent edit(const QString& title, const char* start, qint64 durationMin = 60) {
  EditedEvent e;
  e.title = title;
  e.start = at(start);
  e.durationMin = durationMin;
  // An empty list is an answer, "no reminders", and differs from an absent one: on creation an
  // absent list with no minutes gives the ten-minute default.
  e.reminderOffsets = QList<qint64>{};
  // Read for all-day events alone; a timed one gets its end from durationMin.
  e.endDay = e.start;
  return e;
}

// A weekly series of three Monday occurrences sharing one identifier.
QList<StoreEvent> weeklySeries() {
  QList<StoreEvent> out;
  for (const char* day : {"2025-03-17", "2025-03-24", "2025-03-31"}) {
    // The temporary byte arrays live until the end of this full expression, so both pointers hold
    // for the length of the call.
    StoreEvent e = storeEvent(QStringLiteral("work/piscine.ics"), QStringLiteral("Piscine"),
                              QByteArray(day).append("T17:00:00Z").constData(),
                              QByteArray(day).append("T18:00:00Z").constData());
    // Set beside the rule, as the edit code treats the flag and the rule as one part and compares
    // them together.
    e.recurs = true;
    e.recurrence = EventRecurrence{RecurrenceFrequency::weekly, 1, {2}, std::nullopt, std::nullopt};
    out.append(e);
  }
  return out;
}

// Looks through the timed quests first, then the all-day ones, so that the same check serves both
// kinds. The quest comes back as a copy and outlives the reload that replaces the store's lists.
std::optional<Quest> questTitled(const QuestStore& store, const QString& title) {
  for (const Quest& q : store.quests() + store.allDayQuests())
    if (q.rawTitle == title) return q;
  return std::nullopt;
}

// A timed event ends durationMin after its start, with at least one minute: 0 and -30 are both
// raised to 1, so 09:00 ends at 09:01. An all-day event ignores the duration. For "three days", 18
// March 14:00Z falls back to midnight in Paris, 17 March 23:00Z, and the last day, the 20th, ends
// at 20 March 23:00Z.
TEST(QuestStoreEdits, CreationWritesTheSpanAndReloads) {
  const struct {
    const char* name;
    bool allDay;
    const char* start;
    qint64 durationMin;
    // Absent means that the event's last day is its start day. A last day earlier than the start
    // gives one day as well, not a span that ends before it begins.
    std::optional<const char*> endDay;
    const char* writtenStart;
    const char* writtenEnd;
  } cases[] = {
      {"timed", false, "2025-03-18T09:00:00Z", 90, std::nullopt, "2025-03-18T09:00:00Z",
       "2025-03-18T10:30:00Z"},
      {"no duration lasts a minute", false, "2025-03-18T09:00:00Z", 0, std::nullopt, "2025-03-18T09:00:00Z",
       "2025-03-18T09:01:00Z"},
      {"negative duration too", false, "2025-03-18T09:00:00Z", -30, std::nullopt, "2025-03-18T09:00:00Z",
       "2025-03-18T09:01:00Z"},
      // Paris midnights: the end is the start of the day after the last one.
      {"one day", true, "2025-03-18T14:00:00Z", 60, std::nullopt, "2025-03-17T23:00:00Z",
       "2025-03-18T23:00:00Z"},
      {"three days", true, "2025-03-18T14:00:00Z", 60, "2025-03-20T08:00:00Z", "2025-03-17T23:00:00Z",
       "2025-03-20T23:00:00Z"},
      {"end before start", true, "2025-03-18T14:00:00Z", 60, "2025-03-16T08:00:00Z", "2025-03-17T23:00:00Z",
       "2025-03-18T23:00:00Z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QuestStoreFixture f;
    QuestStore& store = f.make();
    // createEvent ends by reloading the current window, so the week holding 18 March is loaded
    // first for the last check to find the new event.
    f.loadWeek();
    EditedEvent e = edit(QStringLiteral("Atelier"), c.start, c.durationMin);
    e.allDay = c.allDay;
    // Replaces the end day that edit() filled in, so that a row without one really sends none and
    // setSpan has to fall back on the start.
    e.endDay = c.endDay ? std::optional<QDateTime>(at(*c.endDay)) : std::nullopt;
    const auto id = QCoro::waitFor(store.createEvent(e));
    // The quest's id is "quest_" followed by the identifier the calendar gave. The number is 1 in
    // every row because the fixture is new each time.
    EXPECT_EQ(id, QStringLiteral("quest_fake/1"));
    ASSERT_EQ(f.calendars->allEvents().size(), 1);
    const StoreEvent written = f.calendars->allEvents().first();
    EXPECT_EQ(written.start, at(c.writtenStart));
    EXPECT_EQ(written.end, at(c.writtenEnd));
    EXPECT_EQ(written.allDay, c.allDay);
    // The form names no calendar, so this is the one calendarForNewEvent fell back on.
    EXPECT_EQ(written.calendarId, QStringLiteral("work"));
    EXPECT_EQ(f.calendars->writes().first().span, EventSpan::thisEvent);
    // The reload shows it.
    EXPECT_TRUE(questTitled(store, QStringLiteral("Atelier")));
  }
}

// Fills the fields of the form at once and follows them into the written event and the reminder
// table, then creates two more events to cover the ways a form can leave reminders unsaid.
TEST(QuestStoreEdits, CreationFieldsAndReminders) {
  QuestStoreFixture f;
  f.calendars->setCalendars({calendarNamed("work", "Travail"), calendarNamed("home", "Maison")});
  QuestStore& store = f.make();

  EditedEvent e = edit(QStringLiteral("Appel"), "2025-03-18T09:00:00Z");
  e.location = QStringLiteral("Bureau");
  e.notes = QStringLiteral("Ordre du jour");
  e.eventURL = QStringLiteral("example.org/doc");
  // Both links are given so that one has to win. Neither has a scheme: the one written comes out
  // with https in front.
  e.meetingURL = QStringLiteral("meet.example.org/abc");
  e.availability = EventAvailability::free;
  e.calendarID = QStringLiteral("home");
  // Comes out as {10, 30}: the second 10 and the negative value are dropped and the rest is
  // sorted.
  e.reminderOffsets = QList<qint64>{30, 10, 10, -5};
  // Creation takes the rule as soon as there is one. recurrenceChanged stays untouched here
  // because it counts for updates, not for new events.
  e.recurrence = ParsedRecurrence{ParsedRecurrence::Frequency::weekly, 1, {3}, std::nullopt, std::nullopt};
  QCoro::waitFor(store.createEvent(e));
  const StoreEvent written = f.calendars->allEvents().value(0);
  EXPECT_EQ(written.calendarId, QStringLiteral("home"));
  EXPECT_EQ(written.location, QStringLiteral("Bureau"));
  EXPECT_EQ(written.notes, QStringLiteral("Ordre du jour"));
  EXPECT_EQ(written.url, QStringLiteral("https://meet.example.org/abc"));  // the meeting link wins
  EXPECT_EQ(written.availability, EventAvailability::free);
  EXPECT_EQ(written.timeZone, kParis);
  EXPECT_EQ(written.recurrence,
            (EventRecurrence{RecurrenceFrequency::weekly, 1, {3}, std::nullopt, std::nullopt}));
  // The reminder table is keyed by the calendar's identifier, without the "quest_" prefix that
  // createEvent returns.
  EXPECT_EQ(RPGReminderStore::offsets(f.preferences, QStringLiteral("fake/1")), (QList<qint64>{10, 30}));

  // Nothing said about reminders: one, ten minutes before.
  EditedEvent bare = edit(QStringLiteral("Sans rappel"), "2025-03-18T11:00:00Z");
  // Taken away, not emptied: edit() had set an empty list, which would have meant no reminder at
  // all.
  bare.reminderOffsets.reset();
  QCoro::waitFor(store.createEvent(bare));
  EXPECT_EQ(RPGReminderStore::offsets(f.preferences, QStringLiteral("fake/2")), QList<qint64>{10});
  // The minutes alone stand for the list.
  bare.reminderMinutes = 15;
  // The list is still absent, so the minutes are all there is to go by. Saving the same form again
  // makes another event, hence fake/3.
  QCoro::waitFor(store.createEvent(bare));
  EXPECT_EQ(RPGReminderStore::offsets(f.preferences, QStringLiteral("fake/3")), QList<qint64>{15});
}

// The table of reminder lists is written whole: on a worker, never on the
// interface thread, and without the lists of events the calendar no longer
// holds.
TEST(QuestStoreEdits, AStoredReminderListIsWrittenOnAWorkerAndDropsTheGoneOnes) {
  QuestStoreFixture f;
  QuestStore& store = f.make();
  const QString key = QString::fromLatin1(RPGReminderStore::kKey);
  QJsonObject table;
  // Two thousand lists for identifiers that the calendar does not hold. The next write of the
  // table has to leave them out.
  for (int i = 0; i < 2'000; ++i) table.insert(QStringLiteral("work/gone-%1.ics").arg(i), QJsonArray{10});
  // Stored before the signal is connected, so that this write, made on the test's own thread, is
  // not counted among the writers.
  f.preferences.set(key, Json::serialize(table));
  QList<QThread*> writers;
  // A direct connection runs the lambda on the thread that emits the signal, which makes
  // currentThread() the writer's. A queued one would run on the receiver's thread and hide which
  // thread wrote.
  QObject::connect(
      &f.preferences, &Preferences::changed, &f.preferences,
      [&](const QString& changed) {
        // The list has no lock. It is read once waitFor has returned, and createEvent awaits the
        // reminder write before it ends.
        if (changed == key) writers.append(QThread::currentThread());
      },
      Qt::DirectConnection);
  EditedEvent e = edit(QStringLiteral("Appel"), "2025-03-18T09:00:00Z");
  e.reminderOffsets = QList<qint64>{5};
  QCoro::waitFor(store.createEvent(e));
  // One write does both jobs, adding the new list and dropping the old ones. Stopping here on
  // another count also keeps first() from being called on an empty list.
  ASSERT_EQ(writers.size(), 1);
  EXPECT_NE(writers.first(), QThread::currentThread());
  EXPECT_EQ(RPGReminderStore::all(f.preferences),
            (QHash<QString, QList<qint64>>{{QStringLiteral("fake/1"), {5}}}));
}

// The form's save with no calendar picked: the one chosen in the settings,
// else the first writable by title (not the store's first listed).
TEST(QuestStoreEdits, ACreationWithNoCalendarGoesToTheDefaultCalendar) {
  QuestStoreFixture f;
  // By title the order is Maison, Perso, Travail, so the fallback is "home" although "work" is
  // listed first.
  f.calendars->setCalendars(
      {calendarNamed("work", "Travail"), calendarNamed("home", "Maison"), calendarNamed("own", "Perso")});
  QuestStore& store = f.make();
  QCoro::waitFor(store.createEvent(edit(QStringLiteral("A"), "2025-03-18T09:00:00Z")));
  // Set between the two creations on a store that already exists: the setting has to be read at
  // the time of each creation, not once at the start.
  f.preferences.set(QuestStore::defaultCalendarKey, QStringLiteral("own"));
  QCoro::waitFor(store.createEvent(edit(QStringLiteral("B"), "2025-03-18T10:00:00Z")));
  QStringList written;
  for (const StoreEvent& e : f.calendars->allEvents()) written.append(e.title + u'@' + e.calendarId);
  EXPECT_EQ(written, (QStringList{"A@home", "B@own"}));
}

// Covers the two places where a creation can stop: before the write, when no calendar can take the
// event, and at the write itself. In both cases no id comes back and the message is still in the
// status line at the end.
TEST(QuestStoreEdits, CreationFailuresLeaveTheReasonInTheStatusLine) {
  {
    QuestStoreFixture f;
    // The one calendar present is not writable, which leaves calendarForNewEvent with nothing to
    // return.
    f.calendars->setCalendars({calendarNamed("feed", "Jours fériés", false)});
    QuestStore& store = f.make();
    EXPECT_FALSE(QCoro::waitFor(store.createEvent(edit(QStringLiteral("X"), "2025-03-18T09:00:00Z"))));
    EXPECT_EQ(store.statusLine(), QStringLiteral("Aucun calendrier inscriptible disponible."));
    // createEvent gives up before saveOffMain, so the calendar was not even asked.
    EXPECT_TRUE(f.calendars->writes().isEmpty());
  }
  {
    QuestStoreFixture f;
    QuestStore& store = f.make();
    // With a week loaded, the reload after the failed write has a status of its own to show.
    // createEvent sets the failure message again after it, and the check below depends on that.
    f.loadWeek();
    f.calendars->failNextWrite(EventStoreError(EventStoreError::Kind::io, QStringLiteral("disque plein")));
    EXPECT_FALSE(QCoro::waitFor(store.createEvent(edit(QStringLiteral("X"), "2025-03-18T09:00:00Z"))));
    // The space before the colon is a no-break space, as French typography has it. An ordinary one
    // would not compare equal.
    EXPECT_EQ(store.statusLine(), QStringLiteral("Échec de création\u00A0: disque plein"));
    // Reminders are kept only after a save that succeeded and gave an identifier, so a failed
    // creation leaves no list behind.
    EXPECT_TRUE(RPGReminderStore::all(f.preferences).isEmpty());
  }
}

// No EditOrigin is passed, so merge cannot tell which fields the user touched and takes every part
// from the form. That is why the place and the link, empty in the form, are cleared. Alarms are
// not among the form's parts and pass through unchanged.
TEST(QuestStoreEdits, AnEditRewritesTheOccurrence) {
  QuestStoreFixture f;
  f.calendars->setCalendars({calendarNamed("work", "Travail"), calendarNamed("home", "Maison")});
  StoreEvent stored = storeEvent(QStringLiteral("work/a.ics"), QStringLiteral("Réunion"),
                                 "2025-03-18T09:00:00Z", "2025-03-18T10:00:00Z");
  stored.alarms = {EventAlarm::fromStart(-600)};
  stored.url = QStringLiteral("https://old.example.org");
  stored.location = QStringLiteral("Salle 2");
  f.calendars->setEvents({stored});
  QuestStore& store = f.make();
  f.loadWeek();
  // The update starts from a quest the store has loaded, because occurrenceEvent has to find the
  // stored event behind it.
  const Quest quest = questTitled(store, QStringLiteral("Réunion")).value();

  EditedEvent e = edit(QStringLiteral("Réunion déplacée"), "2025-03-19T13:00:00Z", 45);
  e.calendarID = QStringLiteral("home");
  e.reminderMinutes = 5;
  // edit() leaves an empty list. It has to go for the five minutes above to stand alone as the
  // reminder.
  e.reminderOffsets.reset();
  QCoro::waitFor(store.updateEvent(quest, e, EventSpan::thisEvent));

  // The first recorded write holds the event as it was handed to the calendar, after the merge.
  const StoreEvent written = f.calendars->writes().value(0).event;
  EXPECT_EQ(written.identifier, QStringLiteral("work/a.ics"));
  EXPECT_EQ(written.title, QStringLiteral("Réunion déplacée"));
  EXPECT_EQ(written.start, at("2025-03-19T13:00:00Z"));
  EXPECT_EQ(written.end, at("2025-03-19T13:45:00Z"));
  // The event changes calendar while the identifier checked above stays the same, so its reminder
  // list is still found under that key.
  EXPECT_EQ(written.calendarId, QStringLiteral("home"));
  EXPECT_FALSE(written.location);  // cleared with the form's field
  EXPECT_FALSE(written.url);
  EXPECT_EQ(written.alarms, QList<EventAlarm>{EventAlarm::fromStart(-600)});  // the calendar's own alarm stays
  EXPECT_EQ(RPGReminderStore::offsets(f.preferences, QStringLiteral("work/a.ics")), QList<qint64>{5});
  EXPECT_TRUE(questTitled(store, QStringLiteral("Réunion déplacée")));

  // An edit without any reminder keeps the stored ones.
  EditedEvent again = e;
  // The list was already taken away in e, so now neither the list nor the minutes are set.
  // askedReminders then returns nothing and the table is not written.
  again.reminderMinutes.reset();
  // The quest is looked up again under its new title, as the reload has replaced the one held
  // before the first edit.
  QCoro::waitFor(store.updateEvent(questTitled(store, QStringLiteral("Réunion déplacée")).value(), again,
                                   EventSpan::thisEvent));
  EXPECT_EQ(RPGReminderStore::offsets(f.preferences, QStringLiteral("work/a.ics")), QList<qint64>{5});
}

// A rule reaches the event when two things hold: the span is futureEvents and recurrenceChanged is
// set. The first row fails on the span and the second on the flag, so both keep the weekly rule
// although the form says daily. The third replaces it, and the fourth, with no rule in the form,
// ends the recurrence.
TEST(QuestStoreEdits, TheRuleChangesOnlyForFutureEventsAndOnlyWhenChanged) {
  using F = ParsedRecurrence::Frequency;
  // Equal to the rule weeklySeries() gives its events, so finding it in the write means the rule
  // was left alone.
  const EventRecurrence kept{RecurrenceFrequency::weekly, 1, {2}, std::nullopt, std::nullopt};
  const struct {
    EventSpan span;
    bool changed;
    std::optional<ParsedRecurrence> recurrence;
    std::optional<EventRecurrence> written;
    // The flag follows the rule: it turns false in the row where the rule is removed.
    bool recurs;
  } cases[] = {
      {EventSpan::thisEvent, true, ParsedRecurrence{F::daily, 1, {}, std::nullopt, std::nullopt}, kept, true},
      {EventSpan::futureEvents, false, ParsedRecurrence{F::daily, 1, {}, std::nullopt, std::nullopt}, kept,
       true},
      {EventSpan::futureEvents, true, ParsedRecurrence{F::daily, 1, {}, std::nullopt, std::nullopt},
       EventRecurrence{RecurrenceFrequency::daily, 1, {}, std::nullopt, std::nullopt}, true},
      {EventSpan::futureEvents, true, std::nullopt, std::nullopt, false},
  };
  for (const auto& c : cases) {
    QuestStoreFixture f;
    f.calendars->setEvents(weeklySeries());
    QuestStore& store = f.make();
    f.loadWeek();
    const Quest monday = questTitled(store, QStringLiteral("Piscine")).value();
    // Same title, start and length as the stored occurrence, so the rule is the part under test.
    EditedEvent e = edit(QStringLiteral("Piscine"), "2025-03-17T17:00:00Z");
    e.recurrence = c.recurrence;
    e.recurrenceChanged = c.changed;
    QCoro::waitFor(store.updateEvent(monday, e, c.span));
    const auto write = f.calendars->writes().value(0);
    EXPECT_EQ(write.span, c.span);
    EXPECT_EQ(write.event.recurrence, c.written);
    EXPECT_EQ(write.event.recurs, c.recurs);
  }
}

// A demo quest has no event behind it. updateEvent and deleteEvent both find no occurrence, see
// that it is not a calendar quest, and refuse with a message, without a write or a reload.
TEST(QuestStoreEdits, DemoQuestsAreRefused) {
  QuestStoreFixture f;
  QuestStore& store = f.make();
  f.loadWeek();  // an empty calendar: the demo day
  ASSERT_EQ(store.source(), QuestSource::emptyDay);
  const Quest demo = store.quests().first();
  QCoro::waitFor(
      store.updateEvent(demo, edit(QStringLiteral("X"), "2025-03-17T09:00:00Z"), EventSpan::thisEvent));
  EXPECT_EQ(store.statusLine(), QStringLiteral("Cette quête de démo ne peut pas être éditée."));
  QCoro::waitFor(store.deleteEvent(demo, EventSpan::thisEvent));
  EXPECT_EQ(store.statusLine(), QStringLiteral("Cette quête de démo ne peut pas être supprimée."));
  EXPECT_TRUE(f.calendars->writes().isEmpty());
  // The refusal comes before optimisticRemove, so the demo quests are all still on screen.
  EXPECT_EQ(store.quests().size(), 6);
}

// The write fails after the merge. The message has to survive the reload that follows, which is
// why updateEvent goes through reloadReporting when there is something to say.
TEST(QuestStoreEdits, AFailedEditIsReported) {
  QuestStoreFixture f;
  f.calendars->setEvents({storeEvent(QStringLiteral("work/a.ics"), QStringLiteral("Réunion"),
                                     "2025-03-18T09:00:00Z", "2025-03-18T10:00:00Z")});
  QuestStore& store = f.make();
  f.loadWeek();
  f.calendars->failNextWrite(
      EventStoreError(EventStoreError::Kind::readOnly, QStringLiteral("lecture seule")));
  QCoro::waitFor(store.updateEvent(
      store.quests().first(), edit(QStringLiteral("Autre"), "2025-03-18T09:00:00Z"), EventSpan::thisEvent));
  EXPECT_EQ(store.statusLine(), QStringLiteral("Échec d'édition\u00A0: lecture seule"));
  // The form holds an empty list, which a successful edit would have stored as an entry of its
  // own. An empty table shows that the reminder step was not reached.
  EXPECT_TRUE(RPGReminderStore::all(f.preferences).isEmpty());
}

TEST(QuestStoreEdits, DeletionHidesAtOnceAndAFailureComesBack) {
  QuestStoreFixture f;
  f.calendars->setEvents({storeEvent(QStringLiteral("work/a.ics"), QStringLiteral("Réunion"),
                                     "2025-03-18T09:00:00Z", "2025-03-18T10:00:00Z"),
                          storeEvent(QStringLiteral("work/b.ics"), QStringLiteral("Déjeuner"),
                                     "2025-03-18T12:00:00Z", "2025-03-18T13:00:00Z")});
  QuestStore& store = f.make();
  f.loadWeek();
  // Quests come in time order, so the first is "Réunion" at 09:00 and the one left after its
  // removal is "Déjeuner".
  const Quest quest = store.quests().first();

  // What is published first, before the removal has run (which a fast
  // worker may finish before the call even returns).
  std::optional<QStringList> first;
  // Keeps the first publication and ignores the later ones. optimisticRemove publishes before the
  // removal is started, so what is caught here is the list without the quest, whatever the
  // calendar answers afterwards.
  QObject::connect(&store, &QuestStore::questsChanged, [&] {
    if (!first) first = f.titles(store.quests());
  });
  // Fails one write. The second deletion below goes through with no further setup.
  f.calendars->failNextWrite(EventStoreError(EventStoreError::Kind::io, QStringLiteral("disque plein")));
  QCoro::waitFor(store.deleteEvent(quest, EventSpan::thisEvent));
  EXPECT_EQ(first, QStringList{"Déjeuner"});
  EXPECT_EQ(store.statusLine(), QStringLiteral("Échec de suppression\u00A0: disque plein"));
  EXPECT_EQ(f.titles(store.quests()), (QStringList{"Réunion", "Déjeuner"}));  // the reload brings it back

  // The quest is read again from the reloaded list, where the failed deletion has put it back.
  QCoro::waitFor(store.deleteEvent(store.quests().first(), EventSpan::thisEvent));
  EXPECT_EQ(f.calendars->allEvents().size(), 1);
  EXPECT_EQ(f.titles(store.quests()), QStringList{"Déjeuner"});
}

TEST(QuestStoreEdits, OptimisticRemovalBySpan) {
  const struct {
    EventSpan span;
    // An index into the three occurrences, in time order. The indexes in kept below refer to the
    // same list.
    qsizetype chosen;
    double shift;  // seconds the chosen start is off
    QList<qsizetype> kept;
  } cases[] = {
      {EventSpan::thisEvent, 1, 0, {0, 2}},    {EventSpan::thisEvent, 1, 0.5, {0, 2}},
      {EventSpan::thisEvent, 1, 1, {0, 1, 2}}, {EventSpan::futureEvents, 1, 0, {0}},
      {EventSpan::futureEvents, 0, 0, {}},
  };
  for (const auto& c : cases) {
    QuestStoreFixture f;
    // The extra event starts at the very time of the second occurrence. Its identifier differs, so
    // a removal that went by time alone would take it too.
    f.calendars->setEvents(weeklySeries() +
                           QList<StoreEvent>{storeEvent(QStringLiteral("work/b.ics"), QStringLiteral("Autre"),
                                                        "2025-03-24T17:00:00Z", "2025-03-24T18:00:00Z")});
    QuestStore& store = f.make();
    // Three weeks, so that the three Mondays are loaded together. With the extra event that makes
    // the four quests checked below.
    f.load({Instant::fromDateTime(at("2025-03-17T00:00:00Z")),
            Instant::fromDateTime(at("2025-04-07T00:00:00Z"))});
    const QList<Quest> all = store.quests();
    ASSERT_EQ(all.size(), 4);
    QList<Quest> series;
    for (const Quest& q : all)
      if (q.rawTitle == QStringLiteral("Piscine")) series.append(q);
    Quest chosen = series.at(c.chosen);
    // Shifts the copy. The quests in the store keep their start, which is what creates the gap to
    // measure.
    chosen.startDate = chosen.startDate.addingSeconds(c.shift);
    // Called directly, without deleteEvent: it changes the published lists and writes nothing to
    // the calendar, so there is nothing to wait for.
    store.optimisticRemove(chosen, c.span);
    QList<Quest> expected;
    for (qsizetype i : c.kept) expected.append(series.at(i));
    QList<Quest> left;
    for (const Quest& q : store.quests())
      if (q.rawTitle == QStringLiteral("Piscine")) left.append(q);
    EXPECT_EQ(f.titles(left).size(), expected.size());
    // The size check above does not stop the test, so the loop goes no further than the shorter
    // list.
    for (qsizetype i = 0; i < std::min(left.size(), expected.size()); ++i)
      EXPECT_EQ(left.at(i).startDate, expected.at(i).startDate);
    EXPECT_TRUE(questTitled(store, QStringLiteral("Autre")));  // another event is never touched
  }
}

// Every write names one occurrence: the one the quest stands for.
TEST(QuestStoreEdits, EachWriteReachesTheOccurrenceOfItsQuest) {
  // The events live in series files whose occurrences share one identifier, so the start of the
  // quest is what tells them apart. Each block below opens a calendar of its own, and no block
  // sees another's changes.
  const QString monday = QStringLiteral("Point du lundi");
  const QString tuesday = QStringLiteral("Cours du mardi");
  {
    SeriesCalendar c;
    QuestStore& store = c.make();
    QCoro::waitFor(store.deleteEvent(c.quest(monday, "2026-12-14T08:00:00Z"), EventSpan::thisEvent));
    // 08:00Z in December is 09:00 in Paris, and the exception is written in local time with its
    // zone.
    EXPECT_TRUE(c.read("lundi.ics").contains("EXDATE;TZID=Europe/Paris:20261214T090000"));
    EXPECT_FALSE(c.read("lundi.ics").contains("20261005T090000\r\nEND"));
  }
  {
    SeriesCalendar c;
    QuestStore& store = c.make();
    // Cuts the series at 15 December. The file has to stay, since earlier occurrences are still in
    // it.
    QCoro::waitFor(store.deleteEvent(c.quest(tuesday, "2026-12-15T08:00:00Z"), EventSpan::futureEvents));
    ASSERT_TRUE(c.exists("mardi.ics"));
    QList<QDate> left;
    // The range begins before the first Tuesday and runs well past the cut, so an occurrence left
    // over after 15 December would show up in the list.
    for (const StoreEvent& e : c.calendars->events(at("2026-10-01T00:00:00Z"), at("2027-03-01T00:00:00Z")))
      if (e.identifier == QStringLiteral("perso/mardi.ics")) left.append(e.start.date());
    // 6 October and 8 December are nine weeks apart, which makes ten Tuesdays with both ends
    // counted.
    ASSERT_EQ(left.size(), 10);  // 6 October to 8 December stay
    EXPECT_EQ(left.first(), QDate(2026, 10, 6));
    EXPECT_EQ(left.last(), QDate(2026, 12, 8));
  }
  {
    SeriesCalendar c;
    QuestStore& store = c.make();
    EditedEvent e = edit(QStringLiteral("Point déplacé"), "2026-12-21T08:00:00Z");
    QCoro::waitFor(store.updateEvent(c.quest(monday, "2026-12-21T08:00:00Z"), e, EventSpan::thisEvent));
    const QByteArray text = c.read("lundi.ics");
    // An occurrence edited alone is written as an override tied to the start it had in the series,
    // here 21 December at 09:00 in Paris.
    EXPECT_TRUE(text.contains("RECURRENCE-ID;TZID=Europe/Paris:20261221T090000"));
    // The override must not be tied to 5 October, another Monday of the same identifier.
    EXPECT_FALSE(text.contains("RECURRENCE-ID;TZID=Europe/Paris:20261005T090000"));
    QCoro::waitFor(store.reschedule(c.quest(monday, "2026-12-28T08:00:00Z"),
                                    Instant::fromDateTime(at("2026-12-28T10:00:00Z")), 60));
    // RECURRENCE-ID keeps the original 09:00 while DTSTART below moves to 11:00, which is 10:00Z.
    // Were both to move, the override would no longer point at an occurrence of the series.
    EXPECT_TRUE(c.read("lundi.ics").contains("RECURRENCE-ID;TZID=Europe/Paris:20261228T090000"));
    EXPECT_TRUE(c.read("lundi.ics").contains("DTSTART;TZID=Europe/Paris:20261228T110000"));
  }
}

// A quest held on screen whose occurrence went away (a sync removed it) is
// never taken for another occurrence of its series: nothing is written.
TEST(QuestStoreEdits, AnOccurrenceGoneSinceTheLoadIsNotTakenForAnother) {
  const struct {
    const char* name;
    // The actions share one signature so that the loop can run them alike. The store and the quest
    // are passed by reference and outlive the task, because waitFor ends it within the same
    // statement.
    std::function<QCoro::Task<>(QuestStore&, const Quest&)> act;
    QString status;
  } cases[] = {
      {"delete this one",
       [](QuestStore& s, const Quest& q) { return s.deleteEvent(q, EventSpan::thisEvent); },
       QStringLiteral("Cet événement n'existe plus dans le calendrier.")},
      {"delete this one and the next",
       [](QuestStore& s, const Quest& q) { return s.deleteEvent(q, EventSpan::futureEvents); },
       QStringLiteral("Cet événement n'existe plus dans le calendrier.")},
      {"edit",
       [](QuestStore& s, const Quest& q) -> QCoro::Task<> {
         // updateEvent yields an outcome where the other rows yield nothing, so this lambda awaits
         // it and drops the result to fit the shared signature.
         co_await s.updateEvent(q, edit(QStringLiteral("Autre"), "2026-12-14T08:00:00Z"),
                                EventSpan::thisEvent);
       },
       QStringLiteral("Cet événement n'existe plus dans le calendrier\u00A0: tes modifications n'ont pas été "
                      "enregistrées.")},
      {"move",
       [](QuestStore& s, const Quest& q) {
         return s.reschedule(q, Instant::fromDateTime(at("2026-12-14T10:00:00Z")), 60);
       },
       QStringLiteral("Cet événement n'existe plus dans le calendrier\u00A0: il n'a pas été déplacé.")},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    SeriesCalendar c;
    QuestStore& store = c.make();
    // Taken while the occurrence still exists. This is the copy a screen would go on holding after
    // the change below.
    const Quest held = c.quest(QStringLiteral("Point du lundi"), "2026-12-14T08:00:00Z");
    // The exception takes away 14 December alone. The other Mondays keep the same identifier, so a
    // lookup by identifier would still find something to change.
    c.editOutside("lundi.ics", "SUMMARY:", "EXDATE;TZID=Europe/Paris:20261214T090000\nSUMMARY:");
    c.calendars->reset();  // the folder watch has seen it; the screen still holds the quest
    // Read after the outside change and before the action, so that any difference comes from the
    // store.
    const QByteArray before = c.read("lundi.ics");
    QCoro::waitFor(t.act(store, held));
    c.f.idle();
    // Compared byte for byte: even a rewrite of the file with the same meaning would fail.
    EXPECT_EQ(c.read("lundi.ics"), before);
    EXPECT_EQ(store.statusLine().toStdString(), t.status.toStdString());
  }
}

// A UID written with blanks around it (" dentiste ") is the event's own:
// the quest is edited and deleted like any other, and a delete is told as
// done only once the event is gone from its file.
TEST(QuestStoreEdits, AnEventWhoseUidHasBlankEdgesIsEditedAndDeleted) {
  SeriesCalendar c;
  // Done before the store is made, so the event is loaded with its blanks from the start. The
  // edit, the deletion and the reload after each must find it under that same UID.
  c.editOutside("dentiste.ics", "UID:dentiste-2026@example.com", "UID: dentiste ");
  QuestStore& store = c.make();
  const auto outcome = QCoro::waitFor(
      store.updateEvent(c.quest(QStringLiteral("Dentiste"), "2026-12-16T13:00:00Z"),
                        edit(QStringLiteral("Orthodontiste"), "2026-12-16T13:00:00Z"), EventSpan::thisEvent));
  ASSERT_EQ(outcome.result, QuestStore::EditResult::saved) << store.statusLine().toStdString();
  EXPECT_TRUE(c.read("dentiste.ics").contains("SUMMARY:Orthodontiste"));

  // The edit above has played its own cue. Clearing the list leaves the deletion's cue alone to be
  // checked.
  c.f.voice.cues.clear();
  QCoro::waitFor(store.deleteEvent(c.quest(QStringLiteral("Orthodontiste"), "2026-12-16T13:00:00Z"),
                                   EventSpan::thisEvent));
  // Gone as a file, not just emptied, once its event has been deleted.
  EXPECT_FALSE(c.exists("dentiste.ics"));
  EXPECT_FALSE(questTitled(store, QStringLiteral("Orthodontiste")));
  // deleteEvent plays this cue only when the removal came back without an error, so together with
  // the missing file it shows that success was not announced too early.
  EXPECT_EQ(c.f.voice.cues, QList<PeonVoicePlaying::Cue>{PeonVoicePlaying::Cue::deleted});
}

// An alarm set in the calendar (on a phone, say) outlives every edit: the
// occurrence changed alone and the new series of a split carry it too, the
// new series under an identifier of its own.
TEST(QuestStoreEdits, TheCalendarsOwnAlarmsStayThroughEditsOverridesAndSplits) {
  // Thirty minutes before the start, with a UID of its own, so that copies of the alarm can be
  // told from an alarm given a new identifier.
  const QByteArray alarm =
      "BEGIN:VALARM\nUID:alarme-1\nACTION:DISPLAY\nTRIGGER:-PT30M\nDESCRIPTION:Rappel\nEND:VALARM\n";
  // The counts follow from where the event ends up. An override sits in the same file as its
  // series, so that file holds two alarms, both with the first identifier. A split leaves one
  // alarm in the old file and puts one in a new file: one in the edited file, two in the folder,
  // and the first identifier seen once.
  const struct {
    const char* name;
    const char* file;
    const char* title;
    const char* start;
    EventSpan span;
    int inFile;       // alarms in the edited file
    int inFolder;     // alarms in the whole calendar
    int firstIdSeen;  // alarms that still carry the first one's identifier
  } cases[] = {
      {"a title edit", "dentiste.ics", "Dentiste", "2026-12-16T13:00:00Z", EventSpan::thisEvent, 1, 1, 1},
      {"this occurrence only", "lundi.ics", "Point du lundi", "2026-12-21T08:00:00Z", EventSpan::thisEvent, 2,
       2, 2},
      {"this one and the following", "lundi.ics", "Point du lundi", "2026-12-21T08:00:00Z",
       EventSpan::futureEvents, 1, 2, 1},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    SeriesCalendar c;
    // Placed inside the event, just before its end, and before the store is made, so it is loaded
    // as the calendar's own alarm.
    c.editOutside(t.file, "END:VEVENT", alarm + "END:VEVENT");
    QuestStore& store = c.make();
    const auto outcome = QCoro::waitFor(store.updateEvent(c.quest(QString::fromUtf8(t.title), t.start),
                                                          edit(QStringLiteral("Renommé"), t.start), t.span));
    ASSERT_EQ(outcome.result, QuestStore::EditResult::saved);

    EXPECT_EQ(c.read(t.file).count("TRIGGER:-PT30M"), t.inFile);
    int inFolder = 0;
    int firstIdSeen = 0;
    // Listed after the save, so that the file a split has created is counted too.
    for (const QString& name : QDir(c.folder()).entryList({QStringLiteral("*.ics")}, QDir::Files)) {
      inFolder += int(c.read(name).count("TRIGGER:-PT30M"));
      firstIdSeen += int(c.read(name).count("UID:alarme-1"));
    }
    EXPECT_EQ(inFolder, t.inFolder);
    EXPECT_EQ(firstIdSeen, t.firstIdSeen);
    int renamed = 0;
    // One hour from the edited start takes in the changed occurrence and leaves out the next ones
    // of the new series, so one renamed event is expected.
    for (const StoreEvent& e : c.calendars->events(at(t.start), at(t.start).addSecs(3600)))
      if (e.title == QStringLiteral("Renommé")) {
        ++renamed;
        // The offset is in seconds: -PT30M is 30 times 60 before the start, -1800.
        EXPECT_EQ(e.alarms, QList<EventAlarm>{EventAlarm::fromStart(-1800)});
      }
    // Also makes sure the alarm check in the loop has run; with no match it would pass without
    // testing anything.
    EXPECT_EQ(renamed, 1);
  }
}

// A save lays the fields the user changed onto the file as a sync left it.
TEST(QuestStoreEdits, ASaveWritesWhatTheUserChangedOntoTheCalendarAsItIsNow) {
  using R = QuestStore::EditResult;
  // Expected when one part was changed both in the form and in the calendar since the form opened.
  // The save still counts as done, and the notice tells whose value was kept.
  const QString overridden = QStringLiteral(
      "Enregistré. Cet événement avait été modifié ailleurs entre-temps\u00A0: tes changements l'emportent.");
  const QString gone = QStringLiteral(
      "Cet événement n'existe plus dans le calendrier\u00A0: tes modifications n'ont pas été enregistrées.");
  // Changes the title and adds notes but leaves the place alone, so one row can clash with it and
  // the other cannot.
  const auto renamed = [](SeriesCalendar& c) {
    c.editOutside("dentiste.ics", "SUMMARY:Dentiste",
                  "SUMMARY:Dentiste (Dr Martin)\nDESCRIPTION:Apporter la radio");
  };
  // With an origin, merge takes a part from the form only if it differs from what the form opened
  // on. In the first row the title is as it opened, so "Dentiste (Dr Martin)" stays and only the
  // place is written. In the second the title differs from the opening one and the calendar has
  // changed it as well, so the user's title wins and the notice appears.
  const struct {
    const char* name;
    const char* file;
    const char* title;
    const char* start;
    std::function<void(SeriesCalendar&)> outside;
    std::function<void(EditedEvent&)> user;
    R result;
    QList<QByteArray> written;
    QList<QByteArray> absent;
    // Absent means that the override notice must not appear, not that the status line is empty.
    std::optional<QString> status;
  } cases[] = {
      {"the place changed here, the title there",
       "dentiste.ics",
       "Dentiste",
       "2026-12-16T13:00:00Z",
       renamed,
       [](EditedEvent& e) { e.location = QStringLiteral("Cabinet Diderot"); },
       R::saved,
       {"SUMMARY:Dentiste (Dr Martin)", "DESCRIPTION:Apporter la radio", "LOCATION:Cabinet Diderot"},
       {"Voltaire"},
       std::nullopt},
      {"the title changed on both sides",
       "dentiste.ics",
       "Dentiste",
       "2026-12-16T13:00:00Z",
       renamed,
       [](EditedEvent& e) { e.title = QStringLiteral("Dentiste, contrôle"); },
       R::saved,
       {"SUMMARY:Dentiste\\, contrôle", "DESCRIPTION:Apporter la radio", "LOCATION:Cabinet Voltaire"},
       {"Dr Martin"},
       overridden},
      {"the event deleted meanwhile",
       "dentiste.ics",
       "Dentiste",
       "2026-12-16T13:00:00Z",
       [](SeriesCalendar& c) { c.removeOutside("dentiste.ics"); },
       [](EditedEvent& e) { e.title = QStringLiteral("Dentiste, contrôle"); },
       R::gone,
       {},
       {"BEGIN"},
       gone},
      {"the occurrence moved meanwhile",
       "lundi.ics",
       "Point du lundi",
       "2026-12-21T08:00:00Z",
       [](SeriesCalendar& c) {
         // Moves the occurrence from 09:00 to 11:00 with an override. The form still says 09:00,
         // but as it opened that way the time is not the user's change: 11:00 stays and only the
         // title is laid on top.
         c.editOutside("lundi.ics", "END:VCALENDAR",
                       "BEGIN:VEVENT\nUID:lundi-2026@example.com\nDTSTAMP:20261215T080000Z\n"
                       "RECURRENCE-ID;TZID=Europe/Paris:20261221T090000\n"
                       "DTSTART;TZID=Europe/Paris:20261221T110000\nDTEND;TZID=Europe/Paris:20261221T120000\n"
                       "SUMMARY:Point du lundi\nEND:VEVENT\nEND:VCALENDAR");
       },
       [](EditedEvent& e) { e.title = QStringLiteral("Point décalé"); },
       R::saved,
       {"DTSTART;TZID=Europe/Paris:20261221T110000", "SUMMARY:Point décalé"},
       {"DTSTART;TZID=Europe/Paris:20261221T090000"},
       std::nullopt},
      {"the occurrence removed meanwhile",
       "lundi.ics",
       "Point du lundi",
       "2026-12-21T08:00:00Z",
       [](SeriesCalendar& c) {
         // Removes the one occurrence and leaves the series. The save must report it gone and must
         // not bring it back as an override, hence no RECURRENCE-ID afterwards.
         c.editOutside("lundi.ics", "SUMMARY:", "EXDATE;TZID=Europe/Paris:20261221T090000\nSUMMARY:");
       },
       [](EditedEvent& e) { e.title = QStringLiteral("Point décalé"); },
       R::gone,
       {},
       {"RECURRENCE-ID"},
       gone},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    SeriesCalendar c;
    QuestStore& store = c.make();
    const Quest quest = c.quest(QString::fromUtf8(t.title), t.start);
    // The form opens on the event as loaded...
    EditedEvent seeded = edit(QString::fromUtf8(t.title), t.start);
    // edit() leaves the place empty, so the form is given the one the file holds, as if it had
    // opened on the event.
    if (QByteArray(t.file) == "dentiste.ics") seeded.location = QStringLiteral("Cabinet Voltaire");
    seeded.calendarID = QStringLiteral("perso");
    // Holds the form as it opened and the event as it was then. The first tells what the user
    // changed, the second what the calendar changed, so both have to be taken before the outside
    // change below.
    const EditOrigin origin{seeded, store.occurrenceEvent(quest)};
    // ...a sync changes the file, unannounced, and the user saves.
    t.outside(c);
    // Starts as a copy of the opening form, which makes t.user the sole source of differences
    // between the two.
    EditedEvent edited = seeded;
    t.user(edited);
    const auto outcome = QCoro::waitFor(store.updateEvent(quest, edited, EventSpan::thisEvent, origin));
    EXPECT_EQ(outcome.result, t.result);
    // For the deleted event the text must not even hold "BEGIN": a save does not create the file
    // again.
    const QByteArray text = c.read(QString::fromLatin1(t.file));
    for (const QByteArray& line : t.written) EXPECT_TRUE(text.contains(line)) << line.constData();
    for (const QByteArray& part : t.absent) EXPECT_FALSE(text.contains(part)) << part.constData();
    if (t.status)
      EXPECT_EQ(store.statusLine().toStdString(), t.status->toStdString());
    else
      EXPECT_FALSE(store.statusLine().contains(QStringLiteral("entre-temps")));
    if (t.result == R::saved) {
      // The saved quest is looked up after the reload by identifier and by the start that was
      // written. The moved occurrence is thus found at 11:00, although the form said 09:00.
      ASSERT_TRUE(outcome.quest);
      // Where the user left the title alone, the quest shows the one that came from outside.
      EXPECT_EQ(outcome.quest->rawTitle,
                edited.title == seeded.title ? QStringLiteral("Dentiste (Dr Martin)") : edited.title);
    }
  }
}

// The app keeps a reminder list of its own only for an event whose
// reminders the user changed in the form: one saved as it opened (on the
// event's own alarms, say) leaves the table as it was, and the new series
// of a split keeps the list its series had.
TEST(QuestStoreEdits, AFormWritesTheRemindersOnlyWhenTheUserChangedThem) {
  using Table = QHash<QString, QList<qint64>>;
  // The key of the series in the reminder table: the identifier its occurrences share.
  const QString lundi = QStringLiteral("perso/lundi.ics");
  // The lists in opened and saved are compared after normalizing. Equal ones write nothing, unless
  // the save gave a new identifier, as a split does: the stored list, if there is one, is then
  // copied to the new series. "Every one removed" leaves an entry with an empty list, which is a
  // choice of the user's and not the same as no entry.
  const struct {
    const char* name;
    std::optional<QList<qint64>> stored;  // for the series before the save
    QList<qint64> opened;                 // what the form showed
    QList<qint64> saved;                  // what it holds at the save
    EventSpan span;
    QList<QList<qint64>> table;  // the lists stored after, in any order
  } cases[] = {
      {"only the title changed", std::nullopt, {30}, {30}, EventSpan::thisEvent, {}},
      {"the default kept", std::nullopt, {10}, {10}, EventSpan::thisEvent, {}},
      {"one more", std::nullopt, {30}, {30, 60}, EventSpan::thisEvent, {{30, 60}}},
      {"every one removed", std::nullopt, {30}, {}, EventSpan::thisEvent, {{}}},
      {"a list of the app kept", QList<qint64>{5}, {5}, {5}, EventSpan::thisEvent, {{5}}},
      {"a split keeps the series' list", QList<qint64>{5}, {5}, {5}, EventSpan::futureEvents, {{5}, {5}}},
      {"a split without a list", std::nullopt, {10}, {10}, EventSpan::futureEvents, {}},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    SeriesCalendar c;
    // Stored before the store is made, as a list kept from an earlier save would be.
    if (t.stored) RPGReminderStore::set(c.f.preferences, *t.stored, lundi);
    QuestStore& store = c.make();
    const Quest quest = c.quest(QStringLiteral("Point du lundi"), "2026-12-21T08:00:00Z");
    EditedEvent seeded = edit(QStringLiteral("Point du lundi"), "2026-12-21T08:00:00Z");
    seeded.calendarID = QStringLiteral("perso");
    seeded.reminderOffsets = t.opened;
    EditedEvent edited = seeded;
    // The title changes in every row, so there is something to write even where the reminders stay
    // the same.
    edited.title = QStringLiteral("Point renommé");
    edited.reminderOffsets = t.saved;
    const auto outcome = QCoro::waitFor(
        store.updateEvent(quest, edited, t.span, EditOrigin{seeded, store.occurrenceEvent(quest)}));
    ASSERT_EQ(outcome.result, QuestStore::EditResult::saved);
    const Table table = RPGReminderStore::all(c.f.preferences);
    QList<QList<qint64>> lists = table.values();
    // The hash gives its values in no fixed order, so they are sorted here, and a row with several
    // lists must give them in sorted order.
    std::sort(lists.begin(), lists.end());
    EXPECT_EQ(lists, t.table);
    if (t.stored) {
      // The old series keeps its list under its own key, in the split row too, where the new
      // series has received a copy.
      EXPECT_EQ(table.value(lundi), *t.stored);
    }
  }
}

}  // namespace
