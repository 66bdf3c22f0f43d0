/*
 * Keeps a set of child widgets in step with the live inputs and the playback state, and paints the
 * characters and piles itself. New inputs, a state change or a resize lead to refresh, which
 * recomputes the layout and lets the sync methods create, update or remove widgets to match it.
 * Widgets are matched between refreshes by a key, such as actor id, realm or pulse id, so those
 * still wanted survive. Stacking and tab order are settled last, because they need the finished
 * set. Badges and piles are real widgets, but their pixels come from paintEvent, beneath the other
 * children.
 */
#include "kingdom/live/kingdom_live_overlay_view.h"

#include <QChildEvent>
#include <QPaintEvent>
#include <QShowEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

#include "app/ui/animation_tick.h"
#include "app/ui/theme.h"
#include "kingdom/actors/kingdom_actor_pile_view.h"
#include "kingdom/actors/kingdom_map_actor_badge.h"
#include "kingdom/actors/kingdom_map_actor_walking_marker.h"
#include "kingdom/actors/kingdom_map_actor_walking_marker_view.h"
#include "kingdom/live/kingdom_live_event_rail.h"
#include "kingdom/live/kingdom_live_overlay_state.h"
#include "kingdom/live/kingdom_live_pulse_view.h"
#include "kingdom/live/kingdom_live_reminder_badge.h"
#include "kingdom/taskmap/kingdom_task_speech_bubble.h"
#include "platform/color_scheme/desktop_motion.h"
#include "social/expeditions/expedition_focus_view.h"
#include "social/expeditions/expedition_result_view.h"

namespace Layout = KingdomLiveOverlayLayout;

// Everything that makes up one drawn character. The view is built on references to the marker and
// the badge, so it has to go first. The badge is also a child of the overlay, hence the guarded
// pointer: if Qt has already deleted it, the delete here does nothing.
struct KingdomLiveOverlayView::Marker {
  std::unique_ptr<KingdomMapActorWalkingMarker> marker;
  QPointer<KingdomMapActorBadge> badge;
  std::unique_ptr<KingdomMapActorWalkingMarkerView> view;

  ~Marker() {
    view.reset();
    delete badge;
  }
};

KingdomLiveOverlayView::KingdomLiveOverlayView(KingdomLiveOverlayState& state, Services services,
                                               Callbacks callbacks, QWidget* parent)
    : QWidget(parent), state_(state), services_(services), callbacks_(std::move(callbacks)) {
  setObjectName(QStringLiteral("kingdomLiveOverlay"));
  // The bell and the rail exist for the overlay's whole life and are made before the first
  // refresh, which uses both without a null check.
  reminderBadge_ = new KingdomLiveReminderBadge(0, this);
  rail_ = new KingdomLiveEventRail({}, callbacks_.onOpenTicket, callbacks_.onClearEvents, &services_.tick, this);
  connect(&state_, &KingdomLiveOverlayState::changed, this, &KingdomLiveOverlayView::refresh);
  refresh();
}

// Defined here because destroying the markers needs Marker to be a complete type. The markers are
// members, so they are gone before the QWidget base deletes the remaining children.
KingdomLiveOverlayView::~KingdomLiveOverlayView() = default;

void KingdomLiveOverlayView::setInputs(Inputs inputs) {
  inputs_ = std::move(inputs);
  // The rail gets its events before the refresh, which sizes the rail to its content and then
  // centres it by that size.
  rail_->setEvents(inputs_.events);
  refresh();
}

void KingdomLiveOverlayView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  refresh();
}

void KingdomLiveOverlayView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  emit shown();
}

void KingdomLiveOverlayView::childEvent(QChildEvent* event) {
  QWidget::childEvent(event);
  // Filtering children as they are added covers them all, whichever method makes them. The child
  // may still be under construction at this moment, so nothing beyond its being a widget is asked.
  if (event->type() == QEvent::ChildAdded && event->child()->isWidgetType())
    event->child()->installEventFilter(this);
}

bool KingdomLiveOverlayView::eventFilter(QObject* watched, QEvent* event) {
  // The bubbles and cards of walking characters rise as they follow them;
  // the expedition's panel stays over everything.
  if ((event->type() == QEvent::ZOrderChange || event->type() == QEvent::Show) && expeditionPanel_ &&
      watched != expeditionPanel_ && watched->parent() == this)
    expeditionPanel_->raise();
  return QWidget::eventFilter(watched, event);
}

