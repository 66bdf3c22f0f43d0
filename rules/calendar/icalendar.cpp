/*
 * Turns an invitation into the text of an iCalendar request, or names the field that prevents it.
 * request first runs refusal over the identifier, the dates and the addresses, then builds the
 * lines, and last folds each one and ends it with CR LF. The check has to come first because the
 * identifier and the addresses after "mailto:" are written as they are, while free text goes
 * through escapeText and names through escapeParam. All-day dates are read in the given zone;
 * other times are written in UTC.
 */
#include "rules/calendar/icalendar.h"

#include <QByteArray>
#include <QStringList>

#include "rules/core/calendar_time.h"

namespace ICalendar {
namespace {

// An empty text counts as absent, so its line or parameter is left out instead of being written
// without a value.
bool supplied(const std::optional<QString>& value) { return value && !value->isEmpty(); }

bool isControl(char16_t c) { return c < 0x20 || c == 0x7F; }

// The year is taken in UTC, as stampUTC writes it, and must fit four digits: 23:30 on 31 December
// 9999 at -01:00 is already in the year 10000 and is refused.
bool validInstant(const QDateTime& instant) {
  if (!instant.isValid()) return false;
  const int year = instant.toUTC().date().year();
  return year >= 1 && year <= 9999;
}

// Visible ASCII only, and nothing a text value would have to escape: the
// identifier is written as it is and must still read back as one value.
bool isWritableUid(const QString& uid) {
  if (uid.isEmpty()) return false;
  for (const QChar c : uid) {
    const char16_t u = c.unicode();
    if (u <= 0x20 || u >= 0x7F || u == u'\\' || u == u';' || u == u',') return false;
  }
  return true;
}

// Fractions of a second are dropped: 08:45:30.900 ends in 084530Z.
QString stampUTC(const QDateTime& instant) {
  const QDateTime utc = instant.toUTC();
  const QDate d = utc.date();
  const QTime t = utc.time();
  return QString::asprintf("%04d%02d%02dT%02d%02d%02dZ", d.year(), d.month(), d.day(), t.hour(), t.minute(),
                           t.second());
}

QString dateOnly(const QDate& date) {
  return QString::asprintf("%04d%02d%02d", date.year(), date.month(), date.day());
}

// Backslash first, so that the escapes added after it are not doubled; a
// CR LF pair is one line break. Other control characters have no place in a
// text value and would let a reader split the line, so they go.
QString escapeText(const QString& text) {
  QString out;
  out.reserve(text.size() + 8);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text.at(i).unicode();
    switch (c) {
      case u'\\':
        out += QLatin1String("\\\\");
        break;
      case u';':
        out += QLatin1String("\\;");
        break;
      case u',':
        out += QLatin1String("\\,");
        break;
      case u'\r':
        if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) ++i;
        out += QLatin1String("\\n");
        break;
      case u'\n':
        out += QLatin1String("\\n");
        break;
      // isControl counts the tab as a control character, so without its own case the default
      // branch would drop it.
      case u'\t':
        out += QLatin1Char('\t');
        break;
      default:
        if (!isControl(c)) out += QChar(c);
    }
  }
  return out;
}

// A parameter value cannot hold a double quote or a control character in any
// form; a line break becomes a space so that "Ann\nLee" still reads as a name.
QString escapeParam(const QString& value) {
  QString clean;
  clean.reserve(value.size());
  for (qsizetype i = 0; i < value.size(); ++i) {
    const char16_t c = value.at(i).unicode();
    if (c == u'"') continue;
    if (c == u'\r' && i + 1 < value.size() && value.at(i + 1) == QLatin1Char('\n')) ++i;
    clean += isControl(c) ? QChar(u' ') : QChar(c);
  }
  // These three separate the parts of a property line, so a value holding one goes in quotes: Lee,
  // Ann becomes "Lee, Ann". Quotes inside the value are already gone and cannot close the pair
  // early.
  if (clean.contains(QLatin1Char(':')) || clean.contains(QLatin1Char(';')) ||
      clean.contains(QLatin1Char(','))) {
    return QLatin1Char('"') + clean + QLatin1Char('"');
  }
  return clean;
}

