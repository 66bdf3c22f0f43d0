#pragma once
// How the contract board and the inhabitants' badges show offers they have
// themselves seen before the snapshot knows it.

#include <QList>
#include <QSet>
#include <QString>

#include "rules/kingdom/quest_offers.h"

namespace KingdomQuestOfferPresentation {

// The offers in their order, those named in `ids` no longer new.
QList<QuestOffers::Offer> markingSeen(const QList<QuestOffers::Offer>& offers, const QSet<QString>& ids);

}  // namespace KingdomQuestOfferPresentation
