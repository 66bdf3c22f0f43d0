#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <memory>

#include "services/http/direct_public_web_fetch.h"
#include "services/http/fake_host_resolver.h"
#include "services/http/public_address.h"
#include "services/http/public_web_image.h"
#include "services/testing/standin_test_bed.h"

namespace {

using Kind = PublicWebFetchError::Kind;

TEST(PublicAddress, OnlyAddressesOfThePublicInternet) {
  const struct {
    const char* address;
    bool isPublic;
  } cases[] = {
      {"93.184.216.34", true},
      {"8.8.8.8", true},
      {"2606:4700::1111", true},
      {"::ffff:93.184.216.34", true},
      {"0.0.0.0", false},
      {"0.1.2.3", false},
      {"127.0.0.1", false},
      {"127.200.0.1", false},
      {"10.0.0.5", false},
      {"172.16.0.1", false},
      {"172.31.255.255", false},
      {"172.32.0.1", true},
      {"192.168.1.1", false},
      {"169.254.1.1", false},
      {"169.254.169.254", false},
      {"100.64.0.1", false},
      {"100.127.255.255", false},
      {"100.128.0.1", true},
      {"224.0.0.1", false},
      {"239.255.255.250", false},
      {"255.255.255.255", false},
      {"::", false},
      {"::1", false},
      {"::127.0.0.1", false},
      {"fe80::1", false},
      {"fec0::1", false},
      {"fc00::1", false},
      {"fd12:3456::1", false},
      {"ff02::1", false},
      {"::ffff:127.0.0.1", false},
      {"::ffff:10.0.0.5", false},
      {"::ffff:169.254.169.254", false},
      {"64:ff9b::a00:5", false},  // NAT64 of 10.0.0.5
      {"64:ff9b::5db8:d822", true},
      // Benchmarking, protocol assignments, reserved, and their neighbours.
      {"198.17.255.255", true},
      {"198.18.0.1", false},
      {"198.19.255.254", false},
      {"198.20.0.1", true},
      {"191.255.255.255", true},
      {"192.0.0.8", false},
      {"192.0.0.255", false},
      {"192.0.1.1", true},
      {"239.255.255.255", false},
      {"240.0.0.1", false},
      {"250.1.2.3", false},
      {"::ffff:198.18.0.1", false},
      {"64:ff9b::c612:1", false},  // NAT64 of 198.18.0.1
      // Local-use NAT64, 6to4 and Teredo, and their neighbours.
      {"64:ff9b:1::5db8:d822", false},
      {"64:ff9b:1:ffff::1", false},
      {"64:ff9b:2::5db8:d822", true},
      {"2002:5db8:d822::1", false},
      {"2002::", false},
      {"2003::1", true},
      {"2001:0:4136:e378:8000:63bf:3fff:fdd2", false},
      {"2001::1", false},
      {"2001:1::1", true},
      {"2001:4860:4860::8888", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PublicAddress::isPublic(QHostAddress(QString::fromLatin1(c.address))), c.isPublic) << c.address;
  }
  EXPECT_FALSE(PublicAddress::isPublic(QHostAddress()));
}

TEST(PublicWebRequest, TheAuthorizationGoesToItsHttpsHostAndSubdomainsOnFirstRequestOnly) {
  PublicWebRequest request;
  request.authorization = PublicWebAuthorization{"Bearer t", QStringLiteral("uploads.linear.app")};
  const struct {
    const char* url;
    int hop;
    bool sent;
  } cases[] = {
      {"https://uploads.linear.app/a.png", 0, true},
      {"https://UPLOADS.linear.app:8443/a.png", 0, true},
      {"https://a.b.uploads.linear.app/a.png", 0, true},
      {"https://uploads.linear.app/a.png", 1, false},
      {"http://uploads.linear.app/a.png", 0, false},
      {"https://evil-uploads.linear.app/a.png", 0, false},
      {"https://uploads.linear.app.evil.example/a.png", 0, false},
      {"https://linear.app/a.png", 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(request.sendsAuthorizationTo(QUrl(QString::fromLatin1(c.url)), c.hop), c.sent) << c.url;
  }
  request.authorization->host.clear();
  EXPECT_FALSE(request.sendsAuthorizationTo(QUrl(QStringLiteral("https://uploads.linear.app/")), 0));
}

// A PNG of a plain picture of that size.
QByteArray png(int width, int height) {
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return bytes;
}

// A PNG of the given size: a real 1 × 1 picture whose header claims another
// size (the header is all the decoder may read of a picture too large).
QByteArray pngClaiming(int width, int height) {
  QByteArray claiming = png(1, 1);
  // Signature (8), then the IHDR chunk: length (4), "IHDR" (4), width,
  // height, five more bytes, and its CRC over type and data.
  auto put32 = [&claiming](qsizetype at, quint32 value) {
    for (int i = 0; i < 4; ++i) claiming[at + i] = char(value >> (24 - 8 * i));
  };
  put32(16, quint32(width));
  put32(20, quint32(height));
  quint32 crc = 0xFFFFFFFF;
  for (qsizetype i = 12; i < 29; ++i) {
    crc ^= quint8(claiming.at(i));
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  put32(29, ~crc);
  return claiming;
}

// A server that answers every request with the same raw bytes, then hangs up.
class RawServer : public QTcpServer {
 public:
  explicit RawServer(QByteArray answer) : answer_(std::move(answer)) {
    connect(this, &QTcpServer::newConnection, this, [this] {
      QTcpSocket* socket = nextPendingConnection();
      ++connections;
      connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
        received += socket->readAll();
        if (!received.contains("\r\n\r\n")) return;
        socket->write(answer_);
        socket->disconnectFromHost();
      });
    });
    listen(QHostAddress::LocalHost);
  }
  QUrl root() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(serverPort())); }

  int connections = 0;
  QByteArray received;

 private:
  QByteArray answer_;
};

class PublicWebFetchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(page.listen());
    // "public.example" stands for a public host: the test's own server,
    // allowed by its exact origin. Every other name below points inside.
    resolver->add(QStringLiteral("public.example"), {QStringLiteral("127.0.0.1")});
  }

  static QUrl at(const QString& scheme, const QString& host, quint16 port, const char* path) {
    QUrl url;
    url.setScheme(scheme);
    url.setHost(host);
    url.setPort(port);
    url.setPath(QString::fromLatin1(path));
    return url;
  }
  QUrl publicPage(const char* path) const {
    return at(QStringLiteral("http"), QStringLiteral("public.example"), page.port(), path);
  }

  std::unique_ptr<DirectPublicWebFetch> fetcher(QList<QUrl> allowed, QList<QSslCertificate> trusted = {}) {
    DirectPublicWebFetch::Options options;
    options.resolver = resolver;
    options.allowedOrigins = std::move(allowed);
    options.extraTrustedCertificates = std::move(trusted);
    return std::make_unique<DirectPublicWebFetch>(std::move(options));
  }
  std::unique_ptr<DirectPublicWebFetch> fetcher() { return fetcher({publicPage("")}); }

  static PublicWebRequest get(const QUrl& url) {
    PublicWebRequest request;
    request.url = url;
    request.allowHttp = true;
    request.timeout = std::chrono::milliseconds(5000);
    return request;
  }

  // Why the read failed; nothing when it gave an answer.
  static std::optional<Kind> failureOf(PublicWebFetch& fetch, const PublicWebRequest& request) {
    try {
      finish(fetch.fetch(request));
    } catch (const PublicWebFetchError& e) {
      return e.kind();
    }
    return std::nullopt;
  }

  BackendStandin page;
  std::shared_ptr<FakeHostResolver> resolver = std::make_shared<FakeHostResolver>();
};

