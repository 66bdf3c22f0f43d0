#include "rules/calendar/sent_invitee.h"

#include <QHashFunctions>

size_t qHash(const SentInvitee& invitee, size_t seed) {
  return qHashMulti(seed, invitee.email, invitee.name.has_value(), invitee.name.value_or(QString()));
}

QJsonValue toJson(const SentInvitee& invitee) {
  return Json::Writer()
      .set(QStringLiteral("email"), invitee.email)
      .setOptional(QStringLiteral("name"), invitee.name, [](const QString& s) { return QJsonValue(s); })
      .object();
}

template <>
SentInvitee fromJson<SentInvitee>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  return {r.string(QStringLiteral("email")), r.optString(QStringLiteral("name"))};
}
