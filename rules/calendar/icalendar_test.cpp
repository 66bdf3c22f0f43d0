/*
 * Checks the calendar text that ICalendar::request builds, by comparing its lines with expected
 * ones, and checks the refusals it returns instead of text. The tests start from one small valid
 * invite, change the fields under test and go through a helper that unwraps the text. Tests about
 * content look at logical lines, with folds undone, while the folding test cuts the raw text and
 * counts UTF-8 octets. The sixteen lines of the minimal invite are the baseline for the line
 * counts and positions used further down, so a line added to or removed from the output shifts
 * several tests at once.
 */
#include "rules/calendar/icalendar.h"
#include "rules/core/testing/paris_zone.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// The trailing Z in the text makes the result UTC, and the format takes times with or without a
// fraction. Text that does not parse gives an invalid QDateTime, which the tests would then see as
// a refusal for dates.
QDateTime utc(const char* iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs); }

// One fixed stamp keeps DTSTAMP the same in each output, which is what lets two whole texts be
// compared for equality.
const QDateTime kStamp = utc("2024-06-01T08:00:00Z");

// Fields not set here keep their defaults, and the expected text of the first test depends on
// them: SEQUENCE:0, timed dates, and no LOCATION, DESCRIPTION or ATTENDEE line.
CalendarInvite minimalInvite() {
  CalendarInvite invite;
  invite.uid = QStringLiteral("evt-1@kelvara");
  invite.title = QStringLiteral("Point");
  invite.start = utc("2024-06-10T08:00:00Z");
  invite.end = utc("2024-06-10T09:00:00Z");
  invite.organizerEmail = QStringLiteral("rsvp+abc@relay.example");
  return invite;
}

// A refusal is recorded as a non-fatal failure and a null string comes back, so the calling test
// carries on and its own comparisons run on empty text. Use it only where text is expected; the
// refusal test calls request directly.
QString written(const CalendarInvite& invite, const QTimeZone& zone = kParis) {
  const auto result = ICalendar::request(invite, kStamp, zone);
  const QString* text = std::get_if<QString>(&result);
  if (!text) {
    ADD_FAILURE() << "refused";
    return QString();
  }
  return *text;
}