TEST_F(PublicWebFetchTest, HostsThatResolveInsideAreRefusedBeforeAnyConnection) {
  // A server where every one of these would land if a connection were made.
  RawServer trap("HTTP/1.1 200 OK\r\ncontent-length: 2\r\n\r\nok");
  const quint16 port = trap.serverPort();
  const struct {
    const char* host;
    QStringList addresses;
  } cases[] = {
      {"loopback.example", {"127.0.0.1"}},
      {"private.example", {"10.0.0.5"}},
      {"linklocal.example", {"169.254.1.1"}},
      {"cgnat.example", {"100.64.0.1"}},
      {"v6loopback.example", {"::1"}},
      {"uniquelocal.example", {"fc00::1"}},
      {"mapped.example", {"::ffff:127.0.0.1"}},
      // One inside address among public ones refuses the name.
      {"mixed.example", {"93.184.216.34", "127.0.0.1"}},
  };
  auto fetch = fetcher();
  for (const auto& c : cases) {
    resolver->add(QString::fromLatin1(c.host), c.addresses);
    const QUrl url = at(QStringLiteral("http"), QString::fromLatin1(c.host), port, "/secret");
    EXPECT_EQ(failureOf(*fetch, get(url)), Kind::refused) << c.host;
    EXPECT_TRUE(resolver->asked().contains(QString::fromLatin1(c.host))) << c.host;
  }
  // Addresses written in the link itself, and a name nobody knows.
  for (const char* host : {"127.0.0.1", "[::1]", "169.254.169.254", "0.0.0.0"}) {
    const QUrl url(QStringLiteral("http://%1:%2/secret").arg(QLatin1String(host)).arg(port));
    EXPECT_EQ(failureOf(*fetch, get(url)), Kind::refused) << host;
  }
  EXPECT_EQ(failureOf(*fetch, get(at(QStringLiteral("http"), QStringLiteral("nowhere.example"), port, "/"))),
            Kind::unreachable);
  EXPECT_EQ(trap.connections, 0);
}

TEST_F(PublicWebFetchTest, EveryRedirectIsCheckedAgain) {
  resolver->add(QStringLiteral("inside.example"), {QStringLiteral("127.0.0.1")});
  // The same server under a name that points inside: reachable, but not
  // allowed.
  page.answer("GET", QStringLiteral("/to-inside"),
              StandinAnswer::redirect(
                  302, at(QStringLiteral("http"), QStringLiteral("inside.example"), page.port(), "/secret")));
  page.answer("GET", QStringLiteral("/to-metadata"),
              StandinAnswer::redirect(302, QUrl(QStringLiteral("http://169.254.169.254/latest/meta-data/"))));
  page.answer("GET", QStringLiteral("/to-file"),
              StandinAnswer::redirect(302, QUrl(QStringLiteral("file:///etc/passwd"))));
  page.answer("GET", QStringLiteral("/secret"), StandinAnswer::text(200, "secret", "text/plain"));
  auto fetch = fetcher();
  for (const char* path : {"/to-inside", "/to-metadata", "/to-file"}) {
    EXPECT_EQ(failureOf(*fetch, get(publicPage(path))), Kind::refused) << path;
  }
  ASSERT_EQ(page.log().size(), 3);
  for (const StandinRequest& request : page.log()) EXPECT_NE(request.path, QStringLiteral("/secret"));
}

TEST_F(PublicWebFetchTest, FollowsAtMostThreeRedirectsAndTheCallersLimit) {
  // /r1 -> /r2 -> /r3 -> /r4 -> /final
  for (int i = 1; i <= 4; ++i) {
    const QByteArray next = i == 4 ? QByteArray("/final") : "/r" + QByteArray::number(i + 1);
    page.answer("GET", QStringLiteral("/r%1").arg(i),
                StandinAnswer::redirect(i % 2 ? 302 : 308, publicPage(next.constData())));
  }
  page.answer("GET", QStringLiteral("/final"), StandinAnswer::text(200, "arrived", "text/plain"));
  auto fetch = fetcher();
  const PublicWebAnswer three = finish(fetch->fetch(get(publicPage("/r2"))));
  EXPECT_EQ(three.body, QByteArray("arrived"));
  EXPECT_EQ(three.url, publicPage("/final"));
  EXPECT_EQ(three.contentType, QByteArray("text/plain"));
  EXPECT_EQ(failureOf(*fetch, get(publicPage("/r1"))), Kind::redirect);
  PublicWebRequest askedForMore = get(publicPage("/r1"));
  askedForMore.maxRedirects = 10;
  EXPECT_EQ(failureOf(*fetch, askedForMore), Kind::redirect);
  PublicWebRequest none = get(publicPage("/r4"));
  none.maxRedirects = 0;
  EXPECT_EQ(failureOf(*fetch, none), Kind::redirect);
}

