// The quick-add stages that read what is not a date: meeting link, notes,
// calendar, reminder, attendees and place.
#include <array>

#include "rules/calendar/meeting_detector.h"
#include "rules/calendar/quick_parse_sentence.h"
#include "rules/core/text.h"

namespace QuickParse::detail {
namespace {

using Kind = ParsedSpan::Kind;

// What a word of a meeting link contains: a scheme separator or the host of
// one of the web services the detector knows.
const std::array<QLatin1String, 7>& meetingTokenMarks() {
  // Matched anywhere in the lowercased word, so a link typed without a scheme, such as
  // zoom.us/j/123, is found by its host and a full address by its separator.
  static const std::array<QLatin1String, 7> marks = {QLatin1String("://"),          QLatin1String("zoom."),
                                                     QLatin1String("meet.google."), QLatin1String("teams."),
                                                     QLatin1String("webex."),       QLatin1String("whereby."),
                                                     QLatin1String("jit.si")};
  return marks;
}

// These may stand between the reminder word and its amount: in "remind me 10 min", "me" is claimed
// so that the amount is the next word read.
const WordTable& reminderPronouns() {
  static const auto set = WordTable::set({"me", "moi", "us", "nous"});
  return set;
}

const WordTable& reminderPhraseWords() {
  static const auto set = WordTable::set({"pensez", "penser", "pense", "oublier", "oubliez", "oublie"});
  return set;
}

// Tells whether a typed word may be part of a link. It is a loose test, so readMeetingLink relies
// on it only once the detector has found a meeting.
bool looksLikeMeetingWord(const QString& typed) {
  const QString lowered = Text::lowercased(typed);
  if (lowered.startsWith(QLatin1String("facetime"))) return true;
  for (const QLatin1String& mark : meetingTokenMarks()) {
    if (lowered.contains(mark)) return true;
  }
  return false;
}

// Claims every free word from `first` to the end; their typed texts, joined
// and trimmed, or nothing when that leaves no text.
std::optional<QString> claimRest(Sentence& s, qsizetype first, Kind kind) {
  QStringList words;
  for (qsizetype i = first; i < s.size(); ++i) {
    // Words taken by earlier stages are skipped, not treated as an end, so a note can continue on
    // the far side of a claimed date or time.
    if (!s.isFree(i)) continue;
    s.claim(i, kind);
    words.append(s.typed.at(i));
  }
  const QString text = Text::trimSpacesAndTabs(words.join(u' '));
  if (text.isEmpty()) return std::nullopt;
  return text;
}

// Tells whether a note phrase opens at k, which must be a valid index because norm() does not
// check it. Single trigger words are enough by themselves; "ne pas oublier" and "il faut" need
// their following words too.
bool startsPhraseNotes(const Sentence& s, qsizetype k) {
  const QString& word = s.norm(k);
  if (reminderPhraseWords().contains(word)) return true;
  // exists(k + 2) comes first because the two norm() calls after it are unchecked.
  if (word == u"ne" && s.exists(k + 2) && s.norm(k + 1) == u"pas" &&
      (s.norm(k + 2) == u"oublier" || s.norm(k + 2) == u"oublie")) {
    return true;
  }
  return word == u"il" && s.normAt(k + 1) == u"faut";
}

}  // namespace

// Detection runs on the text, claiming on the words. Without a meeting nothing is claimed, so an
// ordinary address stays in the title.
std::optional<QString> readMeetingLink(const QString& text, Sentence& s) {
  const auto link = MeetingDetector::detect(text);
  if (!link) return std::nullopt;
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s.isFree(i) && looksLikeMeetingWord(s.typed.at(i))) s.claim(i, Kind::meeting);
  }
  return link->url.toString(QUrl::FullyEncoded);
}

// The keyword is claimed but left out of the notes. With nothing after it, as in "Appeler Paul 10h
// note", it still leaves the title and the result is empty.
std::optional<QString> readInlineNotes(Sentence& s) {
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s.isFree(i) && (s.norm(i) == u"note" || s.norm(i) == u"notes")) {
      s.claim(i, Kind::note);
      return claimRest(s, i + 1, Kind::note);
    }
  }
  return std::nullopt;
}

std::optional<QString> readCalendarHint(Sentence& s) {
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QString& word = s.typed.at(i);
    if (!s.isFree(i) || !word.startsWith(u'/')) continue;
    // The slash must be a character of its own, followed by at least one more.
    // An ASCII unit after it never joins it, so only other texts need segmenting.
    if (word.size() < 2) continue;
    // A combining mark after the slash would form one character with it, and such a word is no
    // hint.
    if (word.at(1).unicode() >= 0x80 &&
        (Text::graphemeCount(word) < 2 || Text::prefixGraphemes(word, 1) != QLatin1String("/"))) {
      continue;
    }
    s.claim(i, Kind::calendar);
    return word.mid(1);
  }
  return std::nullopt;
}

