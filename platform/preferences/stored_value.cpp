/*
 * Turns QVariant values into JSON and back without losing their kind. A value passes through
 * normalized first, which narrows many Qt types to a few stored ones or refuses the value. toJson
 * and equal rely on that narrowing, and toJson throws on a type outside it. fromJson reverses
 * toJson and carries a path down the recursion, so a DecodingError names the spot that failed.
 * encodeFile and decodeFile apply the two to a whole map of keys.
 */
#include "platform/preferences/stored_value.h"

#include <QCborValue>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <cmath>
#include <limits>

#include "rules/core/json.h"

namespace {

const QString kDouble = QStringLiteral("$double");
const QString kData = QStringLiteral("$data");
const QString kDate = QStringLiteral("$date");
const QString kDict = QStringLiteral("$dict");

// toJson asks this to decide whether a dictionary needs wrapping, and fromJson to decide whether
// an object is a tagged form, so both sides must share one rule. {"$a": 1} looks tagged, while
// {"$a": 1, "b": 2} and {} do not. The size test comes first because an empty object has no first
// key to read.
bool looksTagged(const QJsonObject& object) {
  return object.size() == 1 && object.begin().key().startsWith(u'$');
}

// Knows only the two number types that normalized yields. A raw int is not matched, and neither is
// a bool, so true never equals 1.
bool isNumber(const QVariant& v) {
  const int id = v.typeId();
  return id == QMetaType::LongLong || id == QMetaType::Double;
}

QJsonObject mapToJson(const QVariantMap& map) {
  QJsonObject object;
  for (auto it = map.begin(); it != map.end(); ++it) object.insert(it.key(), StoredValue::toJson(it.value()));
  return object;
}

// Reads each member as a value and never looks at the object itself for a tag. fromJson relies on
// this for the contents of $dict, and decodeFile for the top level.
QVariantMap mapFromJson(const QJsonObject& object, const QString& path) {
  QVariantMap map;
  for (auto it = object.begin(); it != object.end(); ++it) {
    map.insert(it.key(), StoredValue::fromJson(it.value(), Json::childPath(path, it.key())));
  }
  return map;
}

}  // namespace

namespace StoredValue {

// Works recursively: one item that cannot be stored refuses the whole list or map around it, so a
// partial container is never returned.
std::optional<QVariant> normalized(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Bool:
      return value;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
      return QVariant(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
      const qulonglong u = value.toULongLong();
      // The check must precede the cast: 9223372036854775808 is one past the qint64 maximum and
      // would turn negative.
      if (u > qulonglong(std::numeric_limits<qint64>::max())) return std::nullopt;
      return QVariant(qint64(u));
    }
    case QMetaType::Float:
    case QMetaType::Double: {
      const double d = value.toDouble();
      // JSON has no notation for NaN or infinity.
      if (!std::isfinite(d)) return std::nullopt;
      return QVariant(d);
    }
    case QMetaType::QString:
    case QMetaType::QByteArray:
      return value;
    case QMetaType::QDateTime: {
      const QDateTime date = value.toDateTime();
      if (!date.isValid()) return std::nullopt;
      return QVariant(date.toUTC());
    }
    case QMetaType::QStringList: {
      QVariantList list;
      // Strings need no check of their own, so this branch cannot fail.
      for (const QString& s : value.toStringList()) list.append(s);
      return QVariant(list);
    }
    case QMetaType::QVariantList: {
      QVariantList list;
      for (const QVariant& item : value.toList()) {
        auto n = normalized(item);
        if (!n) return std::nullopt;
        list.append(*n);
      }
      return QVariant(list);
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
      QVariantMap map;
      const QVariantMap source = value.toMap();
      for (auto it = source.begin(); it != source.end(); ++it) {
        auto n = normalized(it.value());
        if (!n) return std::nullopt;
        map.insert(it.key(), *n);
      }
      return QVariant(map);
    }
    default:
      return std::nullopt;
  }
}

// Expects normalized values. Outside the number case, differing types are unequal before any
// contents are looked at.
bool equal(const QVariant& a, const QVariant& b) {
  if (isNumber(a) && isNumber(b)) {
    // Two integers are compared as integers because a double holds them exactly only up to 2^53.
    // As doubles, 2^62 and 2^62 + 1 would count as equal.
    if (a.typeId() == QMetaType::LongLong && b.typeId() == QMetaType::LongLong) {
      return a.toLongLong() == b.toLongLong();
    }
    return a.toDouble() == b.toDouble();
  }
  if (a.typeId() != b.typeId()) return false;
  switch (a.typeId()) {
    case QMetaType::QVariantList: {
      const QVariantList la = a.toList(), lb = b.toList();
      if (la.size() != lb.size()) return false;
      for (qsizetype i = 0; i < la.size(); ++i) {
        if (!equal(la[i], lb[i])) return false;
      }
      return true;
    }
    case QMetaType::QVariantMap: {
      const QVariantMap ma = a.toMap(), mb = b.toMap();
      if (ma.size() != mb.size()) return false;
      for (auto it = ma.begin(); it != ma.end(); ++it) {
        auto other = mb.find(it.key());
        // With equal sizes, finding every key of one map in the other is enough, so no second pass
        // is needed. The recursion lets {"a": [1]} equal {"a": [1.0]}.
        if (other == mb.end() || !equal(it.value(), other.value())) return false;
      }
      return true;
    }
    default:
      return a == b;
  }
}

