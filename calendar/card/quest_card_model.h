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

#include <QSet>
#include <QUrl>

#include "calendar/grid/week_grid_model.h"
#include "calendar/screen/week_calendar_state.h"
#include "data/edited_event.h"
#include "platform/event_store/store_calendar.h"
#include "rules/calendar/calendar_invite.h"
#include "rules/calendar/meeting_link.h"
#include "rules/calendar/parsed_recurrence.h"
#include "rules/calendar/recurrence_choice.h"
#include "rules/calendar/recurrence_rule.h"
#include "rules/calendar/rsvp_entry.h"
#include "rules/quest/quest.h"
#include "rules/quest/quest_breakdown.h"
#include "rules/quest/rpg_mode.h"

class InviteRegistry;
class Preferences;
class QuestStore;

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
  // The event's own alarms that minutes before the start do not say (before
  // its end, after its start, at a moment): they ring as the calendar has
  // them, beside the reminders, and the form shows them without a cross.
  QList<EventAlarm> ownAlarms;
  // The repetition in words (the calendar's own rule, not only its option).
  std::optional<QString> recurrenceLabel;
  std::optional<QString> initialMeetingURL;
  bool initialAllDay = false;
  std::optional<QDate> initialEndDay;
  bool initialRecurs = false;
  std::optional<ParsedRecurrence> initialRecurrence;
  // The rule as the calendar file writes it, which says more than
  // `initialRecurrence` (its end, days of the month, nth weekdays); without
  // it the form reads `initialRecurrence`.
  std::optional<RecurrenceRule> initialRule;
  std::optional<QString> initialCalendarID;
  // Whom a new quest's form starts inviting; an existing quest's form
  // starts from the invitation this app once sent for it.
  QList<CalendarInvitee> initialInvitees;
  EventAvailability availability = EventAvailability::busy;
  // The writable calendars offered, in the sidebar's (title) order. A
  // synced folder names its calendars by long identifiers: the form shows
  // their titles and colours, the identifier is only what it saves.
  QList<StoreCalendar> calendars;
  bool isCreate = false;
  // The calendar occurrence the card was read from; a save finds it again
  // there, wherever a sync has moved it since. Its URL is the event's own
  // link, and its attendees are the companions listed on the card.
  std::optional<StoreEvent> occurrence;
  // The event's attendees other than the user and the chair: how many, and
  // how they are named when the card has no occurrence to list them from.
  qint64 participants = 0;
  QStringList attendeeLabels;
  // The user's own addresses: their attendee is no companion.
  QSet<QString> ownAddresses;
  // The answers to the invitation this app sent for the quest.
  QList<RSVPEntry> appInvitees;
  // How the quest's XP and threat came about; none for a quest the engine
  // did not forge from an event.
  std::optional<QuestBreakdown> breakdown;
  // An invitation to the event waits for the user's answer.
  bool needsResponse = false;
};

// The read mode's texts.
struct QuestDetailText {
  QString title;     // the quest's name
  QString subtitle;  // the event's own title, as written
  // A whole-day event reads as its days and no hours: "ven. 14 mars 2025 –
  // dim. 16 mars 2025" and "3 jours", or its one day and "Jour entier".
  QString day;
  QString schedule;      // "09:00–10:30  ·  1 h 30"
  QStringList zoneRows;  // "17:00–18:30  Tokyo", one per secondary zone; none all day
  std::optional<QString> place;
  std::optional<QString> meetingLink;
  std::optional<QString> notes;  // cleaned for display, shown as plain text
  // The notes run longer than a card lays out at once: `notes` is their
  // beginning, and the card says they were cut (the form holds them whole).
  bool notesCut = false;
  // Every reminder that rings, one a line.
  std::optional<QString> reminder;
  std::optional<QString> recurrence;
};

// The colours of the card's pieces, resolved by the widgets in the theme.
enum class CardTint { text, textDim, textFaint, primary, ember, amber };

// What resting the pointer on a chip opens.
enum class ChipHover { none, threat, xp, companions };

// One capsule of the chips row.
struct QuestChip {
  QString label;
  CardTint tint = CardTint::textDim;
  bool bold = false;
  ChipHover hover = ChipHover::none;
  QString tooltip;  // empty: none
  bool operator==(const QuestChip&) const = default;
};

// One line of the companions popover.
struct CardCompanion {
  QString name;
  QString icon;  // a symbol of the icon catalogue
  CardTint tint = CardTint::textFaint;
  bool operator==(const CardCompanion&) const = default;
};

struct CompanionsPopover {
  QList<CardCompanion> lines;        // the first 14 companions
  std::optional<QString> countText;  // instead of lines, when none is listed
  std::optional<QString> more;       // "+3 autres" past 14
};

