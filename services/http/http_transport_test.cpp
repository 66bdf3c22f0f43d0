/*
 * Runs HttpAddress and HttpTransport against servers on the loopback interface. BackendStandin
 * gives scripted answers and logs the requests it receives, so a test can show that something was
 * not sent. WritingServer writes raw bytes itself, for the cases where the size or the pace of an
 * answer matters. Most tests call the transport directly; the last two go through the test bed's
 * channel, so that the size limit and the time-out are checked the way a service client meets
 * them.
 */
#include "services/http/http_transport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QMutex>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>
#include <stop_token>

#include <sys/resource.h>

#include "services/http/http_address.h"
#include "services/testing/standin_test_bed.h"

namespace {

// `path` needs its leading slash: a URL with a host cannot hold a relative path.
QUrl at(const BackendStandin& standin, const char* path) {
  QUrl url = standin.root();
  url.setPath(QString::fromLatin1(path));
  return url;
}

// The other fields keep their defaults: no secret, no redirects followed, 20 seconds, 8 MiB.
HttpRequest get(const QUrl& url) {
  HttpRequest request;
  request.url = url;
  return request;
}

// Besides the plain cases, the table holds names that only begin like a loopback host and must be
// judged as the foreign names they are.
TEST(HttpAddress, HttpsAnywhereHttpOnlyToLoopback) {
  const struct {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://b.example/base", true},
      {"http://127.0.0.1:8080/api", true},
      {"http://127.9.8.7/", true},
      {"http://[::1]:3000/", true},
      {"http://LocalHost:3000/", true},
      {"http://b.example/", false},
      {"http://10.0.0.1/", false},
      {"http://127.0.0.1.b.example/", false},
      {"http://localhost.b.example/", false},
      {"ftp://b.example/", false},
      {"https:///nohost", false},
      {"/api/register", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HttpAddress::isAllowed(QUrl(QString::fromLatin1(c.url))), c.allowed) << c.url;
  }
  // Neither the case of the host, nor the path, nor a written default port makes another origin.
  EXPECT_TRUE(HttpAddress::sameOrigin(QUrl(QStringLiteral("https://B.example/x")),
                                      QUrl(QStringLiteral("https://b.example:443/y"))));
  EXPECT_FALSE(HttpAddress::sameOrigin(QUrl(QStringLiteral("https://b.example/")),
                                       QUrl(QStringLiteral("https://b.example:8443/"))));
  // The scheme counts even when host and port agree.
  EXPECT_FALSE(HttpAddress::sameOrigin(QUrl(QStringLiteral("http://127.0.0.1:80/")),
                                       QUrl(QStringLiteral("https://127.0.0.1:80/"))));
}

// Each request breaks a single rule, so a refusal points to the check that made it.
TEST(HttpTransport, RefusesBeforeSendingWhatBreaksItsRules) {
  StandinTestBed bed;
  BackendStandin other;
  ASSERT_TRUE(other.listen());
  const QUrl target = at(bed.standin, "/api/x");

  HttpRequest plainHttp = get(QUrl(QStringLiteral("http://b.example/api/x")));
  HttpRequest rawAuthorization = get(target);
  rawAuthorization.headers = {{"Authorization", "Bearer k"}};
  HttpRequest keyOfAnotherOrigin = get(target);
  // The key was issued for the other server, so the request's own address is fine and only the
  // origin check can refuse it.
  keyOfAnotherOrigin.secrets = {SecretHeader::bearer(QStringLiteral("k"), other.root())};
  HttpRequest brokenHeader = get(target);
  // Sent unchecked, this value would end its own line and add an authorization header behind the
  // transport's back.
  brokenHeader.headers = {{"x-note", "a\r\nauthorization: Bearer k"}};
  HttpRequest brokenSecret = get(target);
  // The origin is right here, so the refusal comes from the line break inside the key.
  brokenSecret.secrets = {SecretHeader::bearer(QStringLiteral("k\nx"), bed.standin.root())};

  for (HttpRequest* request :
       {&plainHttp, &rawAuthorization, &keyOfAnotherOrigin, &brokenHeader, &brokenSecret}) {
    try {
      finish(bed.transport.send(*request));
      ADD_FAILURE() << request->url.toString().toStdString() << " was sent";
    } catch (const HttpTransportError& e) {
      EXPECT_EQ(e.kind(), HttpTransportError::Kind::refused);
    }
  }
  // The exception alone would not show that nothing left; the empty logs do.
  EXPECT_TRUE(bed.standin.log().isEmpty());
  EXPECT_TRUE(other.log().isEmpty());

  // The key's origin is the root's scheme, host and port; its path does not matter.
  HttpRequest keyed = get(target);
  keyed.secrets = {SecretHeader::bearer(QStringLiteral("k"), at(bed.standin, "/base"))};
  // No answer is scripted for this path, hence the 404; what matters is that the request arrived
  // with its key.
  EXPECT_EQ(finish(bed.transport.send(keyed)).status, 404);
  ASSERT_EQ(bed.standin.log().size(), 1);
  EXPECT_EQ(bed.standin.log().first().header("authorization"), QByteArray("Bearer k"));
}

// Each case provokes one kind of failure with real sockets. A null text marks the case whose
// wording is Qt's own and is not compared.
TEST(HttpTransport, TransportFailuresReadInFrench) {
  StandinTestBed bed;
  bed.standin.answer("GET", QStringLiteral("/stall"), StandinAnswer::none());
  HttpRequest stalled = get(at(bed.standin, "/stall"));
  stalled.timeout = std::chrono::milliseconds(200);

  // A port held bound for the whole test but never listened on: a
  // connection there is refused, and no other program can take the port
  // meanwhile (the address is not shared).
  QTcpSocket held;
  ASSERT_TRUE(held.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress))
      << held.errorString().toStdString();
  QUrl closed = bed.standin.root();
  closed.setPort(held.localPort());

