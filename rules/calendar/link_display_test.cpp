/*
 * Checks the texts of a link chip through tables of addresses and expected results. The host label
 * is tested together with the badge letter, which is taken from it, and the title line is tested
 * with and without a page title. A last test covers the cleaning of a raw page title.
 */
#include "rules/calendar/link_display.h"

#include <gtest/gtest.h>

namespace {

TEST(LinkDisplay, HostLabelAndBadge) {
  const struct {
    const char* url;
    const char* host;
    const char* badge;
  } cases[] = {
      {"https://www.example.com/files/mon-rapport-final.pdf", "example.com", "E"},
      {"https://docs.www.example.com/x", "docs.example.com", "D"},
      {"mailto:lea@example.com", "mailto:lea@example.com", "M"},
      {"https://www./", "", "L"},
      {"https://écoles.com/", "écoles.com", "É"},
      // Where a name's script may pass for another, it reads in ASCII.
      {"https://écoles.example/", "xn--coles-9ra.example", "X"},
  };
  for (const auto& c : cases) {
    const QUrl url(QString::fromUtf8(c.url));
    EXPECT_EQ(LinkDisplay::hostLabel(url), QString::fromUtf8(c.host)) << c.url;
    EXPECT_EQ(LinkDisplay::badgeLetter(url), QString::fromUtf8(c.badge)) << c.url;
  }
}

TEST(LinkDisplay, TitleLine) {
  // Only the last extension goes, so "archive.tar.gz" becomes "archive.tar". "-.pdf" becomes "-",
  // then a space, then nothing after trimming, so the host is shown. The byte %FF is not valid
  // UTF-8, so that segment stays encoded.
  const struct {
    const char* url;
    std::optional<const char*> pageTitle;
    const char* title;
  } cases[] = {
      {"https://www.example.com/files/mon-rapport-final.pdf", std::nullopt, "mon rapport final"},
      {"https://www.example.com/files/mon-rapport-final.pdf", "Rapport annuel", "Rapport annuel"},
      {"https://www.example.com/files/mon-rapport-final.pdf", "", "mon rapport final"},
      // The page's title wins over the Google Calendar label.
      {"https://calendar.google.com/calendar/event?eid=abc", std::nullopt, "Google Calendar"},
      {"https://calendar.google.com/calendar/event?eid=abc", "Point d'équipe", "Point d'équipe"},
      {"https://calendar.google.fr/calendar/r", std::nullopt, "Google Calendar"},
      {"https://www.google.com/", std::nullopt, "Google Calendar"},
      {"https://mail.google.com/mail/u/0", std::nullopt, "0"},
      {"https://example.com/", std::nullopt, "/"},
      {"https://example.com", std::nullopt, "example.com"},
      {"https://example.com/docs/", std::nullopt, "docs"},
      {"https://example.com/r%C3%A9sum%C3%A9-2025.pdf", std::nullopt, "résumé 2025"},
      {"https://example.com/bad%FF-name.txt", std::nullopt, "bad%FF name"},
      {"https://example.com/snake_case-name", std::nullopt, "snake_case name"},
      {"https://example.com/archive.tar.gz", std::nullopt, "archive.tar"},
      {"https://example.com/-.pdf", std::nullopt, "example.com"},
      {"https://example.com/.profile", std::nullopt, ".profile"},
  };
  for (const auto& c : cases) {
    // A null entry stays absent while "" becomes a present, empty title; both must fall back to
    // the address.
    const std::optional<QString> pageTitle =
        c.pageTitle ? std::optional(QString::fromUtf8(*c.pageTitle)) : std::nullopt;
    EXPECT_EQ(LinkDisplay::displayTitle(QUrl(QString::fromUtf8(c.url)), pageTitle),
              QString::fromUtf8(c.title))
        << c.url;
  }
}

TEST(LinkDisplay, APageTitleIsTrimmedAndNeverEmpty) {
  EXPECT_EQ(LinkDisplay::pageTitle(QStringLiteral("  Rapport annuel \n")), QStringLiteral("Rapport annuel"));
  // A no-break space counts as white space here, so nothing is left.
  EXPECT_EQ(LinkDisplay::pageTitle(QStringLiteral(" \n\t\u00A0")), std::nullopt);
  EXPECT_EQ(LinkDisplay::pageTitle(QString()), std::nullopt);
}

}  // namespace