// Returns the lead time in minutes. The reminder word and its pronouns are claimed even when no
// amount follows, so "rappel" alone leaves the title without setting a reminder.
std::optional<qint64> readReminder(Sentence& s) {
  const qsizetype i = s.firstFreeIn(reminderWords());
  if (i < 0) return std::nullopt;
  s.claim(i, Kind::reminder);
  qsizetype j = i + 1;
  while (s.isFree(j) && reminderPronouns().contains(s.norm(j))) s.claim(j++, Kind::reminder);
  if (!s.isFree(j)) return std::nullopt;

  const QString& word = s.norm(j);
  std::optional<qint64> amount;
  qsizetype last = j;
  if (auto clock = parseClock(word)) {
    // A clock form serves as a length here: "1h30" gives 1 * 60 + 30 = 90. parseClock stops at
    // hour 23, so "24h" is no amount.
    amount = clock->hour * 60 + clock->minute;
  } else if (auto minutes = parseMinSuffix(word)) {
    amount = minutes;
  } else if (auto value = digits(word)) {
    // A bare number already counts as minutes; a unit word after it is claimed but changes
    // nothing.
    amount = value;
    if (s.isFree(j + 1) && minWords().contains(s.norm(j + 1))) last = j + 1;
  } else {
    return std::nullopt;
  }
  for (qsizetype k = j; k <= last; ++k) s.claim(k, Kind::reminder);
  if (s.isFree(last + 1) && beforeWords().contains(s.norm(last + 1))) s.claim(last + 1, Kind::reminder);
  return amount;
}

// The first free word is passed over, so a sentence that opens with "Pense" keeps it as title.
// Unlike readInlineNotes, the trigger stays in the note.
std::optional<QString> readPhraseNotes(Sentence& s) {
  bool first = true;
  for (qsizetype k = 0; k < s.size(); ++k) {
    if (!s.isFree(k)) continue;
    if (first) {
      first = false;
      continue;
    }
    if (startsPhraseNotes(s, k)) return claimRest(s, k, Kind::note);
  }
  return std::nullopt;
}

QStringList readAttendees(Sentence& s) {
  const qsizetype i = s.firstFreeIn(withWords());
  if (i < 0) return {};
  s.claim(i, Kind::person);
  QStringList collected;
  for (qsizetype j = i + 1; s.isFree(j); ++j) {
    // isStop() also holds for "et" and "and", so they are let through first; otherwise "avec Paul
    // et Marie" would end at Paul.
    if (!andWords().contains(s.norm(j)) && isStop(s.norm(j))) break;
    collected.append(s.typed.at(j));
    s.claim(j, Kind::person);
  }

  QStringList names;
  const QString joined = collected.join(u' ');
  QStringList pieces;
  qsizetype from = 0;
  // Runs one step past the end so that the last piece is cut without a separator after it.
  for (qsizetype k = 0; k <= joined.size(); ++k) {
    if (k < joined.size() && joined.at(k) != u',' && joined.at(k) != u'&') continue;
    pieces.append(joined.mid(from, k - from));
    from = k + 1;
  }
  for (const QString& piece : pieces) {
    // The split is case-sensitive: "Paul ET Marie" stays one name.
    for (const QString& part : piece.split(QLatin1String(" et "))) {
      for (const QString& name : part.split(QLatin1String(" and "))) {
        const QString trimmed = Text::trimSpacesAndTabs(name);
        if (!trimmed.isEmpty()) names.append(trimmed);
      }
    }
  }
  return names;
}

std::optional<QString> readPlace(Sentence& s) {
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (!s.isFree(i) || !locPreps().contains(s.norm(i))) continue;
    // The preposition leaves the title even when no place follows, as in "Rendez-vous demain
    // chez"; the search then goes on with the next one.
    s.consume(i);
    qsizetype end = i + 1;
    // A preposition right after another one opens the place's own name
    // ("à Chez Paul", "at Au Pied de Cochon"), when a name follows it.
    if (s.isFree(end) && locPreps().contains(s.norm(end)) && s.isFree(end + 1) && !isStop(s.norm(end + 1))) {
      s.consume(end++);
    }
    while (s.isFree(end) && !isStop(s.norm(end))) s.consume(end++);
    if (end == i + 1) continue;
    QStringList words;
    for (qsizetype k = i; k < end; ++k) {
      // Upgrades the consumed words to highlighted ones. The preposition is highlighted too but
      // kept out of the returned place.
      s.claim(k, Kind::location);
      if (k > i) words.append(s.typed.at(k));
    }
    return words.join(u' ');
  }
  return std::nullopt;
}

}  // namespace QuickParse::detail
