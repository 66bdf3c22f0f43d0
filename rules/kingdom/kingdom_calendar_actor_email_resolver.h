#pragma once
// The e-mail addresses found in calendar texts (attendee addresses, calendar
// and account titles, source labels), as the kingdom matches people by them.

#include <QList>
#include <QStringList>
#include <optional>

namespace KingdomCalendarActorEmailResolver {

// Every address found in the values, trimmed, folded for case and accents,
// each once, in first-seen order. Absent values give nothing.
QStringList normalizedEmails(const QList<std::optional<QString>>& rawValues);

}  // namespace KingdomCalendarActorEmailResolver
