#pragma once
// One calendar as the kingdom lists it.

#include <QString>
#include <optional>

struct KingdomCalendarSource {
  QString id;  // the calendar's identifier in the event store
  QString title;
  std::optional<QString> colorHex;  // hexadecimal RGB, when the calendar has a colour
  bool hidden = false;              // among the calendars the user hides

  bool operator==(const KingdomCalendarSource&) const = default;
};
