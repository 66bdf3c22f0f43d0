#pragma once
// The items of a URL's query as written, the way the callbacks of the
// linking flows are read: split on "&", each at its first "=", names and
// values percent-decoded ("+" stays a plus sign). An item written without
// "=" has no value, "name=" an empty one; an empty query has no items.

#include <QList>
#include <QString>
#include <QStringView>
#include <QUrl>
#include <optional>

namespace UrlQuery {

struct Item {
  QString name;
  std::optional<QString> value;
};

QList<Item> items(const QUrl& url);
// The value of the first item of that name; none when there is no such
// item or it has none.
std::optional<QString> valueOf(const QList<Item>& items, QStringView name);

}  // namespace UrlQuery
