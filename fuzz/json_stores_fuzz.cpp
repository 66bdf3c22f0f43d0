// Arbitrary bytes as each JSON file the app keeps: the preferences and the
// key-value file (one object of stored values), the character
// (tovik-sync-v1.json), the inhabitants (inhabitants-v1.json) and the
// calendar sets held in the preferences. Never a crash, never undefined
// behaviour, only DecodingError for what cannot be read; and what was read
// is written back to bytes that read as the same thing, so a restart cannot
// change what the user had.
#include <QByteArray>
#include <QJsonArray>
#include <QVariantMap>
#include <cstddef>
#include <cstdint>

#include "data/inhabitant_book.h"
#include "platform/preferences/stored_value.h"
#include "rules/calendar/calendar_set.h"
#include "rules/core/json.h"
#include "rules/kingdom/tovik_sync_payload.h"

namespace {

void check(bool condition) {
  if (!condition) __builtin_trap();
}

// A record the store would keep: decoded, saved, decoded again, the same.
template <class T>
void roundTrip(const QByteArray& bytes) {
  T record;
  try {
    record = fromJson<T>(Json::parse(bytes));
  } catch (const DecodingError&) {
    return;
  }
  QByteArray saved;
  try {
    saved = Json::serialize(toJson(record));
  } catch (const EncodingError&) {
    return;  // the store reports it and keeps the file it has
  }
  check(fromJson<T>(Json::parse(saved)) == record);
}

void storedValues(const QByteArray& bytes) {
  QVariantMap values;
  try {
    values = StoredValue::decodeFile(bytes);
  } catch (const DecodingError&) {
    return;
  }
  const QVariantMap again = StoredValue::decodeFile(StoredValue::encodeFile(values));
  check(again.keys() == values.keys());
  for (auto it = values.cbegin(); it != values.cend(); ++it)
    check(StoredValue::equal(it.value(), again.value(it.key())));
}

void calendarSets(const QByteArray& bytes) {
  try {
    const QJsonArray array = Json::toArray(Json::parse(bytes), QString());
    for (qsizetype i = 0; i < array.size(); ++i) {
      const CalendarSet set = fromJson<CalendarSet>(array.at(i), Json::indexPath(QString(), i));
      check(fromJson<CalendarSet>(Json::parse(Json::serialize(toJson(set))), QString()) == set);
    }
  } catch (const DecodingError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  storedValues(bytes);
  roundTrip<TovikSyncPayload>(bytes);
  roundTrip<InhabitantBook>(bytes);
  calendarSets(bytes);
  return 0;
}
