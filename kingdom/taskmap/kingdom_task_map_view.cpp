/*
 * Draws the household task map and keeps its buttons, markers, bubbles, hover card and scope panel
 * in step with the inputs and the selection. setInputs stores new data and runs rebuildFigures,
 * which refreshes the figures, then the panel and bubbles, and finally the layout. A click goes
 * through select, which updates marks and panel before the layout. Selecting a member clears the
 * selected district and the reverse, so one panel at most follows the selection. layoutChildren
 * both places and raises the widgets, so the order of its steps is also the stacking order.
 */
#include "kingdom/taskmap/kingdom_task_map_view.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "app/ui/control_click_guard.h"
#include "app/ui/eased_value.h"
#include "app/ui/kit_buttons.h"
#include "app/ui/localized.h"
#include "app/ui/scale_effect.h"
#include "app/ui/symbol_view.h"
#include "app/ui/theme.h"
#include "kingdom/live/kingdom_live_hover_card.h"
#include "kingdom/map/kingdom_zone_map_background.h"
#include "kingdom/taskmap/kingdom_task_map_placement.h"
#include "kingdom/taskmap/kingdom_task_paint.h"
#include "kingdom/taskmap/kingdom_task_profile_marker.h"
#include "kingdom/taskmap/kingdom_task_scope_panel.h"
#include "kingdom/taskmap/kingdom_task_speech_bubble.h"
#include "kingdom/taskmap/kingdom_task_zone_button.h"
#include "rules/core/format.h"

namespace {

// Distances from the top edge of the button or marker, negative meaning upwards.
constexpr int kZoneBubbleOffset = -84;
constexpr int kMarkerBubbleOffset = -86;
constexpr int kMarkerCardOffset = -78;

// The invitation to connect the vault, on an amber-edged card.
class ConnectPanel : public QWidget {
 public:
  ConnectPanel(std::function<void()> onConnect, QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(8);
    // Holds the panel at its layout's size, which layoutChildren uses to centre it.
    column->setSizeConstraint(QLayout::SetFixedSize);
    auto* symbol = new SymbolView(QStringLiteral("externaldrive.badge.plus"), 21, Theme::amber, this);
    column->addWidget(symbol, 0, Qt::AlignHCenter);
    auto* title = new QLabel(localized("Connecter Nestrova"), this);
    title->setFont(Theme::body(13, true));
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, Theme::color(Theme::text, parent));
    title->setPalette(palette);
    column->addWidget(title, 0, Qt::AlignHCenter);
    button_ = KitButtons::filled(localized("Choisir le coffre"), Theme::primary, this, Theme::onAccentText);
    button_->setObjectName(QStringLiteral("choose-vault"));
    connect(button_, &QAbstractButton::clicked, this, [onConnect = std::move(onConnect)] {
      // Calling an empty std::function throws, so a missing callback is skipped.
      if (onConnect) onConnect();
    });
    column->addWidget(button_, 0, Qt::AlignHCenter);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-point inset keeps the one-point border wholly inside the widget.
    const QPainterPath shape = KingdomTaskPaint::roundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14);
    p.fillPath(shape, KingdomTaskPaint::withOpacity(Theme::color(Theme::cardElevated, this), 0.96));
    p.setPen(QPen(KingdomTaskPaint::withOpacity(Theme::color(Theme::amber, this), 0.48), 1));
    p.drawPath(shape);
  }

 private:
  PanelButton* button_;
};

// Above the figures, under the panels: the card of the hovered district.
class ZoneHoverLayer : public QWidget {
 public:
  // Takes a function rather than a list, so each paint sees the view's current buttons.
  ZoneHoverLayer(std::function<const QList<KingdomTaskZoneButton*>&()> buttons, QWidget* parent)
      : QWidget(parent), buttons_(std::move(buttons)) {
    // The layer covers the whole map; without this it would take the hover and clicks meant for
    // the figures below it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // Every button is passed with its presence, hovered or not, so a card can still be drawn while
    // it fades. Button geometry is in map coordinates, which fit here because the layer has the
    // map's own rectangle.
    for (const KingdomTaskZoneButton* button : buttons_()) {
      KingdomTaskZoneButton::paintHoverCard(p, QRectF(button->geometry()).center(), button->summary(), this,
                                            button->hoverCardPresence());
    }
  }

