#pragma once
// Payloads that leave the device pass through an allow-list: every member not
// named is dropped, whatever it holds, so a field added to a record later
// cannot leak by accident.

#include <QJsonObject>
#include <QSet>
#include <QString>

namespace Json {

// The members whose key is in `allowed` (exact, case-sensitive), values
// unchanged, nulls included.
inline QJsonObject allowedMembers(const QJsonObject& object, const QSet<QString>& allowed) {
  QJsonObject kept;
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (allowed.contains(it.key())) kept.insert(it.key(), it.value());
  }
  return kept;
}

}  // namespace Json
