/*
 * Pins down the link and notes rules with tables of French sample texts and made-up hosts. Image
 * recognition, the order of extraction and meeting detection are exercised through the functions
 * that pass them on, so a change in ImageReferences or MeetingDetector can fail here too. Expected
 * French words assume that Loc gives the French texts. In most tables the input is streamed after
 * the expectation, so that a failure names its case.
 */
#include "rules/calendar/quest_detail_links.h"

#include <gtest/gtest.h>

#include "rules/calendar/notes_sanitizer.h"

namespace {

using namespace QuestDetailLinks;

// Parsed in QUrl's default tolerant mode, and the host is lowercased on the way, which matters
// where two results are compared.
QUrl url(const char* text) { return QUrl(QString::fromUtf8(text)); }
// Gives a present value, for parameters where std::nullopt means that the event has no such text.
std::optional<QString> text(const char* t) { return QString::fromUtf8(t); }

// The encoded form makes the comparison one of plain strings.
QStringList addresses(const QList<QUrl>& urls) {
  QStringList out;
  for (const QUrl& u : urls) out.append(u.toString(QUrl::FullyEncoded));
  return out;
}

TEST(QuestDetailLinks, CandidatesAndImages) {
  // The wrapping blanks, the angle brackets and the final dot go, and "&amp;" is read as "&".
  EXPECT_EQ(normalizedURLCandidate(QStringLiteral(" <https://a.example/x?a=1&amp;b=2>. ")),
            url("https://a.example/x?a=1&b=2"));
  // Nothing is left once brackets and punctuation are stripped, so there is no candidate.
  EXPECT_FALSE(normalizedURLCandidate(QStringLiteral(" <>.; ")));
  EXPECT_FALSE(normalizedURLCandidate(QStringLiteral("deux mots")));

  // An image shows by its path's extension, whatever the case, by a file name or content type in
  // the query, or by the upload host and its subdomains. The near misses matter as much:
  // "notuploads.linear.app" is another host, and ".heic.txt" ends in another extension.
  const struct {
    const char* address;
    bool image;
  } cases[] = {
      {"https://a.example/shots/Capture.PNG", true},
      {"https://a.example/f?filename=ecran.jpeg", true},
      {"https://a.example/f?filename=rapport.pdf", false},
      {"https://a.example/f?content-type=image/png", true},
      {"https://a.example/f?type=image%2Fpng", true},
      {"https://uploads.linear.app/a/b", true},
      {"https://eu.uploads.linear.app/a/b", true},
      {"https://notuploads.linear.app/a/b", false},
      {"https://linear.app/team/issue/ABC-1", false},
      {"https://a.example/doc.heic.txt", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isLikelyCalendarImage(url(c.address)), c.image) << c.address;
}

TEST(QuestDetailLinks, NotesWithoutImageReferences) {
  const struct {
    const char* notes;
    const char* shown;
  } cases[] = {
      // The screenshots section goes with its closing blank line.
      {"Ordre du jour\nScreenshots:\nhttps://a.example/s.png\n\nÀ bientôt", "Ordre du jour\nÀ bientôt"},
      // CR LF: an empty line between each two, and one right after the header.
      {"Un\r\nDeux", "Un\n\nDeux"},
      {"Un\r\nScreenshots:\r\nhttps://a.example/s.png\r\n\r\nDeux", "Un\n\nDeux"},
      // Ordinary text ends the section and stays.
      {"SCREENSHOTS:\nhttps://a.example/s.png\nSuite\nFin", "Suite\nFin"},
      {"Avant\n   ![capture](https://a.example/x)\nAprès", "Avant\nAprès"},
      {"Avant\n<https://a.example/s.jpg>.\nAprès", "Avant\nAprès"},
      {"Un\n\n\n\n\nDeux", "Un\n\nDeux"},
      {"  garde ![ceci](https://a.example/x) en ligne ", "garde ![ceci](https://a.example/x) en ligne"},
  };
  // In the second CR LF case the empty line right after the header already closes the section. The
  // address then goes because it is an image line by itself, and the empty lines that remain are
  // cut to one.
  for (const auto& c : cases)
    EXPECT_EQ(notesWithoutImageReferences(QString::fromUtf8(c.notes)), QString::fromUtf8(c.shown)) << c.notes;
}

TEST(QuestDetailLinks, ImageAddressesInOrder) {
  // One sample of each way to write a picture, plus a page address and a repeat of 1.png, neither
  // of which may add an entry.
  const QString notes = QStringLiteral(
      "Voir https://a.example/bare.png et https://a.example/page\n"
      "![un](https://uploads.linear.app/a/1.png)\n"
      "<IMG alt=\"x\" SRC='https://a.example/html.gif' width=3>\n"
      "![deux](<https://a.example/deux.png> \"titre\")\n"
      "![trois](https://a.example/trois.webp 'titre')\n"
      "<img srcset=\"https://a.example/no.png\">\n"
      "![un encore](https://uploads.linear.app/a/1.png)\n");
  // The order is by kind, not by position in the text: the markdown pictures, then the img source,
  // then the other addresses. So bare.png, first in the notes, comes fifth, and the srcset address
  // closes the list.
  EXPECT_EQ(addresses(extractImageURLs(notes)),
            (QStringList{"https://uploads.linear.app/a/1.png", "https://a.example/deux.png",
                         "https://a.example/trois.webp", "https://a.example/html.gif",
                         "https://a.example/bare.png", "https://a.example/no.png"}));
  EXPECT_TRUE(extractImageURLs(std::nullopt).isEmpty());
  // A null string becomes a present, empty text here, unlike the std::nullopt above.
  EXPECT_TRUE(extractImageURLs(QString()).isEmpty());
}

TEST(QuestDetailLinks, HttpLinksInText) {
  const struct {
    const char* text;
    QStringList links;
  } cases[] = {
      {"Doc : https://a.example/x. Et (voir https://b.example/y_(z)), fin!",
       {"https://a.example/x", "https://b.example/y_(z)"}},
      {"mailto:lea@a.example ftp://files.example/x ftp://www.example.org/x", {}},
      {"www.example.org/page, puis Www.Example.com?",
       {"http://www.example.org/page", "http://www.example.com"}},
      {"awww.example.org x@www.example.org", {}},
      {"<https://a.example/x>\"https://b.example/y\"", {"https://a.example/x", "https://b.example/y"}},
      {"https://a.example/x https://a.example/x", {"https://a.example/x", "https://a.example/x"}},
      {"HTTPS://a.example/x http://", {}},
  };
  // Joined into one string, so a missing, extra or misplaced link shows in a single comparison; an
  // empty list becomes "".
  for (const auto& c : cases)
    EXPECT_EQ(addresses(httpURLs(QString::fromUtf8(c.text))).join(u' '), c.links.join(u' ')) << c.text;
  EXPECT_TRUE(httpURLs(std::nullopt).isEmpty());
}

TEST(QuestDetailLinks, ThePreviewAndTheTicket) {
  // Three sources compete, and several cases fill more than one to show which wins. The expected
  // page is the same document wherever it is placed, so only its position in the event changes.
  const QString doc = QStringLiteral("https://docs.example.org/d/1");
  const struct {
    const char* name;
    std::optional<QUrl> eventURL;
    std::optional<QString> urlText;
    std::optional<QString> notes;
    std::optional<QString> preview;
  } cases[] = {
      {"meeting event URL, document in the notes", url("https://meet.google.com/abc-defg-hij"), std::nullopt,
       text("Ordre du jour : https://docs.example.org/d/1"), doc},
      {"the event's URL first", url("https://docs.example.org/d/1"), text("https://other.example/"),
       text("https://third.example/"), doc},
      {"then the URL text", std::nullopt, text("https://docs.example.org/d/1"),
       text("https://third.example/"), doc},
      {"help pages are never previewed", std::nullopt, text("https://eu.support.google.com/calendar"),
       text("https://support.microsoft.com/x https://aka.ms/join https://docs.example.org/d/1"), doc},
      {"screenshots are not pages", std::nullopt, text("mailto:lea@a.example"),
       text("Screenshots:\nhttps://a.example/s.png\n"), std::nullopt},
      {"a www host", std::nullopt, std::nullopt, text("voir www.example.org"),
       QStringLiteral("http://www.example.org")},
  };
  // In the help page case four links are passed over or tried in turn: a Google help subdomain
  // from the URL text, then the two Microsoft hosts from the notes, before the document is taken.
  // The screenshot case ends with no candidate, as mailto is not http.
  for (const auto& c : cases) {
    const std::optional<QUrl> got = previewURL(c.eventURL, c.urlText, c.notes);
    EXPECT_EQ(got ? std::optional(got->toString()) : std::nullopt, c.preview) << c.name;
  }

  EXPECT_EQ(linearURL(url("https://linear.app/kelvara/issue/KEL-12")),
            url("https://linear.app/kelvara/issue/KEL-12"));
  // Both sides go through url(), which lowercases the host, so this checks the subdomain match
  // rather than the spelling returned.
  EXPECT_EQ(linearURL(url("https://eu.LINEAR.app/x")), url("https://eu.linear.app/x"));
  EXPECT_FALSE(linearURL(url("https://notlinear.app/x")));
  EXPECT_FALSE(linearURL(std::nullopt));
}

TEST(QuestDetailLinks, TheEditFormsLink) {
  const auto link = QStringLiteral("https://docs.example.org/d/1");
  // The link equals the event's meeting URL, so it is not offered again as content; with another
  // meeting URL, as next, it is kept.
  EXPECT_EQ(seededContentLink(link, link), QString());
  EXPECT_EQ(seededContentLink(link, QStringLiteral("https://meet.google.com/abc-defg-hij")), link);
  EXPECT_EQ(seededContentLink(QStringLiteral("https://meet.google.com/abc-defg-hij"), std::nullopt),
            QString());
  EXPECT_EQ(seededContentLink(QStringLiteral("pas un lien"), std::nullopt), QString());
  EXPECT_EQ(seededContentLink(std::nullopt, std::nullopt), QString());

  // The address is already there in other case, so the notes are trimmed and nothing is appended.
  EXPECT_EQ(notes(QStringLiteral("  Voir HTTPS://DOCS.example.org/d/1 \n"), link, false),
            QStringLiteral("Voir HTTPS://DOCS.example.org/d/1"));
  // The label has a no-break space (U+00A0) before its colon; an ordinary space in the text would
  // fail here.
  EXPECT_EQ(notes(QStringLiteral("Ordre du jour"), link, false),
            QStringLiteral("Ordre du jour\n\nLien\u00A0: https://docs.example.org/d/1"));
  EXPECT_EQ(notes(std::nullopt, link, false), QStringLiteral("Lien\u00A0: https://docs.example.org/d/1"));
  // With the link kept as the event's URL, the notes must not repeat it.
  EXPECT_EQ(notes(QStringLiteral("Ordre du jour"), link, true), QStringLiteral("Ordre du jour"));
  // Blank notes and no link leave nothing to store, which is an absent value rather than an empty
  // string.
  EXPECT_FALSE(notes(QStringLiteral(" \n"), QString(), false));
}

TEST(QuestDetailLinks, ReminderTexts) {
  // 90 is no whole number of hours and stays in minutes; 2880 is two days, but only exactly one
  // day and one week have their own words.
  const struct {
    qint64 minutes;
    const char* text;
  } cases[] = {{0, "Rappel à l'heure"},     {10, "Rappel 10 min avant"},      {60, "Rappel 1 h avant"},
               {90, "Rappel 90 min avant"}, {120, "Rappel 2 h avant"},        {1440, "Rappel 1 jour avant"},
               {2880, "Rappel 48 h avant"}, {10080, "Rappel 1 semaine avant"}};
  for (const auto& c : cases) EXPECT_EQ(reminderText(c.minutes), QString::fromUtf8(c.text)) << c.minutes;
}

}  // namespace
