#pragma once
// What the quest card shows and edits, without widget code: the texts of the
// read mode for one quest, and the edit form's fields with their seeding from
// the quest and its event, the signature that tells unsaved changes, and the
// EditedEvent a save hands to the quest store.
//
// Times are read on the wall clock of the zone given; "HH:mm" whatever the
// locale.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QUrl>
#include <optional>

#include "calendar/screen/week_calendar_state.h"
#include "data/edited_event.h"
#include "rules/calendar/display_preferences.h"
#include "rules/calendar/parsed_recurrence.h"
#include "rules/quest/quest.h"
#include "rules/quest/rpg_mode.h"

class QuestStore;

// The recurrence options of the form, in the order they are offered.
enum class RecurrenceChoice { none, daily, weekly, monthly, yearly };

template <>
struct EnumTable<RecurrenceChoice> {
  static constexpr EnumCase<RecurrenceChoice> cases[] = {{RecurrenceChoice::none, "none"},
                                                         {RecurrenceChoice::daily, "daily"},
                                                         {RecurrenceChoice::weekly, "weekly"},
                                                         {RecurrenceChoice::monthly, "monthly"},
                                                         {RecurrenceChoice::yearly, "yearly"}};
};

namespace RecurrenceChoices {
// "Jamais", "Tous les jours", "Toutes les semaines", "Tous les mois", "Tous les ans".
QString label(RecurrenceChoice choice);
// Every unit once; a weekly rule falls on the start's weekday in the zone.
std::optional<ParsedRecurrence> parsed(RecurrenceChoice choice, const QDateTime& start,
                                       const QTimeZone& zone);
// The option of the same frequency, whatever the interval, days and end.
RecurrenceChoice choiceFor(const std::optional<ParsedRecurrence>& recurrence);
}  // namespace RecurrenceChoices

namespace QuestEditView {
// The wall-clock time `minutes` after midnight of the day (a time in a
// daylight-saving gap moves to its end).
QDateTime combine(const QDate& day, int minutes, const QTimeZone& zone);
// "EEE d MMM yyyy" in the locale: "mar. 18 mars 2025".
QString dayLabel(const QDate& day, const QLocale& locale = QLocale());
// The form's duration: "45 min", "2 h", "1 h 5".
QString durationLabel(qint64 minutes);
// "%02d:%02d" of minutes since midnight.
QString timeLabel(int minutes);
// The duration after the end was picked at `endMinutes`: an end at or before
// the start is on the next day.
qint64 durationForEnd(int startMinutes, int endMinutes);
}  // namespace QuestEditView

// Everything the card is built from: the quest and what its event adds.
struct QuestCardInputs {
  Quest quest;
  std::optional<QString> location;
  std::optional<QString> notes;
  std::optional<QString> eventURL;
  std::optional<qint64> reminderMinutes;
  std::optional<QList<qint64>> reminderOffsets;
  std::optional<QString> recurrenceLabel;
  std::optional<QString> initialMeetingURL;
  bool initialAllDay = false;
  std::optional<QDate> initialEndDay;
  bool initialRecurs = false;
  std::optional<ParsedRecurrence> initialRecurrence;
  std::optional<QString> initialCalendarID;
  EventAvailability availability = EventAvailability::busy;
  QStringList calendarIDs;  // the writable calendars offered, in order
  bool isCreate = false;
  // The calendar occurrence the card was read from; a save finds it again
  // there, wherever a sync has moved it since.
  std::optional<StoreEvent> occurrence;
};

// The read mode's texts.
struct QuestDetailText {
  QString title;     // per title mode: the quest's name, or the event's own title
  QString subtitle;  // the other of the two; empty when they are the same
  QString day;
  QString schedule;  // "09:00–10:30  ·  1 h 30"
  std::optional<QString> place;
  std::optional<QString> meetingLink;
  std::optional<QString> notes;  // cleaned for display, shown as plain text
  std::optional<QString> reminder;
  std::optional<QString> recurrence;
  QString threat;
  QString xp;  // "+120 XP"
};

// The edit form's fields.
struct QuestEditFields {
  QString title;
  QDate day;
  int startMinutes = 0;  // since midnight
  bool allDay = false;
  QDate endDay;
  qint64 durationMin = 60;
  QString location;
  QString notes;  // as shown: cleaned, without the companions line
  std::optional<QString> calendarID;
  QList<qint64> reminders;
  EventAvailability availability = EventAvailability::busy;
  RecurrenceChoice recurrence = RecurrenceChoice::none;
  QStringList companions;

  // Every field in one text: a form is dirty while it differs from the one
  // taken when the form was seeded.
  QString signature() const;
  // "Enregistrer" is offered only with a title that is not blank.
  bool canSave() const;
};

namespace QuestCardModel {

// "09:00–10:30": start and end on the zone's wall clock.
QString scheduleLabel(const Quest& quest, const QTimeZone& zone);
// The read rows' duration: "45 min", "2 h", "1 h 05".
QString durationLabel(qint64 minutes);
// "Rappel à l'heure", "Rappel 1 jour avant", "Rappel %d h avant"...
QString reminderText(qint64 minutes);
// The location when it is a place: trimmed, absent when blank or a web link.
std::optional<QString> physicalLocation(const std::optional<QString>& location);
// The web page the link block shows: the event's own link when it is an
// http or https address with a host, no meeting link (the video row shows
// those) and no Linear issue (the ticket's own button is for those); absent
// otherwise.
std::optional<QUrl> linkPreviewURL(const QuestCardInputs& inputs);

QuestDetailText detail(const QuestCardInputs& inputs, CalendarTitleMode mode, const QTimeZone& zone,
                       const QLocale& locale = QLocale());

// The form as it opens.
QuestEditFields seed(const QuestCardInputs& inputs, const QTimeZone& zone);
// The save: nothing with a blank title.
std::optional<EditedEvent> edited(const QuestEditFields& fields, const QuestCardInputs& inputs,
                                  const QTimeZone& zone);
// What the form of an existing quest started from, for the store to tell
// what the user changed: the fields as seeded, built like a save.
EditOrigin origin(const QuestEditFields& seeded, const QuestCardInputs& inputs, const QTimeZone& zone);

// What the store knows of the quest's event, for its detail and its edit.
QuestCardInputs inputsFor(const QuestStore& store, const Quest& quest, const QTimeZone& zone);
// A new quest's card: its preview quest forged in the narrative mode, and
// the sentence's place, notes, reminder, link, day and calendar.
QuestCardInputs inputsForCreate(const QuestStore& store, const EditorMode& mode, const QDateTime& now,
                                const QTimeZone& zone);
// The quest a new quest's card shows: the sentence's title (its placeholder
// "Événement" reads as no title), start and length, else an hour from the
// slot or from the next half hour.
Quest previewQuest(const EditorMode& mode, const QDateTime& now, const QTimeZone& zone, RPGMode rpgMode);

}  // namespace QuestCardModel