  BackendStandin untrusted;
  untrusted.useLoopbackTls();
  ASSERT_TRUE(untrusted.listen());

  // A server that hangs up on every request without a word.
  QTcpServer hangUp;
  ASSERT_TRUE(hangUp.listen(QHostAddress::LocalHost));
  QObject::connect(&hangUp, &QTcpServer::newConnection, &hangUp, [&hangUp] {
    QTcpSocket* socket = hangUp.nextPendingConnection();
    // Aborting at the first bytes drops the connection before any status line, an error that
    // failure() does not list and so reports as `other`.
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->abort(); });
  });
  QUrl rude = bed.standin.root();
  rude.setPort(hangUp.serverPort());
  // A path with a telling word in it, so that the checks below notice if the error text quotes the
  // URL.
  rude.setPath(QStringLiteral("/calendars/ana/events"));

  const struct {
    HttpRequest request;
    HttpTransportError::Kind kind;
    const char* text;
  } cases[] = {
      {stalled, HttpTransportError::Kind::timedOut, "La requête a expiré."},
      {get(closed), HttpTransportError::Kind::unreachable, "Connexion au serveur impossible."},
      {get(at(untrusted, "/x")), HttpTransportError::Kind::tls, "Connexion sécurisée impossible."},
      {get(rude), HttpTransportError::Kind::other, nullptr},
  };
  for (const auto& c : cases) {
    try {
      finish(bed.transport.send(c.request));
      ADD_FAILURE() << c.text;
    } catch (const HttpTransportError& e) {
      EXPECT_EQ(e.kind(), c.kind) << e.what();
      if (c.text) {
        EXPECT_EQ(e.message(), QString::fromUtf8(c.text));
      } else {
        // Qt's own text, never the address.
        EXPECT_FALSE(e.message().isEmpty());
        EXPECT_FALSE(e.message().contains(QStringLiteral("calendars"))) << e.what();
        EXPECT_FALSE(e.message().contains(QStringLiteral("127.0.0.1"))) << e.what();
      }
    }
  }
  // The handshake fails before any HTTP is spoken, so the server has no request to log.
  EXPECT_TRUE(untrusted.log().isEmpty());
}

