// The quick-add stages that read days, times, durations and repetitions, and
// the composition of the start.
#include "rules/calendar/quick_parse_sentence.h"
#include "rules/core/calendar_time.h"
#include "rules/core/numeric.h"

namespace QuickParse::detail {
namespace {

using Kind = ParsedSpan::Kind;
using Frequency = ParsedRecurrence::Frequency;

// Normalised words have lost their accents, so "a" here matches a typed "à".
const WordTable& rangeStartWords() {
  static const auto set = WordTable::set({"de", "a", "at"});
  return set;
}

const WordTable& rangeEndWords() {
  static const auto set = WordTable::set({"a", "to", "till", "until"});
  return set;
}

// Beside a weekday: the coming one, which is the day a weekday names anyway.
const WordTable& nextWords() {
  static const auto set = WordTable::set({"prochain", "next"});
  return set;
}

// Spelled numbers cover two to four; anything else must be written in digits.
std::optional<qint64> alternationNumber(const QString& word) {
  if (word == u"deux") return 2;
  if (word == u"trois") return 3;
  if (word == u"quatre") return 4;
  return digits(word);
}

// Checks that the word exists but not that it is free. Callers test that themselves before they
// claim it.
std::optional<int> monthAt(const Sentence& s, qsizetype i) {
  if (!s.exists(i)) return std::nullopt;
  return months().value(s.norm(i));
}

// A free word read as a day of the month, 1 to 31.
std::optional<int> freeDayAt(const Sentence& s, qsizetype i) {
  // The range is checked before the narrowing to int, because dayNumber accepts any number.
  if (!s.isFree(i)) return std::nullopt;
  const auto day = dayNumber(s.norm(i));
  if (!day || *day < 1 || *day > 31) return std::nullopt;
  return int(*day);
}

// A free four-digit word after a date is its year.
void readYearAt(Sentence& s, ExplicitDate& date, qsizetype i) {
  if (!s.isFree(i) || s.norm(i).size() != 4) return;
  if (auto year = digits(s.norm(i))) {
    date.year = *year;
    s.claim(i, Kind::date);
  }
}

// Serves for a time of day and for a length alike: "1h30" is 90 either way.
int minutesOf(ClockTime time) { return time.hour * 60 + time.minute; }

}  // namespace

// Nothing is claimed until the date has been read and resolved. If any step fails, the words stay
// free, so an "until" can still join two clock times in readClockTime.
void readRecurrenceEnd(Sentence& s, Temporal& t, const QDateTime& now, const QTimeZone& zone) {
  qsizetype until = -1;
  for (qsizetype i = 0; i < s.size() && until < 0; ++i) {
    if (s.isFree(i) && isUntil(s.norm(i))) until = i;
  }
  if (until < 0) return;
  qsizetype first = until + 1;
  if (s.exists(first) && articleWords().contains(s.norm(first))) ++first;
  const auto date = parseDateTokens(s.typed, s.normalised, first, now, zone);
  if (!date) return;
  const auto day = CalendarTime::dateByRollover(date->year, date->month, date->day);
  if (!day) return;
  // The last second of the day, so that an occurrence at any hour of the end date still falls
  // within the repetition.
  const QDateTime end = CalendarTime::resolveWallClock(*day, QTime(23, 59, 59), zone);
  if (!end.isValid()) return;
  t.recurrenceEnd = end;
  // For "jusqu'au 30 juin" the date has two tokens, so three words are claimed: the "until" word
  // and both date words.
  for (qsizetype i = until; i < first + date->length; ++i) s.claim(i, Kind::recurrence);
}

void readNumericDate(Sentence& s, Temporal& t) {
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (!s.isFree(i)) continue;
    // Reads the typed word, since the normalised form has lost the separators: "15/03" would be
    // "1503". The first match wins and makes the two other date stages return at once.
    if (auto date = numericDate(s.typed.at(i))) {
      t.date = ExplicitDate{date->day, date->month, date->year};
      s.claim(i, Kind::date);
      return;
    }
  }
}