void KingdomLiveOverlayView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect dirty = event->rect();
  // Characters in their stacking order (ties keep the layout's), then piles.
  QList<const Marker*> ordered;
  // Rebuilt at each paint, since a walking or hovered character can change its stacking index
  // without a new layout.
  ordered.reserve(layout_.actors.size());
  for (const KingdomMapActor& actor : layout_.actors) {
    if (const auto found = markers_.find(actor.id); found != markers_.end()) ordered.append(found->second.get());
  }
  std::stable_sort(ordered.begin(), ordered.end(), [](const Marker* a, const Marker* b) {
    return a->marker->markerZIndex() < b->marker->markerZIndex();
  });
  for (const Marker* marker : ordered) {
    // Badges outside the dirty rectangle are skipped, so a small repaint doesn't redraw the whole
    // cast.
    if (marker->badge && marker->badge->geometry().intersects(dirty)) marker->badge->paintInParent(painter);
  }
  for (const auto& [realm, pile] : piles_) {
    if (pile && pile->geometry().intersects(dirty)) pile->paintInParent(painter);
  }
}

// Null for a character that has no badge now, for instance because it stands in a pile.
KingdomMapActorBadge* KingdomLiveOverlayView::badgeOf(const QString& actorID) const {
  const auto found = markers_.find(actorID);
  return found == markers_.end() ? nullptr : found->second->badge.data();
}

KingdomActorPileView* KingdomLiveOverlayView::pileOf(KingdomRealmID realm) const {
  const auto found = piles_.find(realm);
  return found == piles_.end() ? nullptr : found->second.data();
}

KingdomTaskSpeechBubble* KingdomLiveOverlayView::meetingBubble() const { return meetingBubble_; }

// Follows the order of the inputs rather than that of the hash, so overlapping pulses are stacked
// the same way each time.
QList<KingdomLivePulseView*> KingdomLiveOverlayView::pulseViews() const {
  QList<KingdomLivePulseView*> views;
  for (const KingdomLivePulse& pulse : inputs_.pulses) {
    if (KingdomLivePulseView* view = pulses_.value(pulse.id)) views.append(view);
  }
  return views;
}

// Brings all children in line with the current inputs, state and size. The layout comes first
// because the marker and pile steps and the tab order read it. It can run at any time and as often
// as needed: what is already right is kept and only updated.
void KingdomLiveOverlayView::refresh() {
  layout_ = Layout::actorLayout(inputs_.model.mapActors, inputs_.questOffersByActorID, state_.values(),
                                [] {
                                  QCollator collator;
                                  collator.setCaseSensitivity(Qt::CaseInsensitive);
                                  return collator;
                                }());
  syncBubbles();
  syncMarkers();
  syncPiles();
  reminderBadge_->setCount(Layout::reminderCompletions(inputs_.events));
  // Sized before it is placed, as centring uses the current width and height and a new count may
  // change them.
  reminderBadge_->adjustSize();
  placeCentred(reminderBadge_, Layout::point(Layout::kReminderBadgePoint, size()));
  syncPulses();
  rail_->adjustSize();
  placeCentred(rail_, Layout::railCenter(size()));
  syncExpeditionPanel();

  restack();
  orderTabs();
}

