#pragma once
// What the map shows over itself while the guided tour runs: the card of the
// stop with its main button, a button that skips the whole tour, and a rail
// of one capsule per stop. It holds nothing: the map hands it the stop and
// says what the two buttons do. The map under it takes no click meanwhile.

#include <QRectF>
#include <QWidget>
#include <functional>

#include "kingdom/map/tour/kingdom_tour_camera.h"

class QAbstractButton;

class KingdomTourOverlay : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kMargin = 24;
  static constexpr double kCardWidth = 340;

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
  void setStop(const KingdomTourWaypoint& waypoint, qint64 index, qint64 count);
  QAbstractButton* nextButton() const { return next_; }
  QAbstractButton* skipButton() const { return skip_; }
  QRectF cardRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct CardLayout {
    QRectF card;
    QRectF kicker, title, detail, progress, next;
  };
  CardLayout cardLayout() const;
  void place();

  KingdomTourWaypoint waypoint_;
  qint64 index_ = 0;
  qint64 count_ = 0;
  QAbstractButton* next_;
  QAbstractButton* skip_;
};
