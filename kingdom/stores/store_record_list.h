#pragma once
// The coding of a store file that holds one JSON array of records, each
// through its own toJson / fromJson.

#include <QJsonArray>
#include <QList>

#include "rules/core/json.h"

namespace StoreRecordList {

template <class T>
QJsonValue encode(const QList<T>& records) {
  QJsonArray array;
  for (const T& record : records) array.append(toJson(record));
  return array;
}

// One record that does not decode fails the whole list.
template <class T>
QList<T> decode(const QJsonValue& value, const QString& path) {
  const QJsonArray array = Json::toArray(value, path);
  QList<T> records;
  records.reserve(array.size());
  for (qsizetype i = 0; i < array.size(); ++i)
    records.append(fromJson<T>(array.at(i), Json::indexPath(path, i)));
  return records;
}

}  // namespace StoreRecordList
