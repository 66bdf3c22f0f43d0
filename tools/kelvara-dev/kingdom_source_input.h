#pragma once
// The kingdom's sources as the developer tool reads them where the app has
// no JSON form of its own: JSON objects keyed by the records' field names,
// instants as ISO 8601 with an offset; every field but "id" may be left out.

#include <QJsonValue>
#include <QString>

#include "data/kingdom_actor_identity.h"
#include "rules/core/json.h"
#include "rules/integrations/side_quest.h"
#include "rules/integrations/vault_profile.h"
#include "rules/integrations/vault_side_quest.h"
#include "rules/quest/quest.h"

namespace kelvara_dev {

// A list under `key`, empty when the key is absent.
template <class F>
auto listAt(const Json::Reader& input, const char* key, F&& decoder) {
  return input.optList(QString::fromLatin1(key), decoder).value_or(decltype(input.list(key, decoder))());
}

// {id, title, startDate, durationMin, archetypeId, needsResponse}
Quest questInput(const QJsonValue& value, const QString& path);
// {id, title, due, priority ("basse", "moyenne", "haute")}
SideQuest reminderInput(const QJsonValue& value, const QString& path);
// {id, title, due, sourceRel}
VaultSideQuest vaultTaskInput(const QJsonValue& value, const QString& path);
// {id, name, role}
VaultProfile profileInput(const QJsonValue& value, const QString& path);
// {displayName, emailAliases, familyProfileID, linearMemberID}
KingdomActorIdentity identityInput(const QJsonValue& value, const QString& path);

}  // namespace kelvara_dev
