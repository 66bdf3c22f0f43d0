#include "rules/calendar/vault_tasks_write.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

#include "rules/calendar/vault_tasks.h"
#include "rules/core/calendar_time.h"
#include "rules/core/integer_text.h"
#include "rules/core/numeric.h"
#include "rules/core/text.h"

namespace VaultTasksWrite {
namespace {

QRegularExpression pattern(const QString& source, bool ignoreCase = false) {
  QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
  if (ignoreCase) options |= QRegularExpression::CaseInsensitiveOption;
  return QRegularExpression(source, options);
}

// The reader ignores U+FE0F after a marker; so does the writer. Words end on a
// word boundary, so "every weekday" is not "every week".
const QRegularExpression& recurrencePhrase() {
  static const QRegularExpression re = pattern(
      QStringLiteral("\U0001F501\\x{FE0F}?\\s*(every\\s+(?:[0-9]+\\s+)?(?:day|week|month)s?)\\b"), true);
  return re;
}
const QRegularExpression& dueDay() {
  static const QRegularExpression re =
      pattern(QStringLiteral("\U0001F4C5(\\x{FE0F}?)\\s*([0-9]{4}-[0-9]{2}-[0-9]{2})(?![0-9])"));
  return re;
}
const QRegularExpression& completionDay() {
  static const QRegularExpression re =
      pattern(QStringLiteral("\\s*\u2705\\x{FE0F}?\\s*[0-9]{4}-[0-9]{2}-[0-9]{2}(?![0-9])"));
  return re;
}

QString replaceFirst(const QString& line, const QRegularExpression& re, const QString& replacement) {
  const auto match = re.match(line);
  if (!match.hasMatch()) return line;
  return QString(line).replace(match.capturedStart(), match.capturedLength(), replacement);
}

QString trimEnd(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && Text::isWhitespace(text.at(end - 1).unicode())) --end;
  return text.left(end);
}

bool sameDay(const std::optional<QDateTime>& a, const std::optional<QDateTime>& b, const QTimeZone& zone) {
  if (!a || !b) return !a && !b;
  return CalendarTime::localDate(*a, zone) == CalendarTime::localDate(*b, zone);
}

// Days are written with four-digit years; a step past them cannot be written back.
std::optional<QDate> writable(const QDate& date) {
  if (!date.isValid() || date.year() < 1 || date.year() > 9999) return std::nullopt;
  return date;
}

std::optional<QDate> addMonths(const QDate& date, qint64 months) {
  if (months > std::numeric_limits<int>::max()) return std::nullopt;
  return writable(date.addMonths(int(months)));
}

bool isCandidateLine(const QString& line) {
  qsizetype i = 0;
  while (i < line.size() && (line.at(i) == u' ' || line.at(i) == u'\t')) ++i;
  return i < line.size() && line.at(i) == u'-';
}

struct LineRewrite {
  qsizetype index = 0;
  QString line;  // with its CR when it had one
  Change change;
};

std::optional<LineRewrite> completeFirstMatch(const QStringList& lines, const VaultTask& wanted,
                                              const QDateTime& today, const QTimeZone& zone) {
  for (qsizetype index = 0; index < lines.size(); ++index) {
    // A CR before the line feed is the line's end, kept as it was.
    const bool crlf = lines.at(index).endsWith(u'\r');
    const QString line = crlf ? lines.at(index).chopped(1) : lines.at(index);
    if (!isCandidateLine(line)) continue;
    const auto task = VaultTasks::parse(line, zone);
    if (!task || task->done || !Text::canonicallyEqual(task->text, wanted.text) ||
        !sameDay(task->due, wanted.due, zone)) {
      continue;
    }
    const auto [newLine, change] = completeLine(line, today, zone);
    return LineRewrite{index, crlf ? newLine + u'\r' : newLine, change};
  }
  return std::nullopt;
}

constexpr QByteArrayView kByteOrderMark("\xEF\xBB\xBF");

qsizetype byteOrderMarkLength(const QByteArray& bytes) {
  return bytes.startsWith(kByteOrderMark) ? kByteOrderMark.size() : 0;
}

}  // namespace

