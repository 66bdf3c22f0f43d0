#pragma once
// Whether a calendar item matches a free-text search, and how well. Every
// term of the query must be found somewhere (an AND of the terms); a term in
// the title weighs 3, in the location 2, in the notes 1.

#include <QString>
#include <optional>

namespace ChronicleSearch {

// Folded for case and accents, trimmed of white space and line ends at both
// ends; inner white space is kept.
QString normalize(const QString& text);

// Terms are split at U+0020 only, so a tab keeps two words one term. Absent
// for a blank query or when a term is found nowhere.
std::optional<qint64> score(const QString& query, const QString& title,
                            const std::optional<QString>& location, const std::optional<QString>& notes);

}  // namespace ChronicleSearch
