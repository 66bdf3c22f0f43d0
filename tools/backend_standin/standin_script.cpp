/*
 * Turns a JSON script into answers registered on a BackendStandin. load takes the routes first,
 * then the operations, and readAnswer builds the status, body, headers, delay and follow-up
 * changes of an entry. readAnswer and readRoute call each other, since the "then" of an answer
 * lists whole routes. The root URL is read once when load starts and handed down, so "{root}" is
 * filled in while the script is read, not when a request comes.
 */
#include "tools/backend_standin/standin_script.h"

#include <QFile>
#include <QJsonDocument>

#include "rules/core/json.h"

namespace StandinScript {

namespace {

struct Route {
  QByteArray method;
  QString path;
  StandinAnswer answer;
};

StandinAnswer readAnswer(const Json::Reader& r, const QByteArray& root, BackendStandin& standin);

Route readRoute(const Json::Reader& r, const QByteArray& root, BackendStandin& standin) {
  return {r.string(QStringLiteral("method")).toLatin1(), r.string(QStringLiteral("path")),
          readAnswer(r, root, standin)};
}

StandinAnswer readAnswer(const Json::Reader& r, const QByteArray& root, BackendStandin& standin) {
  const auto withRoot = [&root](QByteArray text) { return text.replace("{root}", root); };
  const int status = int(r.optInteger(QStringLiteral("status")).value_or(200));
  // One kind of body is used: "json" wins over "body", and "body" over "base64". With none of them
  // the answer stays empty, as with {"status": 204}.
  StandinAnswer answer = StandinAnswer::empty(status);
  if (r.has(QStringLiteral("json"))) {
    answer = StandinAnswer::json(status, withRoot(Json::serialize(r.value(QStringLiteral("json")))));
  } else if (auto body = r.optString(QStringLiteral("body"))) {
    answer =
        StandinAnswer::text(status, withRoot(body->toUtf8()), QByteArrayLiteral("text/plain; charset=utf-8"));
  } else if (auto encoded = r.optString(QStringLiteral("base64"))) {
    // Without the abort flag Qt skips characters outside the base64 alphabet and yields other
    // bytes. The decoded bytes go out unchanged, with no "{root}" replaced.
    const auto bytes =
        QByteArray::fromBase64Encoding(encoded->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes) throw DecodingError(r.pathOf(QStringLiteral("base64")), QStringLiteral("not base64"));
    answer = StandinAnswer::text(status, *bytes, QByteArrayLiteral("application/octet-stream"));
  }
  if (r.has(QStringLiteral("headers"))) {
    const QJsonObject headers = r.objectValue(QStringLiteral("headers"));
    for (auto it = headers.begin(); it != headers.end(); ++it) {
      const QByteArray name = it.key().toLower().toLatin1();
      const QByteArray text = withRoot(
          Json::toString(*it, Json::childPath(r.pathOf(QStringLiteral("headers")), it.key())).toUtf8());
      // A header already present under this lower-case name is dropped first, so the script's
      // value replaces it instead of being sent beside it.
      answer.headers.removeIf([&name](const auto& header) { return header.first == name; });
      answer.headers.append({name, text});
    }
  }
  answer.delay = std::chrono::milliseconds(r.optInteger(QStringLiteral("delayMs")).value_or(0));
  answer.missing = r.optBoolean(QStringLiteral("missing")).value_or(false);
  if (r.has(QStringLiteral("then"))) {
    QList<Route> changes;
    r.list(QStringLiteral("then"), [&](const QJsonValue& value, const QString& path) {
      changes.append(readRoute(Json::Reader(value, path), root, standin));
      return 0;
    });
    answer.then = [&standin, changes] {
      for (const Route& change : changes) standin.answer(change.method, change.path, change.answer);
    };
  }
  return answer;
}

}  // namespace

void load(const QByteArray& json, BackendStandin& standin) {
  const QByteArray root = standin.root().toEncoded();
  const Json::Reader script(Json::parse(json), QString());
  const auto each = [&script](const char* key, auto&& use) {
    // An absent key means no entries, so "{}" is a valid script that registers nothing.
    if (!script.has(QLatin1String(key))) return;
    script.list(QLatin1String(key), [&use](const QJsonValue& value, const QString& path) {
      use(Json::Reader(value, path));
      return 0;
    });
  };
  each("routes", [&](const Json::Reader& route) {
    Route read = readRoute(route, root, standin);
    standin.answer(read.method, read.path, std::move(read.answer));
  });
  each("operations", [&](const Json::Reader& operation) {
    const QString target = operation.string(QStringLiteral("path"));
    const QString name = operation.string(QStringLiteral("name"));
    operation.list(QStringLiteral("answers"), [&](const QJsonValue& value, const QString& path) {
      // Each answer is handed over by its own call, in script order, under the same path and name.
      standin.answerOperation(target, name, readAnswer(Json::Reader(value, path), root, standin));
      return 0;
    });
  });
}

QByteArray defaultScript() {
  QFile file(QStringLiteral(":/backend_standin/default_script.json"));
  if (!file.open(QIODevice::ReadOnly)) return QByteArrayLiteral("{}");
  return file.readAll();
}

}  // namespace StandinScript