QString nextOccurrence(const QString& due, const QString& recurrence, const QDateTime& today,
                       const QTimeZone& zone) {
  const auto base = CalendarTime::dateFromDayKey(due);
  if (!base) return due;
  static const QRegularExpression rule =
      pattern(QStringLiteral("^every\\s+(?:([0-9]+)\\s+)?(day|week|month)s?$"));
  const auto match = rule.match(Text::trimWhitespaceAndNewlines(Text::lowercased(recurrence)));
  if (!match.hasMatch()) return due;
  const qint64 count = match.hasCaptured(1) ? IntegerText::parse(match.capturedView(1)).value_or(1) : 1;
  if (count == 0) return due;
  const QDate todayDate = CalendarTime::localDate(today, zone);
  const QStringView unit = match.capturedView(2);

  if (unit == u"month") {
    std::optional<QDate> next = addMonths(*base, count);
    while (next && *next < todayDate) next = addMonths(*next, count);
    return next ? CalendarTime::dayKey(*next) : due;
  }
  const auto stepDays = unit == u"week" ? Numeric::checkedMul(count, 7) : std::optional<qint64>(count);
  if (!stepDays) return due;
  // Whole steps are added at once: the same day as stepping one by one.
  const qint64 behind = base->daysTo(todayDate);
  const qint64 steps = behind <= *stepDays ? 1 : (behind + *stepDays - 1) / *stepDays;
  const auto days = Numeric::checkedMul(steps, *stepDays);
  if (!days) return due;
  const auto next = writable(base->addDays(*days));
  return next ? CalendarTime::dayKey(*next) : due;
}

std::pair<QString, Change> completeLine(const QString& line, const QDateTime& today, const QTimeZone& zone) {
  const QString todayKey = CalendarTime::dayKey(today, zone);
  const auto phrase = recurrencePhrase().match(line);
  const auto dueText = dueDay().match(line);
  const auto task = VaultTasks::parse(line, zone);
  const bool repeatsWithDay = task && task->recurrence && task->due;

  if (phrase.hasMatch() && dueText.hasMatch()) {
    const QString next = nextOccurrence(dueText.captured(2), phrase.captured(1), today, zone);
    QString out =
        replaceFirst(line, dueDay(), QStringLiteral("\U0001F4C5") + dueText.captured(1) + u' ' + next);
    static const QRegularExpression ticked = pattern(QStringLiteral("- \\[x\\]"), true);
    out = replaceFirst(out, ticked, QStringLiteral("- [ ]"));
    out = replaceFirst(out, completionDay(), QString());
    return {out, Change::advanced(next)};
  }
  // Ticking a repeating task would end it for good.
  if (repeatsWithDay) return {line, Change::unsupportedRecurrence(*task->recurrence)};

  static const QRegularExpression open = pattern(QStringLiteral("- \\[ \\]"));
  QString out = replaceFirst(line, open, QStringLiteral("- [x]"));
  if (!out.contains(u"\u2705")) out = trimEnd(out) + QStringLiteral(" \u2705 ") + todayKey;
  return {out, Change::checked(todayKey)};
}

std::optional<Rewrite> complete(const QString& contents, const VaultTask& wanted, const QDateTime& today,
                                const QTimeZone& zone) {
  QStringList lines = contents.split(QLatin1Char('\n'));
  const auto rewrite = completeFirstMatch(lines, wanted, today, zone);
  if (!rewrite) return std::nullopt;
  if (rewrite->change.kind == Change::Kind::unsupportedRecurrence)
    return Rewrite{contents, rewrite->index, rewrite->change};
  lines[rewrite->index] = rewrite->line;
  return Rewrite{lines.join(QLatin1Char('\n')), rewrite->index, rewrite->change};
}

std::variant<QString, NotUtf8> fileText(const QByteArray& bytes) {
  const QByteArrayView body = QByteArrayView(bytes).sliced(byteOrderMarkLength(bytes));
  if (const qsizetype bad = Text::firstInvalidUtf8(body); bad >= 0) {
    return NotUtf8{body.first(bad).count('\n'), bytes.size() - body.size() + bad};
  }
  // Only the mark already left out is dropped: a second one is text.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
  return QString(decoder.decode(body));
}

FileCompletion completeFile(const QByteArray& bytes, const VaultTask& wanted, const QDateTime& today,
                            const QTimeZone& zone) {
  const auto text = fileText(bytes);
  if (const auto* invalid = std::get_if<NotUtf8>(&text)) return *invalid;
  const auto rewrite =
      completeFirstMatch(std::get<QString>(text).split(QLatin1Char('\n')), wanted, today, zone);
  if (!rewrite) return NoMatchingLine{};
  if (rewrite->change.kind == Change::Kind::unsupportedRecurrence)
    return FileRewrite{bytes, rewrite->index, rewrite->change};

  // Only the rewritten line's bytes are replaced; the mark, every other line
  // and every line end stay as they were.
  qsizetype start = byteOrderMarkLength(bytes);
  for (qsizetype line = 0; line < rewrite->index; ++line) start = bytes.indexOf('\n', start) + 1;
  qsizetype end = bytes.indexOf('\n', start);
  if (end < 0) end = bytes.size();
  QByteArray contents = bytes;
  contents.replace(start, end - start, rewrite->line.toUtf8());
  return FileRewrite{contents, rewrite->index, rewrite->change};
}

}  // namespace VaultTasksWrite