void readMonthFirstDate(Sentence& s, Temporal& t) {
  if (t.date) return;
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (!s.isFree(i)) continue;
    // Needs a month directly followed by a free day number, as in "march 15". A month name alone
    // is left in the sentence.
    const auto month = monthAt(s, i);
    const auto day = month ? freeDayAt(s, i + 1) : std::nullopt;
    if (!day) continue;
    ExplicitDate date{*day, *month, std::nullopt};
    s.claim(i, Kind::date);
    s.claim(i + 1, Kind::date);
    readYearAt(s, date, i + 2);
    t.date = date;
    return;
  }
}

void readDayMonthDate(Sentence& s, Temporal& t) {
  if (t.date) return;
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (!s.isFree(i)) continue;
    // An article makes a bare number a date: "le 15" is accepted with no month, and composeStart
    // then takes the current one. In "3 personnes" the number has neither article nor month and
    // stays in the title.
    const bool article = s.norm(i) == u"le" || s.norm(i) == u"du";
    const qsizetype d = article ? i + 1 : i;
    const auto day = freeDayAt(s, d);
    if (!day) continue;
    const auto month = s.isFree(d + 1) ? monthAt(s, d + 1) : std::nullopt;
    if (!month && !article) continue;
    ExplicitDate date{*day, month, std::nullopt};
    // Starts at i rather than d so that the article is claimed too and stays out of the title.
    for (qsizetype k = i; k <= d; ++k) s.claim(k, Kind::date);
    if (month) {
      s.claim(d + 1, Kind::date);
      readYearAt(s, date, d + 2);
    }
    t.date = date;
    return;
  }
}

namespace {

// A word reads as a time only with a digit or a named hour in it.
bool mayBeTime(const Sentence& s, qsizetype i) {
  // A cheap filter ahead of parseTime, which has the final say. Skipping plain words matters
  // because the parser runs on every keystroke.
  for (QChar c : s.typed.at(i)) {
    if (c >= u'0' && c <= u'9') return true;
  }
  const QString& n = s.norm(i);
  return n.contains(u"midi") || n.contains(u"noon") || n.contains(u"minuit") || n.contains(u"midnight");
}

}  // namespace

void readClockTime(Sentence& s, Temporal& t) {
  qsizetype p = -1;
  for (qsizetype i = 0; i < s.size() && p < 0; ++i) {
    if (!s.isFree(i) || !mayBeTime(s, i)) continue;
    const QString c = cleanTime(s.typed.at(i));
    // Handles a range typed as one word, "14h-16h". Both halves must read as times; otherwise the
    // word falls through to the single-time reading below.
    if (c.contains(u'-')) {
      const QStringList pieces = c.split(u'-', Qt::SkipEmptyParts);
      if (pieces.size() == 2) {
        const auto start = parseTime(pieces.at(0));
        const auto end = start ? parseTime(pieces.at(1)) : std::nullopt;
        if (end) {
          t.startTime = start;
          t.endTime = end;
          s.claim(i, Kind::time);
          p = i;
          break;
        }
      }
    }
    if (auto start = parseTime(c)) {
      t.startTime = start;
      s.claim(i, Kind::time);
      // Joins a detached suffix, so "9 am" is tried as "9am". Both words are claimed, and the
      // index kept is that of the number.
      p = i;
    } else if (s.isFree(i + 1) && (s.norm(i + 1) == u"am" || s.norm(i + 1) == u"pm")) {
      if (auto joined = parseTime(c + s.norm(i + 1))) {
        t.startTime = joined;
        s.claim(i, Kind::time);
        s.claim(i + 1, Kind::time);
        p = i;
      }
    }
  }
  if (p < 0) return;
  // readDuration starts its search after this index.
  t.startIndex = p;
  // Neighbours are asked for without a bounds check, at -1 when the time is the first word, so
  // isFree has to answer for indexes outside the sentence.
  if (s.isFree(p - 1) && rangeStartWords().contains(s.norm(p - 1))) s.claim(p - 1, Kind::time);
  // Reads "14h à 16h" when the dash form gave no end. The linking word is claimed along with the
  // end, and neither is claimed if the end is no time.
  if (!t.endTime && s.isFree(p + 1) && rangeEndWords().contains(s.norm(p + 1)) && s.isFree(p + 2)) {
    if (auto end = parseTime(cleanTime(s.typed.at(p + 2)))) {
      t.endTime = end;
      s.claim(p + 1, Kind::time);
      s.claim(p + 2, Kind::time);
    }
  }
}

