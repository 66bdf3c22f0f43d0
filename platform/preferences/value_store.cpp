/*
 * Answers typed questions from the untyped value() that a subclass supplies. Each getter looks the
 * key up afresh and checks the exact type of what it finds, so nothing is converted except an
 * integer asked for as a double.
 */
#include "platform/preferences/value_store.h"

namespace {

// The type is checked first because QVariant::value() converts where it can: without the check the
// text "12" would come back as the integer 12. `type` must be the meta-type of T.
template <class T>
std::optional<T> ofType(const std::optional<QVariant>& v, QMetaType::Type type) {
  if (!v || v->typeId() != type) return std::nullopt;
  return v->value<T>();
}

}  // namespace

std::optional<bool> ValueStore::boolValue(const QString& key) const {
  return ofType<bool>(value(key), QMetaType::Bool);
}

std::optional<qint64> ValueStore::integerValue(const QString& key) const {
  return ofType<qint64>(value(key), QMetaType::LongLong);
}

std::optional<double> ValueStore::doubleValue(const QString& key) const {
  const auto v = value(key);
  // Past 2^53 the result is rounded: 9007199254740993 reads as 9007199254740992.
  if (v && v->typeId() == QMetaType::LongLong) return double(v->toLongLong());
  return ofType<double>(v, QMetaType::Double);
}

std::optional<QString> ValueStore::stringValue(const QString& key) const {
  return ofType<QString>(value(key), QMetaType::QString);
}

std::optional<QStringList> ValueStore::stringListValue(const QString& key) const {
  const auto list = listValue(key);
  if (!list) return std::nullopt;
  QStringList texts;
  for (const QVariant& item : *list) {
    // One item of another type makes the whole list absent, not shorter; an empty list gives an
    // empty result.
    if (item.typeId() != QMetaType::QString) return std::nullopt;
    texts.append(item.toString());
  }
  return texts;
}

std::optional<QVariantList> ValueStore::listValue(const QString& key) const {
  return ofType<QVariantList>(value(key), QMetaType::QVariantList);
}

std::optional<QVariantMap> ValueStore::mapValue(const QString& key) const {
  return ofType<QVariantMap>(value(key), QMetaType::QVariantMap);
}

std::optional<QByteArray> ValueStore::dataValue(const QString& key) const {
  return ofType<QByteArray>(value(key), QMetaType::QByteArray);
}

std::optional<QDateTime> ValueStore::dateValue(const QString& key) const {
  return ofType<QDateTime>(value(key), QMetaType::QDateTime);
}

// Its meta-object compiled here: kelvara-dev links this class without the
// library's other QObjects.
#include "moc_value_store.cpp"
