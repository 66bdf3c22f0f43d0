/*
 * Pulls addresses out of typed text and builds invitee lists without repeats. Each text passes
 * through normalizedEmail, which relies on isLikelyEmail, and both list functions ask the same
 * lowercase lookup before adding.
 */
#include "rules/calendar/invitee_normalizer.h"

#include "rules/core/text.h"

namespace {

bool listed(const QString& email, const QList<CalendarInvitee>& list) {
  // Lowercasing serves the comparison only; the stored spelling is left alone.
  const QString key = Text::lowercased(email);
  for (const CalendarInvitee& present : list)
    if (Text::lowercased(present.email) == key) return true;
  return false;
}

}  // namespace

namespace InviteeNormalizer {

bool isLikelyEmail(const QString& text) {
  const qsizetype at = text.indexOf(QLatin1Char('@'));
  if (at < 0) return false;
  if (text.contains(QLatin1Char(' '))) return false;
  const QString domain = text.mid(at + 1);
  return domain.contains(QLatin1Char('.')) && !domain.endsWith(QLatin1Char('.')) && at != 0;
}

std::optional<QString> normalizedEmail(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  const QString trimmed = Text::trimWhitespaceAndNewlines(*text);
  if (trimmed.isEmpty()) return std::nullopt;
  // Tested before any cutting, so a text that passes is returned whole, even with a tab inside it.
  if (isLikelyEmail(trimmed)) return trimmed;
  QString spaced = trimmed;
  for (QChar c : {QLatin1Char('<'), QLatin1Char('>'), QLatin1Char(','), QLatin1Char(';')})
    spaced.replace(c, QLatin1Char(' '));
  QString piece;
  const auto found = [&piece]() { return !piece.isEmpty() && isLikelyEmail(piece); };
  for (QChar c : spaced) {
    if (c.isSpace()) {
      if (found()) return piece;
      piece.clear();
    } else {
      piece.append(c);
    }
  }
  if (found()) return piece;
  return std::nullopt;
}

QList<CalendarInvitee> invitees(const QStringList& texts) {
  QList<CalendarInvitee> out;
  for (const QString& text : texts) {
    const std::optional<QString> email = normalizedEmail(text);
    if (email && !listed(*email, out)) out.append(CalendarInvitee{*email, std::nullopt});
  }
  return out;
}

void append(const CalendarInvitee& invitee, QList<CalendarInvitee>& list) {
  if (!listed(invitee.email, list)) list.append(invitee);
}

}  // namespace InviteeNormalizer
