#include <gtest/gtest.h>

#include "data/rpg_reminder_store.h"
#include "data/testing/quest_store_fixture.h"

namespace {

const QTimeZone kParis("Europe/Paris");

EditedEvent edit(const QString& title, const char* start, qint64 durationMin = 60) {
  EditedEvent e;
  e.title = title;
  e.start = at(start);
  e.durationMin = durationMin;
  e.reminderOffsets = QList<qint64>{};
  e.endDay = e.start;
  return e;
}

// A weekly series of three Monday occurrences sharing one identifier.
QList<StoreEvent> weeklySeries() {
  QList<StoreEvent> out;
  for (const char* day : {"2025-03-17", "2025-03-24", "2025-03-31"}) {
    StoreEvent e = storeEvent(QStringLiteral("work/piscine.ics"), QStringLiteral("Piscine"),
                              QByteArray(day).append("T17:00:00Z").constData(),
                              QByteArray(day).append("T18:00:00Z").constData());
    e.recurs = true;
    e.recurrence = EventRecurrence{RecurrenceFrequency::weekly, 1, {2}, std::nullopt, std::nullopt};
    out.append(e);
  }
  return out;
}

std::optional<Quest> questTitled(const QuestStore& store, const QString& title) {
  for (const Quest& q : store.quests() + store.allDayQuests())
    if (q.rawTitle == title) return q;
  return std::nullopt;
}

TEST(QuestStoreEdits, CreationWritesTheSpanAndReloads) {
  const struct {
    const char* name;
    bool allDay;
    const char* start;
    qint64 durationMin;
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
    f.loadWeek();
    EditedEvent e = edit(QStringLiteral("Atelier"), c.start, c.durationMin);
    e.allDay = c.allDay;
    e.endDay = c.endDay ? std::optional<QDateTime>(at(*c.endDay)) : std::nullopt;
    const auto id = QCoro::waitFor(store.createEvent(e));
    EXPECT_EQ(id, QStringLiteral("quest_fake/1"));
    ASSERT_EQ(f.calendars->allEvents().size(), 1);
    const StoreEvent written = f.calendars->allEvents().first();
    EXPECT_EQ(written.start, at(c.writtenStart));
    EXPECT_EQ(written.end, at(c.writtenEnd));
    EXPECT_EQ(written.allDay, c.allDay);
    EXPECT_EQ(written.calendarId, QStringLiteral("work"));
    EXPECT_EQ(f.calendars->writes().first().span, EventSpan::thisEvent);
    // The reload shows it.
    EXPECT_TRUE(questTitled(store, QStringLiteral("Atelier")));
  }
}

TEST(QuestStoreEdits, CreationFieldsAndReminders) {
  QuestStoreFixture f;
  f.calendars->setCalendars({calendarNamed("work", "Travail"), calendarNamed("home", "Maison")});
  QuestStore& store = f.make();

  EditedEvent e = edit(QStringLiteral("Appel"), "2025-03-18T09:00:00Z");
  e.location = QStringLiteral("Bureau");
  e.notes = QStringLiteral("Ordre du jour");
  e.eventURL = QStringLiteral("example.org/doc");
  e.meetingURL = QStringLiteral("meet.example.org/abc");
  e.availability = EventAvailability::free;
  e.calendarID = QStringLiteral("home");
  e.reminderOffsets = QList<qint64>{30, 10, 10, -5};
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
  EXPECT_EQ(RPGReminderStore::offsets(f.preferences, QStringLiteral("fake/1")), (QList<qint64>{10, 30}));

  // Nothing said about reminders: one, ten minutes before.
  EditedEvent bare = edit(QStringLiteral("Sans rappel"), "2025-03-18T11:00:00Z");
  bare.reminderOffsets.reset();
  QCoro::waitFor(store.createEvent(bare));
  EXPECT_EQ(RPGReminderStore::offsets(f.preferences, QStringLiteral("fake/2")), QList<qint64>{10});
  // The minutes alone stand for the list.
  bare.reminderMinutes = 15;
  QCoro::waitFor(store.createEvent(bare));
  EXPECT_EQ(RPGReminderStore::offsets(f.preferences, QStringLiteral("fake/3")), QList<qint64>{15});
}

TEST(QuestStoreEdits, CreationFailuresLeaveTheReasonInTheStatusLine) {
  {
    QuestStoreFixture f;
    f.calendars->setCalendars({calendarNamed("feed", "Jours fériés", false)});
    QuestStore& store = f.make();
    EXPECT_FALSE(QCoro::waitFor(store.createEvent(edit(QStringLiteral("X"), "2025-03-18T09:00:00Z"))));
    EXPECT_EQ(store.statusLine(), QStringLiteral("Aucun calendrier inscriptible disponible."));
    EXPECT_TRUE(f.calendars->writes().isEmpty());
  }
  {
    QuestStoreFixture f;
    QuestStore& store = f.make();
    f.loadWeek();
    f.calendars->failNextWrite(EventStoreError(EventStoreError::Kind::io, QStringLiteral("disque plein")));
    EXPECT_FALSE(QCoro::waitFor(store.createEvent(edit(QStringLiteral("X"), "2025-03-18T09:00:00Z"))));
    EXPECT_EQ(store.statusLine(), QStringLiteral("Échec de création : disque plein"));
    EXPECT_TRUE(RPGReminderStore::all(f.preferences).isEmpty());
  }
}

TEST(QuestStoreEdits, AnEditRewritesTheOccurrence) {
  QuestStoreFixture f;
  f.calendars->setCalendars({calendarNamed("work", "Travail"), calendarNamed("home", "Maison")});
  StoreEvent stored = storeEvent(QStringLiteral("work/a.ics"), QStringLiteral("Réunion"),
                                 "2025-03-18T09:00:00Z", "2025-03-18T10:00:00Z");
  stored.alarmOffsets = {-600};
  stored.url = QStringLiteral("https://old.example.org");
  stored.location = QStringLiteral("Salle 2");
  f.calendars->setEvents({stored});
  QuestStore& store = f.make();
  f.loadWeek();
  const Quest quest = questTitled(store, QStringLiteral("Réunion")).value();

  EditedEvent e = edit(QStringLiteral("Réunion déplacée"), "2025-03-19T13:00:00Z", 45);
  e.calendarID = QStringLiteral("home");
  e.reminderMinutes = 5;
  e.reminderOffsets.reset();
  QCoro::waitFor(store.updateEvent(quest, e, EventSpan::thisEvent));

  const StoreEvent written = f.calendars->writes().value(0).event;
  EXPECT_EQ(written.identifier, QStringLiteral("work/a.ics"));
  EXPECT_EQ(written.title, QStringLiteral("Réunion déplacée"));
  EXPECT_EQ(written.start, at("2025-03-19T13:00:00Z"));
  EXPECT_EQ(written.end, at("2025-03-19T13:45:00Z"));
  EXPECT_EQ(written.calendarId, QStringLiteral("home"));
  EXPECT_FALSE(written.location);  // cleared with the form's field
  EXPECT_FALSE(written.url);
  EXPECT_TRUE(written.alarmOffsets.isEmpty());
  EXPECT_EQ(RPGReminderStore::offsets(f.preferences, QStringLiteral("work/a.ics")), QList<qint64>{5});
  EXPECT_TRUE(questTitled(store, QStringLiteral("Réunion déplacée")));

  // An edit without any reminder keeps the stored ones.
  EditedEvent again = e;
  again.reminderMinutes.reset();
  QCoro::waitFor(store.updateEvent(questTitled(store, QStringLiteral("Réunion déplacée")).value(), again,
                                   EventSpan::thisEvent));
  EXPECT_EQ(RPGReminderStore::offsets(f.preferences, QStringLiteral("work/a.ics")), QList<qint64>{5});
}

TEST(QuestStoreEdits, TheRuleChangesOnlyForFutureEventsAndOnlyWhenChanged) {
  using F = ParsedRecurrence::Frequency;
  const EventRecurrence kept{RecurrenceFrequency::weekly, 1, {2}, std::nullopt, std::nullopt};
  const struct {
    EventSpan span;
    bool changed;
    std::optional<ParsedRecurrence> recurrence;
    std::optional<EventRecurrence> written;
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
  EXPECT_EQ(store.quests().size(), 6);
}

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
  EXPECT_EQ(store.statusLine(), QStringLiteral("Échec d'édition : lecture seule"));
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
  const Quest quest = store.quests().first();

  f.calendars->failNextWrite(EventStoreError(EventStoreError::Kind::io, QStringLiteral("disque plein")));
  auto failing = store.deleteEvent(quest, EventSpan::thisEvent);
  EXPECT_EQ(f.titles(store.quests()), QStringList{"Déjeuner"});  // before the removal has run
  QCoro::waitFor(std::move(failing));
  EXPECT_EQ(store.statusLine(), QStringLiteral("Échec de suppression : disque plein"));
  EXPECT_EQ(f.titles(store.quests()), (QStringList{"Réunion", "Déjeuner"}));  // the reload brings it back

  QCoro::waitFor(store.deleteEvent(store.quests().first(), EventSpan::thisEvent));
  EXPECT_EQ(f.calendars->allEvents().size(), 1);
  EXPECT_EQ(f.titles(store.quests()), QStringList{"Déjeuner"});
}

TEST(QuestStoreEdits, OptimisticRemovalBySpan) {
  const struct {
    EventSpan span;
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
    f.calendars->setEvents(weeklySeries() +
                           QList<StoreEvent>{storeEvent(QStringLiteral("work/b.ics"), QStringLiteral("Autre"),
                                                        "2025-03-24T17:00:00Z", "2025-03-24T18:00:00Z")});
    QuestStore& store = f.make();
    f.load({Instant::fromDateTime(at("2025-03-17T00:00:00Z")),
            Instant::fromDateTime(at("2025-04-07T00:00:00Z"))});
    const QList<Quest> all = store.quests();
    ASSERT_EQ(all.size(), 4);
    QList<Quest> series;
    for (const Quest& q : all)
      if (q.rawTitle == QStringLiteral("Piscine")) series.append(q);
    Quest chosen = series.at(c.chosen);
    chosen.startDate = chosen.startDate.addingSeconds(c.shift);
    store.optimisticRemove(chosen, c.span);
    QList<Quest> expected;
    for (qsizetype i : c.kept) expected.append(series.at(i));
    QList<Quest> left;
    for (const Quest& q : store.quests())
      if (q.rawTitle == QStringLiteral("Piscine")) left.append(q);
    EXPECT_EQ(f.titles(left).size(), expected.size());
    for (qsizetype i = 0; i < std::min(left.size(), expected.size()); ++i)
      EXPECT_EQ(left.at(i).startDate, expected.at(i).startDate);
    EXPECT_TRUE(questTitled(store, QStringLiteral("Autre")));  // another event is never touched
  }
}

}  // namespace