 private:
  std::function<const QList<KingdomTaskZoneButton*>&()> buttons_;
};

// The current user's name gets a suffix and the ember tint; a child gets a different symbol from
// an adult.
KingdomTaskScopeHeading profileHeading(const KingdomTaskProfile& profile) {
  return {profile.isCurrentUser ? Format::format(localized("%@ · nous"), {profile.name}) : profile.name,
          profile.isChild() ? QStringLiteral("figure.2.and.child.holdinghands") : QStringLiteral("person.fill"),
          profile.isCurrentUser ? Theme::ember : Theme::primary};
}

KingdomTaskScopeHeading zoneHeading(const KingdomTaskZoneSummary& summary) {
  return {KingdomTaskZones::title(summary.zone), KingdomTaskZones::symbolName(summary.zone),
          KingdomTaskPaint::zoneTint(summary.zone)};
}

bool holdsProfile(const QList<KingdomTaskProfile>& profiles, const QString& id) {
  return std::any_of(profiles.begin(), profiles.end(), [&id](const KingdomTaskProfile& p) { return p.id == id; });
}

}  // namespace

// A focused member can be given before there is any data. The id is kept, and its panel opens once
// the inputs hold that profile.
KingdomTaskMapView::KingdomTaskMapView(Scheduler& scheduler, const Clock& clock, UrlOpener& opener,
                                       std::optional<QString> focusedProfileID, QWidget* parent)
    : QWidget(parent),
      scheduler_(scheduler),
      opener_(opener),
      guard_(new ControlClickGuard(this, clock)),
      selectedProfileID_(std::move(focusedProfileID)),
      panelGlide_(new EasedValue(nullptr, kPickSpring, 1.0, this)) {
  // Moves the panel along the straight line from panelFrom_ to panelTo_: from x 100 to 300, a
  // value of 0.25 gives 150. The panel is looked up at each step because it can be replaced or
  // dropped meanwhile.
  connect(panelGlide_, &EasedValue::moved, this, [this] {
    if (KingdomTaskScopePanel* panel = scopePanel()) {
      const double t = panelGlide_->value();
      panel->move(panelFrom_ + (panelTo_ - panelFrom_) * t);
    }
  });
  setMinimumSize(320, 240);
  // The explicit reference return type matters: without it the lambda would return a copy, and the
  // std::function would hand out a reference to a destroyed temporary.
  hoverLayer_ = new ZoneHoverLayer([this]() -> const QList<KingdomTaskZoneButton*>& { return zoneButtons_; }, this);
  connectPanel_ = new ConnectPanel(
      [this] {
        // Reads the view's callback at the click, so it can be set after construction.
        if (onConnect) onConnect();
      },
      this);
  connectPanel_->hide();
  // The six buttons are made once with empty summaries and kept; rebuildFigures only replaces what
  // they show.
  for (const KingdomTaskZone zone : allCases<KingdomTaskZone>()) {
    KingdomTaskZoneSummary summary;
    summary.zone = zone;
    auto* button = new KingdomTaskZoneButton(summary, this);
    // Captured by value below, since the summary is local to this loop.
    const QString id = summary.id();
    button->action = [this, id] { selectZone(id); };
    button->onHoverChanged = [this](bool) {
      hoverLayer_->update();
      // A hovered figure gives up its bubble for the card and gets a new one afterwards, which
      // then needs the layout to place it.
      syncBubbles(true);
      layoutChildren();
    };
    button->onHoverCardMoved = [this] { hoverLayer_->update(); };
    zoneButtons_.append(button);
  }
  rebuildFigures();
}

KingdomTaskMapView::~KingdomTaskMapView() {
  // The bubbles tell their close while the map still stands.
  for (BubbleSlot& slot : bubbles_) delete slot.bubble;
}

