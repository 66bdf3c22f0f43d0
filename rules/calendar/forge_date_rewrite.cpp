/*
 * Puts a chosen day into a typed sentence and keeps the result only when the parser reads that day
 * back. rewrite parses the trimmed text, merges its date spans into one range and builds
 * candidates with the words from phrase. It returns the first one whose reparsed start falls on
 * the day in the zone, so the order of the candidates is the order of preference.
 */
#include "rules/calendar/forge_date_rewrite.h"

#include <QStringList>
#include <algorithm>

#include "rules/calendar/quick_parse.h"
#include "rules/core/calendar_time.h"

namespace ForgeDateRewrite {

QString phrase(const QDate& day, const QDateTime& now, const QTimeZone& zone, const QLocale& locale) {
  const bool thisYear = day.year() == CalendarTime::localDate(now, zone).year();
  return locale.toString(day, thisYear ? QStringLiteral("d MMMM") : QStringLiteral("d MMMM yyyy"));
}

std::optional<QString> rewrite(const QString& text, const QDate& day, const QDateTime& now,
                               const QTimeZone& zone, const QLocale& locale) {
  // The parser's ranges index the trimmed text it read.
  const QString base = text.trimmed();
  const auto parsed = QuickParse::parse(base, now, zone);
  if (!parsed) return std::nullopt;
  const QString words = phrase(day, now, zone, locale);
  const QString withLe = QStringLiteral("le ") + words;

  qsizetype from = -1;
  qsizetype to = -1;
  for (const ParsedSpan& span : parsed->spans) {
    // A span past the end of the text is not trusted.
    if (span.kind != ParsedSpan::Kind::date || span.location < 0 || span.length < 0 ||
        span.location + span.length > base.size())
      continue;
    from = from < 0 ? span.location : std::min(from, span.location);
    to = std::max(to, span.location + span.length);
  }
  QStringList candidates;
  if (from >= 0) {
    // Everything from the first date word to the last one.
    const QString covered = base.mid(from, to - from).toLower();
    // Without "le " or "au " in front, the bare day is tried first: "Dîner demain 20h" gives
    // "Dîner 3 juin 20h". The second candidate adds "le " in case the bare form does not read
    // back.
    const bool introduced =
        covered.startsWith(QStringLiteral("le ")) || covered.startsWith(QStringLiteral("au "));
    QString replaced = base;
    candidates << replaced.replace(from, to - from, introduced ? withLe : words);
    // replace changed the string in place, so the second candidate starts again from base.
    replaced = base;
    candidates << replaced.replace(from, to - from, withLe);
  }
  candidates << base + QStringLiteral(" ") + withLe;

  for (const QString& candidate : candidates) {
    const QString sentence = candidate.trimmed();
    const auto reread = QuickParse::parse(sentence, now, zone);
    if (reread && CalendarTime::localDate(reread->start, zone) == day) return sentence;
  }
  return std::nullopt;
}

}  // namespace ForgeDateRewrite