// The zone decides the date of an all-day event: 23:00 UTC on 28 December is the 29th in Paris.
QString dateProperty(const QString& name, const QDateTime& instant, bool allDay, const QTimeZone& zone) {
  if (allDay) return name + QLatin1String(";VALUE=DATE:") + dateOnly(CalendarTime::localDate(instant, zone));
  return name + QLatin1Char(':') + stampUTC(instant);
}

// iCalendar ends an all-day event on the day after its last day. The end we
// are given is either already that midnight or an instant inside the last day.
QString allDayEndLine(const CalendarInvite& invite, const QTimeZone& zone) {
  const QDate first = CalendarTime::localDate(invite.start, zone);
  QDate last = CalendarTime::localDate(invite.end, zone);
  // A midnight end belongs to the day before. From the 29th to the 31st at 00:00, last becomes the
  // 30th and DTEND the 31st; an end at 18:00 on the 30th gives the 31st too. Testing last > first
  // keeps an event that ends at its own first midnight on that day.
  if (last > first && invite.end == CalendarTime::startOfDay(last, zone)) last = last.addDays(-1);
  // With an end before the start, the first day is used, so the event still covers one day.
  const QDate exclusiveEnd = std::max(first, last).addDays(1);
  return QLatin1String("DTEND;VALUE=DATE:") + dateOnly(exclusiveEnd);
}

QString organizerLine(const std::optional<QString>& name, const QString& email,
                      const std::optional<QString>& sentBy) {
  QString params;
  if (supplied(name)) params += QLatin1String(";CN=") + escapeParam(*name);
  // The colon in "mailto:" makes escapeParam put this value in quotes each time.
  if (supplied(sentBy))
    params += QLatin1String(";SENT-BY=") + escapeParam(QLatin1String("mailto:") + *sentBy);
  return QLatin1String("ORGANIZER") + params + QLatin1String(":mailto:") + email;
}

QString attendeeLine(const CalendarInvitee& invitee) {
  QString params = QStringLiteral("ROLE=REQ-PARTICIPANT;PARTSTAT=NEEDS-ACTION;RSVP=TRUE");
  if (supplied(invitee.name)) params += QLatin1String(";CN=") + escapeParam(*invitee.name);
  return QLatin1String("ATTENDEE;") + params + QLatin1String(":mailto:") + invitee.email;
}

// In UTF-8, an octet of the form 10xxxxxx continues a character begun earlier.
bool isContinuationOctet(char octet) { return (static_cast<unsigned char>(octet) & 0xC0) == 0x80; }

// Cuts only before the first octet of a scalar; every physical line, the
// leading space of a continuation included, holds at most 75 octets.
QByteArray fold(const QByteArray& line) {
  constexpr qsizetype kLimit = 75;
  if (line.size() <= kLimit) return line;
  QByteArray out;
  out.reserve(line.size() + line.size() / 37 * 3);
  qsizetype pieceStart = 0;
  qsizetype limit = kLimit;
  qsizetype i = 0;
  while (i < line.size()) {
    // Moves next past the whole character, so that i stands at the start of one whenever a cut is
    // made.
    qsizetype next = i + 1;
    while (next < line.size() && isContinuationOctet(line.at(next))) ++next;
    // Cuts before the character that would pass the limit. In a first line, a four-octet character
    // at offset 73 would reach 77, so it moves whole to the next line. The second test prevents an
    // empty piece.
    if (next - pieceStart > limit && i > pieceStart) {
      out += line.mid(pieceStart, i - pieceStart);
      out += "\r\n ";
      pieceStart = i;
      // The leading space takes one of the 75 octets, which leaves 74 for the text.
      limit = kLimit - 1;
    }
    i = next;
  }
  out += line.mid(pieceStart);
  return out;
}

// Reports the first failure only, in this order. An invitee's refusal also carries its index in
// the list, and an empty organizerSentBy passes because organizerLine leaves it out.
std::optional<Refusal> refusal(const CalendarInvite& invite, const QDateTime& dtStamp) {
  if (!isWritableUid(invite.uid)) return Refusal{RefusedField::uid};
  if (!validInstant(invite.start) || !validInstant(invite.end) || !validInstant(dtStamp)) {
    return Refusal{RefusedField::dates};
  }
  if (!isPlainMailAddress(invite.organizerEmail)) return Refusal{RefusedField::organizerEmail};
  if (supplied(invite.organizerSentBy) && !isPlainMailAddress(*invite.organizerSentBy)) {
    return Refusal{RefusedField::organizerSentBy};
  }
  for (qsizetype i = 0; i < invite.invitees.size(); ++i) {
    if (!isPlainMailAddress(invite.invitees.at(i).email)) return Refusal{RefusedField::inviteeEmail, i};
  }
  return std::nullopt;
}

