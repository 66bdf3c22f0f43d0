#pragma once
// The order of identifiers the rules sort by "code point": canonically equal
// texts are the same text, so both sides are compared in their NFC form, by
// Unicode scalar values.

#include <QString>
#include <QStringList>

namespace Text {

int compareCanonically(const QString& a, const QString& b);
inline bool canonicalLess(const QString& a, const QString& b) { return compareCanonically(a, b) < 0; }

// A stable sort in that order, each text normalised once.
QStringList sortedCanonically(const QStringList& texts);

}  // namespace Text