QJsonValue toJson(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Bool:
      return value.toBool();
    case QMetaType::LongLong:
      return value.toLongLong();
    case QMetaType::Double:
      // The tag keeps 3.0 apart from the integer 3, since JSON has a single number type.
      return QJsonObject{{kDouble, value.toDouble()}};
    case QMetaType::QString:
      return value.toString();
    case QMetaType::QByteArray:
      return QJsonObject{{kData, QString::fromLatin1(value.toByteArray().toBase64())}};
    case QMetaType::QDateTime:
      // Converting to UTC before formatting gives the text the Z ending that fromJson insists on.
      return QJsonObject{{kDate, value.toDateTime().toUTC().toString(Qt::ISODateWithMs)}};
    case QMetaType::QVariantList: {
      QJsonArray array;
      for (const QVariant& item : value.toList()) array.append(toJson(item));
      return array;
    }
    case QMetaType::QVariantMap: {
      const QJsonObject object = mapToJson(value.toMap());
      // The test runs on the finished object. {"$data": "x"} becomes {"$dict": {"$data": "x"}},
      // which reads back as a dictionary and not as binary data.
      if (looksTagged(object)) return QJsonObject{{kDict, object}};
      return object;
    }
    default:
      throw EncodingError(QStringLiteral("a value of type %1 cannot be stored").arg(value.typeName()));
  }
}

// The path describes where json sits in the file, for example a[1] for the second item of the list
// under a. It serves error reports and does not affect the result.
QVariant fromJson(const QJsonValue& json, const QString& path) {
  switch (json.type()) {
    case QJsonValue::Bool:
      return json.toBool();
    case QJsonValue::String:
      return json.toString();
    case QJsonValue::Double: {
      // QJsonValue reports integers and fractions alike as Double. The CBOR value tells them apart
      // and gives the integer without a detour through a double, which would round large ones.
      const QCborValue exact = QCborValue::fromJsonValue(json);
      if (exact.isInteger()) return QVariant(qint64(exact.toInteger()));
      return QVariant(Json::toDouble(json, path));
    }
    case QJsonValue::Array: {
      const QJsonArray array = json.toArray();
      QVariantList list;
      list.reserve(array.size());
      for (qsizetype i = 0; i < array.size(); ++i)
        list.append(fromJson(array.at(i), Json::indexPath(path, i)));
      return list;
    }
    case QJsonValue::Object: {
      const QJsonObject object = json.toObject();
      if (!looksTagged(object)) return mapFromJson(object, path);
      const QString tag = object.begin().key();
      const QJsonValue inner = object.begin().value();
      const QString innerPath = Json::childPath(path, tag);
      if (tag == kDouble) return Json::toDouble(inner, innerPath);
      // Goes straight to mapFromJson, because calling fromJson here would take the inner "$" key
      // for a tag again.
      if (tag == kDict) return mapFromJson(Json::toObject(inner, innerPath), innerPath);
      if (tag == kData) {
        // Without the abort option Qt skips invalid characters, and "!!" would decode to empty
        // data instead of failing.
        const auto decoded = QByteArray::fromBase64Encoding(Json::toString(inner, innerPath).toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) throw DecodingError(innerPath, QStringLiteral("not base64"));
        return *decoded;
      }
      if (tag == kDate) {
        const QString text = Json::toString(inner, innerPath);
        const QDateTime date = QDateTime::fromString(text, Qt::ISODateWithMs);
        // A text with an offset such as +01:00 can parse as a valid date, so the ending is tested
        // as well.
        if (!date.isValid() || !text.endsWith(u'Z')) {
          throw DecodingError(innerPath, QStringLiteral("not a UTC date: %1").arg(text));
        }
        return date.toUTC();
      }
      // Reports the object's own path, not the tag's, unlike the errors for a bad tag content.
      throw DecodingError(path, QStringLiteral("unknown tag %1").arg(tag));
    }
    default:
      throw DecodingError(path, QStringLiteral("a stored value cannot be null"));
  }
}

// The top level is written without a $dict wrapper even when its only key starts with "$".
// decodeFile matches this by calling mapFromJson directly, so the two must change together.
QByteArray encodeFile(const QVariantMap& values) {
  QJsonObject object;
  for (auto it = values.begin(); it != values.end(); ++it) object.insert(it.key(), toJson(it.value()));
  return Json::serialize(object);
}

QVariantMap decodeFile(const QByteArray& bytes) {
  return mapFromJson(Json::toObject(Json::parse(bytes), QString()), QString());
}

}  // namespace StoredValue
