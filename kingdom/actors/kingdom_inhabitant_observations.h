#pragma once
// The people met in one kingdom snapshot and the live sources, for the
// registry of inhabitants: one observation each time a person shows up in a
// source (the keys that source knows them by, a name and a kind), and the
// reputation events of the user's interactions with others (a meeting both
// attended, a ticket handled together, a ticket completed for the user).
//
// Both are pure over their inputs. An interaction always carries the same
// id, so a rebuild that sees it again credits nothing more. Where the
// sources leave an order open (the user's addresses, a meeting's distinct
// addresses), code-point order is used so two rebuilds agree.

#include <QList>
#include <optional>

#include "data/kingdom_actor_identity.h"
#include "kingdom/core/kingdom_realm_snapshot.h"
#include "kingdom/core/kingdom_rebuild_steps.h"
#include "rules/integrations/vault_profile.h"
#include "rules/kingdom/inhabitant_observation.h"
#include "rules/kingdom/inhabitant_reputation_event.h"
#include "rules/linear/linear_team_context.h"

class InhabitantStore;
class KingdomActorIdentityStore;
class LinearAuthStore;
class VaultStore;

namespace KingdomInhabitantObservations {

struct Sources {
  QList<LinearTeamContext> linearTeams;
  QList<LinearIssue> linearStoreIssues;  // the Linear store's own, where the user's member label is looked up
  std::optional<QString> linearViewerName;
  QList<VaultProfile> vaultProfiles;
  KingdomActorIdentity identity;
};

// The team members, each issue's members, assignee and creator, the
// household profiles, the Todoist assignees, the organizers of invitations
// awaiting an answer, then the user, last. Repeats are kept: the registry
// merges them.
QList<InhabitantObservation> build(const KingdomRealmSnapshot& snapshot, const Sources& sources);
// Meetings (unless left out), then tickets handled together, then tickets
// completed for the user.
QList<InhabitantReputationEvent> buildReputation(const KingdomRealmSnapshot& snapshot, const Sources& sources,
                                                 bool meetings = true);
// A digest of what the meetings of the snapshot are made from: the
// occurrences whose events name somebody, those people, and who the user
// is. Equal digests, equal meetings.
QByteArray meetingsDigest(const KingdomRealmSnapshot& snapshot, const Sources& sources);

}  // namespace KingdomInhabitantObservations

// The rebuild's inhabitant step: reads the live stores, builds both lists
// (on whichever thread runs the observer) and hands them to the inhabitant
// store. A meeting is credited once and the store keeps every one credited:
// the meetings of a window handed over already are not built again (tens of
// thousands in a crowded window, at every ingestion).
class KingdomInhabitantObservationsStep final : public KingdomInhabitantStep {
 public:
  KingdomInhabitantObservationsStep(InhabitantStore& inhabitants, const LinearAuthStore& linear,
                                    const VaultStore& vault, const KingdomActorIdentityStore& identity)
      : inhabitants_(inhabitants), linear_(linear), vault_(vault), identity_(identity) {}

  Observer observer() const override;
  Ingester ingester() const override;
  void ingest(const KingdomInhabitantsMet& met) override;

 private:
  InhabitantStore& inhabitants_;
  const LinearAuthStore& linear_;
  const VaultStore& vault_;
  const KingdomActorIdentityStore& identity_;
  // The digest of the meetings last handed to the store.
  QByteArray meetingsIngested_;
};
