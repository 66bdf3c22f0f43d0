/*
 * Turns UTF-8 text into Qt JSON values and back, and converts those values to C++ types with
 * strict type checks. Reader holds one object and the path that led to it: its methods look up a
 * key, then rely on the free converters for the checks, so a failure surfaces as a DecodingError
 * that says where it happened. Writer collects members into an object that serialize() can print.
 */
#include "rules/core/json.h"

#include <QCborValue>
#include <QJsonDocument>
#include <QJsonParseError>
#include <cmath>
#include <limits>

namespace {

// The root has an empty path, so its message stands alone instead of starting with ": ".
std::string describe(const QString& path, const QString& message) {
  if (path.isEmpty()) return message.toStdString();
  return (path + QStringLiteral(": ") + message).toStdString();
}

QString typeName(const QJsonValue& value) {
  switch (value.type()) {
    case QJsonValue::Null:
      return QStringLiteral("null");
    case QJsonValue::Bool:
      return QStringLiteral("a boolean");
    case QJsonValue::Double:
      return QStringLiteral("a number");
    case QJsonValue::String:
      return QStringLiteral("a string");
    case QJsonValue::Array:
      return QStringLiteral("an array");
    case QJsonValue::Object:
      return QStringLiteral("an object");
    case QJsonValue::Undefined:
      return QStringLiteral("nothing");
  }
  return QStringLiteral("unknown");
}

// Never returns, which lets the converters below call it as a guard and carry on without an else.
[[noreturn]] void mismatch(const QString& path, const QString& expected, const QJsonValue& found) {
  throw DecodingError(path,
                      QStringLiteral("Expected %1 but found %2 instead.").arg(expected, typeName(found)));
}

}  // namespace

// what() carries path and message joined, while the two fields keep them apart for callers that
// need only one.
DecodingError::DecodingError(const QString& p, const QString& m)
    : std::runtime_error(describe(p, m)), path(p), message(m) {}

EncodingError::EncodingError(const QString& message) : std::runtime_error(message.toStdString()) {}

namespace Json {

QJsonValue parse(const QByteArray& utf8) {
  QJsonParseError error{};
  // Captures error by reference, so it reports whatever the latest fromJson() call stored there.
  const auto fail = [&] {
    throw DecodingError(QString(),
                        QStringLiteral("The given data was not valid JSON (%1).").arg(error.errorString()));
  };
  // Objects and arrays are read as they are (no copy of a large answer);
  // QJsonDocument takes nothing else at the top, so scalars are wrapped.
  const QByteArray trimmed = QByteArray::fromRawData(utf8.constData(), utf8.size()).trimmed();
  // The trimmed view only serves to find the first significant character; the parser still gets
  // the whole text.
  if (trimmed.startsWith('{') || trimmed.startsWith('[')) {
    const QJsonDocument doc = QJsonDocument::fromJson(utf8, &error);
    if (error.error != QJsonParseError::NoError) fail();
    if (doc.isObject()) return doc.object();
    return doc.array();
  }
  // "5" is parsed as a one-element array and the element is returned. The size check is needed
  // because empty input gives zero elements and "1,2" gives two, both of them valid arrays.
  const QByteArray wrapped = QByteArrayLiteral("[") + utf8 + QByteArrayLiteral("\n]");
  const QJsonDocument doc = QJsonDocument::fromJson(wrapped, &error);
  if (error.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != 1) fail();
  return doc.array().at(0);
}

QByteArray serialize(const QJsonValue& value) {
  if (value.isObject()) return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
  if (value.isArray()) return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
  // A scalar is printed inside an array and the two brackets are cut off: "[5]" becomes "5".
  QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
  return wrapped.mid(1, wrapped.size() - 2);
}

void appendQuoted(QByteArray& out, QStringView text) {
  static constexpr char kHex[] = "0123456789abcdef";
  auto escape = [&](char16_t u) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(u >> shift) & 0xf];
  };
  // Characters written as they are, copied a run at a time: listings quote
  // hundreds of thousands of strings.
  const auto plain = [](char16_t u) { return u >= 0x20 && u < 0x80 && u != u'"' && u != u'\\'; };
  out += '"';
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t u = text[i].unicode();
    if (plain(u)) {
      qsizetype end = i + 1;
      while (end < text.size() && plain(text[end].unicode())) ++end;
      // An offset is kept rather than a pointer because resize() may move the buffer; data() is
      // read only afterwards.
      const qsizetype at = out.size();
      out.resize(at + (end - i));
      char* to = out.data() + at;
      for (qsizetype k = i; k < end; ++k) *to++ = char(text[k].unicode());
      // Stops on the last copied character, since the loop's own ++i steps past it.
      i = end - 1;
      continue;
    }
    if (u >= 0x80) {
      // A surrogate without its pair is no UTF-8: escaped, as Qt does.
      const bool pair = QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
      if (QChar::isSurrogate(u) && !pair) {
        escape(u);
        continue;
      }
      // Example: the pair D83D DE00 is U+1F600 and is written as the four bytes F0 9F 98 80.
      const char32_t code = pair ? QChar::surrogateToUcs4(u, text[i + 1].unicode()) : char32_t(u);
      // The low half has been consumed with the high one and must not be visited again.
      i += pair ? 1 : 0;
      // Two bytes up to U+07FF, three up to U+FFFF, four above. U+00E9 gives C3 A9; the final
      // continuation byte is shared by all three lengths.
      if (code < 0x800) {
        out += char(0xc0 | (code >> 6));
      } else {
        if (code < 0x10000) {
          out += char(0xe0 | (code >> 12));
        } else {
          out += char(0xf0 | (code >> 18));
          out += char(0x80 | ((code >> 12) & 0x3f));
        }
        out += char(0x80 | ((code >> 6) & 0x3f));
      }
      out += char(0x80 | (code & 0x3f));
      continue;
    }
    switch (u) {
      case u'"':
        out += "\\\"";
        break;
      case u'\\':
        out += "\\\\";
        break;
      case u'\b':
        out += "\\b";
        break;
      case u'\f':
        out += "\\f";
        break;
      case u'\n':
        out += "\\n";
        break;
      case u'\r':
        out += "\\r";
        break;
      case u'\t':
        out += "\\t";
        break;
      default:
        if (u < 0x20)
          escape(u);
        else
          out += char(u);
    }
  }
  out += '"';
}

