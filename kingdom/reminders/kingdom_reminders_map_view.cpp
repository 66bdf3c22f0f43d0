/*
 * Keeps a map widget in step with its model: new inputs and the model's changes both end in sync,
 * which refreshes the markers and the character, creates, updates or retires the card, and lays
 * everything out. Three springs on the shared tick drive a card's entrance, its departure and its
 * travel between zones. The map paints the marker overlays, the character and the card's shadow
 * itself, so what moves them has to ask the map for an update. One current card stands at a time,
 * for a zone or for the empty tower, while at most one former card fades out.
 */
#include "kingdom/reminders/kingdom_reminders_map_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

#include "app/ui/alpha_blur.h"
#include "app/ui/animation_tick.h"
#include "app/ui/control_click_guard.h"
#include "app/ui/eased_value.h"
#include "app/ui/theme.h"
#include "kingdom/map/kingdom_zone_map_background.h"
#include "kingdom/reminders/reminder_card_picture.h"
#include "kingdom/reminders/reminder_empty_panel.h"
#include "kingdom/reminders/reminder_scope_panel.h"
#include "kingdom/reminders/reminder_zone_marker.h"

// Members are built in the header's order: services_ comes before the guard and the model that use
// its clock, and guard_ before the model whose callback uses it. The springs start at 1, which
// means in place or arrived.
KingdomRemindersMapView::KingdomRemindersMapView(KingdomRemindersMapInputs inputs,
                                                 KingdomRemindersMapActions actions,
                                                 KingdomRemindersMapServices services, QWidget* parent)
    : QWidget(parent),
      inputs_(std::move(inputs)),
      actions_(std::move(actions)),
      services_(std::move(services)),
      guard_(new ControlClickGuard(this, services_.clock)),
      // The model hands the reminder over at once; the guard holds it until
      // the host's completion has ended.
      model_(new KingdomRemindersMapModel(
          services_.clock, services_.scheduler,
          [this](const SideQuest& reminder) {
            // Without an action the guard is never told of the reminder, so no id is held for a
            // completion that cannot run.
            if (!actions_.onComplete) return;
            // The inner lambda holds its own copies of the action and the reminder, so a later
            // start depends neither on actions_ nor on the reference received here.
            guard_->complete(reminder.id,
                             [onComplete = actions_.onComplete, reminder] { return onComplete(reminder); });
          },
          services_.animationsEnabled, this)),
      tovik_(new ReminderTovikMarker(services_.tick, services_.mode, services_.storedPayload, nullptr,
                                     nullptr, this)),
      entrance_(new EasedValue(&services_.tick, KingdomRemindersMapModel::kSpring, 1, this)),
      move_(new EasedValue(&services_.tick, KingdomRemindersMapModel::kSpring, 1, this)),
      leave_(new EasedValue(&services_.tick, KingdomRemindersMapModel::kSpring, 1, this)) {
  // Qt no longer clears the widget before a paint, so paintEvent has to cover its whole area,
  // which it does with the backdrop first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  connect(entrance_, &EasedValue::moved, this, &KingdomRemindersMapView::showPanelEntrance);
  connect(leave_, &EasedValue::moved, this, &KingdomRemindersMapView::showPanelLeave);
  connect(move_, &EasedValue::moved, this, &KingdomRemindersMapView::placeScope);
  // Markers are appended in the order of all(), while marker(kind) looks them up by int(kind): the
  // two orders have to agree.
  for (ReminderMapKind kind : ReminderMapKinds::all()) {
    auto* marker = new ReminderZoneMarker({kind, {}}, &services_.tick, this);
    connect(marker, &QAbstractButton::clicked, this, [this, kind] { model_->select(kind); });
    // The whole map is repainted on hover because paintEvent, not the marker's own widget, draws
    // the marker's overlay.
    connect(marker, &ReminderZoneMarker::hoverChanged, this, qOverload<>(&QWidget::update));
    markers_.append(marker);
  }
  connect(model_, &KingdomRemindersMapModel::changed, this, &KingdomRemindersMapView::sync);
  connect(tovik_, &ReminderTovikMarker::frameChanged, this, qOverload<>(&QWidget::update));
  // This stays last: a change reported from here runs sync, which needs the markers and the
  // connections above. The widget is not visible yet, so animates() is false and the first card
  // stands in place.
  model_->appear(inputs_.reminders);
}