TEST_F(PublicWebFetchTest, HttpOnlyWhenTheCallerAllowsIt) {
  page.answer("GET", QStringLiteral("/page"), StandinAnswer::text(200, "page", "text/html"));
  auto fetch = fetcher();
  PublicWebRequest httpOff = get(publicPage("/page"));
  httpOff.allowHttp = false;
  EXPECT_EQ(failureOf(*fetch, httpOff), Kind::refused);
  EXPECT_TRUE(resolver->asked().isEmpty());
  for (const char* url : {"file:///etc/passwd", "ftp://public.example/x", "data:text/html,<title>x</title>",
                          "http://user:password@public.example/page"}) {
    EXPECT_EQ(failureOf(*fetch, get(QUrl(QString::fromLatin1(url)))), Kind::refused) << url;
  }
  EXPECT_TRUE(page.log().isEmpty());
  EXPECT_EQ(finish(fetch->fetch(get(publicPage("/page")))).body, QByteArray("page"));
}

TEST_F(PublicWebFetchTest, HttpsIsVerifiedAgainstTheHostNameAndNeverLeadsToHttp) {
  BackendStandin secure;
  secure.useLoopbackTls();
  ASSERT_TRUE(secure.listen());
  resolver->add(QStringLiteral("localhost"), {QStringLiteral("127.0.0.1")});
  resolver->add(QStringLiteral("other.example"), {QStringLiteral("127.0.0.1")});
  const QUrl named = at(QStringLiteral("https"), QStringLiteral("localhost"), secure.port(), "");
  const QUrl misnamed = at(QStringLiteral("https"), QStringLiteral("other.example"), secure.port(), "");
  secure.answer("GET", QStringLiteral("/page"), StandinAnswer::text(200, "secure", "text/html"));
  secure.answer("GET", QStringLiteral("/down"), StandinAnswer::redirect(302, publicPage("/page")));
  page.answer("GET", QStringLiteral("/page"), StandinAnswer::text(200, "plain", "text/html"));

  auto fetch = fetcher({publicPage(""), named, misnamed}, {BackendStandin::loopbackCertificate()});
  QUrl url = named;
  url.setPath(QStringLiteral("/page"));
  EXPECT_EQ(finish(fetch->fetch(get(url))).body, QByteArray("secure"));
  // The certificate names localhost and 127.0.0.1, not the name asked,
  // though the address is the same.
  url.setHost(QStringLiteral("other.example"));
  EXPECT_EQ(failureOf(*fetch, get(url)), Kind::tls);
  url = named;
  url.setPath(QStringLiteral("/down"));
  EXPECT_EQ(failureOf(*fetch, get(url)), Kind::refused);
  EXPECT_TRUE(page.log().isEmpty());
  // Without the test's certificate the system's trust decides.
  auto untrusting = fetcher({named});
  url.setPath(QStringLiteral("/page"));
  EXPECT_EQ(failureOf(*untrusting, get(url)), Kind::tls);
}

TEST_F(PublicWebFetchTest, AnAuthorizationReachesItsHostOnlyNeverARedirectsTarget) {
  BackendStandin first, second;
  for (BackendStandin* server : {&first, &second}) {
    server->useLoopbackTls();
    ASSERT_TRUE(server->listen());
  }
  resolver->add(QStringLiteral("localhost"), {QStringLiteral("127.0.0.1")});
  const QUrl one = at(QStringLiteral("https"), QStringLiteral("localhost"), first.port(), "");
  const QUrl two = at(QStringLiteral("https"), QStringLiteral("localhost"), second.port(), "");
  const QUrl twoByAddress = at(QStringLiteral("https"), QStringLiteral("127.0.0.1"), second.port(), "");
  QUrl final = two;
  final.setPath(QStringLiteral("/picture"));
  first.answer("GET", QStringLiteral("/picture"), StandinAnswer::text(200, "one", "image/png"));
  first.answer("GET", QStringLiteral("/moved"), StandinAnswer::redirect(302, final));
  second.answer("GET", QStringLiteral("/picture"), StandinAnswer::text(200, "two", "image/png"));
  auto fetch = fetcher({one, two, twoByAddress}, {BackendStandin::loopbackCertificate()});

  auto keyed = [](QUrl url, const char* path) {
    url.setPath(QString::fromLatin1(path));
    PublicWebRequest request = get(url);
    request.authorization = PublicWebAuthorization{"Bearer t0k3n", QStringLiteral("localhost")};
    return request;
  };
  EXPECT_EQ(finish(fetch->fetch(keyed(one, "/picture"))).body, QByteArray("one"));
  EXPECT_EQ(finish(fetch->fetch(keyed(one, "/moved"))).body, QByteArray("two"));
  EXPECT_EQ(finish(fetch->fetch(keyed(twoByAddress, "/picture"))).body, QByteArray("two"));
  ASSERT_EQ(first.log().size(), 2);
  for (const StandinRequest& request : first.log())
    EXPECT_EQ(request.header("authorization"), "Bearer t0k3n");
  ASSERT_EQ(second.log().size(), 2);
  for (const StandinRequest& request : second.log()) EXPECT_FALSE(request.header("authorization"));

  PublicWebRequest broken = keyed(one, "/picture");
  broken.authorization->value = "Bearer t\r\nx-other: 1";
  EXPECT_EQ(failureOf(*fetch, broken), Kind::refused);
  EXPECT_EQ(first.log().size(), 2);
}