void KingdomTaskMapView::setInputs(KingdomTaskMapViewInputs inputs) {
  // The first inputs skip these checks, so a member focused at construction stays selected even if
  // not listed yet. Later, a selection is dropped when its list has changed and no longer holds
  // it.
  if (hasInputs_) {
    if (inputs.model.profiles != inputs_.model.profiles && selectedProfileID_ &&
        !holdsProfile(inputs.model.profiles, *selectedProfileID_)) {
      selectedProfileID_.reset();
    }
    if (inputs.model.zones != inputs_.model.zones && selectedZoneID_ && !inputs.model.zone(selectedZoneID_)) {
      selectedZoneID_.reset();
    }
  }
  // Replaced only after the comparisons above, which need the old model.
  inputs_ = std::move(inputs);
  hasInputs_ = true;
  rebuildFigures();
}

// Runs one change of selection. The panel from before must be noted first, because comparing it
// with the one afterwards decides between gliding and appearing. Going from one member to another
// keeps the panel and glides; going from a member to a district makes a new one, which appears in
// place.
void KingdomTaskMapView::select(const std::function<void()>& change, const Spring& spring) {
  const KingdomTaskScopePanel* before = scopePanel();
  change();
  syncSelectionMarks();
  syncPanel(spring);
  // Member to member, or district to district: the same panel moves.
  glideNextMove_ = before != nullptr && scopePanel() == before;
  // Uses up glideNextMove_ through movePanel, so the flag has to be set before this call.
  layoutChildren();
}

void KingdomTaskMapView::selectProfile(const QString& id) {
  select([&] {
    selectedProfileID_ = id;
    selectedZoneID_.reset();
  }, kPickSpring);
}

void KingdomTaskMapView::selectZone(const QString& id) {
  select([&] {
    selectedZoneID_ = id;
    selectedProfileID_.reset();
  }, kPickSpring);
}

void KingdomTaskMapView::clearSelection() {
  select([&] {
    selectedProfileID_.reset();
    selectedZoneID_.reset();
  }, kClearSpring);
}

// Hands the tick to what exists now; markers, bubbles and panels made later receive tick_ when
// they are created. While it is null, panels change place without gliding.
void KingdomTaskMapView::setAnimationTick(AnimationTick* tick) {
  tick_ = tick;
  panelGlide_->setTick(tick);
  for (KingdomTaskZoneButton* button : zoneButtons_) button->setAnimationTick(tick);
  for (KingdomTaskProfileMarker* marker : markers_) marker->setAnimationTick(tick);
  for (BubbleSlot& slot : bubbles_) {
    if (slot.bubble) slot.bubble->setAnimationTick(tick);
  }
}

KingdomLiveHoverCard* KingdomTaskMapView::markerCard() const { return markerCard_; }

// A panel on its way out is still a child of the map, but neither member pointer holds it any
// more. That difference is how it is recognised.
QList<KingdomTaskScopePanel*> KingdomTaskMapView::leavingPanels() const {
  QList<KingdomTaskScopePanel*> leaving;
  for (KingdomTaskScopePanel* panel : findChildren<KingdomTaskScopePanel*>(Qt::FindDirectChildrenOnly)) {
    if (panel != memberPanel_ && panel != zonePanel_) leaving.append(panel);
  }
  return leaving;
}

void KingdomTaskMapView::panelPresence(KingdomTaskScopePanel* panel, const Spring& spring, double target) {
  const QString name = QStringLiteral("presence");
  auto* previous = panel->findChild<EasedValue*>(name, Qt::FindDirectChildrenOnly);
  const double from = previous ? previous->value() : 1 - target;
  delete previous;
  auto* presence = new EasedValue(tick_, spring, from, panel);
  presence->setObjectName(name);
  const auto follow = [panel, presence] {
    const double p = presence->value();
    if (presence->moving()) {
      ScaleEffect* effect = ScaleEffect::on(panel);
      // Runs from kPanelFromScale at 0 to full size at 1. Only the opacity is clamped, so the
      // scale may follow a spring past 1.
      effect->setScale(kPanelFromScale + (1 - kPanelFromScale) * p);
      effect->setOpacity(std::clamp(p, 0.0, 1.0));
      return;
    }
    // Standing, it is drawn as itself; gone, it goes.
    panel->setGraphicsEffect(nullptr);
    if (p <= 0) KingdomTaskPaint::dropLater(panel);
  };
  // The panel is the connection's context, so the handler, which captures it, is disconnected when
  // the panel is destroyed.
  connect(presence, &EasedValue::moved, panel, follow);
  // While it moves, the panel is drawn from one picture of it (taken again
  // when its content is rebuilt); a panel going takes no click.
  ScaleEffect::on(panel)->keepPicture();
  if (target <= 0) panel->setAttribute(Qt::WA_TransparentForMouseEvents);
  presence->moveTo(target);
  // Applies the starting state at once, so a panel coming in isn't first painted at full size.
  if (presence->moving()) follow();
}

