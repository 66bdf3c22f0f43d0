/*
 * Pins the exact texts and addresses that the invitation sender produces: date labels, endpoints,
 * the JSON body, refusal messages and normalized address sets. Most cases are fixed inputs
 * compared with whole expected strings, so a change of punctuation, member order or blanks fails
 * here.
 */
#include "rules/calendar/invite_sender.h"

#include <gtest/gtest.h>

namespace {

// The offset or "Z" in the text fixes the instant, so the results do not depend on the time zone
// of the machine running the tests.
QDateTime at(const char* iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate); }

TEST(InviteSender, WhenLabels) {
  // Paris is at +02:00 in June and +01:00 in January, so the rows see both abbreviations, and the
  // last one turns 08:00 UTC into 09:00 CET.
  const QTimeZone paris("Europe/Paris");
  const struct {
    const char* start;
    const char* end;
    bool allDay;
    const char* language;
    const char* label;
  } cases[] = {
      {"2025-06-03T10:00:00+02:00", "2025-06-03T11:30:00+02:00", false, "fr",
       "mardi 3 juin 2025, 10:00 – 11:30 (CEST)"},
      {"2025-06-03T23:00:00+02:00", "2025-06-04T01:00:00+02:00", false, "fr",
       "mardi 3 juin 2025, 23:00 – mercredi 4 juin 2025 01:00 (CEST)"},
      {"2025-06-03T00:00:00+02:00", "2025-06-06T00:00:00+02:00", true, "fr", "mardi 3 juin 2025"},
      {"2025-06-03T10:00:00+02:00", "2025-06-03T11:30:00+02:00", false, "en",
       "Tuesday 3 June 2025, 10:00 – 11:30 (CEST)"},
      {"2025-01-14T08:00:00Z", "2025-01-14T09:00:00Z", false, "en-GB",
       "Tuesday 14 January 2025, 09:00 – 10:00 (CET)"},
  };
  for (const auto& c : cases) {
    // In the second row the event crosses midnight, so the end carries its own day label; the
    // all-day row ends three days later and still shows only its first day.
    EXPECT_EQ(
        InviteSender::frenchWhen(at(c.start), at(c.end), c.allDay, QString::fromLatin1(c.language), paris),
        QString::fromUtf8(c.label))
        << c.label;
  }
}

TEST(InviteSender, AZoneWithoutAbbreviationIsNamedByItsIdentifier) {
  // A zone built from a plain offset of three hours: 10:00 UTC reads as 13:00.
  const QTimeZone fixed(3 * 3600);
  const QString label = InviteSender::frenchWhen(at("2025-06-03T10:00:00Z"), at("2025-06-03T11:00:00Z"),
                                                 false, QStringLiteral("fr"), fixed);
  EXPECT_TRUE(label.startsWith(QStringLiteral("mardi 3 juin 2025, 13:00 – 14:00 (")));
  // The exact name is left open, since it may be an abbreviation or an identifier; the test only
  // demands that the parentheses are not empty.
  EXPECT_FALSE(label.endsWith(QStringLiteral("()")));
}

TEST(InviteResendPolicy, NormalizedSets) {
  // Two spellings of one address fold into one entry, while the null and the blank text add
  // nothing.
  EXPECT_EQ(InviteResendPolicy::normalizedSet({QStringLiteral(" Equipe@X.fr "), QStringLiteral("equipe@x.fr"),
                                               QString(), QStringLiteral("  ")}),
            QSet<QString>{QStringLiteral("equipe@x.fr")});
  EXPECT_EQ(InviteResendPolicy::normalizedSet({QStringLiteral("b@x.fr"), QStringLiteral("A@x.fr\n")}),
            InviteResendPolicy::normalizedSet({QStringLiteral("a@x.fr"), QStringLiteral(" "),
                                               QStringLiteral("B@X.FR"), QStringLiteral("a@x.fr")}));
}

