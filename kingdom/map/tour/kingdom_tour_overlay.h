#pragma once
// What the map shows over itself while the guided tour runs: the card of the
// stop with its main button, a button that skips the whole tour, and a rail
// of one capsule per stop. It holds nothing: the map hands it the stop and
// says what the two buttons do. The map under it takes no click meanwhile.
//
// It comes and goes with a fade; from one stop to the next the old card fades
// out as the new one fades in, and the rail's capsules grow and shrink. Each
// moves on the shared tick only while it moves, and lands at once under
// reduced motion or without a tick.

#include <QRectF>
#include <QWidget>
#include <functional>
#include <optional>

#include "kingdom/map/tour/kingdom_tour_camera.h"

class AnimationTick;
class EasedValue;
class QAbstractButton;

class KingdomTourOverlay : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kMargin = 24;
  static constexpr double kCardWidth = 340;
  // In and out as the tour ends.
  static constexpr int kFadeMs = int(KingdomTourCamera::kCardFadeSeconds * 1000);
  static constexpr int kCardFadeMs = 350;
  static constexpr int kRailMs = 250;

  struct NextLabel {
    QString text;
    bool arrow = false;
    bool operator==(const NextLabel&) const = default;
  };
  // The stop's call to action, else "Suivant" with an arrow except at the
  // last stop.
  static NextLabel nextLabel(const KingdomTourWaypoint& waypoint, qint64 index, qint64 count);
  // "3 / 13" at the third stop.
  static QString progressText(qint64 index, qint64 count);
  // One capsule per stop, the current one large.
  static QList<QSizeF> rail(qint64 index, qint64 count);

  KingdomTourOverlay(std::function<void()> onNext, std::function<void()> onSkip, QWidget* parent = nullptr);
  // The tick, when given, must outlive the overlay.
  void setTick(AnimationTick* tick);
  void setReduceMotion(bool reduce);
  // A stop after another one while shown cross-fades the cards.
  void setStop(const KingdomTourWaypoint& waypoint, qint64 index, qint64 count);
  // Shows the overlay, fading in; `animated` false makes it leave at once.
  void appear();
  void disappear(bool animated);
  QAbstractButton* nextButton() const { return next_; }
  QAbstractButton* skipButton() const { return skip_; }
  QRectF cardRect() const;

  // What is painted now: the overlay's opacity, the card's (the leaving card
  // has the rest), and the rail's capsules on their way.
  double opacity() const;
  double cardOpacity() const;
  QList<QSizeF> shownRail() const;
  bool isMoving() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct CardLayout {
    QRectF card;
    QRectF kicker, title, detail, progress, next;
  };
  struct Card {
    KingdomTourWaypoint waypoint;
    qint64 index = 0;
    qint64 count = 0;
  };
  CardLayout cardLayout(const KingdomTourWaypoint& waypoint, double nextWidth) const;
  CardLayout cardLayout() const;
  void place();
  void paintCard(QPainter& painter, const Card& card, const CardLayout& l) const;
  void move(EasedValue* value, qreal from, qreal to);
  void moved();

  KingdomTourWaypoint waypoint_;
  qint64 index_ = 0;
  qint64 count_ = 0;
  bool hasStop_ = false;
  bool leaving_ = false;
  bool reduceMotion_ = false;
  std::optional<Card> previous_;
  std::optional<qint64> railFrom_;
  EasedValue* fade_ = nullptr;
  EasedValue* cardFade_ = nullptr;
  EasedValue* railMove_ = nullptr;
  QAbstractButton* next_;
  QAbstractButton* skip_;
};
