#include "rules/core/format.h"

#include <optional>

namespace Format {
namespace {

enum class Conversion { object, integer };

QString render(const Arg& arg) {
  if (const auto* text = std::get_if<QString>(&arg)) return *text;
  return QString::number(std::get<qint64>(arg));
}

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

}  // namespace

QString format(const QString& pattern, const QList<Arg>& args) {
  QString out;
  out.reserve(pattern.size());
  qsizetype nextSequential = 0;
  const qsizetype n = pattern.size();
  qsizetype i = 0;
  while (i < n) {
    const QChar c = pattern.at(i);
    if (c != QLatin1Char('%')) {
      out.append(c);
      ++i;
      continue;
    }
    qsizetype j = i + 1;
    if (j < n && pattern.at(j) == QLatin1Char('%')) {
      out.append(QLatin1Char('%'));
      i = j + 1;
      continue;
    }
    // Optional position "N$" (1-based); a few digits are plenty for a table text.
    qsizetype position = 0;
    qsizetype k = j;
    while (k < n && k - j < 4 && isAsciiDigit(pattern.at(k))) {
      position = position * 10 + (pattern.at(k).unicode() - u'0');
      ++k;
    }
    const bool positional = k > j && k < n && pattern.at(k) == QLatin1Char('$');
    if (positional) j = k + 1;
    std::optional<Conversion> conversion;
    if (j < n && pattern.at(j) == QLatin1Char('@')) {
      conversion = Conversion::object;
      j += 1;
    } else if (j < n && pattern.at(j) == QLatin1Char('d')) {
      conversion = Conversion::integer;
      j += 1;
    } else if (QStringView(pattern).mid(j).startsWith(QLatin1String("lld"))) {
      conversion = Conversion::integer;
      j += 3;
    }
    if (!conversion || (positional && position == 0)) {
      // Not a placeholder we know: the percent sign stays as written.
      out.append(c);
      ++i;
      continue;
    }
    const qsizetype index = positional ? position - 1 : nextSequential++;
    if (index < args.size()) {
      out.append(render(args.at(index)));
    } else {
      out.append(QStringView(pattern).mid(i, j - i));
    }
    i = j;
  }
  return out;
}

}  // namespace Format
