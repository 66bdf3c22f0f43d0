#pragma once
// What the live kingdom map draws of the people of the sources: the Linear
// colleagues near the ticket buildings and the household members in the
// family realm, with their counts, sprites and speech bubbles, and the
// household's free-standing announcement. Rebuilt from values at every
// recomputation of a kingdom surface; nothing here keeps state.

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

#include "data/kingdom_actor_identity.h"
#include "kingdom/live/kingdom_linear_done_announcement.h"
#include "kingdom/live/kingdom_live_family_announcement.h"
#include "kingdom/live/kingdom_live_family_profile.h"
#include "kingdom/live/kingdom_live_person.h"
#include "rules/integrations/vault_activity_event.h"
#include "rules/integrations/vault_profile.h"
#include "rules/integrations/vault_side_quest.h"
#include "rules/kingdom/kingdom_linear_sprite_profile.h"
#include "rules/linear/linear_issue.h"
#include "rules/linear/linear_team_member.h"

struct KingdomLiveMapModel {
  static constexpr int kMaxLinearPeople = 10;
  static constexpr int kMaxFamilyProfiles = 5;

  struct LinearPeopleInput {
    QList<LinearIssue> linearTeamIssues;  // the open tickets of the user's teams
    QList<LinearTeamMember> linearMembers;
    QList<KingdomLinearDoneAnnouncement> linearDoneAnnouncements;
    KingdomActorIdentity identity;
    std::optional<QString> viewerName;
    std::optional<QString> selectedMemberLabel;
    QDateTime speechCutoff;  // older deliveries are no longer spoken
    QSet<QString> shownSpeechIDs;
    std::optional<QString> currentSpriteAssetName;
    QList<KingdomLinearSpriteProfile> spriteProfiles;
  };

  // At most ten people: those with a delivery announcement first, then by
  // more visible tickets, then by label in the app language's order (letter
  // case ignored), then by id. Each carries their visible tickets, the
  // latest delivery's count and team, and that delivery as speech while it
  // is recent and not yet shown. Tickets without assignee make one person
  // "unassigned".
  static QList<KingdomLivePerson> buildLinearPeople(const LinearPeopleInput& input);
  // Each assignee's latest announcement; of those made at one instant, the
  // first in the list.
  static QHash<QString, KingdomLinearDoneAnnouncement> latestDoneByAssigneeID(
      const QList<KingdomLinearDoneAnnouncement>& announcements);

  struct FamilyProfilesInput {
    QList<VaultSideQuest> vaultQuests;
    QList<VaultProfile> profiles;
    std::optional<QString> creditProfileID;  // the profile the vault credits
    QList<VaultActivityEvent> activityEvents;
    QHash<QString, qint64> profileCompletedCounts;
    KingdomActorIdentity identity;
    QDateTime speechCutoff;
    QSet<QString> shownSpeechIDs;
    std::optional<QString> currentSpriteAssetName;
  };

  // The first five vault profiles, in vault order, with their open tasks,
  // completions, sprite (the user's own, else one seeded by "task|" + id +
  // "|" + the user's first e-mail alias or nothing + "|" + name) and their
  // latest completed task since the cut-off, unless already shown.
  static QList<KingdomLiveFamilyProfile> buildFamilyProfiles(const FamilyProfilesInput& input);
  // The latest event only (the first of one instant), from `since` on: a
  // removed list item in green; a completed task in the primary colour
  // unless a visible member speaks it.
  static std::optional<KingdomLiveFamilyAnnouncement> familyAnnouncement(const QList<VaultActivityEvent>& events,
                                                                         const QSet<QString>& visibleProfileIDs,
                                                                         const QDateTime& since);
  // A task counts for the first profile whose folded name is a folder of
  // its folded path ("/name/" or "\name\"); a path that starts with the
  // name, with no separator before it, counts for nobody.
  static QHash<QString, qint64> familyTasksByProfileID(const QList<VaultSideQuest>& tasks,
                                                       const QList<VaultProfile>& profiles);
  // Each profile's latest completed task from `since` on; of one instant,
  // the first in the list.
  static QHash<QString, VaultActivityEvent> latestFamilyActivityByProfileID(const QList<VaultActivityEvent>& events,
                                                                            const QDateTime& since);
};
