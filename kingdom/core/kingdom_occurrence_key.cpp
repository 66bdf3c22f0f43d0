#include "kingdom/core/kingdom_occurrence_key.h"

#include "rules/core/numeric.h"

namespace KingdomOccurrenceKey {

QString of(const Quest& quest) {
  return quest.id + QLatin1Char('|') + Numeric::swiftDescription(quest.startDate.secondsSinceReference);
}

}  // namespace KingdomOccurrenceKey
