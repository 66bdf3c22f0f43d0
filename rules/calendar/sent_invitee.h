#pragma once
// One person an invitation mail went to.

#include <QJsonValue>
#include <QString>
#include <optional>

#include "rules/core/json.h"

struct SentInvitee {
  QString email;  // as sent, letter case untouched
  std::optional<QString> name;

  bool operator==(const SentInvitee&) const = default;
};

size_t qHash(const SentInvitee& invitee, size_t seed = 0);

// "email" required, "name" left out when absent.
QJsonValue toJson(const SentInvitee& invitee);
template <>
SentInvitee fromJson<SentInvitee>(const QJsonValue& value, const QString& path);
