/*
 * Draws the strip of event tiles and keeps it in step with the event list and the pointer. A new
 * list goes through rebuild, which replaces the tiles, the divider and the clear button, lets the
 * tiles of departed events fade out, then calls placeCard. On hover, a tile reports enter and
 * leave to the rail, which sets hoveredID_, places the card and has the tiles follow. hoveredID_
 * names an event and not a widget, so the mark outlives the replacement of its tile. tiles_ must
 * stay parallel to the head of events_, since placeCard pairs them by index.
 */
#include "kingdom/live/kingdom_live_event_rail.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QSet>
#include <algorithm>

#include "app/ui/eased_value.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"
#include "kingdom/live/kingdom_live_paint.h"
#include "rules/core/loc.h"

namespace {

constexpr qreal kRailRadius = 10;
constexpr qreal kTileRadius = 7;
constexpr int kTileIcon = 12;
constexpr int kClearSize = 24;
constexpr int kClearIcon = 11;
constexpr int kDividerHeight = 22;
// The hover's quick spring, which the outline and the card follow.
constexpr Spring kHoverSpring{0.12, 0.85};

// One tile, holding its own event, so it can go on painting while it fades after the list has
// dropped that event. The hover spring starts at 1 when the rail already marks this event, so a
// tile rebuilt under the pointer keeps its outline lit.
class EventTile : public QAbstractButton {
 public:
  // `presence` 0 fades the tile in on the events' spring.
  EventTile(const KingdomLiveEvent& event, KingdomLiveEventRail* rail, double presence)
      : QAbstractButton(rail), event_(event), rail_(rail),
        hover_(new EasedValue(rail->tick(), kHoverSpring, rail->hoveredID() == event.id ? 1 : 0, this)),
        presence_(new EasedValue(rail->tick(), KingdomLiveEventRail::kEventsSpring, presence, this)) {
    connect(hover_, &EasedValue::moved, this, qOverload<>(&QWidget::update));
    connect(presence_, &EasedValue::moved, this, [this] {
      update();
      // leaving_ keeps the end of a fade-in from deleting the tile. The deletion is deferred
      // because this runs inside a signal of presence_, which the tile owns.
      if (leaving_ && !presence_->moving()) deleteLater();
    });
    presence_->moveTo(1);
    setFixedSize(KingdomLiveEventRail::kTileSize, KingdomLiveEventRail::kTileSize);
    setCursor(Qt::PointingHandCursor);
    setEnabled(event.ticketID.has_value());
    setToolTip(KingdomLiveEventRail::tileToolTip(event));
    setAccessibleName(event.title);
  }

  void followHover() { hover_->moveTo(rail_ && rail_->hoveredID() == event_.id ? 1 : 0); }
  double hover() const { return hover_->value(); }
  double presence() const { return presence_->value(); }
  const QUuid& eventID() const { return event_.id; }
  // Fades out where it stands, taking no click, then goes.
  void leave() {
    leaving_ = true;
    setAttribute(Qt::WA_TransparentForMouseEvents);
    presence_->moveTo(0);
    // When the value has nothing left to travel, no later step would come to delete the tile.
    if (!presence_->moving()) deleteLater();
  }

 protected:
  void enterEvent(QEnterEvent* event) override {
    rail_->tileEntered(event_.id);
    QAbstractButton::enterEvent(event);
  }
  void leaveEvent(QEvent* event) override {
    if (rail_) rail_->tileLeft(event_.id);
    QAbstractButton::leaveEvent(event);
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(std::clamp(presence_->value(), 0.0, 1.0));
    // The inset is half the pen's width at full hover, 1.5, so the stroke stays inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    KingdomLivePaint::fillRounded(
        p, box, kTileRadius, KingdomLivePaint::withOpacity(Theme::color(Theme::cardElevated, this), 0.92));
    const QColor tint = Theme::color(color(event_.kind), this);
    const double h = hover_->value();
    // Hover takes the opacity from 0.35 to 0.9 and the pen from 1 to 1.5. An overshoot to 1.2
    // would give an opacity of 1.01, hence the clamp.
    p.setPen(QPen(KingdomLivePaint::withOpacity(tint, std::clamp(0.35 + 0.55 * h, 0.0, 1.0)),
                  std::max(0.5, 1 + 0.5 * h)));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box, kTileRadius, kTileRadius);
    const QPointF centre = box.center();
    IconCatalogue::paint(p, QRectF(centre.x() - kTileIcon / 2.0, centre.y() - kTileIcon / 2.0, kTileIcon, kTileIcon),
                         symbol(event_.kind), tint);
  }

 private:
  KingdomLiveEvent event_;
  QPointer<KingdomLiveEventRail> rail_;
  EasedValue* hover_;
  EasedValue* presence_;
  bool leaving_ = false;
};

