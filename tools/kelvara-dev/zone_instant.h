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
// The "--tz ZONE" option alone.
QTimeZone zoneOption(const Invocation& call);
// An ISO 8601 instant with an offset given as the option "--<name>".
QDateTime instantOption(const Invocation& call, const QString& name);

}  // namespace kelvara_dev