// Gives the keyboard the order panel, characters, piles, bubbles, rail. The characters follow the
// layout's order, not the stacking order, so hovering or walking past someone doesn't reshuffle
// the Tab key's path.
void KingdomLiveOverlayView::orderTabs() {
  QList<QWidget*> order;
  const auto take = [&order](QWidget* widget) {
    if (!widget) return;
    if (widget->focusPolicy() & Qt::TabFocus) order.append(widget);
    // The search goes through all descendants, so buttons nested inside a badge or a panel get
    // their place right after the widget that holds them.
    for (QWidget* inner : widget->findChildren<QWidget*>())
      if (inner->focusPolicy() & Qt::TabFocus) order.append(inner);
  };
  take(expeditionPanel_);
  for (const KingdomMapActor& actor : layout_.actors) {
    if (const auto found = markers_.find(actor.id); found != markers_.end()) take(found->second->badge);
  }
  for (const Layout::ActorPile& pile : layout_.piles) take(pileOf(pile.realm));
  for (QWidget* bubble : {familyBubble_.data(), calendarBubble_.data(), meetingBubble_.data()}) take(bubble);
  take(rail_);
  // Refreshes are frequent, and the focus chain is rebuilt only when the list differs. A widget
  // deleted since then reads as null in the stored list and so counts as a difference.
  if (std::equal(order.cbegin(), order.cend(), tabOrder_.cbegin(), tabOrder_.cend(),
                 [](QWidget* now, const QPointer<QWidget>& set) { return now == set.data(); }))
    return;
  tabOrder_ = {order.cbegin(), order.cend()};
  // Characters come and go: each new one would be last of the window. They
  // follow the last thing before the layer that the keyboard reaches.
  QWidget* previous = nullptr;
  // The focus chain is a ring, so the walk backwards ends at the overlay itself if nothing outside
  // it accepts Tab. In that case the first widget gets no predecessor and only the links within
  // the list are set.
  for (QWidget* before = previousInFocusChain(); before && before != this;
       before = before->previousInFocusChain()) {
    if (!isAncestorOf(before) && (before->focusPolicy() & Qt::TabFocus)) {
      previous = before;
      break;
    }
  }
  // Each widget is linked to the one before it: for a, b, c after p, the calls are p to a, a to b,
  // b to c.
  for (QWidget* widget : order) {
    if (previous) QWidget::setTabOrder(previous, widget);
    previous = widget;
  }
}

// Also runs on its own, without a refresh, when a character's stacking index changes. Each raise
// puts a widget on top of all earlier ones, so the order of the statements is the stacking order.
void KingdomLiveOverlayView::restack() {
  // Back to front, as drawn: the characters and the piles (painted on the
  // canvas, under every child), the bubbles, the bell, pulses, the rail, so
  // a click lands on what shows where it is made.
  QList<KingdomMapActorWalkingMarkerView*> views;
  for (const KingdomMapActor& actor : layout_.actors) {
    if (const auto found = markers_.find(actor.id); found != markers_.end()) views.append(found->second->view.get());
  }
  KingdomMapActorWalkingMarkerView::stack(views);
  for (const auto& [realm, pile] : piles_) pile->raise();
  for (QWidget* bubble : {familyBubble_.data(), calendarBubble_.data(), meetingBubble_.data()}) {
    if (bubble) bubble->raise();
  }
  reminderBadge_->raise();
  for (KingdomLivePulseView* pulse : pulseViews()) pulse->raise();
  rail_->raise();
  if (expeditionPanel_) expeditionPanel_->raise();
  // Raising widgets doesn't redraw what the overlay paints on its own canvas, so a repaint is
  // requested explicitly.
  update();
}

// Shows one panel while the expedition is outbound or focused and another in any other phase. The
// panel is replaced only when the key changes: going from outbound to focused keeps "id|run" and
// so the same panel, while the end of the run turns the key into "id|result" and swaps it. Without
// an expedition the old panel goes and none follows.
void KingdomLiveOverlayView::syncExpeditionPanel() {
  const std::optional<ExpeditionState>& expedition = inputs_.expedition;
  const bool underWay = expedition && (expedition->phase == ExpeditionPhase::outbound ||
                                       expedition->phase == ExpeditionPhase::focused);
  const QString key = !expedition ? QString() : expedition->id + (underWay ? QStringLiteral("|run") : QStringLiteral("|result"));
  if (key != expeditionPanelKey_) {
    // The panel may be the one whose button or clock brought the change:
    // it goes once that call is over.
    if (expeditionPanel_) {
      // Hidden at once because the deletion waits for the event loop, and the old panel would
      // otherwise show together with its successor.
      expeditionPanel_->hide();
      expeditionPanel_->deleteLater();
    }
    expeditionPanel_ = nullptr;
    expeditionPanelKey_ = key;
    if (expedition) {
      std::optional<QString> sprite;
      if (const auto tovik = Layout::expeditionTovik(inputs_.model.mapActors)) sprite = tovik->spriteAssetName;
      // Read when the panel is made; a later change of the desktop setting reaches the next panel,
      // not this one.
      const bool reduceMotion = !DesktopMotion::animationsEnabled();
      if (underWay) {
        expeditionPanel_ = new ExpeditionFocusView(
            {*expedition, sprite,
             [this](const QDateTime& now) {
               if (callbacks_.onExpeditionTick) callbacks_.onExpeditionTick(now);
             },
             [this] {
               if (callbacks_.onRetreat) callbacks_.onRetreat();
             },
             reduceMotion},
            services_.tick, services_.clock, services_.scheduler, this);
      } else {
        expeditionPanel_ = new ExpeditionResultView({*expedition, sprite,
                                                     [this] {
                                                       if (callbacks_.onFinishExpedition)
                                                         callbacks_.onFinishExpedition();
                                                     },
                                                     reduceMotion},
                                                    services_.tick, services_.clock, this);
      }
      expeditionPanel_->setObjectName(QStringLiteral("kingdomLiveExpeditionPanel"));
      expeditionPanel_->show();
    }
  }
  // Outside the key test, so the panel also follows a resize of the overlay.
  if (expeditionPanel_) expeditionPanel_->setGeometry(rect());
}

