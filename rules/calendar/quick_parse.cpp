// The frame of the quick-add parser: words, claims, the order of the stages,
// the title and the assembly of the event.
#include "rules/calendar/quick_parse.h"

#include <algorithm>

#include "rules/calendar/quick_parse_sentence.h"
#include "rules/core/loc.h"
#include "rules/core/text.h"

namespace QuickParse {
namespace {

using detail::Sentence;

// The first line break ends the sentence; a CR LF pair is one character that
// is neither, so it does not.
qsizetype firstLineBreak(const QString& text) {
  // In "a\r\nb\nc" the pair at 1 and 2 is stepped over and the result is 4, the lone line feed.
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
      ++i;
      continue;
    }
    if (c == u'\n' || c == u'\r') return i;
  }
  return -1;
}

// Line break characters count as separators because a CR LF pair can still lie inside the
// sentence.
bool isWordSeparator(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

// Builds parallel lists with one entry per word, so one index addresses the same word in each.
// Starts are offsets into the text as typed: "Sport  9h" gives 0 and 7, which lets spans point
// back into the input.
Sentence splitWords(const QString& text, qsizetype end) {
  Sentence s;
  s.typed.reserve(16);
  s.normalised.reserve(16);
  s.starts.reserve(16);
  qsizetype i = 0;
  while (i < end) {
    if (isWordSeparator(text.at(i))) {
      ++i;
      continue;
    }
    const qsizetype start = i;
    while (i < end && !isWordSeparator(text.at(i))) ++i;
    const QString word = text.mid(start, i - start);
    s.typed.append(word);
    // Most words are in their matching form already: shared, not copied.
    const bool matching = std::all_of(word.cbegin(), word.cend(), [](QChar c) {
      return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
    });
    s.normalised.append(matching ? word : norm(word));
    s.starts.append(start);
  }
  s.used = QList<bool>(s.size(), false);
  s.kinds = QList<std::optional<ParsedSpan::Kind>>(s.size());
  return s;
}

// Joins the words no stage has claimed, then trims stray punctuation at the ends. "Sport - demain"
// leaves "Sport -" once the day is claimed, and so "Sport". If nothing remains, a localised
// default stands in.
QString title(const Sentence& s) {
  QStringList words;
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (!s.used.at(i)) words.append(s.typed.at(i));
  }
  const QString joined = words.join(u' ');
  const auto trimmed = [](QChar c) { return c == u' ' || c == u',' || c == u';' || c == u'-'; };
  qsizetype begin = 0;
  qsizetype end = joined.size();
  while (begin < end && trimmed(joined.at(begin))) ++begin;
  while (end > begin && trimmed(joined.at(end - 1))) --end;
  if (begin == end) return Loc::string("quickparse.untitled", "Événement");
  return joined.mid(begin, end - begin);
}

}  // namespace

std::optional<ParsedEvent> parse(const QString& text, const QDateTime& now, const QTimeZone& zone) {
  if (!now.isValid() || !zone.isValid()) return std::nullopt;
  const qsizetype lineBreak = firstLineBreak(text);
  std::optional<QString> tailNotes;
  if (lineBreak >= 0) {
    const QString tail = Text::trimWhitespaceAndNewlines(text.mid(lineBreak + 1));
    if (!tail.isEmpty()) tailNotes = tail;
  }
  Sentence s = splitWords(text, lineBreak >= 0 ? lineBreak : text.size());
  // A first line without words gives no event, even when notes follow it.
  if (s.size() == 0) return std::nullopt;

  ParsedEvent event;
  // Each stage sees just the words left free by the ones before, so moving a call changes the
  // meaning. The reminder goes before the duration so that "rappel 90 min" does not set the
  // event's length.
  event.meetingURL = detail::readMeetingLink(text, s);
  const std::optional<QString> inlineNotes = detail::readInlineNotes(s);
  event.calendarHint = detail::readCalendarHint(s);
  event.reminderMinutes = detail::readReminder(s);

  detail::Temporal t;
  // Runs before the date stages, which would otherwise take the end date of a repetition as the
  // start.
  detail::readRecurrenceEnd(s, t, now, zone);
  detail::readNumericDate(s, t);
  detail::readMonthFirstDate(s, t);
  detail::readDayMonthDate(s, t);
  detail::readClockTime(s, t);
  detail::readDuration(s, t);
  detail::readRecurrence(s, t);
  detail::readRelativeDay(s, t);
  detail::readDayPart(s, t);

  const std::optional<QString> phraseNotes = detail::readPhraseNotes(s);
  event.attendees = detail::readAttendees(s);
  event.location = detail::readPlace(s);
  // Must follow the last claiming stage, or claimed details would show up in the title.
  event.title = title(s);

  // Also completes t.recurrence with its end and default weekday, so the recurrence is copied into
  // the event after this call.
  const auto start = detail::composeStart(t, now, zone);
  if (!start) return std::nullopt;
  event.start = start->start;
  event.isAllDay = start->isAllDay;
  event.durationMin = t.durationMin;
  event.recurrence = t.recurrence;

  QStringList notes;
  // Fixes the order of the notes: text after the line break, then inline notes, then phrase notes.
  for (const auto& piece : {tailNotes, inlineNotes, phraseNotes}) {
    if (piece) notes.append(*piece);
  }
  if (!notes.isEmpty()) event.notes = notes.join(u'\n');

  event.spans.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    // Spans come out in word order, with their length measured on the typed word rather than on
    // its normalised form.
    if (s.kinds.at(i)) event.spans.append(ParsedSpan{s.starts.at(i), s.typed.at(i).size(), *s.kinds.at(i)});
  }
  return event;
}

}  // namespace QuickParse
