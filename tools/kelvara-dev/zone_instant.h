#pragma once
// The "--tz ZONE INSTANT" arguments shared by the calendar commands.

#include <QDateTime>
#include <QTimeZone>

#include "tools/kelvara-dev/command.h"

namespace kelvara_dev {

struct ZoneInstant {
  QTimeZone zone;
  QDateTime instant;
};

// Throws UsageError for an unknown zone or an instant that is not strict
// ISO 8601 with an offset.
ZoneInstant zoneAndInstant(const Invocation& call);

// --tz ZONE alone.
QTimeZone zoneOption(const Invocation& call);
// --NAME INSTANT, strict ISO 8601 with an offset.
QDateTime instantOption(const Invocation& call, const QString& name);

}  // namespace kelvara_dev
