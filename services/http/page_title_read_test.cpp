#include "services/http/page_title_read.h"

#include <gtest/gtest.h>

#include <memory>

#include "services/http/direct_public_web_fetch.h"
#include "services/testing/standin_test_bed.h"

namespace {

// The page server of these tests: the stand-in on loopback, its origin the
// only one the fetcher lets through.
class PageTitleReadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pages.listen());
    ASSERT_TRUE(other.listen());
    DirectPublicWebFetch::Options options;
    options.allowedOrigins = {pages.root()};
    fetch = std::make_unique<DirectPublicWebFetch>(std::move(options));
    // The app waits 10 s; these tests need not.
    read = std::make_unique<PageTitleRead>(*fetch, std::chrono::milliseconds(300));
  }

  QUrl at(const BackendStandin& server, const char* path) const {
    QUrl url = server.root();
    url.setPath(QString::fromLatin1(path));
    return url;
  }
  void serve(const char* path, const QByteArray& html, const QByteArray& type = "text/html; charset=utf-8") {
    pages.answer("GET", QString::fromLatin1(path), StandinAnswer::text(200, html, type));
  }
  std::optional<QString> titleOf(const QUrl& url) { return finish(read->title(url)); }

  BackendStandin pages;
  BackendStandin other;
  std::unique_ptr<DirectPublicWebFetch> fetch;
  std::unique_ptr<PageTitleRead> read;
};

TEST_F(PageTitleReadTest, TheOpenGraphTitleWinsAndReferencesAreDecoded) {
  serve("/both",
        "<html><head><title>Titre</title><meta property=\"og:title\" content=\"Titre social\"></head>");
  serve("/entities", "<html><head><title>Rapport d'&eacute;t&eacute;</title></head><body>");
  serve("/xhtml", "<html><head><title>XHTML</title></head>", "application/xhtml+xml");
  EXPECT_EQ(titleOf(at(pages, "/both")), QStringLiteral("Titre social"));
  EXPECT_EQ(titleOf(at(pages, "/entities")), QStringLiteral("Rapport d'été"));
  EXPECT_EQ(titleOf(at(pages, "/xhtml")), QStringLiteral("XHTML"));
}

TEST_F(PageTitleReadTest, OnlyTheFirstHalfMegabyteIsRead) {
  // A title in the head of a long page; a page whose first 512 KiB hold none.
  serve("/long", "<html><head><title>Long</title></head><body>" + QByteArray(2 * 1024 * 1024, 'x'));
  serve("/late", "<html><head>" + QByteArray(PageTitleRead::kMostBytes, ' ') + "<title>Trop loin</title>");
  EXPECT_EQ(titleOf(at(pages, "/long")), QStringLiteral("Long"));
  EXPECT_EQ(titleOf(at(pages, "/late")), std::nullopt);
}

TEST_F(PageTitleReadTest, AnythingElseGivesNoTitle) {
  serve("/plain", "<title>Texte</title>", "text/plain");
  serve("/image", "<title>Image</title>", "image/png");
  pages.answer("GET", QStringLiteral("/never"), StandinAnswer::none());
  pages.answer("GET", QStringLiteral("/gone"),
               StandinAnswer::text(404, "<title>Introuvable</title>", "text/html"));
  pages.answer("GET", QStringLiteral("/to-other-port"), StandinAnswer::redirect(302, at(other, "/page")));
  pages.answer(
      "GET", QStringLiteral("/to-metadata"),
      StandinAnswer::redirect(302, QUrl(QStringLiteral("http://169.254.169.254/latest/meta-data/"))));
  other.answer("GET", QStringLiteral("/page"),
               StandinAnswer::text(200, "<title>Ailleurs</title>", "text/html"));
  for (const char* path : {"/plain", "/image", "/never", "/gone", "/to-other-port", "/to-metadata"}) {
    EXPECT_EQ(titleOf(at(pages, path)), std::nullopt) << path;
  }
  EXPECT_TRUE(other.log().isEmpty());
  for (const char* url :
       {"file:///etc/hostname", "ftp://example.com/page.html", "data:text/html,<title>x</title>"}) {
    EXPECT_EQ(titleOf(QUrl(QString::fromLatin1(url))), std::nullopt) << url;
  }
  EXPECT_EQ(pages.log().size(), 6);
}

TEST_F(PageTitleReadTest, WithNoOriginAllowedNoRequestLeaves) {
  serve("/page", "<title>Titre</title>");
  DirectPublicWebFetch closed;
  PageTitleRead closedRead(closed);
  EXPECT_EQ(finish(closedRead.title(at(pages, "/page"))), std::nullopt);
  EXPECT_TRUE(pages.log().isEmpty());
}

}  // namespace