// The centre is in overlay coordinates: a widget of 100 by 40 centred at (300, 200) gets its
// top-left corner at (250, 180). The widget needs its final size beforehand.
void KingdomLiveOverlayView::placeCentred(QWidget* widget, QPointF center) {
  widget->move((center - QPointF(widget->width() / 2.0, widget->height() / 2.0)).toPoint());
}

// Makes, keeps or removes one bubble and returns the pointer the caller must store in place of the
// old one, while the identity is updated through the reference. Without text the bubble goes. With
// the same identity the existing bubble stays, along with the text, tint and close callback it was
// built with; a new identity replaces it. A bubble deleted in the meantime reads as null and is
// built again.
QPointer<KingdomTaskSpeechBubble> KingdomLiveOverlayView::syncBubble(
    QPointer<KingdomTaskSpeechBubble> bubble, QString& identity, const std::optional<QString>& text,
    const QString& newIdentity, ColorPair tint, bool autoCloses, std::function<void()> onClose,
    QPointF mapPoint) {
  if (!text) {
    delete bubble;
    identity.clear();
    return nullptr;
  }
  if (!bubble || identity != newIdentity) {
    delete bubble;
    identity = newIdentity;
    bubble = new KingdomTaskSpeechBubble(*text, tint, autoCloses, services_.scheduler, std::move(onClose), this);
    bubble->setAnimationTick(&services_.tick);
    bubble->show();
  }
  // Size and place are renewed for a kept bubble too, since the overlay may have been resized.
  bubble->resize(bubble->sizeHint());
  placeCentred(bubble, Layout::point(mapPoint, size()));
  // A bubble that touches a reserved rectangle moves below it and keeps its x. QRect::bottom is
  // the last row inside, so for a panel covering rows 0 to 99 the bubble starts at 106, with six
  // free rows between. Later rectangles are tested against the moved position.
  for (const QRect& panel : keepClear_) {
    if (panel.intersects(bubble->geometry())) bubble->move(bubble->x(), panel.bottom() + 7);
  }
  return bubble;
}

void KingdomLiveOverlayView::setKeepClear(QList<QRect> rects) {
  // The rectangles use the overlay's coordinates, like the bubbles they are compared with. They
  // affect nothing but the bubbles, so a change needs no full refresh.
  if (rects == keepClear_) return;
  keepClear_ = std::move(rects);
  syncBubbles();
}

void KingdomLiveOverlayView::syncBubbles() {
  const auto& family = inputs_.model.familyAnnouncement;
  // Captured by value in the close callback, so that closing reports the announcement this bubble
  // was made for, even if the model holds another by then.
  const QString familyID = family ? family->id : QString();
  familyBubble_ = syncBubble(
      familyBubble_, familyIdentity_, family ? std::optional(family->message) : std::nullopt, familyID,
      family ? family->tint : ColorPair{}, true,
      [this, familyID] {
        if (callbacks_.onSpeechSeen) callbacks_.onSpeechSeen(familyID);
      },
      Layout::kFamilyAnnouncementPoint);
  const auto& calendar = inputs_.model.calendarAnnouncement;
  calendarBubble_ = syncBubble(calendarBubble_, calendarIdentity_,
                               calendar ? std::optional(calendar->message) : std::nullopt,
                               calendar ? calendar->id : QString(), calendar ? calendar->tint : ColorPair{},
                               true, {}, Layout::kCalendarAnnouncementPoint);
  const std::optional<QString> meeting =
      Layout::calendarMeetingBubbleText(state_.values().calendarMeetingBubbles);
  // The meeting lines have no id of their own, so the text is part of the identity and any change
  // of lines builds a new bubble. It doesn't close by itself; it goes when the state has no lines
  // left.
  meetingBubble_ = syncBubble(meetingBubble_, meetingIdentity_, meeting,
                              QStringLiteral("calendar-meeting|") + meeting.value_or(QString()),
                              Theme::primaryBright, false, {}, Layout::kCalendarMeetingPoint);
}

