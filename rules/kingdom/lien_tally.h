#pragma once
// The bonds between the user and one person; reputation is weighed from them.

#include <QJsonValue>
#include <QtGlobal>

#include "rules/core/json.h"

struct LienTally {
  qint64 sharedMeetings = 0;
  qint64 coHandledTickets = 0;
  qint64 completedForYou = 0;

  bool operator==(const LienTally&) const = default;
};

// The three counters are required on reading: never defaulted to 0.
QJsonValue toJson(const LienTally& tally);
template <>
LienTally fromJson<LienTally>(const QJsonValue& value, const QString& path);
