#include "kingdom/core/kingdom_occurrence_key.h"

#include "rules/core/numeric.h"

namespace KingdomOccurrenceKey {

QString of(const Quest& quest) {
  // Built in one allocation: every kingdom lookup of a day event makes one.
  // A start takes at most 24 characters ("-1.7976931348623157e+308").
  QString key;
  key.reserve(quest.id.size() + 1 + 24);
  key.append(quest.id).append(QLatin1Char('|'));
  return Numeric::appendSwiftDescription(key, quest.startDate.secondsSinceReference);
}

}  // namespace KingdomOccurrenceKey