// The member panel is looked at first, but syncPanel drops one before it fills the other.
KingdomTaskScopePanel* KingdomTaskMapView::scopePanel() const {
  return memberPanel_ ? memberPanel_.data() : zonePanel_.data();
}

KingdomTaskSpeechBubble* KingdomTaskMapView::bubble(const QString& ownerKey) const {
  return bubbles_.value(ownerKey).bubble.data();
}

// Brings all figures in line with inputs_. It also runs at the end of the constructor, when the
// model is still empty.
void KingdomTaskMapView::rebuildFigures() {
  const KingdomTaskMapModel& model = inputs_.model;
  for (KingdomTaskZoneButton* button : zoneButtons_) {
    // Before the first inputs the model has no zones, so the buttons keep the summaries they were
    // built with.
    if (const KingdomTaskZoneSummary* summary = model.zone(button->summary().id())) button->setSummary(*summary);
  }

  // Markers follow their member's id, so a rebuilt model keeps their hover.
  QMultiHash<QString, KingdomTaskProfileMarker*> previous;
  // A multi-hash, because profiles can share an id. Each marker is taken out when reused, so two
  // profiles with one id still get two separate markers.
  for (KingdomTaskProfileMarker* marker : markers_) previous.insert(marker->profile().id, marker);
  QList<KingdomTaskProfileMarker*> next;
  for (const KingdomTaskProfile& profile : model.profiles) {
    KingdomTaskProfileMarker* marker = nullptr;
    if (const auto found = previous.find(profile.id); found != previous.end()) {
      marker = found.value();
      previous.erase(found);
      marker->setProfile(profile);
    } else {
      marker = new KingdomTaskProfileMarker(profile, this);
      marker->setAnimationTick(tick_);
      marker->show();
    }
    // The handler keeps a copy, since the profile belongs to a model that the next inputs replace.
    const QString id = profile.id;
    marker->action = [this, id] { selectProfile(id); };
    marker->onHoverChanged = [this](bool) {
      syncBubbles(true);
      layoutChildren();
    };
    next.append(marker);
  }
  // What remains in the hash belongs to no profile of the new model.
  for (KingdomTaskProfileMarker* gone : std::as_const(previous)) KingdomTaskPaint::dropLater(gone);
  // Kept in the model's order, which is the order layoutChildren raises them in: where two
  // overlap, the later one is on top.
  markers_ = next;

  connectPanel_->setVisible(!inputs_.hasNestrovaFolder);
  syncSelectionMarks();
  // Must come before the layout, which reads the selected profile without a null check while a
  // member panel stands. Given no spring, the panel is refreshed or dropped without animation.
  syncPanel();
  syncBubbles();
  layoutChildren();
  update();
}

void KingdomTaskMapView::syncSelectionMarks() {
  // Looked up in the model first, so a selected id the model doesn't hold marks nobody.
  const KingdomTaskProfile* selected = inputs_.model.profile(selectedProfileID_);
  for (KingdomTaskProfileMarker* marker : markers_) {
    marker->setSelected(selected != nullptr && selected->id == marker->profile().id);
  }
  for (KingdomTaskZoneButton* button : zoneButtons_) {
    button->setSelected(selectedZoneID_ && *selectedZoneID_ == button->summary().id());
  }
}