// Collects Qt's log messages while it lives, then puts the earlier handler back. A message handler
// is a plain function pointer and cannot capture, so it finds the object through captured(). Only
// one may live at a time: a second would take the pointer over and leave it null at its end.
struct CapturedMessages {
  CapturedMessages() {
    // Set before the handler is installed, because a message may arrive as soon as it is.
    captured() = this;
    previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
      // Qt calls the handler on whichever thread logs, so the list needs the lock.
      QMutexLocker lock(&captured()->mutex);
      captured()->messages.append(message);
    });
  }
  ~CapturedMessages() {
    // The handler goes first: with the pointer cleared before it, a message in between would go
    // through null.
    qInstallMessageHandler(previous);
    captured() = nullptr;
  }
  static CapturedMessages*& captured() {
    static CapturedMessages* current = nullptr;
    return current;
  }
  QMutex mutex;
  QStringList messages;
  QtMessageHandler previous;
};

// The four requests end in a 401, a time-out, a TLS failure and a refusal before sending. Their
// error texts and everything Qt logged meanwhile are gathered, then searched for both secrets.
TEST(HttpTransport, NoSecretReachesALogOrAnErrorText) {
  const QString key = QStringLiteral("key-5e2a77c0d1");
  const QByteArray signup =
      QByteArrayLiteral("9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08");
  StandinTestBed bed;
  bed.standin.answer("GET", QStringLiteral("/denied"),
                     StandinAnswer::json(401, QByteArray(R"({"error":"invalid key"})")));
  bed.standin.answer("GET", QStringLiteral("/stall"), StandinAnswer::none());
  BackendStandin tls;
  tls.useLoopbackTls();
  ASSERT_TRUE(tls.listen());
  BackendStandin other;
  ASSERT_TRUE(other.listen());

  QStringList texts;
  {
    // Capturing ends with this block, before the expectations print anything.
    CapturedMessages capture;
    for (const auto& [url, origin] :
         {std::pair{at(bed.standin, "/denied"), bed.standin.root()},
          std::pair{at(bed.standin, "/stall"), bed.standin.root()}, std::pair{at(tls, "/x"), tls.root()},
          std::pair{at(bed.standin, "/x"), other.root()}}) {
      HttpRequest request = get(url);
      request.secrets = {SecretHeader::bearer(key, origin), {"x-signup-secret", signup, origin}};
      request.timeout = std::chrono::milliseconds(200);
      texts.append(failureText(bed.transport.send(request)));
    }
    texts += capture.messages;
  }
  for (const QString& text : texts) {
    EXPECT_FALSE(text.contains(key)) << text.toStdString();
    EXPECT_FALSE(text.contains(QString::fromLatin1(signup))) << text.toStdString();
  }
}

// Two TLS servers and a plain one, joined by redirects. The logs of `second` and `plain` tell
// whether a chain reached its end.
class HttpTransportRedirects : public ::testing::Test {
 protected:
  void SetUp() override {
    // The redirects below contain the servers' roots, so listening has to come first.
    for (BackendStandin* standin : {&first, &second}) {
      standin->useLoopbackTls();
      ASSERT_TRUE(standin->listen());
    }
    ASSERT_TRUE(plain.listen());
    // first: /r1 -> /r2 -> /r3 -> /r4 -> second:/final; /down -> plain http.
    first.answer("GET", QStringLiteral("/r1"), StandinAnswer::redirect(302, at(first, "/r2")));
    first.answer("GET", QStringLiteral("/r2"), StandinAnswer::redirect(301, at(first, "/r3")));
    // The one relative target, which the transport has to resolve against the URL that sent it.
    first.answer("GET", QStringLiteral("/r3"), StandinAnswer::redirect(307, QUrl(QStringLiteral("/r4"))));
    first.answer("GET", QStringLiteral("/r4"), StandinAnswer::redirect(308, at(second, "/final")));
    first.answer("GET", QStringLiteral("/down"), StandinAnswer::redirect(302, at(plain, "/final")));
    second.answer("GET", QStringLiteral("/final"), StandinAnswer::text(200, "arrived", "text/plain"));
    plain.answer("GET", QStringLiteral("/final"), StandinAnswer::text(200, "arrived", "text/plain"));
  }

  HttpAnswer send(const char* path, bool follow, bool keyed = false) {
    HttpRequest request = get(at(first, path));
    request.followRedirects = follow;
    // The key belongs to `first`, so the request itself is allowed and only the redirect is in
    // question.
    if (keyed) request.secrets = {SecretHeader::bearer(QStringLiteral("k"), first.root())};
    return finish(transport.send(request));
  }

