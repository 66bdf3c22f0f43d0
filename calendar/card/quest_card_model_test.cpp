#include "calendar/card/quest_card_model.h"

#include <gtest/gtest.h>

#include "data/rpg_reminder_store.h"
#include "data/testing/quest_store_fixture.h"
#include "rules/core/calendar_time.h"

namespace {

const QTimeZone kParis("Europe/Paris");

QDateTime paris(int day, int hour, int minute = 0) {
  return QDateTime(QDate(2025, 3, day), QTime(hour, minute), kParis);
}

Quest questAt(const QDateTime& start, qint64 minutes, const QString& name = QStringLiteral("La Forge"),
              const QString& raw = QStringLiteral("Atelier")) {
  Quest q;
  q.id = QStringLiteral("quest_work/a.ics");
  q.name = name;
  q.rawTitle = raw;
  q.startDate = Instant::fromDateTime(start);
  q.durationMin = minutes;
  q.baseXp = 120;
  q.threat.label = QStringLiteral("Gobelin");
  return q;
}

TEST(QuestCardModel, Labels) {
  const struct {
    qint64 minutes;
    const char* card;
    const char* form;
  } durations[] = {{0, "0 min", "0 min"},      {59, "59 min", "59 min"}, {60, "1 h", "1 h"},
                   {65, "1 h 05", "1 h 5"},    {90, "1 h 30", "1 h 30"}, {1440, "24 h", "24 h"},
                   {-15, "-15 min", "-15 min"}};
  for (const auto& d : durations) {
    EXPECT_EQ(QuestCardModel::durationLabel(d.minutes), QString::fromUtf8(d.card)) << d.minutes;
    EXPECT_EQ(QuestEditView::durationLabel(d.minutes), QString::fromUtf8(d.form)) << d.minutes;
  }
  const struct {
    qint64 minutes;
    const char* text;
  } reminders[] = {{0, "Rappel à l'heure"},          {10, "Rappel 10 min avant"},
                   {60, "Rappel 1 h avant"},         {90, "Rappel 90 min avant"},
                   {1440, "Rappel 1 jour avant"},    {2880, "Rappel 48 h avant"},
                   {10080, "Rappel 1 semaine avant"}};
  for (const auto& r : reminders)
    EXPECT_EQ(QuestCardModel::reminderText(r.minutes), QString::fromUtf8(r.text));

  EXPECT_EQ(QuestEditView::timeLabel(0), QStringLiteral("00:00"));
  EXPECT_EQ(QuestEditView::timeLabel(1425), QStringLiteral("23:45"));
  // An end at or before the start falls on the next day.
  EXPECT_EQ(QuestEditView::durationForEnd(600, 540), 1380);
  EXPECT_EQ(QuestEditView::durationForEnd(600, 600), 1440);
  EXPECT_EQ(QuestEditView::durationForEnd(600, 690), 90);

  EXPECT_EQ(QuestCardModel::physicalLocation(QStringLiteral("  Salle 2 \n")), QStringLiteral("Salle 2"));
  EXPECT_FALSE(QuestCardModel::physicalLocation(QStringLiteral("HTTPS://meet.example.org")));
  EXPECT_FALSE(QuestCardModel::physicalLocation(QStringLiteral("  ")));
  EXPECT_FALSE(QuestCardModel::physicalLocation(std::nullopt));
}

TEST(QuestCardModel, DetailTexts) {
  QuestCardInputs in;
  in.quest = questAt(paris(18, 23, 30), 60);
  in.location = QStringLiteral("Salle 2");
  in.notes = QStringLiteral("<b>Ordre</b> du jour https://meet.google.com/abc-defg-hij");
  in.reminderMinutes = 15;
  const QLocale french(QLocale::French, QLocale::France);
  const QuestDetailText d = QuestCardModel::detail(in, CalendarTitleMode::epic, kParis, french);
  EXPECT_EQ(d.title, QStringLiteral("La Forge"));
  EXPECT_EQ(d.subtitle, QStringLiteral("Atelier"));
  EXPECT_EQ(d.day, QStringLiteral("mar. 18 mars 2025"));
  EXPECT_EQ(d.schedule, QStringLiteral("23:30–00:30  ·  1 h"));  // across midnight: the times only
  EXPECT_EQ(d.place, QStringLiteral("Salle 2"));
  EXPECT_EQ(d.meetingLink, QStringLiteral("https://meet.google.com/abc-defg-hij"));
  ASSERT_TRUE(d.notes);
  EXPECT_FALSE(d.notes->contains(QStringLiteral("<b>")));
  EXPECT_EQ(d.reminder, QStringLiteral("Rappel 15 min avant"));
  EXPECT_EQ(d.threat, QStringLiteral("Gobelin"));
  EXPECT_EQ(d.xp, QStringLiteral("+120 XP"));

  const struct {
    CalendarTitleMode mode;
    const char* raw;
    const char* title;
    const char* subtitle;
  } titles[] = {
      {CalendarTitleMode::real, "Atelier", "Atelier", "La Forge"},
      {CalendarTitleMode::both, "Atelier", "Atelier", "La Forge"},
      {CalendarTitleMode::real, "", "La Forge", ""},
      {CalendarTitleMode::epic, "La Forge", "La Forge", ""},
  };
  for (const auto& t : titles) {
    in.quest.rawTitle = QString::fromUtf8(t.raw);
    const QuestDetailText text = QuestCardModel::detail(in, t.mode, kParis, french);
    EXPECT_EQ(text.title, QString::fromUtf8(t.title));
    EXPECT_EQ(text.subtitle, QString::fromUtf8(t.subtitle));
  }
}

TEST(QuestCardModel, RecurrenceChoices) {
  using F = ParsedRecurrence::Frequency;
  EXPECT_EQ(RecurrenceChoices::parsed(RecurrenceChoice::weekly, paris(16, 9), kParis)->weekdays,
            QList<int>{1});
  EXPECT_EQ(RecurrenceChoices::parsed(RecurrenceChoice::weekly, paris(22, 9), kParis)->weekdays,
            QList<int>{7});
  EXPECT_FALSE(RecurrenceChoices::parsed(RecurrenceChoice::none, paris(22, 9), kParis));
  EXPECT_EQ(RecurrenceChoices::choiceFor(ParsedRecurrence{F::daily, 3, {}, std::nullopt, std::nullopt}),
            RecurrenceChoice::daily);
  EXPECT_EQ(RecurrenceChoices::choiceFor(ParsedRecurrence{F::yearly, 1, {}, std::nullopt, paris(30, 0)}),
            RecurrenceChoice::yearly);
  EXPECT_EQ(RecurrenceChoices::choiceFor(std::nullopt), RecurrenceChoice::none);
}

TEST(QuestCardModel, SeedingAndUnsavedChanges) {
  QuestCardInputs in;
  in.quest = questAt(paris(18, 10), 0);
  in.calendarIDs = {QStringLiteral("work"), QStringLiteral("home")};
  in.notes = QStringLiteral("Ordre du jour\n👥 Alice, Bob");
  QuestEditFields f = QuestCardModel::seed(in, kParis);
  EXPECT_EQ(f.durationMin, 60);  // a quest of 0 minutes opens with an hour
  EXPECT_EQ(f.startMinutes, 600);
  EXPECT_EQ(f.reminders, QList<qint64>{10});
  EXPECT_EQ(f.calendarID, QStringLiteral("work"));
  EXPECT_EQ(f.notes, QStringLiteral("Ordre du jour"));
  EXPECT_EQ(f.companions, (QStringList{"Alice", "Bob"}));

  in.reminderMinutes = 15;
  EXPECT_EQ(QuestCardModel::seed(in, kParis).reminders, QList<qint64>{15});
  in.reminderOffsets = QList<qint64>{};
  EXPECT_TRUE(QuestCardModel::seed(in, kParis).reminders.isEmpty());

  // A field changed and changed back is clean again.
  const QString baseline = f.signature();
  f.title += QStringLiteral("!");
  EXPECT_NE(f.signature(), baseline);
  f.title.chop(1);
  EXPECT_EQ(f.signature(), baseline);
  for (auto change : std::initializer_list<void (*)(QuestEditFields&)>{
           [](QuestEditFields& x) { x.startMinutes += 15; }, [](QuestEditFields& x) { x.allDay = true; },
           [](QuestEditFields& x) { x.durationMin = 30; }, [](QuestEditFields& x) { x.notes.clear(); },
           [](QuestEditFields& x) { x.location = QStringLiteral("Ici"); },
           [](QuestEditFields& x) { x.day = x.day.addDays(1); },
           [](QuestEditFields& x) { x.recurrence = RecurrenceChoice::daily; }}) {
    QuestEditFields changed = QuestCardModel::seed(in, kParis);
    const QString before = changed.signature();
    change(changed);
    EXPECT_NE(changed.signature(), before);
  }

  f.title = QStringLiteral(" \n\t");
  EXPECT_FALSE(f.canSave());
  EXPECT_FALSE(QuestCardModel::edited(f, in, kParis));
}

TEST(QuestCardModel, TheSavedEdit) {
  using F = ParsedRecurrence::Frequency;
  QuestCardInputs in;
  in.quest = questAt(paris(18, 10), 45);
  in.calendarIDs = {QStringLiteral("work"), QStringLiteral("home")};
  in.initialCalendarID = QStringLiteral("home");
  in.notes = QStringLiteral("<p>Ordre du jour</p>");
  in.eventURL = QStringLiteral("https://example.org/doc");
  in.location = QStringLiteral("Salle 2");

  QuestEditFields f = QuestCardModel::seed(in, kParis);
  f.title = QStringLiteral("  Atelier forge ");
  f.startMinutes = 14 * 60 + 30;
  EditedEvent e = QuestCardModel::edited(f, in, kParis).value();
  EXPECT_EQ(e.title, QStringLiteral("Atelier forge"));
  EXPECT_EQ(e.start, paris(18, 14, 30));
  EXPECT_EQ(e.durationMin, 45);
  EXPECT_EQ(e.location, QStringLiteral("Salle 2"));
  EXPECT_EQ(e.notes, QStringLiteral("<p>Ordre du jour</p>"));  // untouched notes keep their markup
  EXPECT_EQ(e.eventURL, QStringLiteral("https://example.org/doc"));
  EXPECT_EQ(e.calendarID, QStringLiteral("home"));
  EXPECT_EQ(e.reminderOffsets, QList<qint64>{10});
  EXPECT_EQ(e.reminderMinutes, 10);
  EXPECT_FALSE(e.recurrence);  // a one-off event never gains a rule here
  EXPECT_FALSE(e.recurrenceChanged);

  f.notes = QStringLiteral("  Nouveau  ");
  f.location = QStringLiteral("   ");
  f.allDay = true;
  f.endDay = f.day.addDays(-2);  // before the first day: the first day
  f.calendarID = QStringLiteral("gone");
  e = QuestCardModel::edited(f, in, kParis).value();
  EXPECT_EQ(e.notes, QStringLiteral("Nouveau"));
  EXPECT_FALSE(e.location);
  EXPECT_EQ(e.start, paris(18, 0));
  EXPECT_EQ(e.endDay, paris(18, 0));
  EXPECT_EQ(e.calendarID, QStringLiteral("work"));

  // A series every 2 weeks on Mondays and Thursdays opens as "weekly" and,
  // saved untouched, keeps its rule.
  in.initialRecurs = true;
  in.initialRecurrence = ParsedRecurrence{F::weekly, 2, {2, 5}, std::nullopt, std::nullopt};
  f = QuestCardModel::seed(in, kParis);
  EXPECT_EQ(f.recurrence, RecurrenceChoice::weekly);
  e = QuestCardModel::edited(f, in, kParis).value();
  EXPECT_FALSE(e.recurrenceChanged);
  EXPECT_EQ(e.recurrence, (ParsedRecurrence{F::weekly, 1, {3}, std::nullopt, std::nullopt}));
  f.recurrence = RecurrenceChoice::none;
  e = QuestCardModel::edited(f, in, kParis).value();
  EXPECT_TRUE(e.recurrenceChanged);
  EXPECT_FALSE(e.recurrence);

  // A new quest always says its rule changed, also without one.
  QuestCardInputs create;
  create.isCreate = true;
  create.quest = questAt(paris(18, 10), 60);
  e = QuestCardModel::edited(QuestCardModel::seed(create, kParis), create, kParis).value();
  EXPECT_TRUE(e.recurrenceChanged);
  EXPECT_FALSE(e.recurrence);
  EXPECT_FALSE(e.calendarID);  // no writable calendar offered
}

TEST(QuestCardModel, EditedNotesKeepTheMetadataBlockAtTheirHead) {
  const QString block = QStringLiteral(
      "<!-- KELVARA-METADATA\nkind=todoist_time_block\ntodoist_task_id=42\nKELVARA-METADATA-END -->");
  const struct {
    const char* notes;  // after the block
    const char* typed;  // what the user leaves in the field
    QString saved;
  } cases[] = {
      {"Todoist: Lessive", "Todoist: Lessive\n\nEt le linge",
       block + QStringLiteral("\n\nTodoist: Lessive\n\nEt le linge")},
      {"Todoist: Lessive", "", block},
      {"Todoist: Lessive", "Todoist: Lessive", block + QStringLiteral("\n\nTodoist: Lessive")},  // untouched
  };
  for (const auto& c : cases) {
    QuestCardInputs in;
    in.isCreate = true;
    in.quest = questAt(paris(18, 10), 30);
    in.notes = block + QStringLiteral("\n\n") + QString::fromUtf8(c.notes);
    QuestEditFields f = QuestCardModel::seed(in, kParis);
    EXPECT_EQ(f.notes, QString::fromUtf8(c.notes));  // the block is not shown
    f.notes = QString::fromUtf8(c.typed);
    EXPECT_EQ(QuestCardModel::edited(f, in, kParis)->notes, c.saved) << c.typed;
  }
  // A block further down the notes is not the event's own: it goes with the edit.
  QuestCardInputs in;
  in.quest = questAt(paris(18, 10), 30);
  in.notes = QStringLiteral("Avant\n\n") + block;
  QuestEditFields f = QuestCardModel::seed(in, kParis);
  f.notes = QStringLiteral("Après");
  EXPECT_EQ(QuestCardModel::edited(f, in, kParis)->notes, QStringLiteral("Après"));
}

TEST(QuestCardModel, InputsFromTheStore) {
  QuestStoreFixture f;
  StoreEvent days =
      storeEvent(QStringLiteral("work/off.ics"), QStringLiteral("Congés"), "2025-03-16T23:00:00Z",
                 "2025-03-18T23:00:00Z");  // Monday to Wednesday 00:00, Paris
  days.allDay = true;
  StoreEvent meeting = storeEvent(QStringLiteral("work/m.ics"), QStringLiteral("Réunion"),
                                  "2025-03-18T09:00:00Z", "2025-03-18T10:00:00Z");
  meeting.location = QStringLiteral("https://meet.google.com/abc-defg-hij");
  meeting.availability = EventAvailability::free;
  f.calendars->setEvents({days, meeting});
  RPGReminderStore::set(f.preferences, {30, 5}, QStringLiteral("work/m.ics"));
  QuestStore& store = f.make();
  f.loadWeek();

  const QuestCardInputs allDay = QuestCardModel::inputsFor(store, store.allDayQuests().value(0), kParis);
  EXPECT_TRUE(allDay.initialAllDay);
  EXPECT_EQ(allDay.initialEndDay, QDate(2025, 3, 18));  // Tuesday, the last day
  EXPECT_FALSE(allDay.reminderOffsets);
  EXPECT_FALSE(allDay.reminderMinutes);

  const QuestCardInputs timed = QuestCardModel::inputsFor(store, store.quests().value(0), kParis);
  EXPECT_FALSE(timed.initialEndDay);
  EXPECT_EQ(timed.reminderOffsets, (QList<qint64>{5, 30}));
  EXPECT_EQ(timed.reminderMinutes, 5);
  EXPECT_EQ(timed.initialMeetingURL, QStringLiteral("https://meet.google.com/abc-defg-hij"));
  EXPECT_EQ(timed.initialCalendarID, QStringLiteral("work"));
  EXPECT_EQ(timed.availability, EventAvailability::free);
  EXPECT_EQ(timed.calendarIDs, QStringList{"work"});
  EXPECT_FALSE(timed.initialRecurs);
}

TEST(QuestCardModel, ANewQuestsCard) {
  QuestStoreFixture f;
  f.calendars->setCalendars({calendarNamed("work", "Travail"), calendarNamed("home", "Maison perso")});
  QuestStore& store = f.make();
  const QDateTime now = paris(17, 10, 7);

  // A slot click: the slot's hour, no notes, the first calendar in title order.
  QuestCardInputs slot =
      QuestCardModel::inputsForCreate(store, EditorMode::create(paris(19, 14)), now, kParis);
  EXPECT_TRUE(slot.isCreate);
  EXPECT_EQ(slot.quest.startDate, Instant::fromDateTime(paris(19, 14)));
  EXPECT_EQ(slot.quest.durationMin, 60);
  EXPECT_TRUE(slot.quest.rawTitle.isEmpty());
  EXPECT_FALSE(slot.notes);
  EXPECT_EQ(slot.initialCalendarID, QStringLiteral("home"));
  // No slot: the next half hour.
  EXPECT_EQ(QuestCardModel::inputsForCreate(store, EditorMode::create(), now, kParis).quest.startDate,
            Instant::fromDateTime(paris(17, 10, 30)));

  ParsedEvent parsed;
  parsed.title = QStringLiteral("Événement");
  parsed.start = paris(20, 9);
  parsed.durationMin = 30;
  parsed.attendees = {QStringLiteral("Léa"), QStringLiteral("Marc")};
  parsed.notes = QStringLiteral("Apporter le gâteau");
  parsed.reminderMinutes = 20;
  parsed.calendarHint = QStringLiteral("TRAV");
  const QuestCardInputs fromSentence =
      QuestCardModel::inputsForCreate(store, EditorMode::createParsed(parsed), now, kParis);
  EXPECT_TRUE(fromSentence.quest.rawTitle.isEmpty());  // the placeholder is no title
  EXPECT_EQ(fromSentence.quest.durationMin, 30);
  EXPECT_EQ(fromSentence.notes, QStringLiteral("Avec : Léa, Marc\nApporter le gâteau"));
  EXPECT_EQ(fromSentence.reminderOffsets, QList<qint64>{20});
  EXPECT_EQ(fromSentence.initialCalendarID, QStringLiteral("work"));
}

}  // namespace
