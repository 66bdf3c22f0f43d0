#include "kingdom/panels/kingdom_quest_offer_presentation.h"

namespace KingdomQuestOfferPresentation {

QList<QuestOffers::Offer> markingSeen(const QList<QuestOffers::Offer>& offers, const QSet<QString>& ids) {
  QList<QuestOffers::Offer> shown = offers;
  for (QuestOffers::Offer& offer : shown) {
    if (offer.isNew && ids.contains(offer.id)) offer.isNew = false;
  }
  return shown;
}

}  // namespace KingdomQuestOfferPresentation