// Makes the panel match the selection. With a spring, panels come and go animated; without one
// they change at once.
void KingdomTaskMapView::syncPanel(std::optional<Spring> motion) {
  const KingdomTaskMapModel& model = inputs_.model;
  const auto drop = [this, &motion](QPointer<KingdomTaskScopePanel>& panel) {
    if (!panel) return;
    if (motion) {
      panelPresence(panel, *motion, 0);
    } else {
      KingdomTaskPaint::dropLater(panel);
    }
    // Cleared even while the panel is still fading, so that scopePanel() no longer returns it and
    // a new one can take over.
    panel = nullptr;
  };
  // Shows content in one panel after dropping the other. A panel that already stands is only
  // refilled, which keeps the widget and lets select make it glide.
  const auto place = [this, &motion, &drop](QPointer<KingdomTaskScopePanel>& panel,
                                            QPointer<KingdomTaskScopePanel>& other,
                                            const KingdomTaskScopeHeading& heading,
                                            const QList<VaultSideQuest>& tasks,
                                            const QList<KingdomTaskListSection>& sections) {
    drop(other);
    if (panel) {
      panel->setContent(heading, tasks, sections, inputs_.connectedSources, inputs_.productiveItems,
                        inputs_.rowContext);
      return;
    }
    // Ends a glide the former panel left running, so movePanel sets the new one directly in its
    // place.
    panelGlide_->jumpTo(1);
    panel = new KingdomTaskScopePanel(
        heading,
        KingdomTaskScopeModel(tasks, sections, inputs_.connectedSources, inputs_.productiveItems, inputs_.locale),
        inputs_.rowContext, opener_, this);
    panel->onComplete = [this](const VaultSideQuest& task) {
      if (onCompleteTask)
        guard_->complete(task.id, [onComplete = onCompleteTask, task] { return onComplete(task); });
    };
    panel->onClose = [this] { clearSelection(); };
    panel->setAnimationTick(tick_);
    panel->show();
    if (motion) panelPresence(panel, *motion, 1);
  };
  // A member found in the model takes precedence over a district. If neither id is found, both
  // panels go.
  if (const KingdomTaskProfile* profile = model.profile(selectedProfileID_)) {
    place(memberPanel_, zonePanel_, profileHeading(*profile), profile->tasks, {});
  } else if (const KingdomTaskZoneSummary* summary = model.zone(selectedZoneID_)) {
    place(zonePanel_, memberPanel_, zoneHeading(*summary), summary->tasks, summary->taskListSections);
  } else {
    // The panel's own close button may have led here.
    panelGlide_->jumpTo(1);
    drop(memberPanel_);
    drop(zonePanel_);
  }
}

// Gathers what each button and marker has to say, then creates, keeps or removes bubbles to match.
// byHover makes the changes move with the hover card's spring; otherwise they are immediate.
void KingdomTaskMapView::syncBubbles(bool byHover) {
  struct Owner {
    QString key;
    std::optional<QString> text;
    std::optional<QString> id;
    bool hovering;
    ColorPair tint;
  };
  QList<Owner> owners;
  for (const KingdomTaskZoneButton* button : zoneButtons_) {
    const KingdomTaskZoneSummary& summary = button->summary();
    owners.append({zoneOwnerKey(summary.id()), summary.speechText, summary.speechID, button->isHovering(),
                   KingdomTaskPaint::zoneTint(summary.zone)});
  }
  for (const KingdomTaskProfileMarker* marker : markers_) {
    const KingdomTaskProfile& profile = marker->profile();
    owners.append({profileOwnerKey(profile.id), profile.speechText, profile.speechID, marker->isHovering(),
                   KingdomTaskProfileMarker::tint(profile)});
  }
  QSet<QString> present;
  for (const Owner& owner : owners) {
    // Of members sharing an id, the first one decides about the bubble.
    if (present.contains(owner.key)) continue;
    present.insert(owner.key);
    if (!owner.text || owner.hovering) {
      // The card takes the bubble's place; leaving brings a fresh one.
      if (const auto found = bubbles_.find(owner.key); found != bubbles_.end()) {
        if (byHover && found->bubble) {
          found->bubble->leave(KingdomTaskZoneButton::kHoverSpring);
        } else {
          delete found->bubble;
        }
        // Forgetting the slot along with its key is what makes a new bubble appear after the
        // hover, even for the same words.
        bubbles_.erase(found);
      }
      continue;
    }
    // The event's id identifies the speech, so a new event with identical words still gets a new
    // bubble. The text stands in when there is no id.
    const QString key = owner.id.value_or(*owner.text);
    BubbleSlot& slot = bubbles_[owner.key];
    // The same words keep their bubble, closed or not.
    if (slot.bubble && slot.key == key) continue;
    delete slot.bubble;
    slot.key = key;
    slot.bubble = new KingdomTaskSpeechBubble(*owner.text, owner.tint, true, scheduler_, {}, this);
    slot.bubble->setAnimationTick(tick_);
    slot.bubble->show();
    if (byHover) slot.bubble->appear(KingdomTaskZoneButton::kHoverSpring);
  }
  // Removes the bubbles of owners that are gone, which can only be members, as the district
  // buttons stay.
  for (auto it = bubbles_.begin(); it != bubbles_.end();) {
    if (present.contains(it.key())) {
      ++it;
      continue;
    }
    delete it->bubble;
    it = bubbles_.erase(it);
  }
}