// No leading dot at the root: key "a" gives "a", and then "b" under it gives "a.b".
QString childPath(const QString& path, const QString& key) {
  return path.isEmpty() ? key : path + QLatin1Char('.') + key;
}

QString indexPath(const QString& path, qsizetype index) {
  return path + u'[' + QString::number(index) + u']';
}

qint64 toInteger(const QJsonValue& value, const QString& path) {
  if (!value.isDouble()) mismatch(path, QStringLiteral("an integer"), value);
  // Integers written without a fraction are held exactly by Qt 6.
  const QCborValue exact = QCborValue::fromJsonValue(value);
  // Must come before the double route: 9007199254740993 (2^53 + 1) would turn into
  // 9007199254740992 as a double.
  if (exact.isInteger()) return exact.toInteger();
  const double d = value.toDouble();
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  // The limits are uneven because -2^63 is a valid qint64 and 2^63 is not. Checking before the
  // cast matters, as converting an out-of-range double is undefined behaviour.
  if (!std::isfinite(d) || std::floor(d) != d || d < -kLimit || d >= kLimit) {
    throw DecodingError(path,
                        QStringLiteral("Parsed JSON number <%1> does not fit in Int.").arg(d, 0, 'g', 17));
  }
  return static_cast<qint64>(d);
}

double toDouble(const QJsonValue& value, const QString& path) {
  if (!value.isDouble()) mismatch(path, QStringLiteral("a number"), value);
  const double d = value.toDouble();
  if (!std::isfinite(d)) throw DecodingError(path, QStringLiteral("Number is not finite."));
  return d;
}

// Qt's own toBool() quietly gives false for a wrong type, so the type is checked first. The
// string, object and array converters guard against the same kind of silent default.
bool toBool(const QJsonValue& value, const QString& path) {
  if (!value.isBool()) mismatch(path, QStringLiteral("a boolean"), value);
  return value.toBool();
}

QString toString(const QJsonValue& value, const QString& path) {
  if (!value.isString()) mismatch(path, QStringLiteral("a string"), value);
  return value.toString();
}

QJsonObject toObject(const QJsonValue& value, const QString& path) {
  if (!value.isObject()) mismatch(path, QStringLiteral("an object"), value);
  return value.toObject();
}