// The glide's tick callback captures this view, and the tick can outlive it.
KingdomRemindersMapView::~KingdomRemindersMapView() { services_.tick.unsubscribe(this); }

void KingdomRemindersMapView::setInputs(KingdomRemindersMapInputs inputs) {
  // Stored first, because setReminders may report a change and so run sync, which reads the new
  // inputs.
  inputs_ = std::move(inputs);
  model_->setReminders(inputs_.reminders);
  // The access flag, payload, sprite and mount do not pass through the model, so a change in those
  // alone shows only through this call. Running sync twice is harmless: it sets the same state
  // again.
  sync();
}

ReminderTextContext KingdomRemindersMapView::textContext() const {
  return {services_.mode ? services_.mode() : RPGMode::heroicPapa, services_.clock.now(),
          services_.clock.timeZone()};
}

ReminderScopePanel* KingdomRemindersMapView::scopePanel() const { return scope_; }

ReminderEmptyPanel* KingdomRemindersMapView::emptyPanel() const { return empty_; }

double KingdomRemindersMapView::panelEntrance() const { return entrance_->value(); }

double KingdomRemindersMapView::panelMove() const { return move_->value(); }

// Qt already reports the widget as visible inside showEvent, so appearing_ is what keeps the cards
// from springing while the tower is being shown.
bool KingdomRemindersMapView::animates() const {
  return isVisible() && !appearing_ && model_->animationsEnabled();
}

QPointF KingdomRemindersMapView::tovikCentre() const {
  // The anchor is a fraction of the view: (0.64, 0.49) in a view of 1000 by 800 gives (640, 392).
  const QPointF anchor = model_->shownAnchor();
  return {anchor.x() * width(), anchor.y() * height()};
}

void KingdomRemindersMapView::sync() {
  const QList<ReminderMapGroup> groups = model_->groups();
  for (ReminderZoneMarker* marker : markers_) {
    // Groups are looked up by the enum's value, so the model has to give one for each kind, in
    // enum order, even when it has no reminders.
    marker->setGroup(groups.at(int(marker->group().kind)));
    marker->setSelected(model_->isPanelOpen() && marker->group().kind == model_->selectedKind(), animates());
  }
  tovik_->setInputs({inputs_.payload, inputs_.currentTovikSpriteAssetName, model_->completedReminderID(),
                     model_->tovikDirection(), model_->tovikWalking(), inputs_.mount});
  // The card has to be settled before layoutChildren, which measures and places whichever card now
  // exists.
  syncPanel(groups);
  layoutChildren();
  followGlide();
  update();
}

// Accepts null. The caller still holds its pointer afterwards and has to clear or replace it, or
// the leaving card would go on being treated as the current one.
void KingdomRemindersMapView::retire(QWidget* panel) {
  if (!panel) return;
  // Layout requests from a leaving card must no longer make the map lay itself out.
  panel->removeEventFilter(this);
  // One card leaves at a time: one still fading goes at once.
  if (leaving_) {
    leaving_->hide();
    leaving_->deleteLater();
  }
  // A QPointer clears itself only when the object is deleted, and deleteLater has only scheduled
  // that.
  leaving_ = nullptr;
  // A panel may be gone while its own button's click still runs (a refresh
  // that answers at once): it is deleted later.
  if (!animates()) {
    panel->hide();
    panel->deleteLater();
    return;
  }
  // It shrinks to 0.98 and fades out over the map, taking no clicks and
  // keeping no focus meanwhile.
  if (QWidget* focus = QApplication::focusWidget(); focus && panel->isAncestorOf(focus)) focus->clearFocus();
  panel->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Set before the spring starts, since showPanelLeave does nothing without a leaving card.
  leaving_ = panel;
  leave_->jumpTo(1);
  leave_->moveTo(0);
}

