#pragma once
// The household task map's data: every open household task (the vault's,
// Todoist's, the pipeline's) in one of the six districts, each member of the
// vault with the tasks that name them, their sprite and latest words, and the
// tasks nobody claims. Built from plain values; the shell reads the stores.

#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <optional>

#include "rules/integrations/vault_activity_event.h"
#include "rules/integrations/vault_profile.h"
#include "rules/integrations/vault_side_quest.h"
#include "rules/integrations/vault_task_list.h"
#include "rules/kingdom/kingdom_task_zone.h"
#include "rules/quest/rpg_mode.h"

struct KingdomTaskProfile {
  QString id;
  QString name;
  QString role;  // "enfant" marks a child
  int taskCount = 0;
  int completedCount = 0;  // completed in the app since launch
  QList<VaultSideQuest> tasks;
  QString zoneID;  // the dominant zone's raw value; "board" without tasks
  QString spriteAssetName;
  bool isCurrentUser = false;
  std::optional<QString> speechID;  // the latest completion event
  std::optional<QString> speechText;

  bool isChild() const { return role == QLatin1String("enfant"); }
  bool operator==(const KingdomTaskProfile&) const = default;
};

struct KingdomTaskListSection {
  QString id;  // the list file's path, as sourceRel
  QString title;
  QString sourceRel;
  QList<VaultSideQuest> tasks;

  bool operator==(const KingdomTaskListSection&) const = default;
};

struct KingdomTaskZoneSummary {
  KingdomTaskZone zone = KingdomTaskZone::board;
  QList<VaultSideQuest> tasks;  // every task of the zone, claimed or not
  QList<KingdomTaskListSection> taskListSections;  // errands only
  std::optional<QString> speechID;  // errands only: the latest list removal
  std::optional<QString> speechText;

  QString id() const { return toString(zone); }
  bool operator==(const KingdomTaskZoneSummary&) const = default;
};

// What the map is built from, as the stores hold it now.
struct KingdomTaskMapInputs {
  QList<VaultSideQuest> tasks;  // the snapshot's household tasks, in order
  QList<VaultProfile> profiles;
  QList<VaultTaskList> taskLists;
  QList<VaultActivityEvent> activityEvents;  // newest batch first
  std::optional<QString> creditProfileId;
  QHash<QString, int> completedByProfileID;
  RPGMode mode = RPGMode::heroicPapa;       // the synced narrative mode
  std::optional<QString> playerVocationId;  // from the player's sync record
  QLocale locale;                           // the app language's
};

class KingdomTaskMapModel {
 public:
  KingdomTaskMapModel() = default;
  explicit KingdomTaskMapModel(const KingdomTaskMapInputs& inputs);

  // The current user first, then more tasks first, then by name in the
  // locale's order ignoring case; equal ones keep the vault's order.
  QList<KingdomTaskProfile> profiles;
  // Always six, in zone order.
  QList<KingdomTaskZoneSummary> zones;
  QList<VaultSideQuest> unassignedTasks;
  int taskTotal = 0;

  // The first exact match; none for an absent id.
  const KingdomTaskProfile* profile(const std::optional<QString>& id) const;
  const KingdomTaskZoneSummary* zone(const std::optional<QString>& id) const;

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

  // One section per list, in the lists' order, with the tasks of exactly its
  // path in the given order (none for a list without tasks).
  static QList<KingdomTaskListSection> listSections(const QList<VaultTaskList>& lists,
                                                    const QList<VaultSideQuest>& tasks);

  // The zone most of the tasks lie in; a tie goes to the raw value first in
  // code order ("admin" before "home"); "board" without tasks.
  static QString dominantZoneID(const QList<VaultSideQuest>& tasks);

  // Each profile's latest task completion: of two at the same instant, the
  // first listed.
  static QHash<QString, VaultActivityEvent> latestActivityByProfileID(const QList<VaultActivityEvent>& events);
};