void readDuration(Sentence& s, Temporal& t) {
  if (t.startTime && t.endTime) {
    int minutes = minutesOf(*t.endTime) - minutesOf(*t.startTime);
    // An end at or before the start belongs to the next day: 22h to 1h is 60 - 1320 = -1260, plus
    // 1440 gives 180 minutes. Equal times give a full day of 1440.
    if (minutes <= 0) minutes += 1440;
    t.durationMin = minutes;
    return;
  }
  // One hour is the default, and it stands when there is no start time or no length after it.
  t.durationMin = 60;
  if (!t.startTime) return;
  // Looks just after the start time, so a number earlier in the sentence is not taken for a
  // length. The first match wins.
  for (qsizetype i = t.startIndex + 1; i < s.size(); ++i) {
    if (!s.isFree(i)) continue;
    const QString& word = s.norm(i);
    if (auto minutes = parseMinSuffix(word)) {
      t.durationMin = *minutes;
      s.claim(i, Kind::duration);
      return;
    }
    // The start is already claimed, so a further "h" word is a length: "9h 1h30" lasts 90 minutes.
    if (auto clock = parseClock(word)) {
      t.durationMin = minutesOf(*clock);
      s.claim(i, Kind::duration);
      return;
    }
    if (auto minutes = digits(word); minutes && minWords().contains(s.normAt(i + 1))) {
      t.durationMin = *minutes;
      s.claim(i, Kind::duration);
      s.claim(i + 1, Kind::duration);
      return;
    }
  }
}

namespace {

// "tous les lundis et jeudis", "every other week", "toutes les 2 semaines".
std::optional<ParsedRecurrence> readEveryForm(Sentence& s, Temporal& t) {
  // Walks forward from the "every" word with p on the next word to read, claiming each part as it
  // is recognised. "toutes les 2 semaines" passes the article, sets the interval to 2 and ends on
  // the weekly unit.
  const qsizetype i = s.firstFreeIn(everyWords());
  if (i < 0) return std::nullopt;
  s.claim(i, Kind::recurrence);
  qsizetype p = i + 1;
  qint64 interval = 1;
  if (s.isFree(p) && articleWords().contains(s.norm(p))) s.claim(p++, Kind::recurrence);
  if (s.isFree(p) && s.norm(p) == u"other") {
    interval = 2;
    s.claim(p++, Kind::recurrence);
  }
  if (s.isFree(p)) {
    if (auto n = digits(s.norm(p))) {
      // A typed 0 becomes 1, so the interval is at least 1.
      interval = std::max<qint64>(1, *n);
      s.claim(p++, Kind::recurrence);
    }
  }
  if (!s.isFree(p)) return std::nullopt;
  ParsedRecurrence recurrence;
  recurrence.interval = interval;
  if (auto day = weekday(s.norm(p))) {
    recurrence.frequency = Frequency::weekly;
    recurrence.weekdays = {*day};
    s.claim(p, Kind::recurrence);
    // Takes further days two words at a time. "tous les lundis et jeudis" gives {2, 5}, and a
    // linking word not followed by a weekday stays free.
    while (s.isFree(p + 1) && andWords().contains(s.norm(p + 1)) && s.isFree(p + 2)) {
      const auto next = weekday(s.norm(p + 2));
      if (!next) break;
      recurrence.weekdays.append(*next);
      s.claim(p + 1, Kind::recurrence);
      s.claim(p + 2, Kind::recurrence);
      p += 2;
    }
    // The first day named decides the start, and it also stops readRelativeDay from looking for
    // another day.
    t.startWeekday = *day;
    return recurrence;
  }
  const QString& unit = s.norm(p);
  if (dayUnits().contains(unit)) {
    recurrence.frequency = Frequency::daily;
  } else if (weekUnits().contains(unit)) {
    recurrence.frequency = Frequency::weekly;
  } else if (monthUnits().contains(unit)) {
    recurrence.frequency = Frequency::monthly;
  } else if (yearUnits().contains(unit)) {
    recurrence.frequency = Frequency::yearly;
  } else {
    return std::nullopt;
  }
  s.claim(p, Kind::recurrence);
  return recurrence;
}

// "une semaine sur deux", "un lundi sur 2".
std::optional<ParsedRecurrence> readAlternationForm(Sentence& s, Temporal& t) {
  // The form is exactly four consecutive free words, hence the bound of i + 3.
  for (qsizetype i = 0; i + 3 < s.size(); ++i) {
    if (!s.isFree(i) || !s.isFree(i + 1) || !s.isFree(i + 2) || !s.isFree(i + 3)) continue;
    if (s.norm(i) != u"un" && s.norm(i) != u"une") continue;
    if (s.norm(i + 2) != u"sur") continue;
    const auto n = alternationNumber(s.norm(i + 3));
    // One in one is no alternation, so the number must be at least 2.
    if (!n || *n < 2) continue;
    ParsedRecurrence recurrence;
    recurrence.interval = *n;
    const QString& unit = s.norm(i + 1);
    if (auto day = weekday(unit)) {
      recurrence.frequency = Frequency::weekly;
      recurrence.weekdays = {*day};
      t.startWeekday = *day;
    } else if (unit == u"jour" || unit == u"jours") {
      recurrence.frequency = Frequency::daily;
    } else if (unit == u"semaine" || unit == u"semaines") {
      // No weekday is named here; composeStart fills in the weekday of the start.
      recurrence.frequency = Frequency::weekly;
    } else if (unit == u"mois") {
      recurrence.frequency = Frequency::monthly;
    } else {
      continue;
    }
    // Claims come after the whole form has matched, so a near match leaves its words untouched.
    for (qsizetype k = i; k <= i + 3; ++k) s.claim(k, Kind::recurrence);
    return recurrence;
  }
  return std::nullopt;
}

}  // namespace

