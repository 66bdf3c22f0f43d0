/*
 * Accepts a JSON integer as a counter only within 2^53 either way; both key-based readers share
 * that check, so an error names the key's path.
 */
#include "rules/core/json_counter.h"

namespace Json {

qint64 toCounter(const QJsonValue& value, const QString& path) {
  const qint64 n = toInteger(value, path);
  // The limit itself passes: 9007199254740992 is accepted, 9007199254740993 throws.
  if (n > kCounterLimit || n < -kCounterLimit) {
    throw DecodingError(path, QStringLiteral("Number %1 is out of the accepted range").arg(n));
  }
  return n;
}

qint64 counter(const Reader& reader, const QString& key) {
  return toCounter(reader.value(key), reader.pathOf(key));
}

std::optional<qint64> optCounter(const Reader& reader, const QString& key) {
  if (!reader.has(key)) return std::nullopt;
  return counter(reader, key);
}

}  // namespace Json
