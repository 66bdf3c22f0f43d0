// The pictures of issues: which request carries the credential, the
// backend's proxy, the cache, and what the public-web fetcher refuses.
#include <gtest/gtest.h>

#include "services/http/direct_public_web_fetch.h"
#include "services/http/fake_host_resolver.h"
#include "services/linear/linear_auth_store.h"
#include "services/linear/testing/linear_store_test_bed.h"

namespace {

QString key(const char* name) { return QString::fromLatin1(name); }
QUrl url(const char* text) { return QUrl(QString::fromLatin1(text)); }

const QString kPersonalKey = QStringLiteral("lin_api_P1ctur3");

// The key is in the keychain before make() builds the store, so each test starts with a personal
// key. A test that changes the keychain or the preferences calls make() again, because the store
// of SetUp was built from the earlier state.
class LinearPicturesTest : public ::testing::Test, protected LinearStoreTestBed {
 protected:
  void SetUp() override {
    keychain.set(kPersonalKey, key(LinearAuthStore::kPersonalKeyItem));
    make();
  }
  void serve(const char* text, const QByteArray& body) {
    PublicWebAnswer answer;
    answer.url = url(text);
    answer.contentType = "image/png";
    answer.body = body;
    pictures.answer(answer.url, answer);
  }
  // The credential of each read, "-" for none.
  QStringList credentials() const {
    // One entry per request, in the order sent, so the length of the list is also the number of
    // reads that left the store.
    QStringList sent;
    for (const PublicWebRequest& request : pictures.requests()) {
      sent.append(request.authorization
                      ? QString::fromUtf8(request.authorization->value) + u'@' + request.authorization->host
                      : QStringLiteral("-"));
    }
    return sent;
  }
};

TEST_F(LinearPicturesTest, TheCredentialGoesOnlyToTheUploadHostAndItsSubdomains) {
  // The host beside the credential is the upload host itself, not the host of the picture: for
  // cdn.uploads.linear.app:8443 the entry still ends in @uploads.linear.app.
  const QString credential = kPersonalKey + QStringLiteral("@uploads.linear.app");
  // QUrl lower-cases the host as it parses, so the second row reaches the store as
  // uploads.linear.app. The last two rows hold the upload host's name where it must not count: as
  // the tail of another label, without a dot before it, and inside a path.
  const struct {
    const char* url;
    QString sent;
  } cases[] = {
      {"https://uploads.linear.app/a/b.png", credential},
      {"https://UPLOADS.Linear.App/c.png", credential},
      {"https://cdn.uploads.linear.app:8443/d", credential},
      {"https://notuploads.linear.app/e.png", QStringLiteral("-")},
      {"https://example.org/uploads.linear.app/f.png", QStringLiteral("-")},
  };
  for (const auto& c : cases) {
    serve(c.url, "png");
    EXPECT_EQ(finish(store->screenshotData(url(c.url))), QByteArray("png")) << c.url;
    EXPECT_EQ(credentials().last(), c.sent) << c.url;
    const PublicWebRequest& request = pictures.requests().last();
    EXPECT_FALSE(request.allowHttp);
    // No redirect may be followed, so a request that carries the key ends at the address it was
    // checked for.
    EXPECT_EQ(request.maxRedirects, 0);
    EXPECT_EQ(request.maxBytes, 20 * 1024 * 1024);
    EXPECT_EQ(request.timeout, std::chrono::seconds(30));
  }
  // The backend flag is not set in this test, so even the upload addresses never go through the
  // proxy.
  EXPECT_TRUE(backend.calls.isEmpty());
}

TEST_F(LinearPicturesTest, APictureReadOnceComesFromMemoryAndAFailureIsTriedAgain) {
  // An empty body is a picture, not a failure: the result holds an empty array, whereas a failure
  // gives no value. One request for two reads shows that the empty array was cached too.
  serve("https://example.org/empty.png", QByteArray());
  EXPECT_EQ(finish(store->screenshotData(url("https://example.org/empty.png"))), QByteArray(""));
  EXPECT_EQ(finish(store->screenshotData(url("https://example.org/empty.png"))), QByteArray(""));
  EXPECT_EQ(pictures.requests().size(), 1);

  // A refused upload read is tried once more without the credential.
  pictures.fail(url("https://uploads.linear.app/x.png"), PublicWebFetchError::Kind::status);
  EXPECT_FALSE(finish(store->screenshotData(url("https://uploads.linear.app/x.png"))));
  // mid(1) skips the read of empty.png and leaves the two tries for x.png.
  EXPECT_EQ(credentials().mid(1), (QStringList{kPersonalKey + QStringLiteral("@uploads.linear.app"), "-"}));
  EXPECT_FALSE(finish(store->screenshotData(url("https://uploads.linear.app/x.png"))));
  // One request for empty.png and two for each failed read of x.png make 5. Had the failure been
  // cached, the count would have stayed at 3.
  EXPECT_EQ(pictures.requests().size(), 5);

  // Even after a disconnection the cached bytes stay.
  store->disconnect();
  EXPECT_EQ(finish(store->screenshotData(url("https://example.org/empty.png"))), QByteArray(""));
  EXPECT_EQ(pictures.requests().size(), 5);
  EXPECT_EQ(store->statusLine(), QStringLiteral("Linear déconnecté"));
}

TEST_F(LinearPicturesTest, WithoutACredentialAnUploadIsReadPlainlyAndSilently) {
  keychain.remove(key(LinearAuthStore::kPersonalKeyItem));
  make();
  serve("https://uploads.linear.app/x.png", "png");
  EXPECT_EQ(finish(store->screenshotData(url("https://uploads.linear.app/x.png"))), QByteArray("png"));
  // Without a credential the first try is already the plain one, so there is a single request and
  // not two.
  EXPECT_EQ(credentials(), QStringList{"-"});
  EXPECT_EQ(store->statusLine(), QStringLiteral("Linear non connecté"));
  EXPECT_FALSE(store->isConnected());
}

TEST_F(LinearPicturesTest, TheBackendsProxyServesOnlyUploads) {
  // The personal key of SetUp stays in the keychain here, so the plain reads below show that it is
  // not used while the backend is connected.
  preferences.set(key(LinearAuthStore::kBackendConnectedKey), true);
  preferences.set(key(LinearAuthStore::kSelectedWorkspaceKey), QStringLiteral("w1"));
  make();
  backend.image.value = "proxied";
  EXPECT_EQ(finish(store->screenshotData(url("https://uploads.linear.app/x.png"))), QByteArray("proxied"));
  EXPECT_EQ(backend.calls, QStringList{"imageData https://uploads.linear.app/x.png workspace=w1"});
  serve("https://example.org/y.png", "direct");
  EXPECT_EQ(finish(store->screenshotData(url("https://example.org/y.png"))), QByteArray("direct"));
  // Still the one call for x.png: a picture on another host goes straight to the fetcher.
  EXPECT_EQ(backend.calls.size(), 1);
  // A failing proxy: read directly, without any credential.
  backend.image.failure = QStringLiteral("down");
  serve("https://uploads.linear.app/z.png", "direct");
  EXPECT_EQ(finish(store->screenshotData(url("https://uploads.linear.app/z.png"))), QByteArray("direct"));
  // The two entries are y.png and z.png. The proxied x.png never reached the fetcher.
  EXPECT_EQ(credentials(), (QStringList{"-", "-"}));
  EXPECT_EQ(store->statusLine(), QStringLiteral("Linear connecté via Backend Kelvara"));
}

// The real fetcher, with the upload host on a loopback server over TLS.
class LinearPicturesFetchTest : public LinearPicturesTest {
 protected:
  // This replaces the base SetUp and does not call it. The server must listen before the addresses
  // are built, since at() puts its port in them, and the upload host must be set before make().
  void SetUp() override {
    server.useLoopbackTls();
    ASSERT_TRUE(server.listen());
    resolver->add(QStringLiteral("localhost"), {QStringLiteral("127.0.0.1")});
    // A name that leads inside: refused before any connection.
    resolver->add(QStringLiteral("intranet.example"), {QStringLiteral("127.0.0.1")});
    server.answer("GET", QStringLiteral("/p.png"), StandinAnswer::text(200, "png", "image/png"));
    server.answer("GET", QStringLiteral("/moved"), StandinAnswer::redirect(302, byAddress("/p.png")));
    server.answer("GET", QStringLiteral("/stale"), StandinAnswer::empty(304));
    server.answer("GET", QStringLiteral("/missing"), StandinAnswer::empty(404));
    server.answer("GET", QStringLiteral("/empty"), StandinAnswer::text(200, "", "image/png"));
    DirectPublicWebFetch::Options options;
    options.resolver = resolver;
    // The same server is allowed under two names, but only localhost is the upload host. The
    // address form therefore plays the other host, the one that must not see the key.
    options.allowedOrigins = {upload(""), byAddress("")};
    options.extraTrustedCertificates = {BackendStandin::loopbackCertificate()};
    fetcher = std::make_unique<DirectPublicWebFetch>(std::move(options));
    endpoints.uploadHost = QStringLiteral("localhost");
    keychain.set(kPersonalKey, key(LinearAuthStore::kPersonalKeyItem));
    make(fetcher.get());
  }
  QUrl at(const QString& scheme, const QString& host, const char* path) const {
    QUrl address;
    address.setScheme(scheme);
    address.setHost(host);
    address.setPort(server.port());
    address.setPath(QString::fromLatin1(path));
    return address;
  }
  QUrl upload(const char* path) const {
    return at(QStringLiteral("https"), QStringLiteral("localhost"), path);
  }
  QUrl byAddress(const char* path) const {
    return at(QStringLiteral("https"), QStringLiteral("127.0.0.1"), path);
  }
  std::optional<QByteArray> read(const QUrl& address) { return finish(store->screenshotData(address)); }
  // Records whether an authorization header came, not its value, so each expected line is the path
  // with or without " with key".
  QStringList served() const {
    QStringList paths;
    for (const StandinRequest& request : server.log())
      paths.append(request.path +
                   (request.header("authorization") ? QStringLiteral(" with key") : QString()));
    return paths;
  }