// Centres the bubble over its owner and holds its top at 0 or lower down. A button at top 72 with
// an offset of -84 gives -12 before the inset is even subtracted, so its bubble may land on 0.
void KingdomTaskMapView::placeBubble(const QString& ownerKey, const QRect& owner, int offsetY) {
  KingdomTaskSpeechBubble* bubble = bubbles_.value(ownerKey).bubble;
  if (!bubble) return;
  // Kept inside the map: a bubble cut by the top edge could not be read or
  // closed.
  bubble->move(owner.center().x() - bubble->width() / 2, std::max(owner.top() + offsetY - KingdomTaskSpeechBubble::kCardInset, 0));
  bubble->raise();
}

// Places everything for the current size and data. From bottom to top it stacks the buttons,
// markers, hover layer, bubbles, marker card, scope panel and connect panel; moving a raise() call
// changes what covers what.
void KingdomTaskMapView::layoutChildren() {
  const QSizeF size = this->size();
  for (KingdomTaskZoneButton* button : zoneButtons_) {
    button->setGeometry(KingdomTaskMapPlacement::zoneFrame(button->summary().zone, size).toRect());
  }
  // Computed for all members together, since each one's place depends on the others.
  const QHash<QString, QPointF> points = KingdomTaskMapPlacement::spacedProfilePoints(inputs_.model.profiles, size);
  for (KingdomTaskProfileMarker* marker : markers_) {
    const QPointF centre = points.value(marker->profile().id);
    // The points are sprite centres, whereas move() takes the top-left corner.
    marker->move(int(std::lround(centre.x())) - marker->width() / 2,
                 int(std::lround(centre.y())) - marker->height() / 2);
    marker->raise();
  }
  hoverLayer_->setGeometry(rect());
  hoverLayer_->raise();
  // The cards are painted from the buttons' geometry, which may just have changed.
  hoverLayer_->update();
  for (const KingdomTaskZoneButton* button : zoneButtons_) {
    placeBubble(zoneOwnerKey(button->summary().id()), button->geometry(), kZoneBubbleOffset);
  }
  const KingdomTaskProfileMarker* hovered = nullptr;
  for (const KingdomTaskProfileMarker* marker : markers_) {
    placeBubble(profileOwnerKey(marker->profile().id), marker->geometry(), kMarkerBubbleOffset);
    if (marker->isHovering()) hovered = marker;
  }
  // A card whose member is no longer hovered fades where it stood.
  if (markerCard_ && (!hovered || hovered->profile().id != markerCardOwner_)) {
    markerCard_->disappear();
    markerCard_ = nullptr;
  }
  if (hovered) {
    if (!markerCard_) {
      markerCard_ = new KingdomLiveHoverCard(KingdomTaskProfileMarker::hoverCard(hovered->profile()), this);
      markerCardOwner_ = hovered->profile().id;
      markerCard_->show();
      markerCard_->appear(tick_, KingdomTaskZoneButton::kHoverSpring);
    }
    // Set at every layout, so an open card also shows the data of a rebuilt model.
    markerCard_->setModel(KingdomTaskProfileMarker::hoverCard(hovered->profile()));
    const QRect card = markerCard_->cardRect();
    // The card is only part of its widget, so its offset inside is taken off. With a marker at top
    // 300 and the card 10 down in its widget, the widget goes to 300 - 78 - 10 = 212 and the card
    // shows at 222.
    markerCard_->move(hovered->geometry().center().x() - markerCard_->width() / 2,
                      hovered->geometry().top() + kMarkerCardOffset - card.top());
    markerCard_->raise();
  }
  if (KingdomTaskScopePanel* panel = scopePanel()) {
    // Both dereferences rest on syncPanel having run since the last change: a member panel means
    // the profile is in the model, a zone panel that a district id is set. A member's panel stands
    // where their dominant zone's would.
    const QString zoneID = memberPanel_ ? inputs_.model.profile(selectedProfileID_)->zoneID : *selectedZoneID_;
    const QPointF centre = KingdomTaskMapPlacement::panelCenter(zoneID, size);
    // New content can change the size, which the centring below needs.
    panel->adjustSize();
    movePanel(QPoint(int(std::lround(centre.x())) - panel->width() / 2,
                     int(std::lround(centre.y())) - panel->height() / 2));
    panel->raise();
  }
  // isHidden() tells only whether the panel itself was hidden. isVisible() would also be false
  // while the window isn't shown yet, and the first layout would skip the panel.
  if (!connectPanel_->isHidden()) {
    connectPanel_->adjustSize();
    connectPanel_->move(int(size.width() * 0.5) - connectPanel_->width() / 2,
                        int(size.height() * 0.78) - connectPanel_->height() / 2);
    connectPanel_->raise();
  }
}

