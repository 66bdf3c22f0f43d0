#include "kingdom/actors/kingdom_map_actor_walking_marker_view.h"

#include <algorithm>

#include "app/ui/animation_tick.h"

KingdomMapActorWalkingMarkerView::KingdomMapActorWalkingMarkerView(KingdomMapActorWalkingMarker& marker,
                                                                   KingdomMapActorBadge& badge, AnimationTick& tick,
                                                                   QObject* parent)
    : QObject(parent), marker_(marker), badge_(badge), tick_(tick), inputs_(badge.model()) {
  connect(&marker_, &KingdomMapActorWalkingMarker::changed, this, &KingdomMapActorWalkingMarkerView::sync);
  connect(&badge_, &KingdomMapActorBadge::hoverChanged, this,
          [this](bool hovering) { marker_.setHoverRaised(hovering); });
  sync();
}

KingdomMapActorWalkingMarkerView::~KingdomMapActorWalkingMarkerView() { tick_.unsubscribe(this); }

void KingdomMapActorWalkingMarkerView::setViewportSize(QSizeF size) {
  viewport_ = size;
  place();
}

void KingdomMapActorWalkingMarkerView::setBadgeInputs(KingdomMapActorBadgeModel inputs) {
  inputs_ = std::move(inputs);
  sync();
}

void KingdomMapActorWalkingMarkerView::sync() {
  KingdomMapActorBadgeModel inputs = inputs_;
  inputs.actor = marker_.actor();
  inputs.direction = marker_.direction();
  inputs.walking = marker_.walking();
  // A live speech turns the actor's own off.
  inputs.actorSpeechEnabled = !inputs.speech.has_value();
  marker_.setHasQuestOffers(!inputs.questOffers.isEmpty());
  badge_.setInputs(inputs);
  const bool follow = marker_.isMoving();
  if (follow != following_) {
    following_ = follow;
    if (follow) {
      tick_.subscribe(this, [this](qint64) {
        place();
        if (!marker_.isMoving()) {
          following_ = false;
          tick_.unsubscribe(this);
        }
      });
    } else {
      tick_.unsubscribe(this);
    }
  }
  place();
  if (const int z = marker_.markerZIndex(); z != lastZ_) {
    lastZ_ = z;
    emit zIndexChanged();
  }
}

void KingdomMapActorWalkingMarkerView::place() {
  const QPointF point = marker_.viewPoint(viewport_);
  const QRect frame = badge_.frameRect();
  badge_.move((point - QPointF(frame.center())).toPoint());
}

void KingdomMapActorWalkingMarkerView::stack(const QList<KingdomMapActorWalkingMarkerView*>& views) {
  QList<KingdomMapActorWalkingMarkerView*> ordered = views;
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto* a, const auto* b) {
    return a->marker_.markerZIndex() < b->marker_.markerZIndex();
  });
  for (KingdomMapActorWalkingMarkerView* view : ordered) view->badge_.raise();
}