// Logical lines: CR LF ends each line, a leading space continues the previous one.
QStringList unfolded(const QString& text) {
  QString joined = text;
  // Folds must be joined before the split, or a continuation would count as a line of its own.
  // "AB\r\n C\r\n" becomes "ABC\r\n", which splits into "ABC" and an empty string.
  joined.replace(QLatin1String("\r\n "), QString());
  QStringList lines = joined.split(QLatin1String("\r\n"));
  // Only the one empty entry produced by the final CR LF goes, so a stray blank line in the output
  // would still change the counts.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// Returns the first match, or a null string when there is none. A bare name such as DTSTART
// matches both "DTSTART:" and "DTSTART;VALUE=DATE:".
QString lineStarting(const QString& text, const QString& prefix) {
  for (const QString& line : unfolded(text)) {
    if (line.startsWith(prefix)) return line;
  }
  return QString();
}

TEST(ICalendar, MinimalInviteIsExactlyTheSixteenLines) {
  const QString text = written(minimalInvite());
  EXPECT_EQ(text, QStringLiteral("BEGIN:VCALENDAR\r\n"
                                 "PRODID:-//Olvo//Brumevale//FR\r\n"
                                 "VERSION:2.0\r\n"
                                 "CALSCALE:GREGORIAN\r\n"
                                 "METHOD:REQUEST\r\n"
                                 "BEGIN:VEVENT\r\n"
                                 "UID:evt-1@kelvara\r\n"
                                 "SEQUENCE:0\r\n"
                                 "DTSTAMP:20240601T080000Z\r\n"
                                 "DTSTART:20240610T080000Z\r\n"
                                 "DTEND:20240610T090000Z\r\n"
                                 "SUMMARY:Point\r\n"
                                 "ORGANIZER:mailto:rsvp+abc@relay.example\r\n"
                                 "STATUS:CONFIRMED\r\n"
                                 "END:VEVENT\r\n"
                                 "END:VCALENDAR\r\n"));
}

TEST(ICalendar, FullInviteKeepsTheLineOrder) {
  CalendarInvite invite = minimalInvite();
  invite.location = QStringLiteral("Salle 2");
  invite.description = QStringLiteral("Ordre du jour");
  invite.organizerName = QStringLiteral("Léa");
  invite.organizerSentBy = QStringLiteral("lea@example.org");
  invite.invitees = {{QStringLiteral("bob@example.org"), QStringLiteral("Bob")},
                     {QStringLiteral("ann@example.org"), std::nullopt}};
  invite.sequence = -2;
  const QStringList lines = unfolded(written(invite));
  // Sixteen baseline lines plus LOCATION, DESCRIPTION and two ATTENDEE lines; the name and
  // delegate lengthen ORGANIZER without adding a line. Index 7 is SEQUENCE and index 11 is
  // SUMMARY, counted from zero.
  ASSERT_EQ(lines.size(), 20);
  EXPECT_EQ(lines.mid(7, 1), QStringList{QStringLiteral("SEQUENCE:-2")});
  EXPECT_EQ(
      lines.mid(11, 6),
      (QStringList{
          QStringLiteral("SUMMARY:Point"),
          QStringLiteral("LOCATION:Salle 2"),
          QStringLiteral("DESCRIPTION:Ordre du jour"),
          QStringLiteral("ORGANIZER;CN=Léa;SENT-BY=\"mailto:lea@example.org\":mailto:rsvp+abc@relay.example"),
          QStringLiteral("ATTENDEE;ROLE=REQ-PARTICIPANT;PARTSTAT=NEEDS-ACTION;RSVP=TRUE;CN=Bob:mailto:bob@"
                         "example.org"),
          QStringLiteral(
              "ATTENDEE;ROLE=REQ-PARTICIPANT;PARTSTAT=NEEDS-ACTION;RSVP=TRUE:mailto:ann@example.org"),
      }));
}

TEST(ICalendar, DatesAreUtcOrLocalDatesWithAnExclusiveEnd) {
  // Paris is two hours ahead of UTC in June, so 2024-06-09T22:00Z is midnight on 10 June there. An
  // end at the next midnight, or one second before it, both leave 10 June as the last day and give
  // DTEND 11 June. Read in UTC, the same instants run from 22:00 on the 9th to 22:00 on the 10th,
  // touching two days. An end at or before the start still yields one day.
  const struct {
    const char* label;
    const char* start;
    const char* end;
    bool allDay;
    QTimeZone zone;
    const char* dtstart;
    const char* dtend;
  } cases[] = {
      {"timed, fraction dropped", "2024-06-09T22:00:30.900Z", "2024-06-09T23:00:00Z", false, kParis,
       "DTSTART:20240609T220030Z", "DTEND:20240609T230000Z"},
      {"all-day, exclusive end", "2024-06-09T22:00:00Z", "2024-06-10T22:00:00Z", true, kParis,
       "DTSTART;VALUE=DATE:20240610", "DTEND;VALUE=DATE:20240611"},
      {"all-day, end inside the day", "2024-06-09T22:00:00Z", "2024-06-10T21:59:59Z", true, kParis,
       "DTSTART;VALUE=DATE:20240610", "DTEND;VALUE=DATE:20240611"},
      {"all-day, end equal to start", "2024-06-09T22:00:00Z", "2024-06-09T22:00:00Z", true, kParis,
       "DTSTART;VALUE=DATE:20240610", "DTEND;VALUE=DATE:20240611"},
      {"all-day, three days", "2024-06-09T22:00:00Z", "2024-06-12T22:00:00Z", true, kParis,
       "DTSTART;VALUE=DATE:20240610", "DTEND;VALUE=DATE:20240613"},
      {"all-day, end before start", "2024-06-09T22:00:00Z", "2024-06-08T22:00:00Z", true, kParis,
       "DTSTART;VALUE=DATE:20240610", "DTEND;VALUE=DATE:20240611"},
      {"all-day west of UTC", "2024-06-10T04:00:00Z", "2024-06-11T04:00:00Z", true,
       QTimeZone("America/New_York"), "DTSTART;VALUE=DATE:20240610", "DTEND;VALUE=DATE:20240611"},
      {"all-day in UTC", "2024-06-09T22:00:00Z", "2024-06-10T22:00:00Z", true, QTimeZone::utc(),
       "DTSTART;VALUE=DATE:20240609", "DTEND;VALUE=DATE:20240611"},
  };
  for (const auto& c : cases) {
    CalendarInvite invite = minimalInvite();
    invite.start = utc(c.start);
    invite.end = utc(c.end);
    invite.isAllDay = c.allDay;
    const QString text = written(invite, c.zone);
    EXPECT_EQ(lineStarting(text, QStringLiteral("DTSTART")), QString::fromLatin1(c.dtstart)) << c.label;
    EXPECT_EQ(lineStarting(text, QStringLiteral("DTEND")), QString::fromLatin1(c.dtend)) << c.label;
  }
}

TEST(ICalendar, TextValuesAreEscaped) {
  // A CR LF pair becomes a single \n escape, as does a lone CR or LF. Other control characters are
  // dropped, except the tab, and the printable rest of a terminal sequence, "[0m", stays.
  const struct {
    QString title;
    QString summary;
  } cases[] = {
      {QStringLiteral("Réunion; budget, Q3"), QStringLiteral("SUMMARY:Réunion\\; budget\\, Q3")},
      {QStringLiteral("a\r\nb\nc\rd"), QStringLiteral("SUMMARY:a\\nb\\nc\\nd")},
      {QStringLiteral("C:\\temp"), QStringLiteral("SUMMARY:C:\\\\temp")},
      {QStringLiteral("x\r\nEND:VEVENT"), QStringLiteral("SUMMARY:x\\nEND:VEVENT")},
      {QStringLiteral("bell\a\x1b[0m\x7f\tend"), QStringLiteral("SUMMARY:bell[0m\tend")},
      {QString(), QStringLiteral("SUMMARY:")},
  };
  for (const auto& c : cases) {
    CalendarInvite invite = minimalInvite();
    invite.title = c.title;
    const QString text = written(invite);
    EXPECT_EQ(lineStarting(text, QStringLiteral("SUMMARY")), c.summary) << qPrintable(c.title);
    // A line break let through unescaped would raise this count above the baseline, even if the
    // SUMMARY line looked right.
    EXPECT_EQ(unfolded(text).size(), 16) << qPrintable(c.title);
  }

  // A null location or description writes no line at all, whereas a null title above still writes
  // "SUMMARY:".
  CalendarInvite empty = minimalInvite();
  empty.location = QString();
  empty.description = QString();
  EXPECT_EQ(written(empty), written(minimalInvite()));
}

TEST(ICalendar, ParameterValuesNeverOpenAParameterOrALine) {
  // Double quotes are removed from the name first; quotes are then put around it only if it holds
  // a comma, semicolon or colon. A CR LF pair turns into one space, and so does a tab or another
  // control character.
  const struct {
    QString name;
    QString cn;
  } cases[] = {
      {QStringLiteral("Bob Martin"), QStringLiteral(";CN=Bob Martin:")},
      {QStringLiteral("Martin, Bob"), QStringLiteral(";CN=\"Martin, Bob\":")},
      {QStringLiteral("Bob \"the\" Boss"), QStringLiteral(";CN=Bob the Boss:")},
      {QStringLiteral("x\";ROLE=CHAIR;CN=\"y"), QStringLiteral(";CN=\"x;ROLE=CHAIR;CN=y\":")},
      {QStringLiteral("Ann\r\nATTENDEE:mailto:evil@x.io"),
       QStringLiteral(";CN=\"Ann ATTENDEE:mailto:evil@x.io\":")},
      {QStringLiteral("a\tb\x01"), QStringLiteral(";CN=a b :")},
  };
  for (const auto& c : cases) {
    CalendarInvite invite = minimalInvite();
    invite.invitees = {{QStringLiteral("bob@example.org"), c.name}};
    const QString text = written(invite);
    const QString attendee = lineStarting(text, QStringLiteral("ATTENDEE"));
    // Matching the end of the line proves that CN is the last parameter and that the address
    // follows its colon directly.
    EXPECT_TRUE(attendee.endsWith(c.cn + QStringLiteral("mailto:bob@example.org"))) << qPrintable(attendee);
    EXPECT_EQ(unfolded(text).size(), 17) << qPrintable(c.name);
  }
}

TEST(ICalendar, LinesFoldAtSeventyFiveOctetsBetweenScalars) {
  auto physicalLines = [](const QString& title) {
    CalendarInvite invite = minimalInvite();
    invite.title = title;
    const QString text = written(invite);
    // The slice relies on ORGANIZER directly following SUMMARY, which holds while the invite has
    // no location or description. Fold spaces are kept, since they count towards the 75 octets.
    const qsizetype begin = text.indexOf(QLatin1String("SUMMARY:"));
    const qsizetype end = text.indexOf(QLatin1String("\r\nORGANIZER"));
    QList<QByteArray> lines;
    for (const QString& line : text.mid(begin, end - begin).split(QLatin1String("\r\n"))) {
      lines.append(line.toUtf8());
    }
    return lines;
  };

  // "SUMMARY:" is 8 octets.
  EXPECT_EQ(physicalLines(QString(67, QLatin1Char('a'))).size(), 1);
  // 8 + 67 octets fill a line exactly; the 68th letter makes 76 and moves to a second line behind
  // the fold space.
  const auto folded = physicalLines(QString(68, QLatin1Char('a')));
  ASSERT_EQ(folded.size(), 2);
  EXPECT_EQ(folded.at(0).size(), 75);
  EXPECT_EQ(folded.at(1), QByteArray(" a"));

  // Two-octet letters after the 8-octet prefix: the first piece stops at 74
  // octets rather than cut one.
  const QString accents(100, QChar(0x00E9));
  // The first piece holds 33 letters (8 + 66 = 74), the second a space and 37 letters (75), the
  // third the remaining 30.
  const auto pieces = physicalLines(accents);
  ASSERT_EQ(pieces.size(), 3);
  QByteArray rejoined = pieces.at(0);
  for (qsizetype i = 0; i < pieces.size(); ++i) {
    EXPECT_LE(pieces.at(i).size(), 75);
    // A cut sequence decodes to a replacement character, which encodes to different octets, so the
    // round trip exposes it.
    EXPECT_TRUE(QString::fromUtf8(pieces.at(i)).toUtf8() == pieces.at(i)) << "piece " << i << " is cut";
    if (i > 0) {
      EXPECT_TRUE(pieces.at(i).startsWith(' '));
      rejoined += pieces.at(i).mid(1);
    }
  }
  EXPECT_EQ(pieces.at(0).size(), 74);
  EXPECT_EQ(pieces.at(1).size(), 75);
  EXPECT_EQ(QString::fromUtf8(rejoined), QStringLiteral("SUMMARY:") + accents);

  // Four-octet scalars (an emoji) stay whole too.
  for (const QByteArray& piece :
       physicalLines(QString(40, QChar(0xD83D)).replace(QChar(0xD83D), QStringLiteral("🐉")))) {
    // Each emoji is two UTF-16 units and four octets, so a fold counted in QChars could split the
    // pair. The first line has room for 16 of them: 8 + 64 = 72.
    EXPECT_TRUE(QString::fromUtf8(piece).toUtf8() == piece);
    EXPECT_LE(piece.size(), 75);
  }
}

TEST(ICalendar, RefusesIdentifiersAndAddressesThatWouldNeedEscaping) {
  using ICalendar::RefusedField;
  const struct {
    const char* label;
    std::function<void(CalendarInvite&)> change;
    // The index stays -1 unless the case gives one, and equality compares it too, so a wrong index
    // fails as surely as a wrong field.
    ICalendar::Refusal refusal;
  } cases[] = {
      {"empty uid", [](CalendarInvite& i) { i.uid.clear(); }, {RefusedField::uid}},
      {"uid with a line",
       [](CalendarInvite& i) { i.uid = QStringLiteral("a\r\nX-EVIL:1"); },
       {RefusedField::uid}},
      {"uid with a semicolon", [](CalendarInvite& i) { i.uid = QStringLiteral("a;b"); }, {RefusedField::uid}},
      {"invalid start", [](CalendarInvite& i) { i.start = QDateTime(); }, {RefusedField::dates}},
      {"empty organiser",
       [](CalendarInvite& i) { i.organizerEmail.clear(); },
       {RefusedField::organizerEmail}},
      {"organiser with a parameter",
       [](CalendarInvite& i) { i.organizerEmail = QStringLiteral("a@b.io;ROLE=CHAIR"); },
       {RefusedField::organizerEmail}},
      {"delegate with a line",
       [](CalendarInvite& i) { i.organizerSentBy = QStringLiteral("a@b.io\r\nX:1"); },
       {RefusedField::organizerSentBy}},
      {"second invitee with a colon",
       [](CalendarInvite& i) {
         // The first address is valid so that the expected index, counted from zero, is 1 and
         // differs from a simple first-entry answer.
         i.invitees = {{QStringLiteral("ok@b.io"), std::nullopt},
                       {QStringLiteral("x@b.io:evil"), std::nullopt}};
       },
       {RefusedField::inviteeEmail, 1}},
  };
  for (const auto& c : cases) {
    CalendarInvite invite = minimalInvite();
    c.change(invite);
    const auto result = ICalendar::request(invite, kStamp, kParis);
    const auto* refusal = std::get_if<ICalendar::Refusal>(&result);
    // Stops the test before the null pointer would be dereferenced below; later cases then do not
    // run.
    ASSERT_NE(refusal, nullptr) << c.label;
    EXPECT_EQ(*refusal, c.refusal) << c.label;
  }

  // A null delegate counts as not supplied: no refusal, and no SENT-BY parameter.
  CalendarInvite emptyDelegate = minimalInvite();
  emptyDelegate.organizerSentBy = QString();
  EXPECT_EQ(written(emptyDelegate), written(minimalInvite()));
}

TEST(ICalendar, PlainMailAddresses) {
  for (const char* good : {"a@b.io", "first.last+tag@mail.example.org", "o'neil@x-y.fr", "rsvp+k3Y_-~@relay",
                           "A!$*@EXAMPLE.COM"}) {
    EXPECT_TRUE(ICalendar::isPlainMailAddress(QString::fromUtf8(good))) << good;
  }
  // The entry ending in a newline matters because a regular expression ending in "$" would accept
  // it.
  for (const char* bad :
       {"",         "a",         "@b.io",      "a@",          "a@@b.io",  "a@b@c.io",     ".a@b.io",
        "a.@b.io",  "a..b@c.io", "a b@c.io",   " a@b.io",     "a@b.io ",  "a@-b.io",      "a@b-.io",
        "a@b..io",  "a@b.io.",   "\"a\"@b.io", "a?cc=x@b.io", "a#b@c.io", "a%b@c.io",     "a:b@c.io",
        "a;b@c.io", "a,b@c.io",  "é@b.io",     "a@bé.io",     "a@b.io\n", "a@[127.0.0.1]"}) {
    EXPECT_FALSE(ICalendar::isPlainMailAddress(QString::fromUtf8(bad))) << bad;
  }
  // Each character here is allowed, so only the length can cause the refusal: 65 is one over the
  // 64 octets that SMTP grants a local part.
  EXPECT_FALSE(ICalendar::isPlainMailAddress(QString(65, QLatin1Char('a')) + QStringLiteral("@b.io")));
}

}  // namespace
