/*
 * Turns a quest and its calendar event into the texts of the read card and the fields of the edit
 * form, and turns those fields back into the EditedEvent that a save hands over. inputsFor, or
 * inputsForCreate for a new quest, gathers what the store knows into QuestCardInputs; detail words
 * it for reading, and seed fills QuestEditFields from it. The way back goes through editOf, which
 * serves both the save and its point of comparison, so an untouched form yields the same event
 * twice. seed, keptRule and editOf each work out the opening repetition again through
 * recurrenceSeed, so they must be given the same inputs and zone.
 */
#include "calendar/card/quest_card_model.h"

#include <algorithm>

#include "calendar/grid/week_grid_model.h"
#include "data/invite_registry.h"
#include "data/quest_notification_plan.h"
#include "data/quest_store.h"
#include "data/rpg_reminder_store.h"
#include "rules/calendar/all_day_span.h"
#include "rules/calendar/companions.h"
#include "rules/calendar/invitee_normalizer.h"
#include "rules/calendar/kelvara_event_metadata.h"
#include "rules/calendar/meeting_detector.h"
#include "rules/calendar/notes_sanitizer.h"
#include "rules/calendar/quest_detail_links.h"
#include "rules/calendar/recurrence_text.h"
#include "rules/core/calendar_time.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"
#include "rules/core/text.h"
#include "rules/quest/quest_breakdown.h"
#include "rules/quest/quest_engine.h"

