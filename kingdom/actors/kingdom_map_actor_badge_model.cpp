/*
 * Derives each displayed value from the model's fields on demand and caches nothing, so a changed
 * field counts at the next read. The questions build on each other: bubble() follows overlay(),
 * and setShowOffers() asks hasNewOffers(), which reads presentedOffers(). Only setShowOffers() and
 * accept() change state here, and they leave questOffers as given, recording what was seen in
 * locallySeenOfferIDs.
 */
#include "kingdom/actors/kingdom_map_actor_badge_model.h"

#include <algorithm>

#include "app/ui/theme.h"
#include "kingdom/actors/kingdom_map_activity_presentation.h"
#include "kingdom/panels/kingdom_quest_offer_presentation.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"

KingdomMapActorBadgeModel::SpriteFrame KingdomMapActorBadgeModel::spriteFrame() const {
  // The mounted case comes first because a mounted actor is also the current user and would
  // otherwise get the 46 by 46 frame.
  if (isMounted()) return {{64, 58}, 30, 12, true};
  if (actor.isCurrentUser) return {{46, 46}, 38, 11, false};
  return {{40, 40}, 34, std::nullopt, false};
}

QList<KingdomMapActivity> KingdomMapActorBadgeModel::pills() const { return actor.activities.mid(0, kMaxPills); }

QList<QuestOffers::Offer> KingdomMapActorBadgeModel::presentedOffers() const {
  return KingdomQuestOfferPresentation::markingSeen(questOffers, locallySeenOfferIDs);
}

bool KingdomMapActorBadgeModel::hasNewOffers() const {
  const QList<QuestOffers::Offer> shown = presentedOffers();
  return std::any_of(shown.cbegin(), shown.cend(), [](const QuestOffers::Offer& offer) { return offer.isNew; });
}

QString KingdomMapActorBadgeModel::helpText() const {
  if (actor.activities.isEmpty()) return actor.displayName;
  QStringList entries;
  // Walks all activities, not pills(): with five activities the tooltip names five while three
  // pills show.
  for (const KingdomMapActivity& activity : actor.activities)
    entries.append(KingdomMapActivityKinds::label(activity.kind) + u' ' + QString::number(activity.count));
  return actor.displayName + QStringLiteral(" · ") + entries.join(QStringLiteral(", "));
}

QString KingdomMapActorBadgeModel::hoverTitle() const {
  if (!actor.isCurrentUser) return actor.displayName;
  return Format::format(Loc::text("%@ · moi"), {actor.displayName});
}

QStringList KingdomMapActorBadgeModel::hoverLines() const {
  if (actor.activities.isEmpty()) return {Loc::text("Présent sur la carte")};
  QStringList lines;
  for (const KingdomMapActivity& activity : actor.activities)
    lines.append(Format::format(Loc::text("%@ : %lld"), {KingdomMapActivityKinds::label(activity.kind), activity.count}));
  return lines;
}

ColorPair KingdomMapActorBadgeModel::hoverTint() const {
  return actor.isCurrentUser ? Theme::ember : Theme::primaryBright;
}

KingdomMapActorBadgeModel::Overlay KingdomMapActorBadgeModel::overlay() const {
  if (hovering) return Overlay::hoverCard;
  if (speech) return Overlay::liveSpeech;
  if (actorSpeechEnabled && actor.speechText) return Overlay::ownSpeech;
  return Overlay::none;
}

// Relies on overlay() for its dereferences: liveSpeech implies that speech is set, ownSpeech that
// actor.speechText is. Reordering or loosening the tests there would break this.
std::optional<KingdomMapActorBadgeModel::Bubble> KingdomMapActorBadgeModel::bubble() const {
  switch (overlay()) {
    case Overlay::liveSpeech:
      return Bubble{speech->text, KingdomMapActivityKinds::tint(speech->kind), speech->id};
    case Overlay::ownSpeech:
      return Bubble{*actor.speechText, hoverTint(), ownSpeechSeenID()};
    case Overlay::hoverCard:
    case Overlay::none:
      break;
  }
  return std::nullopt;
}

QString KingdomMapActorBadgeModel::ownSpeechSeenID() const {
  return actor.speechID.value_or(actor.speechText.value_or(QString()));
}

KingdomMapActorBadgeModel::Click KingdomMapActorBadgeModel::click() const {
  if (!questOffers.isEmpty()) return Click::toggleOffers;
  if (hasAction) return Click::action;
  return Click::nothing;
}

QStringList KingdomMapActorBadgeModel::setShowOffers(bool show) {
  // Only the step from closed to open can report, so a repeated call with true returns an empty
  // list.
  const bool opening = show && !showOffers;
  showOffers = show;
  if (!opening || !hasNewOffers()) return {};
  QStringList ids;
  // One new offer is enough to report the whole list: with a and c old and b new, the result is a,
  // b, c.
  for (const QuestOffers::Offer& offer : questOffers) {
    ids.append(offer.id);
    locallySeenOfferIDs.insert(offer.id);
  }
  return ids;
}

void KingdomMapActorBadgeModel::accept(const QuestOffers::Offer& offer) {
  locallySeenOfferIDs.insert(offer.id);
  showOffers = false;
}