TEST(InviteSender, EndpointsFromTheSettings) {
  const QString builtIn = QStringLiteral("https://relay.example.org/api/send-invite");
  // `endpoint` is the expected posting address and `answers` the reading address derived from it;
  // both are none when the setting is unusable, even though a built-in address exists. The last
  // row has no path at all, so "rsvp" lands directly under the root.
  const struct {
    std::optional<QString> setting;
    QString builtIn;
    std::optional<QString> endpoint;
    std::optional<QString> answers;
  } cases[] = {
      {std::nullopt, builtIn, builtIn, QStringLiteral("https://relay.example.org/api/rsvp")},
      {QStringLiteral(" \n "), builtIn, builtIn, QStringLiteral("https://relay.example.org/api/rsvp")},
      {std::nullopt, QString(), std::nullopt, std::nullopt},
      {QStringLiteral("pas une url"), builtIn, std::nullopt, std::nullopt},
      {QStringLiteral(" https://r.example/relay/send "), builtIn,
       QStringLiteral("https://r.example/relay/send"), QStringLiteral("https://r.example/relay/rsvp")},
      {QStringLiteral("https://r.example"), builtIn, QStringLiteral("https://r.example"),
       QStringLiteral("https://r.example/rsvp")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting.value_or(QStringLiteral("<none>")).toStdString());
    InviteSender::Settings s;
    // Going through Settings tests the member function's handling of an absent endpoint as well as
    // the path rewriting.
    s.endpoint = InviteSender::endpointFrom(c.setting, c.builtIn);
    EXPECT_EQ(s.endpoint ? std::optional(s.endpoint->toString()) : std::nullopt, c.endpoint);
    const auto answers = s.rsvpReadEndpoint();
    EXPECT_EQ(answers ? std::optional(answers->toString()) : std::nullopt, c.answers);
  }
  // The old query, including its own "token", must vanish. FullyEncoded shows the escaped "&" as
  // it is sent.
  EXPECT_EQ(InviteSender::answersQuery(QUrl(QStringLiteral("https://r.example/api/rsvp?x=1&token=old")),
                                       QStringLiteral("tok&en"), QStringLiteral("olvo-1"))
                .toString(QUrl::FullyEncoded),
            QStringLiteral("https://r.example/api/rsvp?token=tok%26en&uid=olvo-1"));
  EXPECT_EQ(InviteSender::trimmedSetting(QStringLiteral("  ")), std::nullopt);
  EXPECT_EQ(InviteSender::trimmedSetting(QStringLiteral(" Moi ")), QStringLiteral("Moi"));
}

TEST(InviteSender, TheBodyKeepsTheRelaysOrderAndLeavesOutWhatIsAbsent) {
  // Both optional texts of the payload and the second invitee's name are absent, so their keys
  // must not appear at all. The line breaks in `ics` and the quotes in the title exercise the
  // escaping.
  InviteSender::SendPayload p{
      QStringLiteral("moi@example.org"),
      std::nullopt,
      QStringLiteral("Invitation : Revue"),
      QStringLiteral("BEGIN:VCALENDAR\r\n"),
      QStringLiteral("olvo-1"),
      QStringLiteral("abcdefghij"),
      QStringLiteral("Revue \"Q1\""),
      QStringLiteral("mardi"),
      std::nullopt,
      QStringLiteral("Lore"),
      {{QStringLiteral("ann@x.org"), QStringLiteral("Ann")}, {QStringLiteral("bob@x.org"), {}}}};
  EXPECT_EQ(InviteSender::toJson(p),
            QByteArray(R"({"organizerEmail":"moi@example.org","subject":"Invitation : Revue",)"
                       R"("ics":"BEGIN:VCALENDAR\r\n","uid":"olvo-1","token":"abcdefghij",)"
                       R"("eventTitle":"Revue \"Q1\"","whenLabel":"mardi","lore":"Lore",)"
                       R"("invitees":[{"email":"ann@x.org","name":"Ann"},{"email":"bob@x.org"}]})"));
  // With the optionals filled, each key must show up at its own place rather than at the end, and
  // an empty list must still give "invitees":[].
  p.organizerName = QStringLiteral("Moi");
  p.location = QStringLiteral("Salle 2");
  p.invitees.clear();
  const QByteArray json = InviteSender::toJson(p);
  EXPECT_TRUE(json.startsWith(R"({"organizerEmail":"moi@example.org","organizerName":"Moi","subject")"));
  EXPECT_TRUE(json.endsWith(R"("whenLabel":"mardi","location":"Salle 2","lore":"Lore","invitees":[]})"));
}

TEST(InviteSender, RefusalTexts) {
  EXPECT_EQ(InviteSender::statusFailure(404, "Not found"), QStringLiteral("HTTP 404 — Not found"));
  // 1000 one-byte characters are cut to 200, not counting the prefix.
  EXPECT_EQ(InviteSender::statusFailure(500, QByteArray(1000, 'x')),
            QStringLiteral("HTTP 500 — ") + QString(200, QLatin1Char('x')));
  // The bytes ff and fe cannot occur in UTF-8, so the readable " boom" after them is dropped too.
  EXPECT_EQ(InviteSender::statusFailure(500, QByteArray("\xff\xfe boom")), QStringLiteral("HTTP 500 — "));
}

}  // namespace
