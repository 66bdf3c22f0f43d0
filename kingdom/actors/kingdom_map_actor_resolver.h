#pragma once
// The people of the user's sources as one list of map actors: the Linear
// colleagues, the household profiles and the Todoist assignees, plus the
// user, who is always there. A person met in several sources is one actor,
// merged on the normalised name, on the user's identity and on per-source
// keys; each gets activity counts, a home realm and a home point spread
// around that realm's anchor.

#include <QList>
#include <optional>

#include "data/kingdom_actor_identity.h"
#include "kingdom/actors/kingdom_map_actor.h"
#include "kingdom/live/kingdom_live_family_profile.h"
#include "kingdom/live/kingdom_live_person.h"
#include "rules/integrations/todoist_task.h"
#include "rules/kingdom/tovik_sync_payload.h"
#include "rules/quest/rpg_mode.h"

namespace KingdomMapActorResolver {

struct Input {
  QList<KingdomLivePerson> linearPeople;
  QList<KingdomLiveFamilyProfile> familyProfiles;
  QList<TodoistTask> todoistTasks;
  KingdomActorIdentity identity;
  std::optional<TovikSyncPayload> character;  // the user's record: its name and vocation
  RPGMode mode = RPGMode::heroicPapa;         // the narrative mode the user's sprite is drawn in
};

// Never empty. The user first, then the larger total of activity counts,
// then by display name in the app language's order (letter case ignored),
// then by identifier in code-point order so equal people keep one order.
QList<KingdomMapActor> resolve(const Input& input);

}  // namespace KingdomMapActorResolver
