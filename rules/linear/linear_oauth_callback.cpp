#include "rules/linear/linear_oauth_callback.h"

#include <QList>

namespace LinearOAuthCallback {
namespace {

struct Item {
  QString name;
  std::optional<QString> value;
};

// The query's items as written, percent-decoded ("+" stays a plus sign).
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

// The first item of that name: absent when there is none; a present item
// may still have no value.
std::optional<Item> first(const QList<Item>& read, const char* name) {
  const QString wanted = QString::fromLatin1(name);
  for (const Item& item : read) {
    if (item.name == wanted) return item;
  }
  return std::nullopt;
}

std::optional<QString> valueOf(const QList<Item>& read, const char* name) {
  const std::optional<Item> item = first(read, name);
  return item ? item->value : std::nullopt;
}

}  // namespace

Kind kind(const QUrl& url) {
  if (url.scheme() != QStringLiteral("kelvara") || url.host() != QStringLiteral("linear")) return Kind::other;
  const QString path = url.path();
  if (path == QStringLiteral("/backend/callback")) return Kind::backend;
  if (path == QStringLiteral("/oauth/callback")) return Kind::local;
  return Kind::other;
}

BackendReturn readBackend(const QUrl& url) {
  const QList<Item> read = items(url);
  BackendReturn answer;
  answer.connected = valueOf(read, "connected") == QStringLiteral("1");
  if (answer.connected) {
    answer.workspaceID = valueOf(read, "workspaceId");
  } else {
    answer.refusal = valueOf(read, "error").value_or(QStringLiteral("OAuth refusé"));
  }
  return answer;
}

LocalReturn readLocal(const QUrl& url) {
  const QList<Item> read = items(url);
  return {!read.isEmpty(), valueOf(read, "error"), valueOf(read, "code"), valueOf(read, "state")};
}

}  // namespace LinearOAuthCallback