void readRecurrence(Sentence& s, Temporal& t) {
  t.recurrence = readEveryForm(s, t);
  // Tried when the "every" form gave nothing, so a sentence yields at most one recurrence.
  if (!t.recurrence) t.recurrence = readAlternationForm(s, t);
}

void readRelativeDay(Sentence& s, Temporal& t) {
  // The day is already settled by an explicit date or by the recurrence. The flag below then stays
  // false, which keeps readDayPart from running as well.
  if (t.date || t.startWeekday) return;
  t.relativeDayRan = true;

  // "dans 3 jours", "in 2 weeks".
  for (qsizetype i = 0; i + 2 < s.size(); ++i) {
    if (!s.isFree(i) || !inWords().contains(s.norm(i)) || !s.isFree(i + 1) || !s.isFree(i + 2)) continue;
    const auto n = digits(s.norm(i + 1));
    if (!n) continue;
    std::optional<qint64> offset;
    if (dayUnits().contains(s.norm(i + 2))) {
      offset = *n;
    } else if (weekUnits().contains(s.norm(i + 2))) {
      // A count too large to be a date reads nothing here, rather than wrapping.
      offset = Numeric::checkedMul(*n, 7);
      // Leaves the stage altogether, with no day set and the words unclaimed. Otherwise "in 2
      // weeks" gives an offset of 14.
      if (!offset) return;
    } else {
      continue;
    }
    t.dayOffset = offset;
    for (qsizetype k = i; k <= i + 2; ++k) s.claim(k, Kind::date);
    return;
  }

  for (qsizetype i = 0; i < s.size(); ++i) {
    if (!s.isFree(i)) continue;
    const QString& word = s.norm(i);
    if (thisWords().contains(word) && s.isFree(i + 1) && dayPart().contains(s.norm(i + 1))) {
      t.dayOffset = 0;
      // "ce soir" is today at the table's hour, but a clock time typed elsewhere takes precedence.
      if (!t.startTime) t.dayPartHour = dayPart().value(s.norm(i + 1));
      s.claim(i, Kind::date);
      s.claim(i + 1, Kind::date);
      return;
    }
    // Tested at "apres", before the scan reaches "demain", which would otherwise be read by itself
    // as a day word.
    if (word == u"apres" && s.isFree(i + 1) && s.norm(i + 1) == u"demain") {
      t.dayOffset = 2;
      s.claim(i, Kind::date);
      s.claim(i + 1, Kind::date);
      return;
    }
    if (const auto offset = dayWords().value(word)) {
      t.dayOffset = *offset;
      // Some words may name both a day and a part of it; such a word supplies its hour too, unless
      // a time was typed.
      if (!t.startTime && dayPart().contains(word)) t.dayPartHour = dayPart().value(word);
      s.claim(i, Kind::date);
      return;
    }
    if (auto day = weekday(word)) {
      t.startWeekday = *day;
      s.claim(i, Kind::date);
      // "vendredi prochain", "next friday": the word belongs to the date.
      for (const qsizetype k : {i + 1, i - 1}) {
        if (s.isFree(k) && nextWords().contains(s.norm(k))) {
          s.claim(k, Kind::date);
          break;
        }
      }
      return;
    }
  }
}

