#pragma once
// The one strict JSON reader and writer every record uses.
//
// Reading: a required key must be present and of its JSON type; `null` or a
// missing key is "absent" for an optional; unknown keys are ignored; integers
// are exact (2.0 is an integer, 2.5 and "2" are not; beyond 2^53 read exactly
// when the text was an integer); enum raw values match exactly. A failure
// throws DecodingError naming the key path ("tovik.inventory[2].rarity").
//
// Writing: absent optionals are left out (never null); a non-finite double
// throws EncodingError; sets are written sorted by the caller.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

#include "rules/core/enum_coding.h"

struct DecodingError : std::runtime_error {
  DecodingError(const QString& path, const QString& message);
  QString path;     // "" for the root
  QString message;  // without the path
};

struct EncodingError : std::runtime_error {
  explicit EncodingError(const QString& message);
};

// Record coding convention: every record T has
//   QJsonValue toJson(const T&);                       (free function, overloaded)
//   template <> T fromJson<T>(const QJsonValue&, const QString& path);
// declared in the record's own header.
template <class T>
T fromJson(const QJsonValue& value, const QString& path = QString());

namespace Json {

// Parses a whole document (object, array or scalar). Throws DecodingError on bad syntax.
QJsonValue parse(const QByteArray& utf8);
// Compact UTF-8 text. Object members in Qt's (sorted) order.
QByteArray serialize(const QJsonValue& value);
// A string as serialize() writes it (quoted, escaped, UTF-8), for output
// written member by member when it is long.
void appendQuoted(QByteArray& out, QStringView text);

QString childPath(const QString& path, const QString& key);
QString indexPath(const QString& path, qsizetype index);

// Scalar readers: throw DecodingError(path, ...) on a wrong type.
qint64 toInteger(const QJsonValue& value, const QString& path);
double toDouble(const QJsonValue& value, const QString& path);  // any finite number
bool toBool(const QJsonValue& value, const QString& path);
QString toString(const QJsonValue& value, const QString& path);
QJsonObject toObject(const QJsonValue& value, const QString& path);
QJsonArray toArray(const QJsonValue& value, const QString& path);

template <class E>
E toEnum(const QJsonValue& value, const QString& path) {
  const QString raw = toString(value, path);
  if (auto e = fromString<E>(raw)) return *e;
  throw DecodingError(path, QStringLiteral("Cannot initialize from invalid String value %1").arg(raw));
}

// A finite double as a JSON value; throws EncodingError otherwise.
QJsonValue fromDouble(double value);

template <class E>
QJsonValue fromEnum(E value) {
  return QJsonValue(::toString(value));
}

// Reads the members of one object with its path.
class Reader {
 public:
  Reader(const QJsonValue& value, QString path);  // throws when not an object

  const QJsonObject& object() const { return object_; }
  const QString& path() const { return path_; }
  bool has(const QString& key) const;  // present and not null
  QString pathOf(const QString& key) const { return childPath(path_, key); }

  // Required members.
  QJsonValue value(const QString& key) const;  // throws when absent or null
  qint64 integer(const QString& key) const;
  double number(const QString& key) const;
  bool boolean(const QString& key) const;
  QString string(const QString& key) const;
  QJsonObject objectValue(const QString& key) const;
  QJsonArray array(const QString& key) const;
  template <class E>
  E enumValue(const QString& key) const {
    const QJsonValue v = value(key);
    // The path is built only for the error.
    if (v.isString()) {
      if (auto e = fromString<E>(v.toString())) return *e;
    }
    return toEnum<E>(v, pathOf(key));
  }
  // decode(value, path) -> T
  template <class F>
  auto decode(const QString& key, F&& decoder) const {
    return decoder(value(key), pathOf(key));
  }
  template <class F>
  auto list(const QString& key, F&& decoder) const {
    const QJsonArray arr = array(key);
    using T = decltype(decoder(QJsonValue(), QString()));
    QList<T> out;
    out.reserve(arr.size());
    const QString base = pathOf(key);
    for (qsizetype i = 0; i < arr.size(); ++i) out.append(decoder(arr.at(i), indexPath(base, i)));
    return out;
  }

  // Records through their fromJson<T> specialisation.
  template <class T>
  T get(const QString& key) const {
    return fromJson<T>(value(key), pathOf(key));
  }
  template <class T>
  std::optional<T> opt(const QString& key) const {
    if (!has(key)) return std::nullopt;
    return get<T>(key);
  }
  template <class T>
  QList<T> listOf(const QString& key) const {
    return list(key, [](const QJsonValue& v, const QString& p) { return fromJson<T>(v, p); });
  }

  // Optional members: absent when missing or null, else as strict as required.
  std::optional<qint64> optInteger(const QString& key) const;
  std::optional<double> optNumber(const QString& key) const;
  std::optional<bool> optBoolean(const QString& key) const;
  std::optional<QString> optString(const QString& key) const;
  template <class E>
  std::optional<E> optEnum(const QString& key) const {
    if (!has(key)) return std::nullopt;
    return enumValue<E>(key);
  }
  template <class F>
  auto optDecode(const QString& key, F&& decoder) const
      -> std::optional<decltype(decoder(QJsonValue(), QString()))> {
    const QJsonValue v = present(key);
    if (v.isUndefined()) return std::nullopt;
    return decoder(v, pathOf(key));
  }
  template <class F>
  auto optList(const QString& key, F&& decoder) const -> std::optional<decltype(list(key, decoder))> {
    if (!has(key)) return std::nullopt;
    return list(key, decoder);
  }

 private:
  // The member, or Undefined when it is missing or null.
  QJsonValue present(const QString& key) const;
  double number(const QString& key, const QJsonValue& value) const;
  bool boolean(const QString& key, const QJsonValue& value) const;
  QString string(const QString& key, const QJsonValue& value) const;

  QJsonObject object_;
  QString path_;
};

// Builds an object; optionals that are absent are left out.
class Writer {
 public:
  Writer& set(const QString& key, const QJsonValue& value);
  Writer& set(const QString& key, const QString& value) { return set(key, QJsonValue(value)); }
  Writer& set(const QString& key, const char* value) {
    return set(key, QJsonValue(QString::fromUtf8(value)));
  }
  Writer& set(const QString& key, qint64 value) { return set(key, QJsonValue(value)); }
  Writer& set(const QString& key, int value) { return set(key, QJsonValue(qint64(value))); }
  Writer& set(const QString& key, bool value) { return set(key, QJsonValue(value)); }
  Writer& setNumber(const QString& key, double value) { return set(key, fromDouble(value)); }
  template <class E>
  Writer& setEnum(const QString& key, E value) {
    return set(key, fromEnum(value));
  }
  template <class T, class F>
  Writer& setOptional(const QString& key, const std::optional<T>& value, F&& encoder) {
    if (value) set(key, encoder(*value));
    return *this;
  }
  template <class T, class F>
  Writer& setList(const QString& key, const QList<T>& values, F&& encoder) {
    QJsonArray arr;
    for (const auto& v : values) arr.append(encoder(v));
    return set(key, arr);
  }
  QJsonObject object() const { return object_; }

 private:
  QJsonObject object_;
};

}  // namespace Json
