#pragma once
// One person on the kingdom map: the user, a Linear teammate, a household
// member of the vault or a Todoist assignee, with what they have to do and
// where they stand when idle. Identified in lists by `id`.

#include <QList>
#include <QPointF>
#include <QSet>
#include <QString>
#include <optional>

#include "kingdom/actors/kingdom_map_activity.h"
#include "kingdom/core/kingdom_realm_id.h"

struct KingdomMapActor {
  QString id;  // "me", else "name:", "linear:", "family:" or "todoist:" and a key
  QString displayName;
  std::optional<QString> spriteAssetName;
  bool isCurrentUser = false;
  KingdomRealmID homeRealm = KingdomRealmID::family;
  QPointF homePoint;  // image points; the one field that changes after the actor is made
  // At most one per kind, in the order calendar, nestrova, guild, linear,
  // notion, reminders, todoist.
  QList<KingdomMapActivity> activities;
  QSet<QString> signalKeys;  // every key a signal may name the actor by, `id` among them
  QSet<QString> emailKeys;   // "email:" + a folded address
  std::optional<QString> linearPersonID;
  std::optional<QString> speechID;
  std::optional<QString> speechText;

  // The counts of every activity (their active counts left out).
  qint64 totalActivityCount() const;

  bool operator==(const KingdomMapActor&) const = default;
};