void readDayPart(Sentence& s, Temporal& t) {
  if (!t.relativeDayRan || t.startTime || t.dayPartHour) return;
  for (qsizetype i = 0; i < s.size(); ++i) {
    // The part of the day counts just when it directly follows a word claimed as a date, as "soir"
    // does in "demain soir". Elsewhere it remains an ordinary word.
    if (!s.used.at(i) || s.kinds.at(i) != Kind::date || !s.isFree(i + 1)) continue;
    const auto hour = dayPart().value(s.norm(i + 1));
    if (!hour) continue;
    t.dayPartHour = *hour;
    s.claim(i + 1, Kind::date);
    return;
  }
}

// Picks the day in order of precision: explicit date, offset, weekday, then today when just an
// hour was given. The recurrence in t is completed on the way, which is why t is not const.
std::optional<Start> composeStart(Temporal& t, const QDateTime& now, const QTimeZone& zone) {
  std::optional<ClockTime> time = t.startTime;
  if (!time && t.dayPartHour) time = ClockTime{*t.dayPartHour, 0};
  const bool knownDay = t.date || t.dayOffset || t.startWeekday;
  if (!knownDay && !time) return std::nullopt;

  const QDate today = CalendarTime::localDate(now, zone);
  std::optional<QDate> day;
  if (t.date) {
    const int month = t.date->month.value_or(today.month());
    const qint64 year = t.date->year ? *t.date->year : supplyYear(month, t.date->day, today);
    day = CalendarTime::dateByRollover(year, month, t.date->day);
  } else if (t.dayOffset) {
    const auto julian = Numeric::checkedAdd(today.toJulianDay(), *t.dayOffset);
    // An offset that overflows leaves day empty, and the check below then rejects the sentence.
    if (julian) day = QDate::fromJulianDay(*julian);
  } else if (t.startWeekday) {
    // On Wednesday 21 May 2025 (4), "lundi" (2) gives -2, which floorMod turns into 5 days ahead,
    // Monday 26 May. Naming today's own weekday gives 0 and is moved a full week on.
    qint64 ahead = Numeric::floorMod(*t.startWeekday - CalendarTime::weekday(today), 7);
    if (ahead == 0) ahead = 7;
    day = today.addDays(ahead);
  } else {
    day = today;
  }
  if (!day || !day->isValid()) return std::nullopt;

  // Without a time the start is midnight, and the flag returned at the end marks the event as
  // all-day.
  const QTime wallClock = time ? QTime(time->hour, time->minute) : QTime(0, 0);
  const QDateTime start = CalendarTime::resolveWallClock(*day, wallClock, zone);
  if (!start.isValid()) return std::nullopt;

  if (t.recurrence) {
    // A weekly rhythm with no named day, as in "toutes les semaines", repeats on the weekday of
    // the start.
    if (t.recurrence->frequency == Frequency::weekly && t.recurrence->weekdays.isEmpty()) {
      t.recurrence->weekdays = {CalendarTime::weekday(*day)};
    }
    // An end date takes effect here, so it counts for nothing unless a recurrence was read.
    if (t.recurrenceEnd) t.recurrence->until = t.recurrenceEnd;
  }
  return Start{start, !time};
}

}  // namespace QuickParse::detail
