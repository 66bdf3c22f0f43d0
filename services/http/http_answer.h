#pragma once
// What came back for an HTTP request: any status, 3xx and errors included.

#include <QByteArray>
#include <QList>
#include <optional>
#include <utility>

struct HttpAnswer {
  int status = 0;
  QByteArray body;
  QList<std::pair<QByteArray, QByteArray>> headers;  // names in lower case, in order

  // The first value of a header, by its name in lower case.
  std::optional<QByteArray> header(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
      if (key == name) return value;
    }
    return std::nullopt;
  }
};
