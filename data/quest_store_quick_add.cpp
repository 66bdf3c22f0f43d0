/*
 * Turns a typed sentence into a calendar event: the parser reads it against the store's clock and
 * time zone, the result is copied into an edited event, and createEvent writes it. The caller gets
 * the start only once the event exists, and nullopt otherwise.
 */
#include "data/quest_store.h"
#include "rules/calendar/quick_parse.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"

QCoro::Task<std::optional<QDateTime>> QuestStore::quickAdd(QString sentence, std::optional<Place> place) {
  const std::optional<ParsedEvent> parsed = QuickParse::parse(sentence, clock_.now(), clock_.timeZone());
  if (!parsed) {
    setStatusLine(Format::format(
        Loc::string("questStore.quickAddNotUnderstood", "Je n'ai pas compris « %@ »."), {sentence}));
    co_return std::nullopt;
  }
  // People come first, then the sentence's own notes, one per line. With neither, the notes stay
  // unset instead of becoming an empty text.
  QStringList noteParts;
  if (!parsed->attendees.isEmpty())
    noteParts.append(Loc::string("questStore.quickAddPeople", "Avec : ") +
                     parsed->attendees.join(QStringLiteral(", ")));
  if (parsed->notes) noteParts.append(*parsed->notes);

  EditedEvent edited;
  edited.title = parsed->title;
  edited.start = parsed->start;
  edited.durationMin = parsed->durationMin;
  edited.location = parsed->location;
  edited.place = std::move(place);
  edited.meetingURL = parsed->meetingURL;
  if (!noteParts.isEmpty()) edited.notes = noteParts.join(u'\n');
  edited.reminderMinutes = parsed->reminderMinutes;
  edited.recurrence = parsed->recurrence;
  edited.allDay = parsed->isAllDay;
  // A hint that matches no calendar is not an error: the id stays unset and the event goes to the
  // default calendar.
  if (const auto chosen = calendar(parsed->calendarHint)) edited.calendarID = chosen->id;
  // A creation that failed has said why in the status line; reporting its
  // start would tell the caller it worked (the forge would close as forged).
  QCoro::Task<std::optional<QString>> creating = createEvent(edited);
  const std::optional<QString> created = co_await creating;
  if (!created) co_return std::nullopt;
  co_return parsed->start;
}