// One tier of the threat scale.
struct ThreatRow {
  qint64 tier = 1;
  QString text;  // the monster's emoji and name
  bool current = false;
  bool operator==(const ThreatRow&) const = default;
};

// A line of a popover: a label in a narrow column, then its value.
struct PopLine {
  QString label;
  QString value;
  bool strong = false;
  bool operator==(const PopLine&) const = default;
};

// The XP popover: with a breakdown, its lines (a divider before the last)
// and a note; without, one sentence.
struct XPExplanation {
  QList<PopLine> lines;
  QString note;
  std::optional<QString> baseOnly;
};

// What the card reads in the event's notes and links, once per showing.
struct CardReading {
  QString shownNotes;       // cleaned for display, without their pictures
  QList<QUrl> screenshots;  // http(s) addresses only: the card loads no other
  std::optional<QUrl> preview;
  std::optional<QUrl> linear;
  std::optional<MeetingLink> meeting;  // of the place, the notes or the link, in that order
};

// The read mode's blocks under the chips, in the card's order.
enum class CardBlock { pendingInvite, appInvitees, location, linearTicket, screenshots, link, join, share };

// The edit form's fields.
struct QuestEditFields {
  QString title;
  QDate day;
  int startMinutes = 0;  // since midnight
  bool allDay = false;
  QDate endDay;
  qint64 durationMin = 60;
  QString location;
  QString meetingURL;  // only ever emptied: no field types one
  QString linkURL;     // the event's own link
  bool wantsGoogleMeet = false;
  QString notes;  // as shown: cleaned, without the companions line
  std::optional<QString> calendarID;
  QList<qint64> reminders;  // ascending, each once
  EventAvailability availability = EventAvailability::busy;
  RecurrenceChoice recurrence = RecurrenceChoice::none;
  // The form stands on the event's own rule, one none of the options gives:
  // it is shown in words and saved as it is until an option is picked.
  bool keepsRule = false;
  QList<CalendarInvitee> invitees;
  // What the invitee field holds but nobody committed: a new address, or a
  // name not yet among the companions. The save takes them in.
  std::optional<QString> pendingInviteEmail;
  QStringList companions;
  std::optional<QString> pendingCompanionName;

  // Every field in one text: a form is dirty while it differs from the one
  // taken when the form was seeded.
  QString signature() const;
  // "Enregistrer" is offered only with a title that is not blank.
  bool canSave() const;

  // The form shows a video conference: one asked for, or a link kept.
  bool hasVideo() const;
  // The video button: "Google Meet", the link kept, else "Visioconférence".
  QString videoChoiceLabel() const;
  // The link line: the link kept, else "généré à l'enregistrement".
  QString meetDisplayLink() const;
  // An option picked: it replaces the rule kept, if any.
  void pickRecurrence(RecurrenceChoice choice);
  // Back to the event's own rule, as the form opened on it.
  void keepRule();
  // The recurrence button: the option's label, else "Récurrence" (the rule
  // kept, too long for the button, reads under it).
  QString recurrenceTitle() const;
  // The first day picked: the last one moves with it, so that the event
  // keeps its number of days and never ends before it starts.
  void moveFirstDay(const QDate& first);
  // Ticks the offset, or unticks it when ticked.
  void toggleReminder(qint64 minutes);
  // "Disponible" when free, else "Occupé·e".
  QString availabilityLabel() const;
};

namespace QuestEditOptions {
// The reminder offsets offered, in minutes: on time to a week before.
QList<qint64> reminderOffsets();
// The start times offered: every quarter hour of a day, in minutes since
// midnight; built once for the process.
const QList<int>& timeSlots();
}  // namespace QuestEditOptions

