/*
 * Scans each text for addresses with a pattern, so one value may yield several and a text without
 * any yields none.
 */
#include "rules/kingdom/kingdom_calendar_actor_email_resolver.h"

#include <QRegularExpression>
#include <QSet>

#include "rules/core/text.h"

namespace KingdomCalendarActorEmailResolver {

QStringList normalizedEmails(const QList<std::optional<QString>>& rawValues) {
  // Static, so the pattern is built once and reused by later calls.
  static const QRegularExpression address(QStringLiteral("[A-Z0-9._%+\\-]+@[A-Z0-9.\\-]+\\.[A-Z]{2,}"),
                                          QRegularExpression::CaseInsensitiveOption);
  QStringList out;
  QSet<QString> seen;
  for (const std::optional<QString>& raw : rawValues) {
    if (!raw) continue;
    QString value = Text::trimWhitespaceAndNewlines(*raw);
    if (value.startsWith(QLatin1String("mailto:"))) value = value.mid(7);
    for (auto it = address.globalMatch(value); it.hasNext();) {
      // Folding comes before the duplicate check, so spellings that differ only in case count as
      // one address.
      const QString email = Text::fold(Text::trimWhitespaceAndNewlines(it.next().captured(0)));
      if (email.isEmpty() || !email.contains(QLatin1Char('@')) || seen.contains(email)) continue;
      // The set answers whether an address was seen; the list keeps the order, which a QSet does
      // not.
      seen.insert(email);
      out.append(email);
    }
  }
  return out;
}

}  // namespace KingdomCalendarActorEmailResolver
