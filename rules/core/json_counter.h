#pragma once
// Counters read from files another device may have written (XP, gold, stats,
// tallies, levels). No play reaches 2^53, and refusing anything larger when
// reading keeps every later sum of such values far inside 64 bits, so the
// rules never overflow on a crafted or corrupted file.

#include <QJsonValue>
#include <QString>
#include <optional>

#include "rules/core/json.h"

namespace Json {

constexpr qint64 kCounterLimit = qint64(1) << 53;

// An exact integer whose magnitude is at most kCounterLimit; DecodingError otherwise.
qint64 toCounter(const QJsonValue& value, const QString& path);
qint64 counter(const Reader& reader, const QString& key);
// Absent when missing or null.
std::optional<qint64> optCounter(const Reader& reader, const QString& key);

}  // namespace Json
