#pragma once
// The stored list of secondary time zones, kept in the preferences as the
// JSON text of the zone array itself.

#include <QList>
#include <QString>
#include <optional>

#include "rules/calendar/tt_zone.h"

struct TTZoneList {
  QList<TTZone> zones;  // display order; may hold more zones than are shown

  // Compact JSON array of {"id","label"} objects; "[]" for the empty list.
  QString rawValue() const;
  // Absent when the text is not a JSON array of complete zone objects.
  static std::optional<TTZoneList> fromRawValue(const QString& raw);

  // Lists are equal when their texts are: the same zones in another order differ.
  bool operator==(const TTZoneList& other) const { return rawValue() == other.rawValue(); }
};