namespace {

// Pads to at least two digits and leaves longer numbers whole: 5 gives "05", 120 gives "120".
QString twoDigits(qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString hhmm(const QDateTime& instant, const QTimeZone& zone) {
  const QDateTime local = instant.toTimeZone(zone);
  return twoDigits(local.time().hour()) + QLatin1Char(':') + twoDigits(local.time().minute());
}

std::optional<QString> nonEmpty(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  return text;
}

std::optional<QString> trimmedOrNone(const QString& text) {
  return nonEmpty(Text::trimWhitespaceAndNewlines(text));
}

// The notes as the form shows them: cleaned, without the companions line.
QString shownNotes(const std::optional<QString>& notes) {
  // The companions line comes out here because the form keeps the names in a field of their own;
  // editOf writes them back through Companions::encode.
  return Companions::strip(NotesSanitizer::sanitizedForDisplay(notes)).value_or(QString());
}

QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// The long day of the card and the form: "mar. 18 mars 2025".
const QString kDayPattern = QStringLiteral("ddd d MMM yyyy");

// The rule the form reads: the file's own, else the one it was handed.
std::optional<RecurrenceRule> initialRule(const QuestCardInputs& inputs) {
  if (inputs.initialRule) return inputs.initialRule;
  if (inputs.initialRecurrence) return RecurrenceRule::from(*inputs.initialRecurrence);
  return std::nullopt;
}

// How the form's repetition opens: the option that gives the rule, else
// the rule kept as it is (also a repetition by extra dates alone).
struct RecurrenceSeed {
  RecurrenceChoice choice = RecurrenceChoice::none;
  // True only together with the choice none: recurrenceSeed returns either an option or a kept
  // rule, not both.
  bool keepsRule = false;
};

// Three outcomes. A rule that an option gives exactly opens on that option; a rule that none gives
// is kept; without a readable rule, an existing event that still recurs is kept too, while a new
// quest opens on no repetition.
RecurrenceSeed recurrenceSeed(const QuestCardInputs& inputs, const QTimeZone& zone) {
  const std::optional<RecurrenceRule> rule = initialRule(inputs);
  if (!rule) return {RecurrenceChoice::none, inputs.initialRecurs && !inputs.isCreate};
  const auto choice = RecurrenceChoices::exactChoice(*rule, inputs.quest.startDate.toDateTime(), zone);
  return choice ? RecurrenceSeed{*choice, false} : RecurrenceSeed{RecurrenceChoice::none, true};
}

}  // namespace

namespace QuestEditView {

// Expects minutes from 0 to 1439, as 1440 would make hour 24, which QTime does not accept. 570
// reads as 09:30. If the wall-clock time cannot be resolved on that day, the start of the day
// stands in.
QDateTime combine(const QDate& day, int minutes, const QTimeZone& zone) {
  const QDateTime out = CalendarTime::resolveWallClock(day, QTime(minutes / 60, minutes % 60), zone);
  return out.isValid() ? out : CalendarTime::startOfDay(day, zone);
}

QString dayLabel(const QDate& day, const QLocale& locale) { return locale.toString(day, kDayPattern); }

// The remaining minutes are not padded, unlike in QuestCardModel::durationLabel: 65 reads "1 h 5"
// here and "1 h 05" there.
QString durationLabel(qint64 minutes) {
  if (minutes < 60) return QString::number(minutes) + QStringLiteral(" min");
  if (minutes % 60 == 0) return QString::number(minutes / 60) + QStringLiteral(" h");
  return QString::number(minutes / 60) + QStringLiteral(" h ") + QString::number(minutes % 60);
}

QString timeLabel(int minutes) {
  return twoDigits(minutes / 60) + QLatin1Char(':') + twoDigits(minutes % 60);
}

// For two times of day the result lies between 1 and 1440. From 23:00 (1380) to 00:30 (30) the
// difference is -1350, and adding a day gives 90 minutes; an end equal to the start gives a full
// 1440.
qint64 durationForEnd(int startMinutes, int endMinutes) {
  const qint64 d = endMinutes - startMinutes;
  return d >= 1 ? d : d + 1440;
}

}  // namespace QuestEditView

// A field added to the form must be added here as well, or a change to it would not mark the form
// as dirty. The order within lists counts too, since they are joined as they stand.
QString QuestEditFields::signature() const {
  QStringList reminderTexts;
  for (qint64 m : reminders) reminderTexts.append(QString::number(m));
  QStringList emails;
  // An invitee counts by address alone, so a different display name for the same address is no
  // change.
  for (const CalendarInvitee& invitee : invitees) emails.append(invitee.email);
  return QStringList{title,
                     location,
                     meetingURL,
                     linkURL,
                     boolText(wantsGoogleMeet),
                     notes,
                     day.toString(Qt::ISODate),
                     QTime(startMinutes / 60, startMinutes % 60).toString(Qt::ISODate),
                     boolText(allDay),
                     endDay.toString(Qt::ISODate),
                     QString::number(durationMin),
                     reminderTexts.join(QLatin1Char(',')),
                     QString::number(int(availability)),
                     toString(recurrence),
                     calendarID.value_or(QString()),
                     emails.join(QLatin1Char(',')),
                     pendingInviteEmail.value_or(QString()),
                     companions.join(QLatin1Char(',')),
                     pendingCompanionName.value_or(QString()),
                     boolText(keepsRule)}
      .join(QLatin1Char('|'));
}

// The same test as in edited, so a title of spaces alone neither enables the button nor yields an
// event.
bool QuestEditFields::canSave() const { return !Text::trimWhitespaceAndNewlines(title).isEmpty(); }

bool QuestEditFields::hasVideo() const {
  // A link of blanks counts as none, in line with editOf, which trims the link and drops it when
  // empty.
  return wantsGoogleMeet || !Text::trimWhitespaceAndNewlines(meetingURL).isEmpty();
}

QString QuestEditFields::videoChoiceLabel() const {
  // A Google Meet asked for wins over a link that is still in the field.
  if (wantsGoogleMeet) return QStringLiteral("Google Meet");
  const QString link = Text::trimWhitespaceAndNewlines(meetingURL);
  return link.isEmpty() ? Loc::string("questCard.video", "Visioconférence") : link;
}

QString QuestEditFields::meetDisplayLink() const {
  const QString link = Text::trimWhitespaceAndNewlines(meetingURL);
  return link.isEmpty() ? Loc::string("questCard.video.generated", "généré à l'enregistrement") : link;
}

// keepsRule is cleared even when the option picked is none: this is how a repetition that no
// option gives is ended, and editOf then reports the recurrence as changed.
void QuestEditFields::pickRecurrence(RecurrenceChoice choice) {
  recurrence = choice;
  keepsRule = false;
}

void QuestEditFields::keepRule() {
  // The option goes back to none because that is what seed pairs with a kept rule; otherwise the
  // signature would still differ from the opening one after the user returned to the rule.
  recurrence = RecurrenceChoice::none;
  keepsRule = true;
}

QString QuestEditFields::recurrenceTitle() const {
  if (!keepsRule && recurrence != RecurrenceChoice::none) return RecurrenceChoices::label(recurrence);
  return Loc::string("questCard.recurrence", "Récurrence");
}

void QuestEditFields::moveFirstDay(const QDate& first) {
  // The length is taken before the first day is overwritten. An event from the 10th to the 12th
  // moved to the 20th spans 2 days and so ends on the 22nd; a last day before the first counts as
  // a length of 0.
  const qint64 days = std::max<qint64>(0, day.daysTo(endDay));
  day = first;
  endDay = first.addDays(days);
}

// Removing leaves the rest in order, so only an addition is normalized. The order matters beyond
// display, because editOf takes the first entry as the single reminder.
void QuestEditFields::toggleReminder(qint64 minutes) {
  if (reminders.contains(minutes))
    reminders.removeAll(minutes);
  else
    reminders = RPGReminderStore::normalized(reminders + QList<qint64>{minutes});
}

QString QuestEditFields::availabilityLabel() const {
  return availability == EventAvailability::free ? Loc::string("questCard.available", "Disponible")
                                                 : Loc::string("questCard.busy", "Occupé·e");
}

namespace QuestEditOptions {

QList<qint64> reminderOffsets() { return {0, 2, 5, 10, 15, 30, 60, 120, 1440, 10080}; }

const QList<int>& timeSlots() {
  // A function-local static is initialized once, even with several threads calling, and lives
  // until the process ends, so the reference returned may be kept. It holds 96 entries, from 0 to
  // 1425.
  static const QList<int> table = [] {
    QList<int> out;
    for (int m = 0; m < 1440; m += 15) out.append(m);
    return out;
  }();
  return table;
}

}  // namespace QuestEditOptions

namespace QuestCardModel {

QString scheduleLabel(const Quest& quest, const QTimeZone& zone) {
  const QDateTime start = quest.startDate.toDateTime();
  // The length is added to the instant, not to the clock reading, so a clock change in between
  // shows. Where clocks jump from 02:00 to 03:00, 60 minutes from 01:30 read "01:30–03:30". An end
  // past midnight carries no day: 90 minutes from 23:30 read "23:30–01:00".
  return hhmm(start, zone) + QChar(0x2013) + hhmm(start.addSecs(quest.durationMin * 60), zone);
}

QString durationLabel(qint64 minutes) {
  if (minutes > 59 && minutes % 60 != 0)
    return QString::number(minutes / 60) + QStringLiteral(" h ") + twoDigits(minutes % 60);
  if (minutes > 59) return QString::number(minutes / 60) + QStringLiteral(" h");
  return QString::number(minutes) + QStringLiteral(" min");
}

std::optional<QString> physicalLocation(const std::optional<QString>& location) {
  if (!location) return std::nullopt;
  const QString trimmed = Text::trimWhitespaceAndNewlines(*location);
  // A prefix test on the lowercased text, not a parse: any location that begins with "http", in
  // whatever case, is taken for a link and not shown as a place.
  if (trimmed.isEmpty() || Text::lowercased(trimmed).startsWith(QStringLiteral("http"))) return std::nullopt;
  return trimmed;
}

QString cutNotes(const QString& notes) {
  if (notes.size() <= kShownNotesLength) return notes;
  // Split into characters only around the cut: the notes may hold hundreds
  // of thousands. Where one character ends is told by those beside it.
  QString head;
  head.reserve(kShownNotesLength);
  // The 16 units past the limit let a character that straddles the cut be seen whole, so that it
  // is dropped rather than split.
  for (const QString& character : Text::graphemes(notes.left(kShownNotesLength + 16))) {
    // Stops before the character that would pass the limit. With 1999 units taken, a two-unit
    // emoji is left out and the head stays at 1999.
    if (head.size() + character.size() > kShownNotesLength) break;
    head += character;
  }
  // A word near the cut is not cut in two.
  for (qsizetype at = head.size() - 1; at > head.size() * 9 / 10; --at) {
    // Looks back only through the last tenth: a head of 2000 units is searched from 1999 down to
    // 1801. Without white space there, the cut stays where it fell, so one very long word does not
    // cost the card much of its text.
    if (head.at(at).isSpace()) {
      head.truncate(at);
      break;
    }
  }
  // The ellipsis comes on top of the limit, so the result may be one unit longer than
  // kShownNotesLength.
  return Text::trimWhitespaceAndNewlines(head) + QStringLiteral("…");
}

// Works from the inputs and the reading alone, without asking the store. The flag initialAllDay
// decides both the day and hour rows and how the reminders are worded.
QuestDetailText detail(const QuestCardInputs& inputs, const CardReading& reading,
                       const QList<SecondaryZone>& zones, const QTimeZone& zone, const QLocale& locale) {
  const Quest& quest = inputs.quest;
  QuestDetailText out;
  out.title = quest.name;
  out.subtitle = quest.rawTitle;
  const QDate first = CalendarTime::localDate(quest.startDate.toDateTime(), zone);
  if (inputs.initialAllDay) {
    // Hours mean nothing for whole days, nor do other zones' clocks.
    const AllDaySpan span{first, std::max(first, inputs.initialEndDay.value_or(first))};
    out.day = span.label(kDayPattern, locale);
    out.schedule = span.days() == 1 ? Loc::string("questCard.allDay", "Jour entier")
                                    : Loc::string("questCard.allDay.days", "%1 jours").arg(span.days());
  } else {
    out.day = QuestEditView::dayLabel(first, locale);
    out.schedule =
        scheduleLabel(quest, zone) + QStringLiteral("  \u00B7  ") + durationLabel(quest.durationMin);
    for (const SecondaryZone& other : zones)
      out.zoneRows.append(scheduleLabel(quest, other.zone) + QStringLiteral("  ") + other.label);
  }
  out.place = physicalLocation(inputs.location);
  if (reading.meeting) out.meetingLink = reading.meeting->url.toString(QUrl::FullyEncoded);
  out.notes = nonEmpty(cutNotes(reading.shownNotes));
  // Must be the same length test as in cutNotes, or the card would announce a cut that did not
  // happen, or stay silent about one that did.
  out.notesCut = reading.shownNotes.size() > kShownNotesLength;
  // Every reminder that rings is named, one a line, as the form lists them:
  // the app's own (or its one), then the calendar's alarms they cannot say.
  // A whole day's are said by their day and time.
  const QDate dayAfter = std::max(first, inputs.initialEndDay.value_or(first)).addDays(1);
  // Whole-day alarms are worded against the first day and the day after the last: an event from 14
  // to 16 March passes the 14th and the 17th.
  const auto alarmText = [&](const EventAlarm& alarm) {
    return inputs.initialAllDay ? EventAlarms::wholeDayText(alarm, first, dayAfter, zone, locale)
                                : EventAlarms::text(alarm, zone, locale);
  };
  QStringList reminders;
  // The list wins over the single reminder, even when it is empty; the single one is read only
  // when no list is present.
  const QList<qint64> offsets = inputs.reminderOffsets ? RPGReminderStore::normalized(*inputs.reminderOffsets)
                                : inputs.reminderMinutes ? QList<qint64>{*inputs.reminderMinutes}
                                                         : QList<qint64>();
  // Offsets count minutes before the start, whereas alarms count seconds from it, hence the sign:
  // 10 becomes -600.
  for (const qint64 minutes : offsets) reminders.append(alarmText(EventAlarm::fromStart(-minutes * 60)));
  for (const EventAlarm& alarm : inputs.ownAlarms) reminders.append(alarmText(alarm));
  // A list that is present but empty differs from no list at all: it leaves the reminder row out,
  // and only a missing list on a timed event brings in the default.
  if (reminders.isEmpty() && !inputs.reminderOffsets && !inputs.initialAllDay)
    // Neither a list of the app's nor an alarm of the calendar's: the
    // notifier rings its default before a timed event, and the card says so.
    reminders.append(QuestDetailLinks::reminderText(QuestNotificationPlan::kDefaultOffsetMinutes));
  if (!reminders.isEmpty()) out.reminder = reminders.join(QLatin1Char('\n'));
  out.recurrence = inputs.recurrenceLabel;
  return out;
}

// Empty without a registry or a record, so a form seeded from it then opens with nobody invited.
QList<CalendarInvitee> rehydratedInvitees(const InviteRegistry* registry, const Quest& quest) {
  if (!registry) return {};
  const std::optional<InviteRecord> record =
      registry->record(QuestStore::eventIdentifier(quest),
                       InviteRecord::fallbackKeyFor(quest.rawTitle, quest.startDate.toDateTime()));
  QList<CalendarInvitee> out;
  if (record)
    for (const SentInvitee& sent : record->sentInvitees) out.append(CalendarInvitee{sent.email, sent.name});
  return out;
}

QList<CalendarInvitee> eventAttendees(const QuestCardInputs& inputs) {
  QList<CalendarInvitee> out;
  if (!inputs.occurrence) return out;
  for (const EventParticipant& p : QuestStore::otherAttendees(*inputs.occurrence, inputs.ownAddresses)) {
    const QString address = QuestStore::attendeeAddress(p);
    // With neither an address nor a name there is nothing to show, and the entry would be a blank
    // row.
    if (address.isEmpty() && p.name.isEmpty()) continue;
    // Someone known by name alone stays in the list with an empty email, so callers cannot count
    // on an address. A missing name becomes an absent one, not an empty text.
    out.append(CalendarInvitee{address, p.name.isEmpty() ? std::nullopt : std::optional(p.name)});
  }
  return out;
}

// The result is both the form's opening state and what origin expects, so a copy should be kept
// before the user edits it.
QuestEditFields seed(const QuestCardInputs& inputs, const QTimeZone& zone, const InviteRegistry* registry) {
  // Converted to the zone first, so that the day and the minutes below come from the same wall
  // clock; an instant late in the evening in one zone may already be the next day in another.
  const QDateTime start = inputs.quest.startDate.toDateTime().toTimeZone(zone);
  QuestEditFields f;
  f.title = inputs.quest.rawTitle;
  f.day = start.date();
  f.startMinutes = start.time().hour() * 60 + start.time().minute();
  f.allDay = inputs.initialAllDay;
  f.endDay = inputs.initialEndDay.value_or(start.date());
  // A length of zero or less opens as an hour.
  f.durationMin = inputs.quest.durationMin > 0 ? inputs.quest.durationMin : 60;
  f.location = inputs.location.value_or(QString());
  f.meetingURL = inputs.initialMeetingURL.value_or(QString());
  f.linkURL = QuestDetailLinks::seededContentLink(inputs.eventURL, inputs.initialMeetingURL);
  f.notes = shownNotes(inputs.notes);
  f.calendarID = inputs.initialCalendarID;
  // The default is written into the field itself, so the opening signature already holds it.
  if (!f.calendarID && !inputs.calendars.isEmpty()) f.calendarID = inputs.calendars.first().id;
  // Without any reminder the form offers ten minutes before; an event with
  // alarms of its own that the list cannot say opens on those alone.
  if (inputs.reminderOffsets)
    f.reminders = RPGReminderStore::normalized(*inputs.reminderOffsets);
  else if (inputs.reminderMinutes || inputs.ownAlarms.isEmpty())
    f.reminders = RPGReminderStore::normalized({inputs.reminderMinutes.value_or(10)});
  f.availability = inputs.availability;
  const RecurrenceSeed recurrence = recurrenceSeed(inputs, zone);
  f.recurrence = recurrence.choice;
  f.keepsRule = recurrence.keepsRule;
  // Read from the raw notes, because shownNotes has already taken the companions line out of the
  // text above.
  f.companions = Companions::parse(inputs.notes);
  // A new quest has no earlier invitation to look up, so its invitees come from the inputs.
  f.invitees = inputs.isCreate ? inputs.initialInvitees : rehydratedInvitees(registry, inputs.quest);
  return f;
}

std::optional<QString> keptRule(const QuestCardInputs& inputs, const QTimeZone& zone, const QLocale& locale) {
  // Asks the same function as seed, so the words appear exactly when the form opens with keepsRule
  // set.
  if (!recurrenceSeed(inputs, zone).keepsRule) return std::nullopt;
  const std::optional<RecurrenceRule> rule = initialRule(inputs);
  // A repetition kept without a rule to describe, such as one by extra dates alone, gets the
  // general wording.
  if (!rule) return RecurrenceText::custom();
  return RecurrenceText::describe(*rule, inputs.quest.startDate.toDateTime(), zone, locale);
}

std::optional<QString> selectedEditCalendar(const QuestEditFields& fields, const QuestCardInputs& inputs) {
  if (inputs.calendars.isEmpty()) return std::nullopt;
  // A form without a calendar matches no entry, and neither does one whose calendar is not among
  // those offered; both fall through to the first.
  for (const StoreCalendar& c : inputs.calendars)
    if (c.id == fields.calendarID) return c.id;
  return inputs.calendars.first().id;
}

QList<CalendarChoice> calendarChoices(const QuestEditFields& fields, const QuestCardInputs& inputs) {
  // Marks the line through the same function that editOf uses, so the calendar shown as selected
  // is the one the save writes to.
  const std::optional<QString> chosen = selectedEditCalendar(fields, inputs);
  QList<CalendarChoice> out;
  for (const StoreCalendar& c : inputs.calendars) out.append({c.id, c.title, c.colorHex, c.id == chosen});
  return out;
}

namespace {

// The metadata block the notes begin with, whole; "" when they begin with
// anything else.
QString leadingMetadataBlock(const QString& notes) {
  // The marker must be the very first text, so the caller passes trimmed notes. A block that is
  // opened but not closed counts as none.
  if (!notes.startsWith(KelvaraEventMetadata::beginMarker())) return {};
  const qsizetype end = notes.indexOf(KelvaraEventMetadata::endMarker());
  // The end marker is included, so the block can be put back in front of new text as it is.
  return end < 0 ? QString() : notes.left(end + KelvaraEventMetadata::endMarker().size());
}

// Makes no check of the title, which is left to edited: origin needs an event even for a quest
// without one. The fields are only read; what was typed but not committed is merged into the
// copies that go to the event.
EditedEvent editOf(const QuestEditFields& f, const QuestCardInputs& inputs, const QTimeZone& zone) {
  EditedEvent e;
  e.title = Text::trimWhitespaceAndNewlines(f.title);
  // A whole day starts at the day's own beginning, and the start time still held in the form is
  // ignored.
  e.start =
      f.allDay ? CalendarTime::startOfDay(f.day, zone) : QuestEditView::combine(f.day, f.startMinutes, zone);
  e.durationMin = f.durationMin;
  e.location = trimmedOrNone(f.location);
  e.meetingURL = trimmedOrNone(f.meetingURL);
  e.eventURL = trimmedOrNone(f.linkURL);
  e.wantsGoogleMeet = f.wantsGoogleMeet;
  // Unchanged notes keep what the display cleaning dropped (markup, images).
  // Edited ones still keep a metadata block that heads them: it ties the
  // event to the task it was blocked for.
  const QString raw = Text::trimWhitespaceAndNewlines(inputs.notes.value_or(QString()));
  const QString typed = Text::trimWhitespaceAndNewlines(f.notes);
  QString base = raw;
  // What was typed is compared with the notes as they were shown, not with the raw ones: cleaning
  // alone makes those two differ, and each save would otherwise pass for an edit and lose the
  // markup.
  if (typed != Text::trimWhitespaceAndNewlines(shownNotes(inputs.notes))) {
    const QString head = leadingMetadataBlock(raw);
    // The blank line goes in only between two texts that exist. Clearing the notes leaves just the
    // block, and notes without a block become what was typed.
    base = head.isEmpty() || typed.isEmpty() ? head + typed : head + QStringLiteral("\n\n") + typed;
  }
  // With a meeting, the link is written into the notes as well: the
  // meeting may take the event's link slot.
  const bool linkStaysEventURL = !e.meetingURL && !f.wantsGoogleMeet;
  QStringList companions = f.companions;
  const QString pendingName = Text::trimWhitespaceAndNewlines(f.pendingCompanionName.value_or(QString()));
  if (!pendingName.isEmpty()) {
    // Both sides are folded before comparing, so a name that differs only in what Text::fold evens
    // out is not listed twice.
    const QString key = Text::fold(pendingName);
    const bool known = std::any_of(companions.cbegin(), companions.cend(), [&key](const QString& name) {
      return Text::fold(Text::trimWhitespaceAndNewlines(name)) == key;
    });
    if (!known) companions.append(pendingName);
  }
  // The link is settled in the notes first, and the companions are then encoded around that
  // result; seed undoes this last step with Companions::parse and shownNotes.
  e.notes = Companions::encode(
      companions, QuestDetailLinks::notes(nonEmpty(base), e.eventURL.value_or(QString()), linkStaysEventURL));
  // The first is the nearest to the start, since the list is ascending: 10 and 60 give 10. With no
  // reminder ticked it stays unset, while the list below is present and empty.
  if (!f.reminders.isEmpty()) e.reminderMinutes = f.reminders.first();
  e.reminderOffsets = f.reminders;
  e.availability = f.availability;
  const RecurrenceSeed seeded = recurrenceSeed(inputs, zone);
  if (f.keepsRule) {
    // The rule goes back as it came: a calendar's own is never rewritten,
    // a sentence's is written whole.
    e.recurrence = inputs.initialRecurrence;
    // On an existing event that opened on its kept rule, this stays false. A new quest has no
    // stored rule yet, so its own counts as changed.
    e.recurrenceChanged = inputs.isCreate || !seeded.keepsRule;
  } else {
    if (inputs.isCreate || inputs.initialRecurs)
      e.recurrence = RecurrenceChoices::parsed(f.recurrence, e.start, zone);
    // The test of seeded.keepsRule is needed because a kept rule is seeded with the choice none:
    // picking none to end it would otherwise compare equal and go unnoticed.
    e.recurrenceChanged = inputs.isCreate || seeded.keepsRule || f.recurrence != seeded.choice;
  }
  e.calendarID = selectedEditCalendar(f, inputs);
  e.allDay = f.allDay;
  // A last day before the first is lifted to the first, so the event covers at least one day.
  e.endDay = CalendarTime::startOfDay(f.endDay < f.day ? f.day : f.endDay, zone);
  // An address typed and never committed is invited all the same.
  e.invitees = f.invitees;
  // Text that does not normalize to an address is left out without holding up the save.
  if (const std::optional<QString> pending = InviteeNormalizer::normalizedEmail(f.pendingInviteEmail))
    InviteeNormalizer::append(CalendarInvitee{*pending, std::nullopt}, e.invitees);
  return e;
}

}  // namespace

std::optional<EditedEvent> edited(const QuestEditFields& f, const QuestCardInputs& inputs,
                                  const QTimeZone& zone) {
  if (Text::trimWhitespaceAndNewlines(f.title).isEmpty()) return std::nullopt;
  return editOf(f, inputs, zone);
}

// Give it the fields as seed returned them, with the same inputs and zone; any other difference
// would look like a change by the user. The occurrence goes along so that the store can find the
// event again.
EditOrigin origin(const QuestEditFields& seeded, const QuestCardInputs& inputs, const QTimeZone& zone) {
  return EditOrigin{editOf(seeded, inputs, zone), inputs.occurrence};
}

QuestCardInputs inputsFor(const QuestStore& store, const Quest& quest, const QTimeZone& zone,
                          const QLocale& locale) {
  QuestCardInputs in;
  in.quest = quest;
  const std::optional<DayEvent> raw = store.dayEvent(quest);
  // Without an event in the store these fields keep their defaults, and what follows the block is
  // filled in from the quest and the store all the same.
  if (raw) {
    in.location = raw->location.toOptional();
    in.notes = raw->notes.toOptional();
    in.eventURL = raw->url.toOptional();
    if (const auto link = MeetingDetector::detect(*raw))
      in.initialMeetingURL = link->url.toString(QUrl::FullyEncoded);
    in.initialAllDay = raw->allDay;
    // Set for whole days only; for a timed event seed and detail fall back on the start day.
    if (raw->allDay) in.initialEndDay = AllDaySpan::of(raw->startDate, raw->endDate, zone).last;
    in.initialCalendarID = raw->calendarID.toOptional();
    in.participants = raw->attendees;
    in.attendeeLabels = raw->attendeeLabels;
    in.breakdown = QuestEngine::breakdown(*raw, store.syncedMode(), zone);
  }
  in.needsResponse = quest.needsResponse;
  in.appInvitees = store.appInviteEntries(quest);
  in.occurrence = store.occurrenceEvent(quest);
  // Without a list of the app's own, the card shows the calendar's own
  // alarms of the event; those the list cannot say, beside it.
  const QList<EventAlarm> alarms = in.occurrence ? in.occurrence->alarms : QList<EventAlarm>();
  in.reminderOffsets = RPGReminderStore::ofEvent(store.preferences(), QuestStore::eventIdentifier(quest),
                                                 EventAlarms::secondsFromStart(alarms));
  in.ownAlarms = EventAlarms::beyondMinutesBefore(alarms);
  // Repeats the first of the list for readers of the single reminder; an empty list leaves it
  // unset.
  if (in.reminderOffsets && !in.reminderOffsets->isEmpty()) in.reminderMinutes = in.reminderOffsets->first();
  in.initialRecurs = store.recurs(quest);
  in.initialRecurrence = store.existingRecurrence(quest);
  in.initialRule = store.seriesRule(quest);
  // The full rule is preferred for the words; an event that recurs without one still gets a
  // general label, so the card does not pass it off as a single event.
  if (in.initialRule)
    in.recurrenceLabel =
        RecurrenceText::describe(*in.initialRule, quest.startDate.toDateTime(), zone, locale);
  else if (in.initialRecurs)
    in.recurrenceLabel = RecurrenceText::custom();
  in.ownAddresses = store.ownAddresses();
  if (in.occurrence) in.availability = in.occurrence->availability;
  in.calendars = store.writableCalendars();
  return in;
}

QuestCardInputs inputsForCreate(const QuestStore& store, const EditorMode& mode, const QDateTime& now,
                                const QTimeZone& zone) {
  QuestCardInputs in;
  in.isCreate = true;
  in.quest = previewQuest(mode, now, zone, store.syncedMode());
  in.calendars = store.writableCalendars();
  std::optional<QString> hint;
  // Both the kind and the parsed sentence are required; otherwise the card opens with the preview
  // quest and the calendars alone.
  if (mode.kind == EditorMode::Kind::createParsed && mode.parsed) {
    const ParsedEvent& p = *mode.parsed;
    in.location = p.location;
    // Attendees with an address are invited; the others come along, named
    // in the notes above the sentence's own notes.
    in.initialInvitees = InviteeNormalizer::invitees(p.attendees);
    QStringList companions;
    // The same address test that decides who is invited, turned round, so a person typed by name
    // is not lost from the quest.
    for (const QString& attendee : p.attendees)
      if (!InviteeNormalizer::normalizedEmail(attendee)) companions.append(attendee);
    QStringList lines;
    if (!companions.isEmpty())
      lines.append(Loc::string("questCard.with", "Avec : ") + companions.join(QStringLiteral(", ")));
    if (p.notes) lines.append(*p.notes);
    // With neither companions nor notes the join is empty and the notes stay absent.
    in.notes = nonEmpty(lines.join(QLatin1Char('\n')));
    in.reminderMinutes = p.reminderMinutes;
    // Filled along with the single reminder because seed and detail look at the list first.
    // Without a reminder in the sentence both stay unset, and seed then offers 10 minutes.
    if (p.reminderMinutes) in.reminderOffsets = QList<qint64>{*p.reminderMinutes};
    in.initialMeetingURL = p.meetingURL;
    in.initialAllDay = p.isAllDay;
    in.initialRecurrence = p.recurrence;
    hint = p.calendarHint;
  }
  // When the store returns no calendar the field stays unset, and seed takes the first writable
  // one.
  if (const auto calendar = store.calendar(hint)) in.initialCalendarID = calendar->id;
  return in;
}

Quest previewQuest(const EditorMode& mode, const QDateTime& now, const QTimeZone& zone, RPGMode rpgMode) {
  DayEvent draft;
  draft.id = QStringLiteral("draft");
  // The fallback for start and length, replaced below by the sentence's own values or, for the
  // start alone, by the slot picked.
  QDateTime start = QuestEditView::defaultStart(now, zone);
  qint64 minutes = 60;
  if (mode.kind == EditorMode::Kind::createParsed && mode.parsed) {
    const ParsedEvent& p = *mode.parsed;
    // The placeholder is compared in the current language, since that is how it is looked up here;
    // an empty title lets canSave hold the save back until one is typed.
    draft.title = p.title == Loc::string("quickparse.untitled", "Événement") ? QString() : p.title;
    draft.location = p.location;
    start = p.start;
    minutes = p.durationMin;
    draft.allDay = p.isAllDay;
  } else if (mode.kind == EditorMode::Kind::create && mode.start) {
    start = *mode.start;
  }
  draft.startDate = Instant::fromDateTime(start);
  // Counted from the converted start, in seconds: 60 minutes add 3600.
  draft.endDate = draft.startDate.addingSeconds(double(minutes) * 60);
  return QuestEngine::eventToQuest(draft, rpgMode, zone);
}

}  // namespace QuestCardModel
