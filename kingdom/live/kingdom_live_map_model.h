#pragma once
// Everything the live kingdom map draws, as one value: the Linear colleagues
// near the ticket buildings and the household members in the family realm,
// with their counts, sprites and speech bubbles, every walking character
// with its spaced home point, the walks still to play, the two free-standing
// bubbles, the hand-over points and the dock's counters. Rebuilt from values
// at every recomputation of a kingdom surface; nothing here keeps state.

#include <QDateTime>
#include <QHash>
#include <QPointF>
#include <QTimeZone>
#include <functional>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

#include "data/kingdom_actor_identity.h"
#include "kingdom/core/kingdom_quest_selection.h"
#include "kingdom/live/kingdom_linear_done_announcement.h"
#include "kingdom/live/kingdom_live_family_announcement.h"
#include "kingdom/live/kingdom_live_family_profile.h"
#include "kingdom/live/kingdom_live_map_summary.h"
#include "kingdom/live/kingdom_live_person.h"
#include "kingdom/actors/kingdom_map_actor.h"
#include "kingdom/actors/kingdom_map_signal.h"
#include "rules/kingdom/inhabitant.h"
#include "rules/kingdom/quest_offers.h"
#include "rules/kingdom/tovik_sync_payload.h"
#include "rules/quest/quest.h"
#include "rules/quest/rpg_mode.h"
#include "services/guild/guild_member_profile.h"
#include "rules/integrations/vault_activity_event.h"
#include "rules/integrations/vault_profile.h"
#include "rules/integrations/vault_side_quest.h"
#include "rules/kingdom/kingdom_linear_sprite_profile.h"
#include "rules/linear/linear_issue.h"
#include "rules/linear/linear_team_member.h"

class CharacterSource;
class KingdomActorIdentityStore;
class KingdomLiveStore;
class LinearAuthStore;
class VaultStore;
struct KingdomRealmSnapshot;

struct KingdomLiveMapModel {
  static constexpr int kMaxLinearPeople = 10;
  static constexpr int kMaxFamilyProfiles = 5;
  static constexpr double kActorSpacing = 46;

  QList<KingdomLivePerson> linearPeople;  // at most ten
  QList<KingdomLinearDoneAnnouncement> linearDoneAnnouncements;  // the store's, newest first
  QList<KingdomLiveFamilyProfile> familyProfiles;                // at most five
  std::optional<KingdomLiveFamilyAnnouncement> familyAnnouncement;
  std::optional<KingdomLiveFamilyAnnouncement> calendarAnnouncement;  // the next quest within 30 minutes
  QList<KingdomMapActor> mapActors;    // the user first, then the resolver's order, then promoted givers
  QList<KingdomMapSignal> mapSignals;  // not played yet, newest first
  QHash<QString, QPointF> assigneePositions;  // by Linear person id
  KingdomLiveMapSummary summary;

  // The guild member whose identity matches one of the addresses (the first
  // address that matches wins), or none.
  using MemberLookup = std::function<std::optional<GuildMemberProfile>(const QStringList& emails)>;

  // What the root hands over besides the stores. All outlive the call.
  struct Sources {
    const KingdomActorIdentityStore& identity;
    const CharacterSource& character;  // the player's record, for the user's sprite
    RPGMode mode = RPGMode::heroicPapa;
    QList<KingdomLinearSpriteProfile> spriteProfiles;  // the guild board's
    MemberLookup memberProfile;
    QList<Inhabitant> inhabitants;
  };

  // The stores' contents at the moment of building, as plain values.
  struct Values {
    QList<VaultProfile> vaultProfiles;
    std::optional<QString> creditProfileID;
    QList<VaultActivityEvent> activityEvents;
    QList<LinearTeamMember> linearMembers;  // team after team; a member of two teams twice
    QHash<QString, QStringList> linearTeamsByMemberID;  // the names of the teams listing each member
    std::optional<QString> viewerName;
    std::optional<QString> selectedMemberLabel;
    QList<KingdomLinearDoneAnnouncement> linearDoneAnnouncements;
    QList<KingdomMapSignal> playableMapSignals;
    QHash<QString, qint64> completedByProfileID;
    QSet<QString> shownSpeechIDs;
    KingdomActorIdentity identity;
    std::optional<TovikSyncPayload> character;
    RPGMode mode = RPGMode::heroicPapa;
    QList<KingdomLinearSpriteProfile> spriteProfiles;
    MemberLookup memberProfile;
    QList<Inhabitant> inhabitants;
  };

  // Reads the stores and changes none. `zone` decides the day of `todayEvents`.
  static KingdomLiveMapModel make(const KingdomRealmSnapshot& snapshot, const VaultStore& vault,
                                  const LinearAuthStore& linear, const KingdomLiveStore& live,
                                  const Sources& sources, const QDateTime& now, const QTimeZone& zone);
  static KingdomLiveMapModel build(const KingdomRealmSnapshot& snapshot, const Values& values,
                                   const QDateTime& now, const QTimeZone& zone);

  // The same actors in the same order, home points spread at least
  // `minDistance` apart inside the actors' area (x 134…1538, y 113…847).
  static QList<KingdomMapActor> spacingIdleActors(const QList<KingdomMapActor>& actors, double minDistance);
  // Each person's point near the ticket building of their forge column,
  // counted over the whole list.
  static QHash<QString, QPointF> assigneePositionsFor(const QList<KingdomLivePerson>& people);
  // The quest starting soonest within the next 30 minutes (strictly after
  // `now`), the first listed on a tie: its emoji, its title (35 characters
  // or more cut to 33 and "...") and the wait in whole minutes, rounded up;
  // the wait says "démo" when the quests are the demo day's. Its id names
  // the quest and its start, in seconds since 2001 written as the map
  // signals write them ("…|794311800.0"): a moved event is a new bubble.
  static std::optional<KingdomLiveFamilyAnnouncement> calendarAnnouncementFor(const KingdomQuestSelection& quests,
                                                                              const QDateTime& now,
                                                                              bool demo = false);
  static KingdomLiveMapSummary summaryOf(const KingdomRealmSnapshot& snapshot, const QDateTime& now,
                                         const QTimeZone& zone);

  // The actors, then one actor per giver of an offer nobody on the map gives
  // who is a known inhabitant with no actor yet (no shared address, no equal
  // folded name): household members stand by the family realm, everyone
  // else by the active ticket building.
  static QList<KingdomMapActor> promotingOfferGivers(const QList<KingdomMapActor>& actors,
                                                     const QList<QuestOffers::Offer>& offers,
                                                     const QList<Inhabitant>& inhabitants,
                                                     const QList<KingdomLinearSpriteProfile>& spriteProfiles);
  // Each actor but the user's that a guild member's address recognises takes
  // the member's character name (unless blank) and sprite (when it has one).
  static QList<KingdomMapActor> enrichingFromGuild(const QList<KingdomMapActor>& actors,
                                                   const MemberLookup& memberProfile);
  // The addresses of the "email:" keys; other keys are skipped.
  static QSet<QString> emails(const QSet<QString>& emailKeys);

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
    QHash<QString, QStringList> teamsByMemberID;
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
  static std::optional<KingdomLiveFamilyAnnouncement> familyAnnouncementFrom(
      const QList<VaultActivityEvent>& events, const QSet<QString>& visibleProfileIDs, const QDateTime& since);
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
