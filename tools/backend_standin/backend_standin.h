#pragma once
// A stand-in of the maker's backend (and of the other outside services) on
// this machine: scripted answers, a request log, nothing else. Tests start it
// on port 0; a person runs it through the backend-standin program to try the
// app without the network.
//
// Answers are chosen in this order:
// 1. a POST whose JSON body holds a GraphQL "query" on a path with operation
//    queues: the word after "query" or "mutation" on the query's first line
//    names the queue, whose next answer is taken (an empty queue answers 404);
// 2. the standing answer of the method and path (the path as sent,
//    percent-encoding kept, without the query);
// 3. the first standing answer, in the order they were given, whose path has
//    a segment "*" that stands for any one segment ("/api/items/*/close");
// 4. else 404 {"error": "not scripted"}.
// A late answer is written after its delay; a missing one never, until the
// caller gives up. Every request is logged before it is answered.
//
// Built on Qt HttpServer 6.4 (Debian 12): its route handlers must answer
// before they return, so the stand-in takes the requests at the level of
// QAbstractHttpServer and writes its answers on the connection itself, at once
// or later, or not at all.

#include <QHash>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QSslKey>
#include <QUrl>
#include <deque>
#include <functional>
#include <memory>

#include "tools/backend_standin/standin_answer.h"
#include "tools/backend_standin/standin_request.h"

class BackendStandin : public QObject {
  Q_OBJECT

 public:
  explicit BackendStandin(QObject* parent = nullptr);
  ~BackendStandin() override;

  // Serve TLS with this identity; call before listen().
  void useTls(const QSslCertificate& certificate, const QSslKey& key);
  // Serve TLS with the built-in loopback identity (127.0.0.1, localhost),
  // which a test's transport trusts through loopbackCertificate().
  void useLoopbackTls();
  static QSslCertificate loopbackCertificate();
  // Listens on 127.0.0.1 (0: a free port). False when the port is taken.
  bool listen(quint16 port = 0);
  quint16 port() const { return port_; }
  // "http://127.0.0.1:<port>" ("https" with TLS), no trailing slash.
  QUrl root() const;

  // The standing answer of a method and path ("/api/register", or
  // "/api/items/*" for any one segment there), replacing any.
  void answer(const QByteArray& method, const QString& path, StandinAnswer answer);
  // Queues an answer for a GraphQL operation posted to `path`.
  void answerOperation(const QString& path, const QString& operation, StandinAnswer answer);

  const QList<StandinRequest>& log() const { return log_; }
  void clearLog() { log_.clear(); }

  // The operation name of a GraphQL body, or empty.
  static QString operationName(const QByteArray& body);

 signals:
  void requestLogged(const StandinRequest& request);

 private:
  class Server;
  StandinAnswer choose(const StandinRequest& request);
  void serve(const StandinRequest& request, QObject* connection,
             const std::function<void(QByteArray)>& write);

  std::unique_ptr<Server> server_;
  bool tls_ = false;
  quint16 port_ = 0;
  QHash<QString, StandinAnswer> standing_;  // "METHOD path"
  QStringList patterns_;                    // the keys of standing_ with a "*" segment, in the order given
  QHash<QString, QHash<QString, std::deque<StandinAnswer>>> operations_;  // path -> name -> queue
  QList<StandinRequest> log_;
};
