#include "services/backend/backend_endpoint.h"

#include <gtest/gtest.h>

#include "services/testing/standin_test_bed.h"

namespace {

TEST(BackendEndpoint, KeepsTheRootsPathAndSingleSlashes) {
  const struct {
    const char* root;
    const char* path;
    const char* url;
  } cases[] = {
      {"https://b.example/base", "api/asana/connections", "https://b.example/base/api/asana/connections"},
      {"https://b.example/base/", "api/asana/connections", "https://b.example/base/api/asana/connections"},
      {"https://b.example/", "api/asana/connections", "https://b.example/api/asana/connections"},
      {"https://b.example/", "//api//asana/connections/", "https://b.example/api/asana/connections"},
      {"https://b.example/", "api/my folder", "https://b.example/api/my%20folder"},
      {"https://b.example/base", "", "https://b.example/base"},
      {"https://b.example/", "///", "https://b.example/"},
      {"http://127.0.0.1:8080", "api/register", "http://127.0.0.1:8080/api/register"},
  };
  for (const auto& c : cases) {
    const QUrl url =
        BackendEndpoint::url(BackendPath(QString::fromLatin1(c.path)), QUrl(QString::fromLatin1(c.root)));
    EXPECT_EQ(url.toString(QUrl::FullyEncoded), QString::fromLatin1(c.url)) << c.root << " + " << c.path;
  }
}

TEST(BackendEndpoint, AnIdentifierIsExactlyOneSegment) {
  const QUrl root(QStringLiteral("https://b.example/base"));
  const BackendPath calendars(u"api/google-calendar/calendars");
  const struct {
    const char* id;
    const char* url;
  } cases[] = {
      {"a/b", "https://b.example/base/api/google-calendar/calendars/a%2Fb/events"},
      {"ana@example.org", "https://b.example/base/api/google-calendar/calendars/ana@example.org/events"},
      {"a b?c#d%2F", "https://b.example/base/api/google-calendar/calendars/a%20b%3Fc%23d%252F/events"},
      {"..a", "https://b.example/base/api/google-calendar/calendars/..a/events"},
  };
  for (const auto& c : cases) {
    const QUrl url =
        BackendEndpoint::url(calendars.identifier(QString::fromLatin1(c.id)).fixed(u"events"), root);
    EXPECT_EQ(url.toString(QUrl::FullyEncoded), QString::fromLatin1(c.url)) << c.id;
  }
}

TEST(BackendEndpoint, RefusesEmptyAndDotIdentifiersBeforeSending) {
  StandinTestBed bed;
  bed.standin.answer("GET", QStringLiteral("/api/items"), StandinAnswer::json(200, QByteArray("{}")));
  for (const char* id : {"", ".", ".."}) {
    const auto read = [&bed](QString identifier) -> QCoro::Task<QByteArray> {
      BackendRequest request;
      request.path = BackendPath(u"api/items").identifier(identifier);
      co_return co_await bed.channel.perform(std::move(request));
    };
    EXPECT_EQ(failureText(read(QString::fromLatin1(id))),
              QStringLiteral("Identifiant invalide dans l'adresse du backend."))
        << '"' << id << '"';
  }
  EXPECT_TRUE(bed.standin.log().isEmpty());
  EXPECT_EQ(bed.account.calls(), 0);

  // The slash of an identifier arrives encoded, as one segment.
  BackendRequest request;
  request.path = BackendPath(u"api/items").identifier(QStringLiteral("a/b"));
  failureText(bed.channel.perform(std::move(request)));
  ASSERT_EQ(bed.standin.log().size(), 1);
  EXPECT_EQ(bed.standin.log().first().path, QStringLiteral("/api/items/a%2Fb"));
}

}  // namespace