  BackendStandin first, second, plain;
  // Declared last, so it is destroyed before the servers it talks to.
  HttpTransport transport{HttpTransport::Options{{BackendStandin::loopbackCertificate()}}};
};

TEST_F(HttpTransportRedirects, FollowsHttpsToHttpsAtMostThreeTimesForKeylessRequestsThatAsk) {
  // From /r2 the chain goes to /r3, /r4 and /final: exactly the three redirects allowed.
  const HttpAnswer followed = send("/r2", true);
  EXPECT_EQ(followed.status, 200);
  EXPECT_EQ(followed.body, QByteArray("arrived"));
  ASSERT_EQ(second.log().size(), 1);
  EXPECT_FALSE(second.log().first().header("authorization"));

  // Cleared so that the closing check covers the four requests below, none of which may reach
  // `second`.
  second.clearLog();
  EXPECT_EQ(send("/r1", true).status, 308);  // a fourth hop is not taken
  EXPECT_EQ(send("/r2", false).status, 301);
  // This request asks to follow, but its key forbids it.
  EXPECT_EQ(send("/r2", true, true).status, 301);
  // Plain http to loopback would be an allowed address in itself; the rule that redirects stay on
  // https is what stops this one.
  EXPECT_EQ(send("/down", true).status, 302);
  EXPECT_TRUE(second.log().isEmpty());
  EXPECT_TRUE(plain.log().isEmpty());
}

}  // namespace

// The header is sent as Cache-Control and looked up in lower case, so this covers the lowering in
// sendOnce(). An absent header gives an empty optional.
TEST(HttpTransport, AnswersCarryTheirHeaders) {
  StandinTestBed bed;
  StandinAnswer tile = StandinAnswer::text(200, "png", "image/png");
  tile.headers.append({QByteArray("Cache-Control"), QByteArray("max-age=604800")});
  bed.standin.answer("GET", QStringLiteral("/tile"), tile);
  const HttpAnswer answer = finish(bed.transport.send(get(at(bed.standin, "/tile"))));
  EXPECT_EQ(answer.header("cache-control"), QByteArray("max-age=604800"));
  EXPECT_EQ(answer.header("content-type"), QByteArray("image/png"));
  EXPECT_FALSE(answer.header("expires"));
}

TEST(HttpTransport, AStoppedOrOversizedRequestFails) {
  StandinTestBed bed;
  bed.standin.answer("GET", QStringLiteral("/stall"), StandinAnswer::none());
  bed.standin.answer("GET", QStringLiteral("/big"),
                     StandinAnswer::text(200, QByteArray(4096, 'x'), "text/plain"));

  std::stop_source stop;
  HttpRequest stalled = get(at(bed.standin, "/stall"));
  stalled.stop = stop.get_token();
  // Fires from the event loop, when the request is already under way, so it is the abort of a
  // waiting reply that is tested.
  QTimer::singleShot(0, [&stop] { stop.request_stop(); });
  EXPECT_EQ(failureText(bed.transport.send(stalled)), QStringLiteral("Requête abandonnée."));

  // Stopped before it went: nothing waits.
  EXPECT_EQ(failureText(bed.transport.send(stalled)), QStringLiteral("Requête abandonnée."));

  // The body has 4096 bytes: a limit one byte lower fails, the exact size passes.
  HttpRequest big = get(at(bed.standin, "/big"));
  big.maxBodyBytes = 4095;
  EXPECT_EQ(failureText(bed.transport.send(big)), QStringLiteral("Réponse trop volumineuse."));
  big.maxBodyBytes = 4096;
  EXPECT_EQ(finish(bed.transport.send(big)).body.size(), 4096);
}

