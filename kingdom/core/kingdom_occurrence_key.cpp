#include "kingdom/core/kingdom_occurrence_key.h"

#include "rules/core/numeric.h"

namespace KingdomOccurrenceKey {

QString of(const Quest& quest) {
  // Built in one allocation: every kingdom lookup of a day event makes one.
  const QString start = Numeric::swiftDescription(quest.startDate.secondsSinceReference);
  QString key;
  key.reserve(quest.id.size() + 1 + start.size());
  key.append(quest.id).append(QLatin1Char('|')).append(start);
  return key;
}

}  // namespace KingdomOccurrenceKey
