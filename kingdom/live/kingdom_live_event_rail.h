#pragma once
// The strip of the live map that shows the first five live events as icon
// tiles, then a divider and a check-mark button that clears them. Hovering
// a tile marks it and floats its hover card above it; clicking a tile opens
// the event's ticket (a tile without ticket is disabled). Empty, the strip
// is only its transparent padding. The only state is the hovered tile.
// A tile's outline and its card follow the hover on a quick spring of the
// shared tick, the card fading in and out; a new event's tile fades in and
// one whose event went fades out where it stood, with the strip's backdrop
// as the list fills or empties, on the events' spring; without motion at
// once.

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>

#include "kingdom/live/kingdom_live_event.h"
#include "app/ui/spring_easing.h"
#include "kingdom/live/kingdom_live_hover_card.h"

class AnimationTick;
class EasedValue;

class KingdomLiveEventRail : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMaxTiles = 5;
  static constexpr int kTileSize = 28;
  static constexpr int kSpacing = 6;
  static constexpr int kPadding = 6;
  static constexpr int kCardGap = 6;  // between the card's lower edge and the tile
  static constexpr Spring kEventsSpring{0.16, 0.85};

  KingdomLiveEventRail(QList<KingdomLiveEvent> events, std::function<void(const QString& ticketID)> onOpenTicket,
                       std::function<void()> onClear, AnimationTick* tick, QWidget* parent = nullptr);
  ~KingdomLiveEventRail() override;

  void setEvents(QList<KingdomLiveEvent> events);

  // "title · label · detail", and " — cliquer pour ouvrir le ticket" when
  // the event has a ticket; the separators stay when the detail is empty.
  static QString tileToolTip(const KingdomLiveEvent& event);
  static KingdomLiveHoverCardModel cardModel(const KingdomLiveEvent& event);

  const QList<QAbstractButton*>& tiles() const { return tiles_; }
  QWidget* divider() const { return divider_; }
  QAbstractButton* clearButton() const { return clearButton_; }
  std::optional<QUuid> hoveredID() const { return hoveredID_; }
  // Shown while a tile is hovered; it lives on the rail's parent so that it
  // may stand above the rail.
  KingdomLiveHoverCard* hoverCard() const { return card_; }
  // How far the tile's outline is drawn hovered, 0 to 1 (the spring may
  // overshoot on the way).
  double tileHover(qsizetype index) const;
  // How far a tile and the backdrop have come in, 0 to 1 (the spring may
  // overshoot on the way).
  double tilePresence(qsizetype index) const;
  double backdrop() const;
  AnimationTick* tick() const { return tick_; }

  // A tile being left clears the mark only when it still holds its own.
  void tileEntered(const QUuid& id);
  void tileLeft(const QUuid& id);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void rebuild(bool animated);
  void placeCard();

  QList<KingdomLiveEvent> events_;
  std::function<void(const QString&)> onOpenTicket_;
  std::function<void()> onClear_;
  AnimationTick* tick_;
  std::optional<QUuid> hoveredID_;
  QList<QAbstractButton*> tiles_;
  QWidget* divider_ = nullptr;
  QAbstractButton* clearButton_ = nullptr;
  QPointer<KingdomLiveHoverCard> card_;  // the parent may delete it first
  QUuid cardEventID_;                     // the event whose tile the card stands over
  EasedValue* backdrop_ = nullptr;
};