void KingdomRemindersMapView::showPanelLeave() {
  if (!leaving_) return;
  const double shown = leave_->value();
  // The cast is unchecked: a card has to carry a ReminderCardPicture as its graphics effect.
  // Halfway, at 0.5, the scale is 0.99 and the opacity 0.5. Only the opacity is clamped, so a
  // spring value beyond 0 or 1 still reaches the scale.
  static_cast<ReminderCardPicture*>(leaving_->graphicsEffect())
      ->setLook(0.98 + 0.02 * shown, std::clamp(shown, 0.0, 1.0));
  if (!leave_->moving()) {
    leaving_->hide();
    leaving_->deleteLater();
    leaving_ = nullptr;
  }
  update();
}

// Having no reminder wins over an open panel. One zone card serves all zones and is updated in
// place, which is what lets it travel and change its content instead of being swapped.
void KingdomRemindersMapView::syncPanel(const QList<ReminderMapGroup>& groups) {
  // A card that comes while the tower is on screen grows from 0.98 and fades
  // in; the first one simply stands there.
  const auto enter = [this] {
    // Jumping to 1 and then aiming at 1 leaves nothing to play. The look is applied directly
    // below, so the card's first frame does not wait for the tick.
    entrance_->jumpTo(animates() ? 0 : 1);
    entrance_->moveTo(1);
    showPanelEntrance();
  };
  if (inputs_.reminders.isEmpty()) {
    retire(scope_);
    scope_ = nullptr;
    scopePlacedFor_.reset();
    // The empty card takes the access flag only when built, so a changed flag needs a new card,
    // while an unchanged one keeps the card and its state.
    if (!empty_ || emptyAuthorized_ != inputs_.authorized) {
      retire(empty_);
      empty_ = new ReminderEmptyPanel(inputs_.authorized, actions_.onRefresh, this);
      new ReminderCardPicture(empty_);
      empty_->installEventFilter(this);
      emptyAuthorized_ = inputs_.authorized;
      // A child added to a parent that is already visible stays hidden until it is shown.
      empty_->show();
      enter();
    }
    return;
  }
  retire(empty_);
  empty_ = nullptr;
  if (!model_->isPanelOpen()) {
    retire(scope_);
    scope_ = nullptr;
    // With no zone remembered, the next card is placed directly, not sprung from where the former
    // one stood.
    scopePlacedFor_.reset();
    return;
  }
  const ReminderMapGroup& group = groups.at(int(model_->selectedKind()));
  if (!scope_) {
    scope_ = new ReminderScopePanel(
        group, textContext(), services_.opener, actions_.onRefresh,
        [this](const SideQuest& reminder) {
          // A reminder whose completion is still running is stopped here, before the model learns
          // of the click.
          if (!guard_->holds(reminder.id)) model_->complete(reminder);
        },
        this);
    // The condition is passed as a function, so the card asks at each use and not once at
    // creation.
    scope_->setMotion(&services_.tick, [this] { return animates(); });
    scope_->installEventFilter(this);
    scope_->show();
    enter();
  } else {
    scope_->setGroup(group, textContext());
  }
}