class ClearButton : public QAbstractButton {
 public:
  explicit ClearButton(QWidget* parent) : QAbstractButton(parent) {
    setFixedSize(kClearSize, kClearSize);
    setCursor(Qt::PointingHandCursor);
    const QString title = Loc::text("Masquer les événements lus");
    setToolTip(title);
    setAccessibleName(title);
    setAccessibleDescription(Loc::text("Retire les annonces visibles de la carte"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    KingdomLivePaint::fillRounded(
        p, QRectF(rect()), kTileRadius,
        KingdomLivePaint::withOpacity(Theme::color(Theme::cardElevated, this), 0.72));
    const QPointF centre = QRectF(rect()).center();
    IconCatalogue::paint(p, QRectF(centre.x() - kClearIcon / 2.0, centre.y() - kClearIcon / 2.0, kClearIcon, kClearIcon),
                         QStringLiteral("checkmark"), Theme::color(Theme::textDim, this));
  }
};

class RailDivider : public QWidget {
 public:
  explicit RailDivider(QWidget* parent) : QWidget(parent) { setFixedSize(1, kDividerHeight); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), KingdomLivePaint::withOpacity(Theme::color(Theme::border, this), 0.55));
  }
};

}  // namespace

KingdomLiveEventRail::KingdomLiveEventRail(QList<KingdomLiveEvent> events,
                                           std::function<void(const QString&)> onOpenTicket,
                                           std::function<void()> onClear, AnimationTick* tick, QWidget* parent)
    : QWidget(parent), onOpenTicket_(std::move(onOpenTicket)), onClear_(std::move(onClear)), tick_(tick) {
  setAttribute(Qt::WA_TranslucentBackground);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
  row->setSpacing(kSpacing);
  row->setSizeConstraint(QLayout::SetFixedSize);
  events_ = std::move(events);
  // Made before rebuild, which moves it. It starts at its target, so a rail born with events shows
  // its backdrop without a fade.
  backdrop_ = new EasedValue(tick_, kEventsSpring, events_.isEmpty() ? 0 : 1, this);
  connect(backdrop_, &EasedValue::moved, this, qOverload<>(&QWidget::update));
  rebuild(false);
}

KingdomLiveEventRail::~KingdomLiveEventRail() {
  // The card lives on the parent, which may outlive the rail.
  if (card_ && card_->parent() != this) delete card_;
}

void KingdomLiveEventRail::setEvents(QList<KingdomLiveEvent> events) {
  if (events == events_) return;
  events_ = std::move(events);
  rebuild(true);
}

double KingdomLiveEventRail::tilePresence(qsizetype index) const {
  return static_cast<const EventTile*>(tiles_.at(index))->presence();
}

double KingdomLiveEventRail::backdrop() const { return backdrop_->value(); }

QString KingdomLiveEventRail::tileToolTip(const KingdomLiveEvent& event) {
  const QString separator = QStringLiteral(" · ");
  QString text = event.title + separator + label(event.kind) + separator + event.detail;
  if (event.ticketID) text += Loc::text(" — cliquer pour ouvrir le ticket");
  return text;
}

KingdomLiveHoverCardModel KingdomLiveEventRail::cardModel(const KingdomLiveEvent& event) {
  return {event.title, {label(event.kind), event.detail}, color(event.kind)};
}

