/*
 * Checks how a meeting link is found in free text, in a list of texts and in an event. Most tests
 * compare the result as one string of provider and address, so a wrong service and a wrong link
 * both show. The cases cover host matching, link cleaning, and which link wins when several are
 * present.
 */
#include "rules/calendar/meeting_detector.h"

#include <gtest/gtest.h>

namespace {

// Each row must name a provider, because the test loop dereferences it without a check.
struct Case {
  const char* text;
  std::optional<MeetingProvider> provider;
  const char* url;
};

// A missing link becomes the word "none", so finding nothing can be compared like any other
// result.
QString describe(const std::optional<MeetingLink>& link) {
  if (!link) return QStringLiteral("none");
  return toString(link->provider) + QLatin1Char(' ') + link->url.toString(QUrl::FullyEncoded);
}

}  // namespace

TEST(MeetingDetector, RecognisesEachServiceAndCleansTheLink) {
  const Case cases[] = {
      {"https://zoom.us/j/123456", MeetingProvider::zoom, "https://zoom.us/j/123456"},
      {"Lien : us02web.zoom.us/j/85?pwd=ab.", MeetingProvider::zoom, "https://us02web.zoom.us/j/85?pwd=ab"},
      {"zoom.com/j/1?!", MeetingProvider::zoom, "https://zoom.com/j/1"},
      {"voir (https://meet.google.com/abc-defg-hij)", MeetingProvider::meet,
       "https://meet.google.com/abc-defg-hij"},
      {"tel.meet/abc-defg-hij?pin=12", MeetingProvider::meet, "https://tel.meet/abc-defg-hij?pin=12"},
      {"[teams.microsoft.com/l/meetup-join/19]", MeetingProvider::teams,
       "https://teams.microsoft.com/l/meetup-join/19"},
      {"https://teams.live.com/meet/9}.", MeetingProvider::teams, "https://teams.live.com/meet/9"},
      {"acme.webex.com/meet/bob", MeetingProvider::webex, "https://acme.webex.com/meet/bob"},
      {"www.whereby.com/room", MeetingProvider::whereby, "https://www.whereby.com/room"},
      {"\"https://meet.jit.si/Standup\"", MeetingProvider::jitsi, "https://meet.jit.si/Standup"},
      // An upper-case scheme is not doubled.
      {"HTTP://ZOOM.US/j/1", MeetingProvider::zoom, "http://zoom.us/j/1"},
  };
  for (const Case& c : cases) {
    const auto link = MeetingDetector::detect(QString::fromUtf8(c.text));
    ASSERT_TRUE(link) << c.text;
    EXPECT_EQ(link->provider, *c.provider) << c.text;
    EXPECT_EQ(link->url.toString(QUrl::FullyEncoded), QString::fromUtf8(c.url)) << c.text;
    EXPECT_TRUE(link->isJoinable()) << c.text;
  }
}

TEST(MeetingDetector, HostsMatchOnlyOnWholeLabelsWithAPath) {
  // A host may not follow a letter, dot or hyphen, must be followed directly by a slash, and needs
  // at least one path character that is not white space.
  const char* texts[] = {
      "evilzoom.us/j/1",       // the host is not Zoom's
      "my-zoom.us/j/1",        //
      "zoom.us.evil.com/j/1",  // Zoom's name inside another domain
      "xmeet.google.com/abc",  //
      "zoom.us/",              // no path
      "zoom.us/ j/1",          //
      "https://zoom.us",       //
      "Réunion Zoom demain",   //
  };
  for (const char* text : texts) {
    EXPECT_EQ(describe(MeetingDetector::detect(QString::fromUtf8(text))), QStringLiteral("none")) << text;
  }
}

TEST(MeetingDetector, TheLinkWrittenFirstWinsAndTiesGoToTableOrder) {
  // Zoom comes first in the pattern table, yet Teams wins because its match starts earlier, at
  // index 6.
  EXPECT_EQ(describe(MeetingDetector::detect(
                QStringLiteral("Teams https://teams.microsoft.com/l/1 ou Zoom https://zoom.us/j/2"))),
            QStringLiteral("teams https://teams.microsoft.com/l/1"));
  EXPECT_EQ(describe(MeetingDetector::detect(QStringLiteral("zoom.us/j/2 meet.google.com/x"))),
            QStringLiteral("zoom https://zoom.us/j/2"));
}

