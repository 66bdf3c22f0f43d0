/*
 * Checks that stored values survive encoding and decoding with their kind intact, and that
 * unsuitable values and malformed files are refused. The tests normalize their inputs before
 * encoding or comparing them, as the functions under test require. Failures in decoding are
 * checked by the path the exception carries.
 */
#include "platform/preferences/stored_value.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QPoint>
#include <QTimeZone>
#include <cmath>
#include <limits>

#include "rules/core/json.h"

namespace {

// Sends one value through a complete file under the key "k". The result of normalized is
// dereferenced unchecked, so the value passed in must be storable.
QVariant roundTrip(const QVariant& value) {
  const QVariantMap decoded =
      StoredValue::decodeFile(StoredValue::encodeFile({{"k", *StoredValue::normalized(value)}}));
  return decoded.value("k");
}

}  // namespace

TEST(StoredValue, KeepsEveryKindExactlyThroughTheFile) {
  // Several entries sit where a kind is easily lost. 2^62 + 1 does not fit a double exactly, 3.0
  // could come back as an integer, and the one-key "$data" dictionary could be read as binary. The
  // byte array gives its length of 9 because its first byte is zero and would otherwise end it at
  // once.
  const QVariantList values = {
      true,
      QStringList{"a"},
      QVariantList{},
      3,
      qint64(1) << 62 | 1,
      -7,
      3.0,
      2.5,
      1e-05,
      "x",
      "",
      QByteArray("\x00\xff binary", 9),
      QDateTime(QDate(2025, 3, 30), QTime(1, 30, 0, 250), Qt::UTC),
      QVariantMap{{"kids", QVariantList{"Léa", 7, false}}, {"nested", QVariantMap{{"d", 1.5}}}},
      QVariantMap{{"$data", "not binary"}},
      QVariantMap{},
  };
  for (const QVariant& value : values) {
    // The comparison is with the normalized value, since a QStringList comes back as a
    // QVariantList.
    const QVariant stored = *StoredValue::normalized(value);
    const QVariant back = roundTrip(value);
    // The JSON form names the kind at every depth, so equal forms mean equal kinds.
    EXPECT_EQ(StoredValue::toJson(back), StoredValue::toJson(stored)) << value.toString().toStdString();
    // Needed besides equal, which would accept an integer in place of a double.
    EXPECT_EQ(back.typeId(), stored.typeId()) << value.typeName();
    EXPECT_TRUE(StoredValue::equal(back, stored)) << value.typeName();
  }
}

TEST(StoredValue, NormalizesToOneFormPerKind) {
  EXPECT_EQ(StoredValue::normalized(3)->typeId(), QMetaType::LongLong);
  EXPECT_EQ(StoredValue::normalized(3u)->typeId(), QMetaType::LongLong);
  EXPECT_EQ(StoredValue::normalized(1.5f)->typeId(), QMetaType::Double);
  EXPECT_EQ(StoredValue::normalized(QStringList{"a"})->typeId(), QMetaType::QVariantList);
  EXPECT_EQ(StoredValue::normalized(QVariantHash{{"a", 1}})->typeId(), QMetaType::QVariantMap);
  const QDateTime paris = QDateTime(QDate(2025, 7, 1), QTime(12, 0), QTimeZone("Europe/Paris"));
  EXPECT_EQ(StoredValue::normalized(paris)->toDateTime().timeSpec(), Qt::UTC);

  // The list with a QPoint shows that one bad item refuses its container, although the 1 before it
  // is storable.
  const QVariantList refused = {QVariant(),
                                QPoint(1, 2),
                                std::nan(""),
                                std::numeric_limits<double>::infinity(),
                                QVariant::fromValue(std::numeric_limits<quint64>::max()),
                                QVariantList{1, QPoint()},
                                QDateTime()};
  for (const QVariant& value : refused) EXPECT_FALSE(StoredValue::normalized(value)) << value.typeName();
}

TEST(StoredValue, EqualityComparesKindsExceptBetweenNumbers) {
  // Literals such as 3 arrive as int, which equal does not treat as a number until it is
  // normalized.
  const auto n = [](const QVariant& v) { return *StoredValue::normalized(v); };
  EXPECT_TRUE(StoredValue::equal(n(3), n(3.0)));
  EXPECT_FALSE(StoredValue::equal(n(true), n(1)));
  EXPECT_FALSE(StoredValue::equal(n("1"), n(1)));
  EXPECT_FALSE(StoredValue::equal(n(QStringList{"a"}), n("a")));
  // The integer and double sit inside a list inside a map, so this passes only if the number rule
  // applies at every depth.
  EXPECT_TRUE(
      StoredValue::equal(n(QVariantMap{{"a", QVariantList{1}}}), n(QVariantMap{{"a", QVariantList{1.0}}})));
  // Both maps have one entry with the same value, so only the key lookup can tell them apart.
  EXPECT_FALSE(StoredValue::equal(n(QVariantMap{{"a", 1}}), n(QVariantMap{{"b", 1}})));
}

TEST(StoredValue, RejectsFilesItCannotReadExactly) {
  // Each case pairs a file with the path its error must carry. An empty path means the file as a
  // whole, "a[1]" the second list item, and "a.$data" the content of a tag. The unknown tag is
  // reported at "a", the object holding it.
  const QList<std::pair<QByteArray, QString>> cases = {
      {"", ""},
      {"[1, 2]", ""},
      {R"({"a": null})", "a"},
      {R"({"a": [1, null]})", "a[1]"},
      {R"({"a": {"$data": "!!"}})", "a.$data"},
      {R"({"a": {"$date": "2025-03-01"}})", "a.$date"},
      {R"({"a": {"$date": "2025-03-01T10:00:00+01:00"}})", "a.$date"},
      {R"({"a": {"$double": "2.5"}})", "a.$double"},
      {R"({"a": {"$colour": 1}})", "a"},
  };
  for (const auto& [bytes, path] : cases) {
    try {
      StoredValue::decodeFile(bytes);
      // Reached only when decoding returns normally, which is itself the failure. An exception of
      // another type is not caught here and also fails the test.
      ADD_FAILURE() << "accepted " << bytes.toStdString();
    } catch (const DecodingError& e) {
      EXPECT_EQ(e.path, path) << bytes.toStdString();
    }
  }
  // By hand, a number with a fraction is a double and one without an integer.
  const QVariantMap edited = StoredValue::decodeFile(R"({"w": 9.5, "n": 9})");
  EXPECT_EQ(edited.value("w").typeId(), QMetaType::Double);
  EXPECT_EQ(edited.value("n").typeId(), QMetaType::LongLong);
}