// Matches the markers to the characters drawn one by one. The badge inputs are put together afresh
// for each character and given to new and existing badges alike; a new one also gets its marker,
// view and callbacks. Markers whose character is no longer in the layout are removed at the end.
void KingdomLiveOverlayView::syncMarkers() {
  QSet<QString> drawn;
  const auto& values = state_.values();
  for (const KingdomMapActor& actor : layout_.actors) {
    drawn.insert(actor.id);
    // Used only to tell the badge whether a click does anything. The click looks the action up
    // again.
    const std::function<void()> action =
        Layout::action(actor, inputs_.model.linearPeople, callbacks_.onOpenTicketForge);
    KingdomMapActorBadgeModel badgeInputs;
    badgeInputs.actor = actor;
    // The mount belongs to the player alone; the other badges keep the default.
    if (actor.isCurrentUser) badgeInputs.mount = inputs_.mount;
    badgeInputs.speech = values.actorSpeeches.contains(actor.id)
                             ? std::optional(values.actorSpeeches.value(actor.id))
                             : std::nullopt;
    badgeInputs.questOffers = inputs_.questOffersByActorID.value(actor.id);
    badgeInputs.hasAction = bool(action);

    auto found = markers_.find(actor.id);
    bool created = false;
    if (found == markers_.end()) {
      auto entry = std::make_unique<Marker>();
      entry->marker =
          std::make_unique<KingdomMapActorWalkingMarker>(actor, services_.clock, services_.scheduler);
      KingdomMapActorBadge::Callbacks badgeCallbacks;
      badgeCallbacks.onAcceptOffer = callbacks_.onAcceptOffer;
      badgeCallbacks.onOffersSeen = callbacks_.onQuestOffersSeen;
      badgeCallbacks.onSpeechSeen = callbacks_.onSpeechSeen;
      // Looked up at the click, with the people of the latest model.
      badgeCallbacks.action = [this, id = actor.id] {
        for (const KingdomMapActor& current : inputs_.model.mapActors) {
          if (current.id != id) continue;
          if (const auto open = Layout::action(current, inputs_.model.linearPeople,
                                               callbacks_.onOpenTicketForge))
            open();
          return;
        }
      };
      // A walking character's speech lasts its walk; its own closes by itself.
      badgeCallbacks.makeSpeechBubble = [this, id = actor.id](const KingdomMapActorBadgeModel::Bubble& bubble,
                                                               std::function<void()> closed, QWidget* parent) {
        auto* words = new KingdomTaskSpeechBubble(bubble.text, bubble.tint,
                                                  !state_.values().actorSpeeches.contains(id),
                                                  services_.scheduler, std::move(closed), parent);
        words->setAnimationTick(&services_.tick);
        return words;
      };
      // Built after the marker and before the view, which needs both. As the badge is told that
      // its parent draws it, its picture appears only through paintEvent.
      entry->badge = new KingdomMapActorBadge(badgeInputs, services_.tick, services_.overlay,
                                              services_.giverAliases, std::move(badgeCallbacks), this);
      entry->badge->setDrawnByParent(true);
      connect(entry->badge, &KingdomMapActorBadge::hoverChanged, this,
              [this, id = actor.id](bool hovering) { setHovered(id, hovering); });
      entry->badge->show();
      entry->view = std::make_unique<KingdomMapActorWalkingMarkerView>(*entry->marker, *entry->badge,
                                                                       services_.tick);
      // A hovered or walking character rises: its widget for the clicks, its
      // drawing on the canvas.
      connect(entry->view.get(), &KingdomMapActorWalkingMarkerView::zIndexChanged, this,
              &KingdomLiveOverlayView::restack);
      found = markers_.emplace(actor.id, std::move(entry)).first;
      created = true;
    } else {
      found->second->marker->setActor(actor);
    }
    Marker& marker = *found->second;
    // Set on each refresh, also without a route, so that a marker whose route has left the state
    // doesn't keep the old one.
    marker.marker->setRoute(values.actorRoutes.contains(actor.id)
                                ? std::optional(values.actorRoutes.value(actor.id))
                                : std::nullopt);
    marker.view->setViewportSize(size());
    marker.view->setBadgeInputs(badgeInputs);
    // Shown once it knows where to stand.
    if (created) marker.marker->appear();
  }
  // The iterator moves on either here or through the result of erase, never both, as erasing
  // invalidates the current entry.
  for (auto it = markers_.begin(); it != markers_.end();) {
    if (drawn.contains(it->first)) {
      ++it;
      continue;
    }
    // A character gone (piled, left the cast) is no longer hovered.
    setHovered(it->first, false);
    // Erased only after the hover is cleared, since the id passed there is a reference to this
    // entry's key. Erasing destroys the Marker and with it the view and the badge.
    it = markers_.erase(it);
  }
}

