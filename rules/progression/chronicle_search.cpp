/*
 * Scores an item by plain substring search. Query and fields pass through the same normalization,
 * so case and accents cannot cause a miss, and fields are tried from heaviest to lightest.
 */
#include "rules/progression/chronicle_search.h"

#include <QStringList>

#include "rules/core/text.h"

namespace ChronicleSearch {

QString normalize(const QString& text) { return Text::trimWhitespaceAndNewlines(Text::fold(text)); }

std::optional<qint64> score(const QString& query, const QString& title,
                            const std::optional<QString>& location, const std::optional<QString>& notes) {
  const QStringList terms = normalize(query).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (terms.isEmpty()) return std::nullopt;
  const struct {
    QString text;
    qint64 points;
  } fields[] = {{normalize(title), 3},
                {normalize(location.value_or(QString())), 2},
                {normalize(notes.value_or(QString())), 1}};
  qint64 total = 0;
  for (const QString& term : terms) {
    qint64 points = 0;
    for (const auto& field : fields) {
      if (field.text.contains(term)) {
        points = field.points;
        // Stopping here counts a term once, at its highest weight: found in both title and notes,
        // it adds 3, not 4.
        break;
      }
    }
    if (points == 0) return std::nullopt;
    total += points;
  }
  return total;
}

}  // namespace ChronicleSearch
