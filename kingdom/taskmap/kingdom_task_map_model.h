#pragma once
// The household task map's data. For now, the lookup the other realms share:
// which household member each task belongs to.

#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>

#include "rules/integrations/vault_profile.h"
#include "rules/integrations/vault_side_quest.h"

class KingdomTaskMapModel {
 public:
  // The tasks each profile claims, keyed by profile id (as stored), each list
  // dated tasks first by due instant, then undated ones by title in the
  // locale's order with letter case ignored; ties keep the given order.
  // A profile claims a task whose folded path holds its folded name or id as a
  // whole folder ("/lea/", also between "\"), or whose folded title begins
  // with its name or id and a space; the first claiming profile in the given
  // order wins. Profiles without tasks have no key; unclaimed tasks are in no
  // list.
  static QHash<QString, QList<VaultSideQuest>> tasksByProfileID(const QList<VaultSideQuest>& tasks,
                                                                const QList<VaultProfile>& profiles,
                                                                const QLocale& locale);
};