TEST(HttpTransport, ASinkTakesTheBodyOfASuccessAsItComes) {
  StandinTestBed bed;
  // 300000 bytes exceed the transport's read-ahead of 256 KiB (262144 bytes), so the sink should
  // fill over several reads.
  const QByteArray file(300000, 'k');
  bed.standin.answer("GET", QStringLiteral("/file"), StandinAnswer::text(200, file, "application/gzip"));
  bed.standin.answer("GET", QStringLiteral("/missing"), StandinAnswer::text(404, "absent", "text/plain"));

  QBuffer sink;
  sink.open(QIODevice::WriteOnly);
  HttpRequest request = get(at(bed.standin, "/file"));
  request.bodySink = &sink;
  const HttpAnswer answer = finish(bed.transport.send(request));
  EXPECT_EQ(answer.status, 200);
  EXPECT_TRUE(answer.body.isEmpty());
  EXPECT_EQ(sink.data(), file);

  // Any other answer keeps its body, and the sink gets nothing.
  QBuffer untouched;
  untouched.open(QIODevice::WriteOnly);
  HttpRequest missing = get(at(bed.standin, "/missing"));
  missing.bodySink = &untouched;
  EXPECT_EQ(finish(bed.transport.send(missing)).body, QByteArray("absent"));
  EXPECT_TRUE(untouched.data().isEmpty());

  QBuffer readOnly;
  // QIODevice::write() returns -1 on a device opened only for reading, which differs from the
  // chunk's size and makes the transport cut the reply.
  readOnly.open(QIODevice::ReadOnly);
  request.bodySink = &readOnly;
  EXPECT_EQ(failureText(bed.transport.send(request)), QStringLiteral("Écriture de la réponse impossible."));
}

namespace {

// A loopback server that answers every request with `head`, then a body of
// `bodyBytes` that it writes itself: as fast as the client takes it, or one
// byte per `tick` (the head too when `trickleHead`). It counts the body bytes
// the connection took.
class WritingServer : public QObject {
 public:
  // A `tick` of 0 means full speed, a positive one a byte per tick. `bodyBytes` does not change
  // `head`, so a content length there has to be made to match by the caller.
  struct Plan {
    QByteArray head;
    qint64 bodyBytes = 0;
    std::chrono::milliseconds tick{0};
    bool trickleHead = false;
  };

  explicit WritingServer(Plan plan) : plan_(std::move(plan)) {
    listening_ = server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
      QTcpSocket* socket = server_.nextPendingConnection();
      QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
        request_ += socket->readAll();
        // The blank line that ends the request's head may come in a later read, so the bytes are
        // gathered until it is there. `started_` is not reset: one server object gives one answer.
        if (!started_ && request_.contains("\r\n\r\n")) start(socket);
      });
    });
  }

  bool listening() const { return listening_; }
  QUrl root() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort())); }
  // Counts bytes handed to the socket, some of which may still sit in buffers, so it can be more
  // than the client has read.
  qint64 bodyWritten() const { return bodyWritten_; }

 private:
  void start(QTcpSocket* socket) {
    started_ = true;
    if (plan_.tick.count() > 0) {
      if (!plan_.trickleHead) socket->write(plan_.head);
      // What the ticker still has to send of the head: all of it, or nothing when it went out
      // above.
      const QByteArray stream = plan_.trickleHead ? plan_.head : QByteArray();
      // The socket is the ticker's parent, so the ticker goes when the socket does.
      auto* ticker = new QTimer(socket);
      // `sent` lives inside the mutable lambda and marks the place in the head; the body starts
      // once it reaches the end of `stream`.
      QObject::connect(ticker, &QTimer::timeout, socket,
                       [this, socket, stream, sent = qsizetype(0)]() mutable {
                         if (socket->state() != QAbstractSocket::ConnectedState) return;
                         if (sent < stream.size()) {
                           socket->write(stream.mid(sent++, 1));
                         } else if (bodyWritten_ < plan_.bodyBytes) {
                           socket->write("x", 1);
                           ++bodyWritten_;
                         }
                       });
      ticker->start(plan_.tick);
      return;
    }
    socket->write(plan_.head);
    const QByteArray chunk(64 * 1024, 'x');
    // Tops the socket's queue up and returns. A round starts only below 256 KiB and adds at most
    // 64 KiB, so less than 320 KiB waits in the socket, and a client that stops reading soon stops
    // the count as well.
    const auto pump = [this, socket, chunk] {
      while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 256 * 1024 &&
             bodyWritten_ < plan_.bodyBytes) {
        // The last chunk is cut to what is left: 100000000 bytes make 1525 full chunks and one of
        // 57600.
        const qint64 n = std::min<qint64>(chunk.size(), plan_.bodyBytes - bodyWritten_);
        socket->write(chunk.constData(), n);
        bodyWritten_ += n;
      }
      // Closing is what ends a body sent without a content length. disconnectFromHost() first lets
      // the queued bytes go out.
      if (bodyWritten_ == plan_.bodyBytes) socket->disconnectFromHost();
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, pump);
    pump();
  }

  Plan plan_;
  QTcpServer server_;
  bool listening_ = false;
  bool started_ = false;
  QByteArray request_;
  qint64 bodyWritten_ = 0;
};

