/*
 * Turns settings, event times and relay replies into the values that sending an invitation needs,
 * without doing any network work itself. Settings gathers the endpoint, the user's address and the
 * reply domain, and its missing() tells whether an invitation can leave; toJson makes the request
 * body. For the answers, rsvpReadEndpoint derives a second address from the posting one and
 * answersQuery adds the token and uid to it.
 */
#include "rules/calendar/invite_sender.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QStringDecoder>

#include "rules/core/text.h"

namespace InviteSender {
namespace {

// A JSON string as Qt's writer escapes it: the one array element, unwrapped.
QByteArray quoted(const QString& text) {
  // A top-level array lets Qt do the escaping; cutting the first and last byte drops its brackets,
  // so ["a"] becomes "a" with its quotes kept.
  const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
  return array.mid(1, array.size() - 2);
}

// Members written in the order they are added.
class ObjectWriter {
 public:
  // The value goes in as it is, so it must already be JSON, and the key is not escaped, so it must
  // be a plain literal. An empty out_ marks the first member, which gets the opening brace instead
  // of a comma.
  void add(const char* key, const QByteArray& json) {
    out_ += out_.isEmpty() ? '{' : ',';
    out_ += '"';
    out_ += key;
    out_ += "\":";
    out_ += json;
  }
  void add(const char* key, const QString& text) { add(key, quoted(text)); }
  void add(const char* key, const std::optional<QString>& text) {
    if (text) add(key, *text);
  }
  QByteArray finish() { return out_.isEmpty() ? QByteArray("{}") : out_ + '}'; }

 private:
  QByteArray out_;
};

QString dayLabel(const QDate& day, const QLocale& locale) {
  return locale.toString(day, QStringLiteral("dddd d MMMM yyyy"));
}

}  // namespace

QByteArray toJson(const SendPayload& payload) {
  // QJsonObject would sort the members by key; here the order of the add calls is the order of the
  // output.
  ObjectWriter w;
  w.add("organizerEmail", payload.organizerEmail);
  w.add("organizerName", payload.organizerName);
  w.add("subject", payload.subject);
  w.add("ics", payload.ics);
  w.add("uid", payload.uid);
  w.add("token", payload.token);
  w.add("eventTitle", payload.eventTitle);
  w.add("whenLabel", payload.whenLabel);
  w.add("location", payload.location);
  w.add("lore", payload.lore);
  QByteArray invitees = "[";
  for (const Recipient& r : payload.invitees) {
    // The opening bracket alone gives size 1, so a comma is due from the second invitee on.
    if (invitees.size() > 1) invitees += ',';
    ObjectWriter one;
    one.add("email", r.email);
    one.add("name", r.name);
    invitees += one.finish();
  }
  w.add("invitees", invitees + ']');
  return w.finish();
}

std::optional<QUrl> Settings::rsvpReadEndpoint() const {
  if (!endpoint) return std::nullopt;
  // Qualified because the member of the same name hides the free function here.
  return InviteSender::rsvpReadEndpoint(*endpoint);
}

Settings::Missing Settings::missing() const {
  if (!endpoint || mailDomain.isEmpty()) return Missing::relay;
  // Only presence is tested: an optional holding an empty text would count as given.
  // trimmedSetting gives none for blanks, which fits this test.
  if (!organizerEmail) return Missing::organizerEmail;
  return Missing::nothing;
}

std::optional<QUrl> endpointFrom(const std::optional<QString>& setting, const QString& builtIn) {
  QString text = Text::trimWhitespaceAndNewlines(setting.value_or(QString()));
  // Only a blank or absent setting falls back; a setting that fails the checks below gives none
  // rather than `builtIn`.
  if (text.isEmpty()) text = builtIn.trimmed();
  if (text.isEmpty()) return std::nullopt;
  const QUrl url(text, QUrl::StrictMode);
  if (!url.isValid() || url.isRelative() || url.host().isEmpty()) return std::nullopt;
  return url;
}

std::optional<QString> trimmedSetting(const std::optional<QString>& setting) {
  if (!setting) return std::nullopt;
  const QString trimmed = Text::trimWhitespaceAndNewlines(*setting);
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

std::optional<QUrl> rsvpReadEndpoint(const QUrl& endpoint) {
  QString path = endpoint.path();
  while (path.endsWith(QLatin1Char('/'))) path.chop(1);
  // Keeps everything up to the last slash: "/api/send-invite" becomes "/api/". An empty path finds
  // no slash, -1 + 1 cuts at 0, and the next line supplies the root.
  path.truncate(path.lastIndexOf(QLatin1Char('/')) + 1);
  if (path.isEmpty()) path = QStringLiteral("/");
  QUrl read = endpoint;
  read.setPath(path + QStringLiteral("rsvp"));
  return read;
}

QUrl answersQuery(const QUrl& readEndpoint, const QString& token, const QString& uid) {
  // Encoding each value first keeps a "&" inside a token from starting a new item: "tok&en" is
  // sent as "tok%26en".
  const QByteArray query = "token=" + QUrl::toPercentEncoding(token) + "&uid=" + QUrl::toPercentEncoding(uid);
  QUrl url = readEndpoint;
  url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
  return url;
}

QString replyAddress(const QString& token, const QString& mailDomain) {
  return QStringLiteral("rsvp+") + token + QLatin1Char('@') + mailDomain;
}

QString frenchWhen(const QDateTime& start, const QDateTime& end, bool isAllDay, const QString& language,
                   const QTimeZone& zone) {
  const QLocale locale(language.startsWith(QLatin1String("en")) ? QStringLiteral("en_GB")
                                                                : QStringLiteral("fr_FR"));
  // Both ends move to `zone` before any date is taken, so the day label and the same-day test
  // follow that zone's midnight.
  const QDateTime from = start.toTimeZone(zone);
  const QDateTime to = end.toTimeZone(zone);
  const QString day = dayLabel(from.date(), locale);
  if (isAllDay) return day;
  const QString hhmm = QStringLiteral("HH:mm");
  QString endPart = locale.toString(to.time(), hhmm);
  if (to.date() != from.date()) endPart = dayLabel(to.date(), locale) + QLatin1Char(' ') + endPart;
  QString zoneName = zone.abbreviation(from);
  if (zoneName.isEmpty()) zoneName = QString::fromUtf8(zone.id());
  return day + QStringLiteral(", ") + locale.toString(from.time(), hhmm) + QStringLiteral(" – ") + endPart +
         QStringLiteral(" (") + zoneName + QLatin1Char(')');
}

QString statusFailure(int status, const QByteArray& body) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // Storing the result in a QString runs the decoding, which must happen before hasError is asked.
  // Being stateless, the decoder also reports a sequence cut off at the end of the body.
  QString text = decoder.decode(body);
  if (decoder.hasError()) text.clear();
  // The status is filled in before the reply is appended, so a "%1" in the reply stays plain text.
  return QStringLiteral("HTTP %1 — ").arg(status) + Text::prefixGraphemes(text, 200);
}

}  // namespace InviteSender

namespace InviteResendPolicy {

QSet<QString> normalizedSet(const QStringList& addresses) {
  QSet<QString> out;
  for (const QString& address : addresses) {
    const QString normal = Text::trimWhitespaceAndNewlines(address).toLower();
    if (!normal.isEmpty()) out.insert(normal);
  }
  return out;
}

}  // namespace InviteResendPolicy
