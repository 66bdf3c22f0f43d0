#pragma once
// The key under which the menu-bar's flyby announces a quest's reminder in
// place of the notification: quest id, start in seconds since 1970 (shortest
// double text, ".0" on whole seconds), offset in minutes, ":flyby".
// "quest_A|1741770000.0|10:flyby".

#include <QString>

#include "rules/core/instant.h"
#include "rules/core/numeric.h"

namespace QuestFlyby {

inline QString key(const QString& questId, Instant start, qint64 offsetMinutes) {
  return questId + u'|' + Numeric::swiftDescription(start.unixSeconds()) + u'|' +
         QString::number(offsetMinutes) + QStringLiteral(":flyby");
}

}  // namespace QuestFlyby