namespace QuestCardModel {

// "09:00–10:30": start and end on the zone's wall clock.
QString scheduleLabel(const Quest& quest, const QTimeZone& zone);
// The read rows' duration: "45 min", "2 h", "1 h 05".
QString durationLabel(qint64 minutes);
// The location when it is a place: trimmed, absent when blank or a web link.
std::optional<QString> physicalLocation(const std::optional<QString>& location);

// The longest notes a card shows, in UTF-16 units: a description of hundreds
// of kilobytes (minutes pasted whole) would take the card seconds to lay out,
// and more height than a window can draw.
inline constexpr qsizetype kShownNotesLength = 2000;
// The beginning of notes longer than that, cut between two characters,
// after a word when one ends near the cut, followed by "…"; the notes
// themselves when they are not longer.
QString cutNotes(const QString& notes);

// The rows are read on the wall clock of `zone`, and again in each of `zones`.
QuestDetailText detail(const QuestCardInputs& inputs, const CardReading& reading,
                       const QList<SecondaryZone>& zones, const QTimeZone& zone,
                       const QLocale& locale = QLocale());

// The secondary zones the card shows: none while they are off, else the
// first three entries of the list, those naming no zone skipped (no fourth
// taken in their place).
QList<SecondaryZone> ttResolved(bool enabled, const TTZoneList& zones);
QList<SecondaryZone> ttResolved(const Preferences& preferences);
// The key of an answer in progress: the quest's id, "|", and its start in
// whole seconds since 1970 (truncated).
QString pendingInviteIdentity(const Quest& quest);

// Threat, XP, the attendee count, the companions named in the notes (not in
// edit mode) and the biome.
QList<QuestChip> chips(const QuestCardInputs& inputs, bool editMode);
// The occurrence's attendees but the user and the chair, by their answer; or,
// without an attendee list, the attendee labels.
QList<CardCompanion> companions(const QuestCardInputs& inputs);
CompanionsPopover companionsPopover(const QuestCardInputs& inputs);
// The five monsters of the quest's archetype in the narrative mode, the
// quest's own tier marked.
QList<ThreatRow> threatScale(const Quest& quest, RPGMode mode);
XPExplanation xpExplanation(const QuestCardInputs& inputs);
// `value` with exactly `places` decimals and a full stop, whatever the
// locale, as C's "%.Nf" writes it.
QString decimal(double value, int places);

// The event's own link: the occurrence's URL.
std::optional<QUrl> eventURL(const QuestCardInputs& inputs);
CardReading reading(const QuestCardInputs& inputs);
// The read mode's blocks; the share button only when the host can share.
QList<CardBlock> readBlocks(const QuestCardInputs& inputs, const CardReading& reading, bool canShare);

// The invitees of the invitation this app once sent for the quest's event,
// found by the event's identifier or else by its title and start.
QList<CalendarInvitee> rehydratedInvitees(const InviteRegistry* registry, const Quest& quest);
// The people the event's calendar already lists, the user and the chair
// left out, in the event's order: the form shows them among its
// participants, and no save invites them again.
QList<CalendarInvitee> eventAttendees(const QuestCardInputs& inputs);
// The rule the form keeps in words when it opened on one no option gives
// ("Du lundi au vendredi, jusqu'au 18 déc."); nothing otherwise.
std::optional<QString> keptRule(const QuestCardInputs& inputs, const QTimeZone& zone,
                                const QLocale& locale = QLocale());
// The form as it opens; an existing quest's invitees come from the registry.
QuestEditFields seed(const QuestCardInputs& inputs, const QTimeZone& zone,
                     const InviteRegistry* registry = nullptr);
// The calendar the form stands on: the chosen one when offered, else the
// first offered; none without any.
std::optional<QString> selectedEditCalendar(const QuestEditFields& fields, const QuestCardInputs& inputs);
// One line of the form's calendar picker: the calendar's title and colour
// as the sidebar shows them, and the identifier a choice saves.
struct CalendarChoice {
  QString id;
  QString title;
  std::optional<QString> colorHex;
  bool selected = false;
  bool operator==(const CalendarChoice&) const = default;
};
// The picker's lines, in the offered order; the one the form stands on is
// selected.
QList<CalendarChoice> calendarChoices(const QuestEditFields& fields, const QuestCardInputs& inputs);
// The save: nothing with a blank title.
std::optional<EditedEvent> edited(const QuestEditFields& fields, const QuestCardInputs& inputs,
                                  const QTimeZone& zone);
// What the form of an existing quest started from, for the store to tell
// what the user changed: the fields as seeded, built like a save.
EditOrigin origin(const QuestEditFields& seeded, const QuestCardInputs& inputs, const QTimeZone& zone);

// What the store knows of the quest's event, for its detail and its edit.
QuestCardInputs inputsFor(const QuestStore& store, const Quest& quest, const QTimeZone& zone,
                          const QLocale& locale = QLocale());
// A new quest's card: its preview quest forged in the narrative mode, and
// the sentence's place, notes, reminder, link, day and calendar.
QuestCardInputs inputsForCreate(const QuestStore& store, const EditorMode& mode, const QDateTime& now,
                                const QTimeZone& zone);
// The quest a new quest's card shows: the sentence's title (its placeholder
// "Événement" reads as no title), start and length, else an hour from the
// slot or from the next half hour.
Quest previewQuest(const EditorMode& mode, const QDateTime& now, const QTimeZone& zone, RPGMode rpgMode);

}  // namespace QuestCardModel