void KingdomRemindersMapView::layoutChildren(bool askedByCard) {
  const QSizeF view = size();
  for (ReminderZoneMarker* marker : markers_) {
    const QRectF f = KingdomRemindersMapModel::zone(marker->group().kind).rect;
    marker->setGeometry(QRectF(f.x() * view.width(), f.y() * view.height(), f.width() * view.width(),
                               f.height() * view.height())
                            .toRect());
  }
  auto place = [askedByCard](QWidget* panel, double width, QPointF centre) {
    const int w = int(std::lround(width));
    // Measured afresh: the card may have just rebuilt its rows. A card that
    // asks for its layout has it undone already, and laying it out again
    // measures it anew: undoing it once more would ask again, for ever.
    QLayout* layout = panel->layout();
    if (!askedByCard) layout->invalidate();
    layout->activate();
    // A layout whose texts wrap gets taller as the width shrinks, so the height is asked for this
    // exact width.
    const int h =
        layout->hasHeightForWidth() ? layout->totalHeightForWidth(w) : layout->totalSizeHint().height();
    panel->setGeometry(int(std::lround(centre.x() - w / 2.0)), int(std::lround(centre.y() - h / 2.0)), w, h);
  };
  if (empty_) place(empty_, emptyPanelWidth(view.width()), {0.5 * view.width(), 0.52 * view.height()});
  if (scope_) {
    const QPointF c = KingdomRemindersMapModel::zone(model_->selectedKind()).panelCentre;
    // Read before place moves the card: this is where it stands on screen, possibly halfway
    // through an earlier spring.
    const QPointF shown = QRectF(scope_->geometry()).center();
    place(scope_, scopePanelWidth(view.width()), {c.x() * view.width(), c.y() * view.height()});
    // place has just put the card at its destination. These two keep that target, and placeScope
    // then moves the card back to wherever the spring has it.
    scopeSize_ = scope_->size();
    scopeCentre_ = QRectF(scope_->geometry()).center();
    // Another zone opened on screen: the card springs there from where it
    // stands.
    if (scopePlacedFor_ && *scopePlacedFor_ != model_->selectedKind() && animates()) {
      scopeFrom_ = shown;
      move_->jumpTo(0);
      move_->moveTo(1);
    }
    scopePlacedFor_ = model_->selectedKind();
    placeScope();
  }
}

void KingdomRemindersMapView::placeScope() {
  if (!scope_) return;
  const double t = move_->value();
  // Travelling from x 820 to 180, a value of 0.25 puts the centre at 820 - 640 * 0.25 = 660. From
  // 1 on, the exact target is used, so a layout without a spring lands there directly.
  const QPointF centre = t >= 1 ? scopeCentre_ : scopeFrom_ + (scopeCentre_ - scopeFrom_) * t;
  const QPointF topLeft = centre - QPointF(scopeSize_.width() / 2.0, scopeSize_.height() / 2.0);
  scope_->setGeometry(
      QRect(QPoint(int(std::lround(topLeft.x())), int(std::lround(topLeft.y()))), scopeSize_));
  // The shadow is painted by the map, so moving the card alone would leave it behind.
  if (t < 1) update();
}

ReminderCardPicture* KingdomRemindersMapView::panelPicture() const {
  QWidget* panel = scope_ ? static_cast<QWidget*>(scope_) : static_cast<QWidget*>(empty_);
  return panel ? static_cast<ReminderCardPicture*>(panel->graphicsEffect()) : nullptr;
}

void KingdomRemindersMapView::showPanelEntrance() {
  const double shown = entrance_->value();
  if (ReminderCardPicture* picture = panelPicture())
    picture->setLook(0.98 + 0.02 * shown, std::clamp(shown, 0.0, 1.0));
  update();
}

void KingdomRemindersMapView::followGlide() {
  // The view subscribes only during a glide, so a still tower does not keep the tick running.
  if (!model_->isGliding()) {
    services_.tick.unsubscribe(this);
    return;
  }
  services_.tick.subscribe(this, [this](qint64) {
    // The update follows even when the glide has just ended, so the frame of arrival is still
    // drawn.
    if (!model_->isGliding()) services_.tick.unsubscribe(this);
    update();
  });
}

bool KingdomRemindersMapView::eventFilter(QObject* watched, QEvent* event) {
  // A card whose content changed asks for another height: it stays centred
  // on its point, and its shadow, drawn by the map, follows it there.
  if (event->type() == QEvent::LayoutRequest && (watched == scope_ || watched == empty_)) {
    auto* card = static_cast<QWidget*>(watched);
    const QRect before = card->geometry();
    layoutChildren(true);
    if (card->geometry() != before) update();
  }
  return QWidget::eventFilter(watched, event);
}

void KingdomRemindersMapView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutChildren();
}

void KingdomRemindersMapView::keyPressEvent(QKeyEvent* event) {
  // Escape puts the open zone's card away, as on the other realms' maps.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && scope_) {
    // Only a zone's card answers Escape. With the empty card, or with a modifier held, the key
    // goes on to the base class.
    event->accept();
    // The keyboard stays with the tower, not with whatever follows the card.
    if (const QWidget* focused = QApplication::focusWidget(); focused && scope_->isAncestorOf(focused))
      setFocus(Qt::OtherFocusReason);
    model_->closePanel();
    return;
  }
  QWidget::keyPressEvent(event);
}