TEST(MeetingDetector, OtherSchemesNeverComeBackAsWebLinks) {
  // The host is found, but what is returned is an https link to it.
  for (const char* text : {"javascript:alert(1)//zoom.us/j/1", "file:///zoom.us/j/1", "httpzoom.us/j/1"}) {
    const auto link = MeetingDetector::detect(QString::fromUtf8(text));
    // "httpzoom.us" has no whole zoom label, so finding no link there is accepted.
    if (!link) continue;
    EXPECT_EQ(link->url.scheme(), QStringLiteral("https")) << text;
    EXPECT_TRUE(link->isJoinable()) << text;
  }
  // "http" is a subdomain label here, not a scheme, so the prefix is still added.
  EXPECT_EQ(describe(MeetingDetector::detect(QStringLiteral("http.zoom.us/j/1"))),
            QStringLiteral("zoom https://http.zoom.us/j/1"));
  EXPECT_FALSE(MeetingDetector::detect(QStringLiteral("javascript:alert(1) file:///etc/passwd")));
}

TEST(MeetingDetector, FaceTimeWordsWinButAreNotJoinableHere) {
  // The Zoom link stands first, but the whole text is searched for FaceTime words before any web
  // link.
  const auto link = MeetingDetector::detect(QStringLiteral("zoom.us/j/1 ou FaceTime:+33612345678"));
  ASSERT_TRUE(link);
  EXPECT_EQ(link->provider, MeetingProvider::facetime);
  // QUrl lower-cases the scheme, so "FaceTime:" reads back as "facetime:".
  EXPECT_EQ(link->url.toString(), QStringLiteral("facetime:+33612345678"));
  EXPECT_FALSE(link->isJoinable());

  // "facetime" also begins this word but is not followed by a colon, so the longer scheme has to
  // match.
  EXPECT_EQ(describe(MeetingDetector::detect(QStringLiteral("appel\tfacetime-audio:bob@example.com"))),
            QStringLiteral("facetime facetime-audio:bob@example.com"));
  // Only space, tab, line feed and comma start a word.
  EXPECT_FALSE(MeetingDetector::detect(QStringLiteral("(facetime:bob) fin.facetime:bob")));
}

TEST(MeetingDetector, ListFormSkipsEmptyTextsAndKeepsListOrder) {
  const QList<std::optional<QString>> texts = {std::nullopt, QString(),
                                               QStringLiteral("notes meet.google.com/n"),
                                               QStringLiteral("https://zoom.us/j/url")};
  // List order decides between texts; the position of a link matters only within one text.
  EXPECT_EQ(describe(MeetingDetector::detect(texts)), QStringLiteral("meet https://meet.google.com/n"));
  EXPECT_FALSE(MeetingDetector::detect(QList<std::optional<QString>>{std::nullopt, QString()}));
}

TEST(MeetingDetector, EventFormSearchesPlaceNotesAndUrlButNotTheTitle) {
  // One event is filled step by step, each new field outranking those set before: notes win over
  // the URL, then the place wins over both.
  DayEvent event;
  event.title = QStringLiteral("Sync https://zoom.us/j/title");
  EXPECT_FALSE(MeetingDetector::detect(event));
  event.url = QStringLiteral("https://zoom.us/j/url");
  event.notes = QStringLiteral("Rejoindre : https://meet.jit.si/notes");
  EXPECT_EQ(describe(MeetingDetector::detect(event)), QStringLiteral("jitsi https://meet.jit.si/notes"));
  event.location = QStringLiteral("whereby.com/place");
  EXPECT_EQ(describe(MeetingDetector::detect(event)), QStringLiteral("whereby https://whereby.com/place"));
}

TEST(MeetingProvider, RawValuesAreExactAndLabelsAreTheServiceNames) {
  EXPECT_EQ(fromString<MeetingProvider>(QStringLiteral("meet")), MeetingProvider::meet);
  // Raw values are matched with case.
  EXPECT_FALSE(fromString<MeetingProvider>(QStringLiteral("Meet")));
  EXPECT_EQ(label(MeetingProvider::meet), QStringLiteral("Google Meet"));
  EXPECT_EQ(label(MeetingProvider::facetime), QStringLiteral("FaceTime"));
  // A provider added to the table changes this count and also needs a label.
  EXPECT_EQ(allCases<MeetingProvider>().size(), 7);
}
