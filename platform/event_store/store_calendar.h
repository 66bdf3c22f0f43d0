#pragma once
// One calendar of the store: a sub-folder of the calendar root.

#include <QString>
#include <optional>

struct StoreCalendar {
  QString id;                       // the folder's name; stable, unique under the root
  QString title;                    // the folder's "displayname" file, else the folder's name
  std::optional<QString> colorHex;  // "#RRGGBB" from the "color" file, when readable
  bool allowsEvents = true;         // false only when the folder holds to-dos and no event
  bool allowsReminders = true;      // false only when the folder holds events and no to-do
  bool writable = false;            // the folder may be written

  bool operator==(const StoreCalendar&) const = default;
};