// Puts the panel at its target or starts a glide there; needs a standing panel. It glides only
// after a change of selection, with a tick set and a place that differs.
void KingdomTaskMapView::movePanel(const QPoint& target) {
  KingdomTaskScopePanel* panel = scopePanel();
  const bool glide = glideNextMove_ && tick_ != nullptr && panel->pos() != target;
  // Cleared at once, so that a later resize doesn't glide.
  glideNextMove_ = false;
  // Stored in either case, because a glide under way reads it at each step and so bends towards
  // the new place.
  panelTo_ = target;
  if (glide) {
    // Set before the value jumps to 0, as the handler computes the position from it.
    panelFrom_ = panel->pos();
    panelGlide_->jumpTo(0);
    panelGlide_->moveTo(1);
    return;
  }
  // A glide under way heads for the new place; otherwise the panel is there.
  if (!panelGlide_->moving()) panel->move(target);
}

void KingdomTaskMapView::resizeEvent(QResizeEvent*) { layoutChildren(); }

void KingdomTaskMapView::keyPressEvent(QKeyEvent* event) {
  // Plain Escape closes an open panel. Without one, the key goes on to QWidget, which leaves it
  // for the parent.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && scopePanel()) {
    event->accept();
    clearSelection();
    return;
  }
  QWidget::keyPressEvent(event);
}

void KingdomTaskMapView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRectF frame = rect();
  p.fillRect(frame, Theme::color(Theme::base, this));
  // The clip is confined to the background drawing by save and restore.
  p.save();
  p.setClipRect(frame);
  KingdomZoneMapBackground::taskMap().paint(p, frame, Theme::appearanceOf(this));
  p.restore();
  QLinearGradient shade(frame.topLeft(), frame.bottomLeft());
  // A black veil that darkens downwards, with alpha 7 at the top and 40 at the bottom after
  // truncation. It lies over the map but under the child widgets, which paint after their parent.
  shade.setColorAt(0, QColor(0, 0, 0, int(0.03 * 255)));
  shade.setColorAt(1, QColor(0, 0, 0, int(0.16 * 255)));
  p.fillRect(frame, shade);
}