bool isDomainLabel(QStringView label) {
  if (label.isEmpty() || label.size() > 63) return false;
  if (label.front() == QLatin1Char('-') || label.back() == QLatin1Char('-')) return false;
  for (const QChar c : label) {
    const char16_t u = c.unicode();
    const bool ok =
        (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-';
    if (!ok) return false;
  }
  return true;
}

bool isLocalPartCharacter(char16_t u) {
  if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')) return true;
  // The colon, semicolon, comma and double quote are not in this set, since addresses are written
  // after "mailto:" without escaping.
  return QStringView(u"._~-!$'*+").contains(QChar(u));
}

}  // namespace

bool isPlainMailAddress(const QString& address) {
  // Sizes count UTF-16 units; they equal octets for an accepted address, as the character checks
  // below admit ASCII only.
  if (address.size() > 254) return false;
  const qsizetype at = address.indexOf(QLatin1Char('@'));
  // The position of the first @ is also the length of the local part, so 0 means an empty one.
  // Being past this line also makes front and back below valid to call.
  if (at <= 0 || at > 64 || address.indexOf(QLatin1Char('@'), at + 1) >= 0) return false;
  const QStringView local = QStringView(address).left(at);
  const QStringView domain = QStringView(address).mid(at + 1);
  if (local.front() == QLatin1Char('.') || local.back() == QLatin1Char('.') ||
      local.contains(QLatin1String(".."))) {
    return false;
  }
  for (const QChar c : local) {
    if (!isLocalPartCharacter(c.unicode())) return false;
  }
  if (domain.isEmpty() || domain.size() > 253) return false;
  // split keeps empty parts, so a doubled or trailing dot gives an empty label, which
  // isDomainLabel refuses.
  for (const QStringView label : domain.split(QLatin1Char('.'))) {
    if (!isDomainLabel(label)) return false;
  }
  return true;
}

std::variant<QString, Refusal> request(const CalendarInvite& invite, const QDateTime& dtStamp,
                                       const QTimeZone& zone) {
  if (auto refused = refusal(invite, dtStamp)) return *refused;

  QStringList lines{QStringLiteral("BEGIN:VCALENDAR"),
                    QStringLiteral("PRODID:-//Olvo//Brumevale//FR"),
                    QStringLiteral("VERSION:2.0"),
                    QStringLiteral("CALSCALE:GREGORIAN"),
                    QStringLiteral("METHOD:REQUEST"),
                    QStringLiteral("BEGIN:VEVENT"),
                    QLatin1String("UID:") + invite.uid,
                    QLatin1String("SEQUENCE:") + QString::number(invite.sequence),
                    QLatin1String("DTSTAMP:") + stampUTC(dtStamp),
                    dateProperty(QStringLiteral("DTSTART"), invite.start, invite.isAllDay, zone),
                    invite.isAllDay ? allDayEndLine(invite, zone)
                                    : dateProperty(QStringLiteral("DTEND"), invite.end, false, zone),
                    QLatin1String("SUMMARY:") + escapeText(invite.title)};
  if (supplied(invite.location)) lines += QLatin1String("LOCATION:") + escapeText(*invite.location);
  if (supplied(invite.description)) lines += QLatin1String("DESCRIPTION:") + escapeText(*invite.description);
  lines += organizerLine(invite.organizerName, invite.organizerEmail, invite.organizerSentBy);
  for (const CalendarInvitee& invitee : invite.invitees) lines += attendeeLine(invitee);
  lines += QStringLiteral("STATUS:CONFIRMED");
  lines += QStringLiteral("END:VEVENT");
  lines += QStringLiteral("END:VCALENDAR");

  QByteArray text;
  // The limit is in octets, so each line becomes UTF-8 before it is folded: an "é" counts as two.
  // As no cut falls inside a character, the joined text converts back whole.
  for (const QString& line : lines) {
    text += fold(line.toUtf8());
    text += "\r\n";
  }
  return QString::fromUtf8(text);
}

}  // namespace ICalendar