  BackendStandin server;
  std::shared_ptr<FakeHostResolver> resolver = std::make_shared<FakeHostResolver>();
  std::unique_ptr<DirectPublicWebFetch> fetcher;
};

TEST_F(LinearPicturesFetchTest, OnlyHttpsPublicAddressesAreRead) {
  // Each address fails for its own reason: the file scheme, plain http, a name that resolves to
  // loopback outside the allowed origins, and a private address.
  const QUrl refused[] = {
      url("file:///etc/hostname"),
      at(QStringLiteral("http"), QStringLiteral("localhost"), "/p.png"),
      at(QStringLiteral("https"), QStringLiteral("intranet.example"), "/p.png"),
      url("https://10.0.0.7/p.png"),
  };
  for (const QUrl& address : refused) EXPECT_FALSE(read(address)) << address.toString().toStdString();
  EXPECT_TRUE(server.log().isEmpty());
}

TEST_F(LinearPicturesFetchTest, TheKeyReachesTheUploadHostOnlyAndNoRedirectIsFollowed) {
  EXPECT_EQ(read(upload("/p.png")), QByteArray("png"));
  EXPECT_EQ(read(byAddress("/p.png")), QByteArray("png"));
  // The redirect is refused with the key, and again in the plain read.
  EXPECT_FALSE(read(upload("/moved")));
  // The two /p.png entries come from the two direct reads. Following the redirect from /moved
  // would have added a third.
  EXPECT_EQ(served(), (QStringList{"/p.png with key", "/p.png", "/moved with key", "/moved"}));
}

TEST_F(LinearPicturesFetchTest, OnlyATwoHundredIsAPictureEvenAnEmptyOne) {
  EXPECT_FALSE(read(byAddress("/stale")));
  EXPECT_FALSE(read(byAddress("/missing")));
  EXPECT_EQ(read(byAddress("/empty")), QByteArray(""));
  EXPECT_EQ(read(byAddress("/empty")), QByteArray(""));
  // /stale and /missing appear once each because the second, plain try belongs to upload addresses
  // only. /empty appears once because its second read came from the cache.
  EXPECT_EQ(served(), (QStringList{"/stale", "/missing", "/empty"}));
}

}  // namespace