// An event counts as shown while it is among the first five. When n arrives before a, b, c, d, e,
// the tile of e leaves although e is still in the list, n fades in, and a to d are replaced at
// once. Without animation the old tiles are deleted and the new ones start fully present.
void KingdomLiveEventRail::rebuild(bool animated) {
  auto* row = static_cast<QHBoxLayout*>(layout());
  // A tile of an event still shown is built again as it stands; one whose
  // event went fades out where it stood; a new event's tile fades in.
  QSet<QUuid> before;
  QSet<QUuid> after;
  for (const KingdomLiveEvent& event : events_.mid(0, kMaxTiles)) after.insert(event.id);
  for (QAbstractButton* button : std::as_const(tiles_)) {
    auto* tile = static_cast<EventTile*>(button);
    before.insert(tile->eventID());
    if (animated && !after.contains(tile->eventID())) {
      // Out of the layout the tile no longer holds a place in the row, yet it stays a child of the
      // rail and keeps its position while it fades.
      row->removeWidget(tile);
      tile->leave();
    } else {
      delete tile;
    }
  }
  tiles_.clear();
  delete divider_;
  divider_ = nullptr;
  delete clearButton_;
  clearButton_ = nullptr;
  for (const KingdomLiveEvent& event : events_.mid(0, kMaxTiles)) {
    auto* tile = new EventTile(event, this, animated && !before.contains(event.id) ? 0 : 1);
    // The ticket is captured by value, so a click needs no lookup in events_.
    connect(tile, &QAbstractButton::clicked, this, [this, ticket = event.ticketID] {
      if (ticket && onOpenTicket_) onOpenTicket_(*ticket);
    });
    row->addWidget(tile, 0, Qt::AlignVCenter);
    tiles_.append(tile);
  }
  if (!events_.isEmpty()) {
    divider_ = new RailDivider(this);
    row->addWidget(divider_, 0, Qt::AlignVCenter);
    clearButton_ = new ClearButton(this);
    connect(clearButton_, &QAbstractButton::clicked, this, [this] {
      if (onClear_) onClear_();
    });
    row->addWidget(clearButton_, 0, Qt::AlignVCenter);
  }
  // Runs the pending layout now. placeCard reads the tile's geometry, which would otherwise not be
  // set until the event loop came round.
  row->activate();
  backdrop_->moveTo(events_.isEmpty() ? 0 : 1);
  placeCard();
  update();
}

void KingdomLiveEventRail::tileEntered(const QUuid& id) {
  hoveredID_ = id;
  placeCard();
  for (QAbstractButton* tile : tiles_) static_cast<EventTile*>(tile)->followHover();
}

void KingdomLiveEventRail::tileLeft(const QUuid& id) {
  if (hoveredID_ != id) return;
  hoveredID_.reset();
  placeCard();
  for (QAbstractButton* tile : tiles_) static_cast<EventTile*>(tile)->followHover();
}

double KingdomLiveEventRail::tileHover(qsizetype index) const {
  return static_cast<const EventTile*>(tiles_.at(index))->hover();
}

// The card is placed in the parent's coordinates, so it doesn't travel with the rail by itself.
void KingdomLiveEventRail::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  placeCard();
}

// Brings the card in line with hoveredID_; tiles_ must already match events_. Without a hovered
// tile the card is dropped, the same event refreshes its text and position, and another event gets
// a card of its own, so moving from a to b fades one out while the other fades in.
void KingdomLiveEventRail::placeCard() {
  qsizetype index = -1;
  // tiles_ holds at most five entries, made in the order of events_, so one index serves both. An
  // event beyond them is not found.
  for (qsizetype i = 0; hoveredID_ && i < tiles_.size(); ++i) {
    if (events_.at(i).id == *hoveredID_) index = i;
  }
  // A card that leaves its tile fades out where it stood.
  if (card_ && (index < 0 || events_.at(index).id != cardEventID_)) {
    card_->disappear();
    // Once forgotten here, the fading card is no longer moved by later calls.
    card_ = nullptr;
  }
  if (index < 0) return;
  QWidget* host = parentWidget() ? parentWidget() : this;
  if (!card_) {
    card_ = new KingdomLiveHoverCard(cardModel(events_.at(index)), host);
    cardEventID_ = events_.at(index).id;
    card_->appear(tick_, kHoverSpring);
  } else {
    card_->setModel(cardModel(events_.at(index)));
  }
  const QRect tile = tiles_.at(index)->geometry();
  const QPoint tileTop = host == this ? tile.topLeft() : mapTo(host, tile.topLeft());
  const QRect inner = card_->cardRect();
  // cardRect is subtracted so that this rectangle, not the widget's corner, is centred over the
  // tile. QRect's bottom is its last row, hence the extra 1: for a tile at y 100 the card ends at
  // row 93, and rows 94 to 99 form the gap of 6.
  card_->move(tileTop.x() + tile.width() / 2 - inner.center().x(), tileTop.y() - kCardGap - inner.bottom() - 1);
  card_->show();
  card_->raise();
}

void KingdomLiveEventRail::paintEvent(QPaintEvent*) {
  const double backdrop = std::clamp(backdrop_->value(), 0.0, 1.0);
  if (backdrop <= 0) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  KingdomLivePaint::fillRounded(
      p, QRectF(rect()), kRailRadius,
      KingdomLivePaint::withOpacity(Theme::color(Theme::card, this), 0.72 * backdrop));
}