QJsonArray toArray(const QJsonValue& value, const QString& path) {
  if (!value.isArray()) mismatch(path, QStringLiteral("an array"), value);
  return value.toArray();
}

// Refused here because Qt would otherwise write a non-finite number as null.
QJsonValue fromDouble(double value) {
  if (!std::isfinite(value)) {
    throw EncodingError(QStringLiteral("Unable to encode the non-finite number %1 in JSON.").arg(value));
  }
  return QJsonValue(value);
}

// object_ is declared before path_, so the path is still intact for the error message when
// toObject() runs, and is moved only afterwards.
Reader::Reader(const QJsonValue& value, QString path)
    : object_(toObject(value, path)), path_(std::move(path)) {}

bool Reader::has(const QString& key) const {
  auto it = object_.constFind(key);
  return it != object_.constEnd() && !it->isNull() && !it->isUndefined();
}

// Missing and null both throw, with different messages, so that the reader of the error can tell
// them apart.
QJsonValue Reader::value(const QString& key) const {
  auto it = object_.constFind(key);
  if (it == object_.constEnd() || it->isUndefined()) {
    throw DecodingError(pathOf(key), QStringLiteral("No value associated with key \"%1\".").arg(key));
  }
  if (it->isNull()) {
    throw DecodingError(pathOf(key), QStringLiteral("Expected a value but found null instead."));
  }
  return *it;
}

// The scalar readers below build the key's path only when they fail: a
// large answer reads many thousands of members.
qint64 Reader::integer(const QString& key) const {
  // Values held as integers return at once; whole doubles and every failure go through
  // toInteger(), which repeats the check with the path.
  const QJsonValue v = value(key);
  if (v.isDouble()) {
    const QCborValue exact = QCborValue::fromJsonValue(v);
    if (exact.isInteger()) return exact.toInteger();
  }
  return toInteger(v, pathOf(key));
}
double Reader::number(const QString& key) const { return number(key, value(key)); }
bool Reader::boolean(const QString& key) const { return boolean(key, value(key)); }
QString Reader::string(const QString& key) const { return string(key, value(key)); }
QJsonObject Reader::objectValue(const QString& key) const { return toObject(value(key), pathOf(key)); }
QJsonArray Reader::array(const QString& key) const {
  const QJsonValue v = value(key);
  return v.isArray() ? v.toArray() : toArray(v, pathOf(key));
}

double Reader::number(const QString& key, const QJsonValue& v) const {
  if (v.isDouble() && std::isfinite(v.toDouble())) return v.toDouble();
  return toDouble(v, pathOf(key));
}
bool Reader::boolean(const QString& key, const QJsonValue& v) const {
  return v.isBool() ? v.toBool() : toBool(v, pathOf(key));
}
QString Reader::string(const QString& key, const QJsonValue& v) const {
  return v.isString() ? v.toString() : toString(v, pathOf(key));
}

// Folds missing and null into Undefined with a single lookup and without throwing; the optional
// readers test for just that.
QJsonValue Reader::present(const QString& key) const {
  auto it = object_.constFind(key);
  return it == object_.constEnd() || it->isNull() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(*it);
}

// Absence gives nullopt, but a present value of the wrong type, such as "2", still throws.
std::optional<qint64> Reader::optInteger(const QString& key) const {
  const QJsonValue v = present(key);
  if (v.isUndefined()) return std::nullopt;
  return toInteger(v, pathOf(key));
}
std::optional<double> Reader::optNumber(const QString& key) const {
  const QJsonValue v = present(key);
  if (v.isUndefined()) return std::nullopt;
  return number(key, v);
}
std::optional<bool> Reader::optBoolean(const QString& key) const {
  const QJsonValue v = present(key);
  if (v.isUndefined()) return std::nullopt;
  return boolean(key, v);
}
std::optional<QString> Reader::optString(const QString& key) const {
  const QJsonValue v = present(key);
  if (v.isUndefined()) return std::nullopt;
  return string(key, v);
}

// A key set twice keeps the last value. Returning the writer allows chained calls, and the typed
// overloads all end up here.
Writer& Writer::set(const QString& key, const QJsonValue& value) {
  object_.insert(key, value);
  return *this;
}

}  // namespace Json
