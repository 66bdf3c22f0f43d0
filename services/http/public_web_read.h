#pragma once
// One read of the public-web fetcher, from the address asked to the last
// redirect, on the fetcher's own thread: an HTTP/1.1 client over a socket
// that it connects itself, so that the address checked is the address
// reached.
//
// Each hop: the scheme is checked (https, or http when the caller allows it
// and no https hop came before); the host is resolved once; every address
// it resolves to must be public (PublicAddress), unless the hop's exact
// origin is on the allow-list a test gives; the socket connects to one of
// those checked addresses, never through a proxy; https is verified against
// the URL's host name (and names it for SNI). The request is a plain GET:
// no cookie, no stored credential, no referrer, no compression; the caller's
// authorization only as PublicWebRequest::sendsAuthorizationTo says.
//
// The answer must be 200 (a 1xx is skipped, a redirect followed within the
// caller's limit), of an accepted media type, unencoded, and no longer than
// the caller's limit; the whole read lasts at most the caller's time-out.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QSslError>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <optional>
#include <variant>

#include "services/http/public_web_fetch_error.h"
#include "services/http/public_web_request.h"

class HostResolver;
class QSslSocket;

class PublicWebRead : public QObject {
  Q_OBJECT

 public:
  // What every read of one fetcher shares.
  struct Settings {
    HostResolver* resolver = nullptr;
    // Exact origins (scheme, host, port) reached whatever their addresses:
    // only tests set them, for their own loopback servers.
    QList<QUrl> allowedOrigins;
    // Certificates trusted besides the system's: only tests set them.
    QList<QSslCertificate> extraTrustedCertificates;
  };
  using Outcome = std::variant<PublicWebAnswer, PublicWebFetchError>;
  using Finish = std::function<void(Outcome outcome)>;

  // `finish` is called once, on this thread, unless the read is destroyed
  // first; the read then deletes itself.
  PublicWebRead(PublicWebRequest request, Settings settings, Finish finish, QObject* parent = nullptr);
  ~PublicWebRead() override;

  void start();

 private:
  enum class Stage { idle, resolving, connecting, handshake, head, body, done };
  enum class BodyMode { length, chunked, untilClose };
  enum class ChunkStage { size, data, dataEnd };

  void beginHop(const QUrl& url);
  void resolved(QList<QHostAddress> addresses);
  void connectNext();
  void connected();
  void sendRequest();
  void readAvailable();
  void socketError();
  void disconnected();
  // False while the head is incomplete.
  bool takeHead();
  void answerHead(int status, const QList<std::pair<QByteArray, QByteArray>>& headers);
  void takeBody();
  bool appendBody(QByteArrayView bytes);
  void redirect(const QByteArray& location);
  void closeSocket();
  void succeed(bool complete);
  void fail(PublicWebFetchError::Kind kind, int status = 0);
  void end(Outcome outcome);

  PublicWebRequest request_;
  Settings settings_;
  Finish finish_;
  QTimer deadline_;
  Stage stage_ = Stage::idle;

  int hop_ = 0;
  QUrl url_;
  QUrl previous_;
  bool originAllowed_ = false;
  QList<QHostAddress> addresses_;
  qsizetype nextAddress_ = 0;
  QSslSocket* socket_ = nullptr;

  QByteArray buffer_;  // read, not yet parsed
  BodyMode bodyMode_ = BodyMode::untilClose;
  qint64 remaining_ = 0;  // of the body (length) or of the current chunk
  ChunkStage chunkStage_ = ChunkStage::size;
  QByteArray contentType_;
  QByteArray charset_;
  QByteArray body_;
};
