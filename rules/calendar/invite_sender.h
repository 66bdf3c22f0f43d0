#pragma once
// The sending side of e-mail invitations as pure values: the request the
// relay receives, its date label, how its addresses are read from the
// settings, and when an edited event's invitation goes out again.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QUrl>
#include <optional>

namespace InviteSender {

struct Recipient {
  QString email;
  std::optional<QString> name;

  bool operator==(const Recipient&) const = default;
};

// What the relay mails: one request per sending, to every recipient.
struct SendPayload {
  QString organizerEmail;
  std::optional<QString> organizerName;
  QString subject;
  QString ics;
  QString uid;
  QString token;
  QString eventTitle;
  QString whenLabel;
  std::optional<QString> location;
  QString lore;
  QList<Recipient> invitees;

  bool operator==(const SendPayload&) const = default;
};

// Compact JSON with the members in the order above (the relay reads them so);
// an absent optional is left out, never null.
QByteArray toJson(const SendPayload& payload);

// The relay as the settings name it, read afresh for every use.
struct Settings {
  std::optional<QUrl> endpoint;  // where invitations are posted
  std::optional<QString> organizerEmail;
  std::optional<QString> organizerName;
  // Where the relay receives the answers: the organiser written into the
  // invitation is "rsvp+<token>@<domain>". Empty when the build has none.
  QString mailDomain;

  // Where the answers are read: the endpoint with its last path segment
  // replaced by "rsvp".
  std::optional<QUrl> rsvpReadEndpoint() const;
  // What keeps an invitation from leaving. The relay (an endpoint and a
  // reply domain) comes first: the user's address is no use without it.
  enum class Missing { nothing, relay, organizerEmail };
  Missing missing() const;
  // Whether an invitation can leave: an endpoint, the user's address and a
  // reply domain.
  bool canSend() const { return missing() == Missing::nothing; }
};

// The endpoint setting: trimmed; blank or absent gives `builtIn` (none when
// that is empty too); a text that is no absolute URL gives none. Which
// schemes may be used is the transport's business.
std::optional<QUrl> endpointFrom(const std::optional<QString>& setting, const QString& builtIn);
// A text setting trimmed; none when absent or blank.
std::optional<QString> trimmedSetting(const std::optional<QString>& setting);
std::optional<QUrl> rsvpReadEndpoint(const QUrl& endpoint);
// The read request's address: the endpoint with exactly the query items
// "token" then "uid" (any query it had is replaced).
QUrl answersQuery(const QUrl& readEndpoint, const QString& token, const QString& uid);
// "rsvp+<token>@<domain>".
QString replyAddress(const QString& token, const QString& mailDomain);

// "mardi 3 juin 2025, 10:00 – 11:30 (CEST)" in `language` ("en…" English,
// else French), read in `zone`: an end on another day carries its own day
// label, an all-day event is its first day alone. The zone is named by its
// abbreviation at the start, else its identifier.
QString frenchWhen(const QDateTime& start, const QDateTime& end, bool isAllDay, const QString& language,
                   const QTimeZone& zone);

// A refused sending: "HTTP <status> — " and the first 200 characters of the
// reply read as UTF-8 (none when it is not UTF-8).
QString statusFailure(int status, const QByteArray& body);

}  // namespace InviteSender

namespace InviteResendPolicy {

// The addresses trimmed and lower-cased, blanks left out: two lists that
// differ only in case, blanks, repeats or order give the same set.
QSet<QString> normalizedSet(const QStringList& addresses);

}  // namespace InviteResendPolicy