TEST_F(PublicWebFetchTest, SendsNoCookieNoReferrerAndNoCompression) {
  StandinAnswer withCookie = StandinAnswer::text(200, "page", "text/html");
  withCookie.headers.append({QByteArray("set-cookie"), QByteArray("session=abc; Path=/")});
  page.answer("GET", QStringLiteral("/page"), withCookie);
  auto fetch = fetcher();
  for (int i = 0; i < 2; ++i) finish(fetch->fetch(get(publicPage("/page"))));
  ASSERT_EQ(page.log().size(), 2);
  const StandinRequest& second = page.log().at(1);
  EXPECT_FALSE(second.header("cookie"));
  EXPECT_FALSE(second.header("referer"));
  EXPECT_FALSE(second.header("authorization"));
  EXPECT_EQ(second.header("accept-encoding"), "identity");
  EXPECT_EQ(second.header("host"), "public.example:" + QByteArray::number(page.port()));
}

TEST_F(PublicWebFetchTest, SizeTimeTypeAndStatusLimits) {
  page.answer("GET", QStringLiteral("/big.png"),
              StandinAnswer::text(200, QByteArray(11 * 1024 * 1024, 'x'), "image/png"));
  page.answer("GET", QStringLiteral("/stall"), StandinAnswer::none());
  page.answer("GET", QStringLiteral("/text"), StandinAnswer::text(200, "text", "text/plain"));
  page.answer("GET", QStringLiteral("/gone"), StandinAnswer::text(404, "gone", "text/html"));
  auto fetch = fetcher();

  PublicWebRequest image = get(publicPage("/big.png"));
  image.maxBytes = 10 * 1024 * 1024;
  PublicWebRequest stall = get(publicPage("/stall"));
  stall.timeout = std::chrono::milliseconds(200);
  PublicWebRequest html = get(publicPage("/text"));
  html.contentTypes = {"text/html", "application/xhtml+xml"};
  const struct {
    PublicWebRequest request;
    Kind kind;
  } cases[] = {
      {image, Kind::tooLarge},
      {stall, Kind::timedOut},
      {html, Kind::contentType},
      {get(publicPage("/gone")), Kind::status},
  };
  for (const auto& c : cases)
    EXPECT_EQ(failureOf(*fetch, c.request), c.kind) << c.request.url.path().toStdString();

  // A server that gives no length and sends too much is cut off as well.
  RawServer endless("HTTP/1.1 200 OK\r\ncontent-type: image/png\r\n\r\n" + QByteArray(64 * 1024, 'x'));
  PublicWebRequest unbounded = get(endless.root());
  unbounded.maxBytes = 1024;
  EXPECT_EQ(failureOf(*fetcher({endless.root()}), unbounded), Kind::tooLarge);
}