void KingdomRemindersMapView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A spontaneous show comes from the window system, such as a restored window, and leaves the
  // open zone as it was.
  if (event->spontaneous()) return;
  // The tower comes as it is: no spring to the zone it opens on.
  appearing_ = true;
  model_->appear(inputs_.reminders);
  appearing_ = false;
}

void KingdomRemindersMapView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (!event->spontaneous()) model_->disappear();
}

// The shadow goes last but still lies under its card, since Qt paints child widgets after their
// parent. A leaving card gets no shadow.
void KingdomRemindersMapView::paintEvent(QPaintEvent*) {
  const Appearance appearance = Theme::appearanceOf(this);
  QPainter painter(this);
  painter.drawImage(QPointF(0, 0), backdrop(appearance, painter.device()->devicePixelRatioF()));
  for (const ReminderZoneMarker* marker : markers_) marker->paintOverlay(painter, appearance);
  tovik_->paint(painter, tovikCentre(), appearance);
  paintPanelShadow(painter, scope_ ? static_cast<QWidget*>(scope_) : static_cast<QWidget*>(empty_));
}

const QImage& KingdomRemindersMapView::backdrop(Appearance appearance, qreal ratio) {
  // The map, its picture and the shade change only with the size and the
  // appearance: drawn once, then copied at each frame.
  if (backdrop_.size() != size() * ratio || backdropAppearance_ != appearance) {
    backdropAppearance_ = appearance;
    // The image is in device pixels: 1000 by 800 at ratio 2 makes 2000 by 1600. Setting the ratio
    // lets the drawing below keep to widget coordinates.
    backdrop_ = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    backdrop_.setDevicePixelRatio(ratio);
    QPainter painter(&backdrop_);
    const QRectF frame(rect());
    painter.fillRect(frame, Theme::base.resolve(appearance));
    painter.save();
    painter.setClipRect(frame);
    KingdomZoneMapBackground::reminders().paint(painter, frame, appearance);
    painter.restore();
    QLinearGradient shade(frame.topLeft(), frame.bottomLeft());
    // The shade darkens downwards, from alpha 20 (0.08 * 255 = 20.4) to 61 (0.24 * 255 = 61.2).
    shade.setColorAt(0, QColor(0, 0, 0, int(std::lround(0.08 * 255))));
    shade.setColorAt(1, QColor(0, 0, 0, int(std::lround(0.24 * 255))));
    painter.fillRect(frame, shade);
  }
  return backdrop_;
}

void KingdomRemindersMapView::paintPanelShadow(QPainter& painter, QWidget* panel) {
  if (!panel || !panel->isVisible()) return;
  constexpr int kBlur = 18;
  // The shape depends on the size alone, so both kinds of card share this cache and a moving card
  // needs no new blur.
  if (shadowFor_ != panel->size()) {
    shadowFor_ = panel->size();
    // A margin of 36 pixels on each side leaves room for the blur: a card of 300 by 400 gets an
    // image of 372 by 472.
    shadow_ = QImage(panel->size() + QSize(4 * kBlur, 4 * kBlur), QImage::Format_ARGB32_Premultiplied);
    shadow_.fill(Qt::transparent);
    QPainter shape(&shadow_);
    shape.setRenderHint(QPainter::Antialiasing);
    shape.setPen(Qt::NoPen);
    shape.setBrush(QColor(0, 0, 0, int(std::lround(0.34 * 255))));
    shape.drawRoundedRect(QRectF(QPointF(2 * kBlur, 2 * kBlur), QSizeF(panel->size())), 14, 14);
    shape.end();
    blurAlpha(shadow_, kBlur / 2);
  }
  painter.save();
  painter.setOpacity(std::clamp(entrance_->value(), 0.0, 1.0));
  // Moving back by the margin and down by 10 starts the image 36 pixels left of the card and 26
  // above it.
  painter.drawImage(panel->pos() + QPoint(-2 * kBlur, 10 - 2 * kBlur), shadow_);
  painter.restore();
}
