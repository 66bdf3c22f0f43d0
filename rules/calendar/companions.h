#pragma once
// The people who come along to an event without being invited, kept in the
// event's notes on one line that starts with the marker: "👥 Alice, Bob".
// Names cannot hold a comma. A CR LF pair written by another calendar client
// is one line break.

#include <QString>
#include <QStringList>
#include <optional>

namespace Companions {

// "👥" (U+1F465).
QString marker();

// The names of the first companion line, trimmed, without empties and without
// repeats (compared without case and accents; the first spelling wins).
QStringList parse(const std::optional<QString>& notes);
// The notes without any companion line, joined with LF and trimmed; absent
// when nothing is left.
std::optional<QString> strip(const std::optional<QString>& notes);
// The stripped notes followed by one companion line with the cleaned names;
// no name left removes the line.
std::optional<QString> encode(const QStringList& names, const std::optional<QString>& notes);

}  // namespace Companions
