#pragma once
// What the settings offer for secondary time zones, how a zone is labelled,
// and the migration from the older one-zone preferences.

#include <QList>
#include <QString>
#include <optional>

#include "rules/calendar/tt_zone.h"
#include "rules/calendar/tt_zone_list.h"

namespace TimeTravelData {

// The number of secondary zones shown; readers use only the first ones of a longer list.
inline constexpr int maxZones = 3;

// The 17 zones offered in the picker, in display order.
const QList<TTZone>& commonZones();

// The user's label trimmed of spaces, tabs and other space separators (line
// breaks are kept); when nothing remains, the last piece of the identifier
// with "_" as spaces.
QString shortLabel(const QString& custom, const QString& zoneID);

// One zone with the trimmed identifier and the label as given; absent when
// the identifier is blank.
std::optional<TTZoneList> migratedList(const QString& legacyTZ, const QString& legacyLabel);

}  // namespace TimeTravelData
