/*
 * Keeps a list of names inside free-text notes, on a line that begins with a marker. Reading takes
 * the first such line, while stripping drops every one; encoding strips first and then appends a
 * fresh line, so repeated edits never pile lines up. Names go through the same cleaning in both
 * directions.
 */
#include "rules/calendar/companions.h"

#include <QSet>

#include "rules/core/text.h"

namespace Companions {
namespace {

bool isLineBreak(QChar c) { return Text::isNewline(c.unicode()); }

QStringList lines(const QString& text) {
  QStringList out;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (!isLineBreak(text.at(i))) continue;
    out.append(text.mid(start, i - start));
    // Steps over the LF of a CR LF pair; otherwise "a\r\nb" would gain an empty line between a and
    // b.
    if (text.at(i) == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) ++i;
    start = i + 1;
  }
  // The text after the last break counts too, so empty text gives one empty line.
  out.append(text.mid(start));
  return out;
}

bool isCompanionLine(const QString& line) { return Text::trimSpacesAndTabs(line).startsWith(marker()); }

std::optional<QString> markerLine(const std::optional<QString>& notes) {
  if (!notes) return std::nullopt;
  for (const QString& line : lines(*notes)) {
    if (isCompanionLine(line)) return line;
  }
  return std::nullopt;
}

QStringList cleaned(const QStringList& names) {
  QStringList kept;
  QSet<QString> seen;
  for (const QString& raw : names) {
    const QString name = Text::trimWhitespaceAndNewlines(raw);
    if (name.isEmpty()) continue;
    // The folded key only serves comparison; the trimmed spelling is what is kept.
    const QString key = Text::fold(name);
    if (seen.contains(key)) continue;
    seen.insert(key);
    kept.append(name);
  }
  return kept;
}

}  // namespace

QString marker() { return QStringLiteral("\U0001F465"); }

QStringList parse(const std::optional<QString>& notes) {
  const auto line = markerLine(notes);
  if (!line) return {};
  const QString trimmed = Text::trimSpacesAndTabs(*line);
  // Cuts one whole grapheme rather than the marker's length, so a modifier attached to the marker
  // goes with it.
  const QString rest = trimmed.mid(Text::prefixGraphemes(trimmed, 1).size());
  return cleaned(rest.split(QLatin1Char(','), Qt::SkipEmptyParts));
}

std::optional<QString> strip(const std::optional<QString>& notes) {
  if (!notes) return std::nullopt;
  QStringList kept;
  for (const QString& line : lines(*notes)) {
    if (!isCompanionLine(line)) kept.append(line);
  }
  // Other line breaks become LF here, even when no companion line was removed.
  const QString text = Text::trimWhitespaceAndNewlines(kept.join(QLatin1Char('\n')));
  if (text.isEmpty()) return std::nullopt;
  return text;
}

std::optional<QString> encode(const QStringList& names, const std::optional<QString>& notes) {
  const auto base = strip(notes);
  const QStringList kept = cleaned(names);
  if (kept.isEmpty()) return base;
  const QString line = marker() + QLatin1Char(' ') + kept.join(QLatin1String(", "));
  if (!base || base->isEmpty()) return line;
  return *base + QLatin1Char('\n') + line;
}

}  // namespace Companions
