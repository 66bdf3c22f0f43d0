#pragma once
// The day's candidates for the main quest of the journey, gathered from the
// realm snapshot and the campaigns in a fixed order: overdue reminders, the
// open step of each active campaign, tickets in progress then in the
// backlog, pending invitations, reminders due today and vault tasks. Each id
// once, the first kept: a campaign's step hides the same ticket or
// invitation listed later, an overdue reminder the same one due today.

#include <QDateTime>
#include <QList>
#include <QTimeZone>

#include "kingdom/core/kingdom_realm_snapshot.h"
#include "rules/kingdom/campaign.h"
#include "rules/kingdom/journey_candidate.h"

namespace KingdomJourneyCandidates {

// Days are those of the zone: an item is overdue when due on a day before
// the day of `now`. A calendar step is the first baseline event not yet
// ended at `now`.
QList<Journey::Candidate> build(const KingdomRealmSnapshot& snapshot,
                                const QList<Campaigns::Campaign>& campaigns, const QDateTime& now,
                                const QTimeZone& zone);

}  // namespace KingdomJourneyCandidates
