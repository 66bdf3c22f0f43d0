#include "tools/backend_standin/backend_standin.h"

#include <QAbstractHttpServer>
#include <QFile>
#include <QHttpServerRequest>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>

namespace {

QByteArray methodText(QHttpServerRequest::Method method) {
  const char* key = QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(method));
  return key ? QByteArray(key).toUpper() : QByteArrayLiteral("UNKNOWN");
}

QString standingKey(const QByteArray& method, const QString& path) {
  return QString::fromLatin1(method.toUpper()) + u' ' + path;
}

// The whole answer as it goes on the wire.
QByteArray wireAnswer(const StandinAnswer& answer) {
  QByteArray out = "HTTP/1.1 " + QByteArray::number(answer.status) + " Scripted\r\n";
  for (const auto& [name, value] : answer.headers) out += name + ": " + value + "\r\n";
  const bool bodiless = answer.status == 204 || answer.status == 304 || answer.status < 200;
  if (!bodiless) out += "content-length: " + QByteArray::number(answer.body.size()) + "\r\n";
  out += "\r\n";
  if (!bodiless) out += answer.body;
  return out;
}

bool isPattern(const QString& path) { return path.split(u'/').contains(QStringLiteral("*")); }

// "METHOD /a/*/c" against "METHOD /a/b/c": "*" takes any one segment.
bool matches(const QString& patternKey, const QString& key) {
  const QStringList pattern = patternKey.split(u'/');
  const QStringList actual = key.split(u'/');
  if (pattern.size() != actual.size()) return false;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const bool any = pattern.at(i) == QLatin1String("*") && !actual.at(i).isEmpty();
    if (!any && pattern.at(i) != actual.at(i)) return false;
  }
  return true;
}

}  // namespace

class BackendStandin::Server : public QAbstractHttpServer {
 public:
  explicit Server(BackendStandin& owner) : owner_(owner) {}

 protected:
  bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
    StandinRequest logged;
    logged.method = methodText(request.method());
    logged.path = request.url().path(QUrl::FullyEncoded);
    logged.query = request.url().query(QUrl::FullyEncoded);
    for (const auto& [name, value] : request.headers()) logged.headers.append({name.toLower(), value});
    logged.body = request.body();
    QPointer<QTcpSocket> connection(socket);
    owner_.serve(logged, socket, [connection](const QByteArray& bytes) {
      if (connection) connection->write(bytes);
    });
    return true;
  }

  void missingHandler(const QHttpServerRequest&, QTcpSocket*) override {}

 private:
  BackendStandin& owner_;
};

BackendStandin::BackendStandin(QObject* parent) : QObject(parent), server_(std::make_unique<Server>(*this)) {}

BackendStandin::~BackendStandin() = default;

void BackendStandin::useTls(const QSslCertificate& certificate, const QSslKey& key) {
  server_->sslSetup(certificate, key);
  tls_ = true;
}

void BackendStandin::useLoopbackTls() {
  QFile key(QStringLiteral(":/backend_standin/testdata/loopback-key.pem"));
  key.open(QIODevice::ReadOnly);
  useTls(loopbackCertificate(), QSslKey(&key, QSsl::Rsa));
}

QSslCertificate BackendStandin::loopbackCertificate() {
  QFile file(QStringLiteral(":/backend_standin/testdata/loopback-cert.pem"));
  file.open(QIODevice::ReadOnly);
  return QSslCertificate(&file);
}

bool BackendStandin::listen(quint16 port) {
  port_ = server_->listen(QHostAddress::LocalHost, port);
  return port_ != 0;
}

QUrl BackendStandin::root() const {
  QUrl url;
  url.setScheme(tls_ ? QStringLiteral("https") : QStringLiteral("http"));
  url.setHost(QStringLiteral("127.0.0.1"));
  url.setPort(port_);
  return url;
}

void BackendStandin::answer(const QByteArray& method, const QString& path, StandinAnswer answer) {
  const QString key = standingKey(method, path);
  if (isPattern(path) && !patterns_.contains(key)) patterns_.append(key);
  standing_.insert(key, std::move(answer));
}

void BackendStandin::answerOperation(const QString& path, const QString& operation, StandinAnswer answer) {
  operations_[path][operation].push_back(std::move(answer));
}

QString BackendStandin::operationName(const QByteArray& body) {
  const QJsonValue query = QJsonDocument::fromJson(body).object().value(QLatin1String("query"));
  if (!query.isString()) return QString();
  const QString firstLine = query.toString().section(u'\n', 0, 0);
  static const QRegularExpression shape(
      QStringLiteral(R"(^\s*(?:query|mutation)\s+([_A-Za-z][_0-9A-Za-z]*))"));
  return shape.match(firstLine).captured(1);
}

StandinAnswer BackendStandin::choose(const StandinRequest& request) {
  const auto byPath = operations_.find(request.path);
  if (request.method == "POST" && byPath != operations_.end()) {
    const QString name = operationName(request.body);
    const auto queue = byPath->find(name);
    if (!name.isEmpty() && queue != byPath->end()) {
      if (queue->empty()) {
        return StandinAnswer::json(
            404, QJsonObject{{QStringLiteral("error"), QStringLiteral("no answer left for %1").arg(name)}});
      }
      StandinAnswer next = std::move(queue->front());
      queue->pop_front();
      return next;
    }
  }
  const QString key = standingKey(request.method, request.path);
  const auto standing = standing_.constFind(key);
  if (standing != standing_.constEnd()) return *standing;
  for (const QString& pattern : patterns_) {
    if (matches(pattern, key)) return standing_.value(pattern);
  }
  return StandinAnswer::json(404, QJsonObject{{QStringLiteral("error"), QStringLiteral("not scripted")}});
}

void BackendStandin::serve(const StandinRequest& request, QObject* connection,
                           const std::function<void(QByteArray)>& write) {
  log_.append(request);
  emit requestLogged(request);
  const StandinAnswer answer = choose(request);
  if (answer.then) answer.then();
  if (answer.missing) return;
  const QByteArray bytes = wireAnswer(answer);
  if (answer.delay.count() <= 0) {
    write(bytes);
    return;
  }
  // Dropped with the connection when the caller gives up first.
  QTimer::singleShot(answer.delay, connection, [write, bytes] { write(bytes); });
}
