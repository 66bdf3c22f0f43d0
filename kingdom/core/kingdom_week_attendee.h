#pragma once
// One person drawn on a day slot of the kingdom's week.

#include <QString>
#include <optional>

struct KingdomWeekAttendee {
  QString id;  // unique within one quest's attendees
  QString name;
  std::optional<QString> spriteAssetName;
  bool isKnown = false;  // matched a known actor of the map

  bool operator==(const KingdomWeekAttendee&) const = default;
};