// The signal reports whether any character is hovered, not which one. Entering a emits true,
// entering b nothing, leaving a nothing, and leaving b emits false. Removing an id that isn't in
// the set changes nothing and emits nothing.
void KingdomLiveOverlayView::setHovered(const QString& actorID, bool hovered) {
  const bool before = !hoveredActorIDs_.isEmpty();
  if (hovered) {
    hoveredActorIDs_.insert(actorID);
  } else {
    hoveredActorIDs_.remove(actorID);
  }
  if (before != !hoveredActorIDs_.isEmpty()) emit hoverRaisedChanged(!before);
}

// Views still needed move from the old map to the new one, so what is left in the old map
// afterwards belongs to realms without a pile and is deleted.
void KingdomLiveOverlayView::syncPiles() {
  std::map<KingdomRealmID, QPointer<KingdomActorPileView>> kept;
  for (const Layout::ActorPile& pile : layout_.piles) {
    QPointer<KingdomActorPileView> view;
    if (const auto found = piles_.find(pile.realm); found != piles_.end() && found->second) {
      view = found->second;
      view->setActors(pile.actors);
      piles_.erase(found);
    } else {
      view = new KingdomActorPileView({pile.realm, pile.actors}, services_.overlay, callbacks_.onOpenRoster, this);
      view->setDrawnByParent(true);
      view->resize(view->sizeHint());
      view->show();
    }
    const QPointF at = Layout::point(Layout::pilePoint(pile.realm), size());
    // The marker's centre, not the widget's, is laid on the realm's point, because the marker
    // frame need not be in the middle of the widget.
    view->move((at - KingdomActorPileView::markerFrame().center()).toPoint());
    kept.emplace(pile.realm, view);
  }
  for (const auto& [realm, gone] : piles_) delete gone;
  piles_ = std::move(kept);
}

void KingdomLiveOverlayView::syncPulses() {
  QHash<QUuid, QPointer<KingdomLivePulseView>> kept;
  for (const KingdomLivePulse& pulse : inputs_.pulses) {
    // Taking the view out of the old hash leaves only the vanished pulses there for deletion
    // below. For a new pulse the result is null.
    QPointer<KingdomLivePulseView> view = pulses_.take(pulse.id);
    const auto [from, to] = Layout::pulseEnds(pulse, inputs_.model.assigneePositions, size());
    if (!view) {
      view = new KingdomLivePulseView(pulse, from, to, &services_.tick, this);
      // Pulses lie above the characters and the bubbles, so without this they would catch the
      // clicks meant for what is beneath them.
      view->setAttribute(Qt::WA_TransparentForMouseEvents);
      view->show();
    } else {
      // A running pulse keeps its view and only gets new ends, for a resize or an assignee who has
      // moved.
      view->setEnds(from, to);
    }
    kept.insert(pulse.id, view);
  }
  for (const QPointer<KingdomLivePulseView>& gone : pulses_) delete gone;
  pulses_ = std::move(kept);
}