// Without a length the body lasts until the connection closes, so the client cannot know its size
// beforehand.
QByteArray head200(std::optional<qint64> length) {
  QByteArray head = "HTTP/1.1 200 OK\r\ncontent-type: application/json\r\n";
  head += length ? "content-length: " + QByteArray::number(*length) + "\r\n" : "connection: close\r\n";
  return head + "\r\n";
}

// The highest resident size of the process so far, in KiB on Linux. It does not fall when memory
// is freed, so only the rise between two calls says something about the work in between.
qint64 peakResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Runs once with the size announced, where the header alone can end the request, and once without,
// where the transport has to count the bytes as they come.
TEST(HttpTransport, ABackendAnswerPastItsLimitFailsAsItComesAndNeverSitsInMemory) {
  constexpr qint64 kHundredMB = 100 * 1000 * 1000;
  for (const std::optional<qint64> announced : {std::optional<qint64>(kHundredMB), std::optional<qint64>()}) {
    StandinTestBed bed;
    WritingServer server({head200(announced), kHundredMB});
    ASSERT_TRUE(server.listening());
    // Points the channel at the writing server, with a key as a real account would have.
    bed.account.setAuth({server.root(), QStringLiteral("k")});
    BackendRequest read{"GET", BackendPath(u"api/integrations/pipeline")};
    const qint64 peakBefore = peakResidentKiB();

    EXPECT_EQ(failureText(bed.channel.perform(std::move(read))), QStringLiteral("Réponse trop volumineuse."))
        << announced.has_value();
    // What the loopback's buffers hold besides the 8 MiB taken, at most.
    EXPECT_LT(server.bodyWritten(), 32 * 1024 * 1024) << announced.has_value();
    // Holding the whole body would add about 97656 KiB, twice the 49152 KiB allowed here.
    EXPECT_LT(peakResidentKiB() - peakBefore, 48 * 1024) << announced.has_value();
  }
}

TEST(HttpTransport, TheTimeOutEndsTheWholeExchangeNotOnlyASilence) {
  // One byte every 50 ms keeps the line from falling silent; the answer
  // would be whole only after a second.
  const struct {
    const char* what;
    QByteArray head;
    bool trickleHead;
    qint64 bodyBytes;
  } cases[] = {{"a body one byte at a time", head200(20), false, 20},
               {"a head one byte at a time", "HTTP/1.1 204 No Content\r\n\r\n", true, 0}};
  // At 50 ms a byte, the 20 body bytes take 1000 ms and the 27-byte head 1350 ms, both well past
  // the 300 ms allowed.
  for (const auto& c : cases) {
    StandinTestBed bed;
    WritingServer server({c.head, c.bodyBytes, std::chrono::milliseconds(50), c.trickleHead});
    ASSERT_TRUE(server.listening());
    bed.account.setAuth({server.root(), QStringLiteral("k")});
    BackendRequest read{"GET", BackendPath(u"api/linear/issues")};
    read.timeout = std::chrono::milliseconds(300);
    try {
      finish(bed.channel.perform(std::move(read)));
      ADD_FAILURE() << c.what << ": answered";
    } catch (const HttpTransportError& e) {
      EXPECT_EQ(e.kind(), HttpTransportError::Kind::timedOut) << c.what << ": " << e.what();
      EXPECT_EQ(e.message(), QStringLiteral("La requête a expiré.")) << c.what;
    }
    // A count below the full body shows that the transport gave up midway. The 204 case has no
    // body, and 0 < 0 would fail.
    if (c.bodyBytes > 0) {
      EXPECT_LT(server.bodyWritten(), c.bodyBytes) << c.what;
    }
  }
}

}  // namespace
