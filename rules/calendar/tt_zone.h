#pragma once
// One secondary time zone chosen by the user.

#include <QJsonValue>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "rules/core/json.h"

struct TTZone {
  QString id;     // an IANA identifier ("America/New_York", "UTC")
  QString label;  // the user's own label; empty when none was given

  // The zone the identifier names; absent when it names none.
  std::optional<QTimeZone> zone() const;

  bool operator==(const TTZone&) const = default;
};

// {"id": ..., "label": ...}; both members are required when read.
QJsonValue toJson(const TTZone& zone);
template <>
TTZone fromJson<TTZone>(const QJsonValue& value, const QString& path);
