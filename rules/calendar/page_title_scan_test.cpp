#include "rules/calendar/page_title_scan.h"

#include <gtest/gtest.h>

#include "rules/calendar/html_character_references.h"

namespace {

TEST(HtmlCharacterReferences, NamedAndNumericReferences) {
  const struct {
    const char* text;
    const char* decoded;
  } cases[] = {
      {"&eacute;t&eacute;", "été"},
      {"Tom &amp; Jerry &lt;3 &quot;q&quot; &apos;a&#39;", "Tom & Jerry <3 \"q\" 'a'"},
      {"&#233;&#xE9;&#XE9;&#x1F600;", "ééé😀"},
      {"&#0; &#xD800; &#x110000; &#99999999999999;", "\uFFFD \uFFFD \uFFFD \uFFFD"},
      {"&eacute &Eacute; &unknown; & ; &#; &#x; &", "&eacute É &unknown; & ; &#; &#x; &"},
      {"&amp;lt;", "&lt;"},
      {"a&nbsp;b&hellip;&euro;", "a\u00A0b…€"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HtmlCharacterReferences::decoded(QString::fromUtf8(c.text)), QString::fromUtf8(c.decoded))
        << c.text;
  }
}

TEST(PageTitleScan, TheOpenGraphTitleElseTheTitleElement) {
  const struct {
    const char* html;
    std::optional<const char*> title;
  } cases[] = {
      {"<html><head><title>Le titre</title><meta property='og:title' content='Le vrai titre'></head>",
       "Le vrai titre"},
      {"<head><meta content=\"Ordre inverse\" property=\"OG:Title\"><title>x</title>", "Ordre inverse"},
      {"<head><meta name=og:title content=Sans-guillemets></head>", "Sans-guillemets"},
      {"<head><title>\n   Rapport\n\t annuel  \n</title></head>", "Rapport annuel"},
      {"<head><TITLE>&Eacute;t&eacute; &amp; hiver</TITLE>", "Été & hiver"},
      {"<head><meta property='og:title' content='  '><title>Repli</title>", "Repli"},
      {"<head><title>Premier</title><title>Second</title>", "Premier"},
      {"<head><!-- <title>commentaire</title> --><title>Vrai</title>", "Vrai"},
      {"<head><script>var s = '<title>script</title>';</script><title>Vrai</title>", "Vrai"},
      {"<head><title>Sans fin", "Sans fin"},
      {"<head><title>  </title></head>", std::nullopt},
      {"<head></head><body>rien</body>", std::nullopt},
      {"", std::nullopt},
      {"<<<<<<![<img <meta property='og:title' <title", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<QString> expected =
        c.title ? std::optional(QString::fromUtf8(*c.title)) : std::nullopt;
    EXPECT_EQ(PageTitleScan::title(QByteArray(c.html)), expected) << c.html;
  }
}

TEST(PageTitleScan, ReadsTheCharsetOfTheAnswerElseOfThePage) {
  const QByteArray latin1 = "<head><title>\xC9t\xE9</title>";  // "Été" in Latin-1
  EXPECT_EQ(PageTitleScan::title(latin1, "iso-8859-1"), QStringLiteral("Été"));
  EXPECT_EQ(PageTitleScan::title("<head><meta charset=\"windows-1252\">" + latin1.mid(6)),
            QStringLiteral("Été"));
  EXPECT_EQ(PageTitleScan::title(
                "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">" +
                latin1.mid(6)),
            QStringLiteral("Été"));
  EXPECT_EQ(PageTitleScan::title("\xEF\xBB\xBF<title>\xC3\xA9t\xC3\xA9</title>", "iso-8859-1"),
            QStringLiteral("été"));
  EXPECT_EQ(PageTitleScan::title("<title>\xC3\xA9t\xC3\xA9</title>", "no-such-charset"),
            QStringLiteral("été"));
  EXPECT_EQ(PageTitleScan::title("<title>\xC3\xA9t\xC3\xA9</title>"), QStringLiteral("été"));
}

TEST(PageTitleScan, TheHeadEndsAtItsClosingTagOrTheBody) {
  EXPECT_FALSE(PageTitleScan::headEnded("<html><head><title>x</title>"));
  EXPECT_TRUE(PageTitleScan::headEnded("<html><head><title>x</title></HEAD>"));
  EXPECT_TRUE(PageTitleScan::headEnded("<html><title>x</title><BODY class=a>"));
}

}  // namespace
