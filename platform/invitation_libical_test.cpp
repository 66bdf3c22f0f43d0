// The invitations we send must read back as we meant them in the calendar
// library the desktop clients use, whatever the names and texts hold.
#include <gtest/gtest.h>
#include <libical/ical.h>

#include <QStringList>
#include <memory>

#include "rules/calendar/icalendar.h"

namespace {

// An attendee as read back: `address` keeps its "mailto:" prefix, and `name` is empty when the
// line has no CN.
struct Attendee {
  QString address;
  QString name;
  bool operator==(const Attendee&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Attendee; a failed list comparison then prints addresses and names instead of raw bytes.
void PrintTo(const Attendee& a, std::ostream* os) {
  *os << a.address.toStdString() << " CN=" << a.name.toStdString();
}

// Lists and counts add up over all events, while the single texts keep the last value seen. A
// value that broke out of its line therefore shows as an extra event, attendee or property, or as
// a changed text.
struct Parsed {
  int events = 0;
  int errors = 0;
  QString summary;
  QString description;
  QString organizer;
  QList<Attendee> attendees;
  QStringList otherProperties;
};

QString text(const char* value) { return value ? QString::fromUtf8(value) : QString(); }

Parsed parse(const QString& ics) {
  Parsed out;
  const QByteArray utf8 = ics.toUtf8();
  std::unique_ptr<icalcomponent, void (*)(icalcomponent*)> root(icalparser_parse_string(utf8.constData()),
                                                                icalcomponent_free);
  // Nothing parsed leaves `errors` at 0 as well, so a caller must also check `events`.
  if (!root) return out;
  out.errors += icalcomponent_count_errors(root.get());
  // Visits only the root's direct children. The library keeps the position inside the component,
  // so the body must not start another walk over the same one.
  for (icalcomponent* event = icalcomponent_get_first_component(root.get(), ICAL_ANY_COMPONENT); event;
       event = icalcomponent_get_next_component(root.get(), ICAL_ANY_COMPONENT)) {
    if (icalcomponent_isa(event) != ICAL_VEVENT_COMPONENT) continue;
    ++out.events;
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_ANY_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_ANY_PROPERTY)) {
      switch (icalproperty_isa(p)) {
        case ICAL_SUMMARY_PROPERTY:
          out.summary = text(icalproperty_get_summary(p));
          break;
        case ICAL_DESCRIPTION_PROPERTY:
          out.description = text(icalproperty_get_description(p));
          break;
        case ICAL_ORGANIZER_PROPERTY:
          out.organizer = text(icalproperty_get_organizer(p));
          break;
        case ICAL_ATTENDEE_PROPERTY: {
          icalparameter* cn = icalproperty_get_first_parameter(p, ICAL_CN_PARAMETER);
          out.attendees.append(
              {text(icalproperty_get_attendee(p)), cn ? text(icalparameter_get_cn(cn)) : QString()});
          break;
        }
        // Expected in an event but not compared. A property newly written to invitations must be
        // listed here or get a case of its own, else it lands in `otherProperties` and fails the
        // test.
        case ICAL_UID_PROPERTY:
        case ICAL_SEQUENCE_PROPERTY:
        case ICAL_DTSTAMP_PROPERTY:
        case ICAL_DTSTART_PROPERTY:
        case ICAL_DTEND_PROPERTY:
        case ICAL_LOCATION_PROPERTY:
        case ICAL_STATUS_PROPERTY:
          break;
        default:
          out.otherProperties.append(text(icalproperty_get_property_name(p)));
      }
    }
  }
  return out;
}

CalendarInvite hostileInvite() {
  CalendarInvite invite;
  invite.uid = QStringLiteral("evt-42@kelvara");
  // The final backslash would escape whatever follows it if written raw.
  invite.title = QStringLiteral("Bilan; Q3, \"final\"\r\nEND:VEVENT\r\nBEGIN:VEVENT\\");
  invite.start = QDateTime::fromString(QStringLiteral("2024-06-10T08:00:00Z"), Qt::ISODate);
  invite.end = QDateTime::fromString(QStringLiteral("2024-06-10T09:00:00Z"), Qt::ISODate);
  // In UTF-8 the first run takes 30 x 2 = 60 bytes and the last 30 x 3 = 90. The last alone
  // exceeds iCalendar's 75-octet line, so folding has to split it without cutting a character.
  invite.description = QString(30, QChar(0x00E9)) + QStringLiteral("\nORGANIZER:mailto:evil@x.io ") +
                       QString(30, QChar(0x4E2D));
  invite.organizerName = QStringLiteral("Org\r\nATTENDEE:mailto:evil@x.io");
  invite.organizerEmail = QStringLiteral("rsvp+t0k@relay.example");
  invite.invitees = {
      {QStringLiteral("ann@example.org"), QStringLiteral("Ann\r\nATTENDEE;RSVP=TRUE:mailto:evil@x.io")},
      {QStringLiteral("bob@example.org"), QStringLiteral("Martin; Bob: \"chef\", équipe")},
      {QStringLiteral("cy@example.org"), std::nullopt},
  };
  return invite;
}

TEST(InvitationInLibical, HostileNamesAndTextsStayInsideTheirValues) {
  const auto result = ICalendar::request(
      hostileInvite(), QDateTime::fromString(QStringLiteral("2024-06-01T08:00:00Z"), Qt::ISODate),
      QTimeZone("Europe/Paris"));
  // Stops here on a refusal, since std::get would throw on the next line.
  ASSERT_TRUE(std::holds_alternative<QString>(result));
  const Parsed parsed = parse(std::get<QString>(result));

  EXPECT_EQ(parsed.errors, 0);
  EXPECT_EQ(parsed.events, 1);
  EXPECT_TRUE(parsed.otherProperties.isEmpty()) << qPrintable(parsed.otherProperties.join(','));
  // Each CR LF of the title reads back as a single LF; the description holds only a bare LF and so
  // must return unchanged.
  EXPECT_EQ(parsed.summary, QStringLiteral("Bilan; Q3, \"final\"\nEND:VEVENT\nBEGIN:VEVENT\\"));
  EXPECT_EQ(parsed.description, hostileInvite().description);
  EXPECT_EQ(parsed.organizer, QStringLiteral("mailto:rsvp+t0k@relay.example"));
  // Compares order and number too, so an injected attendee fails it. In names, a line break
  // becomes one space and double quotes vanish, while semicolons, colons and commas survive.
  EXPECT_EQ(parsed.attendees,
            (QList<Attendee>{
                {QStringLiteral("mailto:ann@example.org"),
                 QStringLiteral("Ann ATTENDEE;RSVP=TRUE:mailto:evil@x.io")},
                {QStringLiteral("mailto:bob@example.org"), QStringLiteral("Martin; Bob: chef, équipe")},
                {QStringLiteral("mailto:cy@example.org"), QString()},
            }));
}

TEST(InvitationInLibical, AnAddressThatWouldInjectIsRefusedNotWritten) {
  // One address each for a line break, a semicolon and a colon, which would start a new line, a
  // parameter or the value.
  for (const char* address :
       {"ann@example.org\r\nATTENDEE:mailto:evil@x.io", "ann@example.org;ROLE=CHAIR", "ann@example.org:x"}) {
    CalendarInvite invite = hostileInvite();
    invite.invitees[0].email = QString::fromUtf8(address);
    const auto result = ICalendar::request(invite, invite.start, QTimeZone("Europe/Paris"));
    ASSERT_TRUE(std::holds_alternative<ICalendar::Refusal>(result)) << address;
    // The 0 is the position of the changed invitee. Its hostile name stays in place, yet the
    // refusal names the address.
    EXPECT_EQ(std::get<ICalendar::Refusal>(result),
              (ICalendar::Refusal{ICalendar::RefusedField::inviteeEmail, 0}));
  }
}

}  // namespace
