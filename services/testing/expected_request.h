#pragma once
// What a client test checks of a request the stand-in received: the method,
// the path and query as sent, the one bearer header, "content-type:
// application/json" exactly when a JSON body was sent, and that body
// (compared as JSON, so the order of members does not matter).

#include <gtest/gtest.h>

#include <QJsonValue>
#include <optional>

#include "rules/core/json.h"
#include "services/testing/standin_test_bed.h"

struct ExpectedRequest {
  QByteArray method;
  QString path;
  QString query;                   // as sent; "" when there is none
  std::optional<QJsonValue> json;  // none: no body at all
};

inline void expectRequest(const StandinRequest& got, const ExpectedRequest& want) {
  SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromLatin1(want.method), want.path).toStdString());
  EXPECT_EQ(got.method, want.method);
  EXPECT_EQ(got.path, want.path);
  EXPECT_EQ(got.query, want.query);
  EXPECT_EQ(got.header("authorization"), QByteArray("Bearer ") + StandinTestBed::kKey);
  if (want.json) {
    EXPECT_EQ(got.header("content-type"), QByteArray("application/json"));
    EXPECT_EQ(Json::parse(got.body), *want.json) << got.body.toStdString();
  } else {
    EXPECT_FALSE(got.header("content-type"));
    EXPECT_TRUE(got.body.isEmpty()) << got.body.toStdString();
  }
}

// The last request the stand-in received, checked as above.
inline void expectLastRequest(const StandinTestBed& bed, const ExpectedRequest& want) {
  ASSERT_FALSE(bed.standin.log().isEmpty()) << "nothing reached the stand-in";
  expectRequest(bed.standin.log().last(), want);
}

inline QJsonValue json(const char* text) { return Json::parse(QByteArray(text)); }

// An instant written in ISO 8601 ("2025-03-04T09:30:00.250Z"), in UTC.
inline QDateTime utc(const char* iso) {
  return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs).toUTC();
}

// The key path of the DecodingError a task fails with ("" for the root), or
// a note of what happened instead.
template <class T>
QString decodingPath(QCoro::Task<T> task) {
  try {
    finish(std::move(task));
  } catch (const DecodingError& e) {
    return e.path;
  } catch (const std::exception& e) {
    return QStringLiteral("(other failure: %1)").arg(QString::fromUtf8(e.what()));
  }
  return QStringLiteral("(succeeded)");
}
