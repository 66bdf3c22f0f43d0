#include "rules/core/url_query.h"

namespace UrlQuery {

QList<Item> items(const QUrl& url) {
  QList<Item> read;
  const QByteArray query = url.query(QUrl::FullyEncoded).toLatin1();
  if (query.isEmpty()) return read;
  for (const QByteArray& part : query.split('&')) {
    const qsizetype equals = part.indexOf('=');
    if (equals < 0) {
      read.append({QUrl::fromPercentEncoding(part), std::nullopt});
    } else {
      read.append(
          {QUrl::fromPercentEncoding(part.left(equals)), QUrl::fromPercentEncoding(part.mid(equals + 1))});
    }
  }
  return read;
}

std::optional<QString> valueOf(const QList<Item>& items, QStringView name) {
  for (const Item& item : items) {
    if (item.name == name) return item.value;
  }
  return std::nullopt;
}

}  // namespace UrlQuery