TEST_F(PublicWebFetchTest, ReadsChunkedAndUnlimitedBodiesAndStopsWhenTheCallerHasEnough) {
  RawServer chunked(
      "HTTP/1.1 100 Continue\r\n\r\n"
      "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=ISO-8859-1\r\nTransfer-Encoding: chunked\r\n\r\n"
      "5;ext=1\r\n<head\r\nB\r\n><title>t</\r\n0\r\n\r\n");
  RawServer untilClose("HTTP/1.1 200 OK\r\ncontent-type: text/html\r\n\r\n<head></head><body>" +
                       QByteArray(4096, 'x'));
  RawServer folded("HTTP/1.1 200 OK\r\ncontent-type: text/html\r\n x-folded: 1\r\n\r\nbody");
  auto fetch = fetcher({chunked.root(), untilClose.root(), folded.root()});

  const PublicWebAnswer whole = finish(fetch->fetch(get(chunked.root())));
  EXPECT_EQ(whole.body, QByteArray("<head><title>t</"));
  EXPECT_EQ(whole.contentType, QByteArray("text/html"));
  EXPECT_EQ(whole.charset, QByteArray("iso-8859-1"));
  EXPECT_TRUE(whole.complete);
  EXPECT_TRUE(chunked.received.startsWith("GET / HTTP/1.1\r\n"));

  PublicWebRequest head = get(untilClose.root());
  head.enough = [](const QByteArray& body) { return body.contains("</head>"); };
  const PublicWebAnswer early = finish(fetch->fetch(head));
  EXPECT_FALSE(early.complete);
  EXPECT_TRUE(early.body.startsWith("<head></head>"));
  EXPECT_EQ(finish(fetch->fetch(get(untilClose.root()))).body.size(), 19 + 4096);
  PublicWebRequest beginning = get(untilClose.root());
  beginning.maxBytes = 1000;
  beginning.cutAtMaxBytes = true;
  const PublicWebAnswer cut = finish(fetch->fetch(beginning));
  EXPECT_EQ(cut.body.size(), 1000);
  EXPECT_FALSE(cut.complete);

  EXPECT_EQ(failureOf(*fetch, get(folded.root())), Kind::malformed);
}

TEST_F(PublicWebFetchTest, PicturesAreDecodedWithinEightThousandPixelsASide) {
  page.answer("GET", QStringLiteral("/small.png"), StandinAnswer::text(200, png(3, 2), "image/png"));
  page.answer("GET", QStringLiteral("/huge.png"),
              StandinAnswer::text(200, pngClaiming(20000, 20000), "image/png"));
  page.answer("GET", QStringLiteral("/page.png"), StandinAnswer::text(200, "<html>", "image/png"));
  page.answer("GET", QStringLiteral("/drawing.svg"),
              StandinAnswer::text(200, "<svg xmlns='http://www.w3.org/2000/svg'/>", "image/svg+xml"));
  auto fetch = fetcher();

  EXPECT_EQ(finish(fetch->fetchImage(get(publicPage("/small.png")))).size(), QSize(3, 2));
  const auto imageFailure = [&](const char* path) -> std::optional<Kind> {
    try {
      finish(fetch->fetchImage(get(publicPage(path))));
    } catch (const PublicWebFetchError& e) {
      return e.kind();
    }
    return std::nullopt;
  };
  EXPECT_EQ(imageFailure("/huge.png"), Kind::imageTooLarge);
  EXPECT_EQ(imageFailure("/page.png"), Kind::notAnImage);
  EXPECT_EQ(imageFailure("/drawing.svg"), Kind::contentType);

  // The bound is on each side, whatever the other.
  EXPECT_EQ(PublicWebImage::decode(pngClaiming(8193, 1)).failure, Kind::imageTooLarge);
  EXPECT_EQ(PublicWebImage::decode(pngClaiming(1, 8193)).failure, Kind::imageTooLarge);
}

TEST_F(PublicWebFetchTest, AReadStillRunningWhenTheFetcherGoesEndsCancelled) {
  page.answer("GET", QStringLiteral("/stall"), StandinAnswer::none());
  auto fetch = fetcher();
  std::optional<Kind> failure;
  bool ended = false;
  auto watch = [&](QCoro::Task<PublicWebAnswer> task) -> QCoro::Task<> {
    try {
      co_await task;
    } catch (const PublicWebFetchError& e) {
      failure = e.kind();
    }
    ended = true;
  };
  auto running = watch(fetch->fetch(get(publicPage("/stall"))));
  ASSERT_TRUE(QTest::qWaitFor([this] { return page.log().size() == 1; }, 5000));
  fetch.reset();
  QCoro::waitFor(std::move(running));
  EXPECT_TRUE(ended);
  EXPECT_EQ(failure, Kind::cancelled);
}

}  // namespace
