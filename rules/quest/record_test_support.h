#pragma once
// Test helpers for the records' JSON.

#include <QJsonObject>
#include <QStringList>
#include <algorithm>

#include "rules/core/json.h"

// The key path a decoding failure names, or "<decoded>" when it succeeds.
template <class T>
QString decodeFailurePath(const QByteArray& json) {
  try {
    fromJson<T>(Json::parse(json));
  } catch (const DecodingError& e) {
    return e.path;
  }
  return QStringLiteral("<decoded>");
}

// The sorted member names of an encoded record.
inline QStringList memberNames(const QJsonValue& value) {
  QStringList keys = value.toObject().keys();
  std::sort(keys.begin(), keys.end());
  return keys;
}

// The object with one member removed or replaced.
inline QByteArray without(QJsonValue value, const QString& key) {
  QJsonObject obj = value.toObject();
  obj.remove(key);
  return Json::serialize(obj);
}
inline QByteArray with(QJsonValue value, const QString& key, const QJsonValue& member) {
  QJsonObject obj = value.toObject();
  obj.insert(key, member);
  return Json::serialize(obj);
}
