#pragma once
// What campaigns ask of the current sources: the containers a new campaign
// could be anchored on, the followed items that are done now, and whether a
// campaign's container still exists. Each reads the snapshot it is given.

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QStringList>

#include "kingdom/core/kingdom_realm_snapshot.h"
#include "rules/kingdom/campaign_anchor.h"
#include "rules/kingdom/kingdom_campaign_creation.h"

namespace KingdomCampaignHooks {

// Upcoming events are the quests starting now or later whose day event
// names its calendar; hidden calendars are not offered.
QList<KingdomCampaignCreation::AnchorOption> creationOptions(const KingdomRealmSnapshot& snapshot,
                                                             const QDateTime& now);

// The frozen baselines are the campaign store's active ones.
QSet<QString> completedIDs(const KingdomRealmSnapshot& snapshot, const QStringList& frozenVaultTaskIDs,
                           const QStringList& frozenCalendarEventIDs, const QDateTime& now);

// Exact comparisons; an issue without a project has the empty name; a
// hidden calendar still counts; `manual` always, `unknown` never.
bool anchorAvailable(const KingdomRealmSnapshot& snapshot, const Campaigns::Anchor& anchor);

}  // namespace KingdomCampaignHooks
