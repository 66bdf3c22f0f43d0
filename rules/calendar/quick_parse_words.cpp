// The quick-add vocabulary and the readers of single words.
#include <unicode/uchar.h>

#include <array>

#include "rules/calendar/quick_parse.h"
#include "rules/calendar/quick_parse_sentence.h"
#include "rules/core/calendar_time.h"
#include "rules/core/numeric.h"
#include "rules/core/text.h"

namespace QuickParse {

namespace detail {

// Signs, spaces and non-ASCII digits make the whole text fail, as does an empty one. Callers
// depend on this strictness: they pass the rest of a word after cutting a suffix and take a result
// as proof that nothing else was there.
std::optional<qint64> digits(QStringView text) {
  if (text.isEmpty()) return std::nullopt;
  qint64 value = 0;
  for (QChar c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    // Both steps are checked, so a value past 9223372036854775807 gives nothing instead of
    // wrapping around.
    const auto times10 = Numeric::checkedMul(value, 10);
    if (!times10) return std::nullopt;
    const auto next = Numeric::checkedAdd(*times10, c.unicode() - u'0');
    if (!next) return std::nullopt;
    value = *next;
  }
  return value;
}

qint64 supplyYear(int month, qint64 day, const QDate& today) {
  const qint64 year = today.year();
  const std::optional<QDate> date = CalendarTime::dateByRollover(year, month, day);
  // Strictly before, so today's own date stays in this year. On 21 May 2025, 15 May gives 2026 and
  // 21 May gives 2025. A day that forms no date keeps the current year.
  if (date && *date < today) return year + 1;
  return year;
}

qsizetype Sentence::firstFreeIn(const WordTable& words) const {
  for (qsizetype i = 0; i < size(); ++i) {
    if (!used.at(i) && words.contains(normalised.at(i))) return i;
  }
  return -1;
}

}  // namespace detail

namespace {

using detail::digits;

// An integer as Swift's Int(text) reads it: an optional sign, then ASCII digits.
// (The one value this misses, the most negative integer, is never a time.)
std::optional<qint64> signedInteger(QStringView text) {
  // The sign is cut once and digits() takes no other, so "+-9" fails.
  if (text.startsWith(u'+')) return digits(text.mid(1));
  if (text.startsWith(u'-')) {
    const auto magnitude = digits(text.mid(1));
    if (!magnitude) return std::nullopt;
    // Cannot overflow: the magnitude is at most the largest qint64, whose negative also fits.
    return -*magnitude;
  }
  return digits(text);
}

bool isAlphanumeric(char32_t scalar) {
  // Tests the character's general category against letters, marks and numbers in one step. Marks
  // are included, so a combining mark that remains after folding is kept with its letter.
  return (U_GET_GC_MASK(static_cast<UChar32>(scalar)) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0;
}

bool isAscii(QStringView text) {
  for (QChar c : text) {
    if (c.unicode() >= 0x80) return false;
  }
  return true;
}

}  // namespace

// Removes spaces and tabs at both ends; line breaks and no-break spaces stay. A text of blanks
// alone gives an empty string, since the two ends meet.
QString trimmedOfBlanks(const QString& text) {
  qsizetype from = 0;
  qsizetype to = text.size();
  const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
  while (from < to && blank(text.at(from))) ++from;
  while (to > from && blank(text.at(to - 1))) --to;
  return text.mid(from, to - from);
}

// The form the word tables are keyed by: folded, with everything but letters, marks and numbers
// dropped, so "après-demain" becomes "apresdemain". Separators go as well: "9:30" would turn into
// "930", so a word whose punctuation matters has to be read by cleanTime() or from its typed form.
// A word of punctuation alone becomes empty.
QString norm(QStringView token) {
  // Written in place: every word of every keystroke's sentence passes here.
  QString out(token.size(), Qt::Uninitialized);
  QChar* written = out.data();
  qsizetype n = 0;
  // Plain ASCII needs no Unicode folding: lower case and alphanumerics are the same sets there.
  if (isAscii(token)) {
    for (QChar c : token) {
      const char16_t u = c.unicode();
      if (u >= u'A' && u <= u'Z') {
        // ASCII capitals lie 32 below their small letters: 'A' is 65, 'a' is 97.
        written[n++] = QChar(u + 32);
      } else if ((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9')) {
        written[n++] = c;
      }
    }
    // The buffer was not initialised, so the part past n must be cut off before the string is
    // used.
    out.truncate(n);
    return out;
  }
  const QString folded = Text::fold(token.toString());
  // Folding can lengthen a text. The buffer then has to grow, and the write pointer must be
  // fetched again because resizing may move the data.
  if (folded.size() > out.size()) {
    out.resize(folded.size());
    written = out.data();
  }
  for (qsizetype i = 0; i < folded.size(); ++i) {
    const QChar unit = folded.at(i);
    // A surrogate pair is one scalar; a lone surrogate is none and is left out.
    if (unit.isHighSurrogate() && i + 1 < folded.size() && folded.at(i + 1).isLowSurrogate()) {
      if (isAlphanumeric(QChar::surrogateToUcs4(unit, folded.at(i + 1)))) {
        written[n++] = unit;
        written[n++] = folded.at(i + 1);
      }
      // Steps over the low half of the pair whether or not it was kept; otherwise the next turn
      // would see it as a lone surrogate.
      ++i;
    } else if (!unit.isSurrogate() && isAlphanumeric(unit.unicode())) {
      written[n++] = unit;
    }
  }
  out.truncate(n);
  return out;
}

// Unlike norm(), trims punctuation at the ends only, so "(9:30)," becomes "9:30" with its colon in
// place for parseTime().
QString cleanTime(QStringView token) {
  static const QString trimmed = QStringLiteral(" ,.;:)(");
  QString folded = Text::fold(token.toString());
  qsizetype begin = 0;
  qsizetype end = folded.size();
  while (begin < end && trimmed.contains(folded.at(begin))) ++begin;
  while (end > begin && trimmed.contains(folded.at(end - 1))) --end;
  return folded.mid(begin, end - begin);
}

// The prefix covers "jusqu'à" and "jusqu'au", with or without their apostrophe.
bool isUntil(QStringView word) { return word.startsWith(u"jusqu") || word == u"until" || word == u"till"; }

// Reads "14h", "9h5" and "14h30" as 14:00, 9:05 and 14:30. There must be exactly one 'h', with an
// hour from 0 to 23 before it and at most two minute digits after it. readReminder also uses it
// for lengths such as "1h30".
std::optional<ClockTime> parseClock(QStringView text) {
  const qsizetype h = text.indexOf(u'h');
  if (h < 0 || text.indexOf(u'h', h + 1) >= 0) return std::nullopt;
  const auto hour = digits(text.left(h));
  if (!hour || *hour > 23) return std::nullopt;
  const QStringView minutePiece = text.mid(h + 1);
  if (minutePiece.isEmpty()) return ClockTime{int(*hour), 0};
  if (minutePiece.size() > 2) return std::nullopt;
  const auto minute = digits(minutePiece);
  if (!minute || *minute >= 60) return std::nullopt;
  return ClockTime{int(*hour), int(*minute)};
}

// Expects lowercase text, since the comparisons are exact. Without "am" or "pm" it reads the 'h'
// form, then a 24-hour "9:30"; with one of them it reads a 12-hour time.
std::optional<ClockTime> parseTime(QStringView text) {
  if (text == u"midi" || text == u"noon") return ClockTime{12, 0};
  if (text == u"minuit" || text == u"midnight") return ClockTime{0, 0};

  const bool am = text.endsWith(u"am");
  const bool pm = text.endsWith(u"pm");
  if (!am && !pm) {
    if (auto clock = parseClock(text)) return clock;
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0 || text.indexOf(u':', colon + 1) >= 0) return std::nullopt;
    const auto hour = signedInteger(text.left(colon));
    const auto minute = signedInteger(text.mid(colon + 1));
    // The range test is what turns away negative values, because signedInteger() accepts a sign:
    // "+9:30" reads as 9:30, "-1:30" as nothing.
    if (!hour || !minute || *hour < 0 || *hour > 23 || *minute < 0 || *minute > 59) return std::nullopt;
    return ClockTime{int(*hour), int(*minute)};
  }

  const QStringView core = text.chopped(2);
  std::optional<qint64> hour;
  qint64 minute = 0;
  if (core.contains(u':') || core.contains(u'.')) {
    QList<QStringView> pieces;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= core.size(); ++i) {
      if (i < core.size() && core.at(i) != u':' && core.at(i) != u'.') continue;
      // Empty pieces are dropped, so doubled separators do no harm, but exactly two pieces must
      // remain: "9:pm" has one and fails.
      if (i > start) pieces.append(core.mid(start, i - start));
      start = i + 1;
    }
    if (pieces.size() != 2) return std::nullopt;
    hour = signedInteger(pieces.at(0));
    const auto m = signedInteger(pieces.at(1));
    if (!hour || !m || *m < 0 || *m > 59) return std::nullopt;
    minute = *m;
  } else {
    hour = digits(core);
    if (!hour) return std::nullopt;
  }
  // Hours run from 1 to 12 here, so "13pm" and "0am" are no times.
  if (*hour < 1 || *hour > 12) return std::nullopt;
  int h = int(*hour);
  // Twelve is the odd one out: "12am" becomes 0 and "12pm" stays 12, while "2pm" becomes 14.
  if (am && h == 12) h = 0;
  if (pm && h < 12) h += 12;
  return ClockTime{h, int(minute)};
}

// Reads a number glued to its unit, such as "30min". The unit alone leaves no digits and gives
// nothing; a separate unit word is matched through minWords() instead.
std::optional<qint64> parseMinSuffix(QStringView word) {
  static constexpr std::array<const char16_t*, 5> suffixes = {u"minutes", u"minute", u"mins", u"min", u"mn"};
  for (const char16_t* suffix : suffixes) {
    const QStringView s(suffix);
    if (!word.endsWith(s)) continue;
    if (auto value = digits(word.chopped(s.size()))) return value;
  }
  return std::nullopt;
}

// Reads "15" or "15th" but does not limit the value: "40th" gives 40. Callers have to check the
// range, as dayAt does with 1 to 31.
std::optional<qint64> dayNumber(QStringView word) {
  // Digits first, whatever the suffix: most words are not days.
  if (word.isEmpty() || word.front() < u'0' || word.front() > u'9') return std::nullopt;
  if (auto value = digits(word)) return value;
  static constexpr std::array<const char16_t*, 4> suffixes = {u"st", u"nd", u"rd", u"th"};
  for (const char16_t* suffix : suffixes) {
    if (word.endsWith(QStringView(suffix))) {
      if (auto value = digits(word.chopped(2))) return value;
    }
  }
  return std::nullopt;
}

std::optional<int> weekday(const QString& word) {
  if (auto day = weekdays().value(word)) return day;
  // Plurals are handled by dropping one final 's', so "lundis" finds "lundi". No singular in the
  // table ends in 's', so the exact lookup above cannot be misled.
  if (word.endsWith(u's')) return weekdays().value(QStringView(word).chopped(1));
  return std::nullopt;
}

// Marks where a name list or a place ends. The optionals count by presence, not value, so "minuit"
// stops even though it is 0:00. A word that normalises to nothing, such as "&", is no stop, which
// lets "Paul & Léa" be collected as one run.
bool isStop(const QString& word) {
  return locPreps().contains(word) || dayWords().contains(word) || weekday(word) || parseTime(word) ||
         parseMinSuffix(word) || months().contains(word) || dayPart().contains(word) ||
         inWords().contains(word) || reminderWords().contains(word) || everyWords().contains(word) ||
         andWords().contains(word);
}

// Reads day first: "10/05" is 10 May. Slash, hyphen and dot all separate and may be mixed. A
// year-first text such as "2025-05-10" fails because 2025 is no day.
std::optional<NumericDate> numericDate(QStringView token) {
  static const QString trimmed = QStringLiteral(" ,;)(");
  qsizetype begin = 0;
  qsizetype end = token.size();
  while (begin < end && trimmed.contains(token.at(begin))) ++begin;
  while (end > begin && trimmed.contains(token.at(end - 1))) --end;
  const QStringView core = token.mid(begin, end - begin);
  // Every piece is digits: a word that does not start with one is no date.
  if (core.isEmpty() || core.front() < u'0' || core.front() > u'9') return std::nullopt;

  std::array<qint64, 3> values{};
  int count = 0;
  qsizetype start = 0;
  for (qsizetype i = 0; i <= core.size(); ++i) {
    if (i < core.size() && core.at(i) != u'/' && core.at(i) != u'-' && core.at(i) != u'.') continue;
    if (i > start) {
      // Checked before storing, since a fourth value would be written past the array.
      if (count == 3) return std::nullopt;
      const auto value = digits(core.mid(start, i - start));
      if (!value) return std::nullopt;
      values[count++] = *value;
    }
    start = i + 1;
  }
  if (count < 2) return std::nullopt;
  // Bounds day and month separately, not together: "31/04" passes here, and supplyYear() rolls it
  // over to 1 May when it picks a year.
  if (values[0] < 1 || values[0] > 31 || values[1] < 1 || values[1] > 12) return std::nullopt;
  NumericDate date{int(values[0]), int(values[1]), std::nullopt};
  // Years 0 to 99 belong to this century, so 25 becomes 2025; from 100 on the number is taken as
  // written.
  if (count == 3) date.year = values[2] < 100 ? values[2] + 2000 : values[2];
  return date;
}

// Reads a date that begins exactly at `start`; the last field of the result is how many words it
// took. The numeric form is tried first, then month and day, then day and month. `typed` and
// `normalised` must be parallel, since one index serves both.
std::optional<DateTokens> parseDateTokens(const QStringList& typed, const QStringList& normalised,
                                          qsizetype start, const QDateTime& now, const QTimeZone& zone) {
  const qsizetype n = typed.size();
  if (start < 0 || start >= n) return std::nullopt;
  const QDate today = CalendarTime::localDate(now, zone);
  // Days and years come from the typed word, months from the normalised one. Exactly four digits
  // are asked for, so a following "10" or "14h" is not taken as a year.
  const auto fourDigitYear = [&](qsizetype i) -> std::optional<qint64> {
    if (i >= n || typed.at(i).size() != 4) return std::nullopt;
    return digits(typed.at(i));
  };
  const auto dayAt = [&](qsizetype i) -> std::optional<int> {
    if (i >= n) return std::nullopt;
    const auto day = dayNumber(typed.at(i));
    if (!day || *day < 1 || *day > 31) return std::nullopt;
    return int(*day);
  };

  if (auto date = numericDate(typed.at(start))) {
    const qint64 year = date->year ? *date->year : detail::supplyYear(date->month, date->day, today);
    return DateTokens{year, date->month, date->day, 1};
  }

  // "march 15 2026" takes 3 words, "march 15" takes 2. A month without a day after it falls
  // through and fails below, because a month name is no day number.
  if (auto month = months().value(normalised.at(start))) {
    if (auto day = dayAt(start + 1)) {
      if (auto year = fourDigitYear(start + 2)) return DateTokens{*year, *month, *day, 3};
      return DateTokens{detail::supplyYear(*month, *day, today), *month, *day, 2};
    }
  }

  qsizetype i = start;
  // The article decides whether the month may be left out: "le 15" means the 15th of the current
  // month, or of the same month next year if past, while a bare "15" is no date.
  const bool article = normalised.at(i) == u"le" || normalised.at(i) == u"du";
  if (article) {
    ++i;
    if (i >= n) return std::nullopt;
  }
  const auto day = dayAt(i);
  if (!day) return std::nullopt;
  // Counts the article when there is one: 1 for "15", 2 for "le 15". A month and a year add one
  // each, so "le 15 mars 2026" ends at 4.
  qsizetype length = i - start + 1;
  int month = today.month();
  std::optional<qint64> year;
  const std::optional<int> namedMonth = i + 1 < n ? months().value(normalised.at(i + 1)) : std::nullopt;
  if (namedMonth) {
    month = *namedMonth;
    ++length;
    // The assignment is intended: the year is stored and its word counted together, or neither
    // happens.
    if ((year = fourDigitYear(i + 2))) ++length;
  } else if (!article) {
    return std::nullopt;
  }
  return DateTokens{year ? *year : detail::supplyYear(month, *day, today), month, *day, length};
}

// --- Word tables ----------------------------------------------------------

const WordTable& dayWords() {
  // Values are days from today. Keys are in the form norm() produces, without accents, hyphens or
  // apostrophes; a key written as "aujourd'hui" would not match a normalised word.
  static const auto table = WordTable::map({{"aujourdhui", 0},
                                     {"demain", 1},
                                     {"apresdemain", 2},
                                     {"today", 0},
                                     {"tomorrow", 1},
                                     {"tmrw", 1},
                                     {"tmr", 1},
                                     {"tonight", 0}});
  return table;
}

const WordTable& weekdays() {
  // Sunday is 1 and Saturday 7. QDate::dayOfWeek() counts Monday as 1 and Sunday as 7, so values
  // from the two must be converted before they are compared.
  static const auto table = WordTable::map({{"dimanche", 1},
                                     {"lundi", 2},
                                     {"mardi", 3},
                                     {"mercredi", 4},
                                     {"jeudi", 5},
                                     {"vendredi", 6},
                                     {"samedi", 7},
                                     {"sunday", 1},
                                     {"monday", 2},
                                     {"tuesday", 3},
                                     {"wednesday", 4},
                                     {"thursday", 5},
                                     {"friday", 6},
                                     {"saturday", 7}});
  return table;
}

const WordTable& months() {
  // Short forms and both languages map to 1 to 12, as QDate numbers months. isStop() uses the
  // table too, so a new entry also ends names and places.
  static const auto table = WordTable::map({
      {"janvier", 1},   {"janv", 1},      {"jan", 1},     {"january", 1},   {"fevrier", 2},   {"fev", 2},
      {"february", 2},  {"feb", 2},       {"mars", 3},    {"march", 3},     {"mar", 3},       {"avril", 4},
      {"avr", 4},       {"april", 4},     {"apr", 4},     {"mai", 5},       {"may", 5},       {"juin", 6},
      {"june", 6},      {"jun", 6},       {"juillet", 7}, {"juil", 7},      {"july", 7},      {"jul", 7},
      {"aout", 8},      {"august", 8},    {"aug", 8},     {"septembre", 9}, {"sept", 9},      {"sep", 9},
      {"september", 9}, {"octobre", 10},  {"oct", 10},    {"october", 10},  {"novembre", 11}, {"nov", 11},
      {"november", 11}, {"decembre", 12}, {"dec", 12},    {"december", 12},
  });
  return table;
}

const WordTable& dayPart() {
  // Values are the hour that stands for each part of the day: "soir" 19, "tonight" 21. "tonight"
  // is in dayWords() as well, because it gives both a day and an hour.
  static const auto table = WordTable::map({{"matin", 9},
                                     {"midi", 12},
                                     {"aprem", 14},
                                     {"apresmidi", 14},
                                     {"soir", 19},
                                     {"soiree", 19},
                                     {"nuit", 21},
                                     {"morning", 9},
                                     {"noon", 12},
                                     {"afternoon", 14},
                                     {"evening", 19},
                                     {"night", 21},
                                     {"tonight", 21}});
  return table;
}

const WordTable& locPreps() {
  // "a" is "à" after folding. "in" is also in inWords(), so "in 2 days" must have been claimed as
  // a relative day before readPlace looks for free prepositions.
  static const auto set = WordTable::set({"a", "au", "aux", "chez", "at", "in"});
  return set;
}
const WordTable& minWords() {
  static const auto set = WordTable::set({"min", "mins", "minute", "minutes", "mn"});
  return set;
}
const WordTable& reminderWords() {
  // These also end a name list or a place through isStop(). The verb "rappeler" is absent, so a
  // note such as "rappeler le devis" sets off no reminder.
  static const auto set = WordTable::set({"rappel", "rappelle", "rappels", "alerte", "alarme", "alarm", "remind",
                                   "reminder", "reminders", "alert"});
  return set;
}
const WordTable& everyWords() {
  static const auto set = WordTable::set({"tous", "toutes", "chaque", "every", "each"});
  return set;
}
const WordTable& andWords() {
  // Ends a place, but readAttendees lets it through and later splits the names on it.
  static const auto set = WordTable::set({"et", "and"});
  return set;
}
const WordTable& withWords() {
  static const auto set = WordTable::set({"avec", "with"});
  return set;
}
const WordTable& beforeWords() {
  static const auto set = WordTable::set({"avant", "before"});
  return set;
}
const WordTable& inWords() {
  static const auto set = WordTable::set({"dans", "in"});
  return set;
}
const WordTable& thisWords() {
  static const auto set = WordTable::set({"ce", "cet", "cette", "this"});
  return set;
}
const WordTable& articleWords() {
  static const auto set = WordTable::set({"les", "le", "la", "the"});
  return set;
}
const WordTable& dayUnits() {
  // Singular and plural are both listed because lookups are exact; weekday() is where a final 's'
  // is dropped instead.
  static const auto set = WordTable::set({"jour", "jours", "day", "days"});
  return set;
}
const WordTable& weekUnits() {
  static const auto set = WordTable::set({"semaine", "semaines", "week", "weeks"});
  return set;
}
const WordTable& monthUnits() {
  static const auto set = WordTable::set({"mois", "month", "months"});
  return set;
}
const WordTable& yearUnits() {
  // "annee" and "annees" are "année" and "années" without accents, as in the other tables.
  static const auto set = WordTable::set({"an", "ans", "annee", "annees", "year", "years"});
  return set;
}

}  // namespace QuickParse
