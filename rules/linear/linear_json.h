#pragma once
// Encoders shared by the JSON coding of the Linear records.

#include <QJsonValue>
#include <QString>

namespace LinearJson {

inline QJsonValue text(const QString& s) { return QJsonValue(s); }
// A nested record through its toJson (found by argument-dependent lookup).
inline constexpr auto record = [](const auto& value) { return toJson(value); };

}  // namespace LinearJson
