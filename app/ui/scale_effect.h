#pragma once
// Draws a widget (and its children) scaled about its centre, for a short
// pulse: the layouts keep the widget's own size while it grows or shrinks on
// screen, and fading in or out as it does. At scale 1 and opacity 1 the
// widget is drawn as usual. A widget that does not change while it moves
// may have its picture taken once and kept, so that a frame of its move only
// draws that picture; its owner asks for a new one when it changes.

#include <QGraphicsEffect>

class QWidget;

class ScaleEffect : public QGraphicsEffect {
  Q_OBJECT

 public:
  explicit ScaleEffect(QObject* parent = nullptr);

  // The widget's scale effect, set on it at scale 1 if it has none.
  static ScaleEffect* on(QWidget* widget);

  double scale() const { return scale_; }
  void setScale(double scale);
  double opacity() const { return opacity_; }
  void setOpacity(double opacity);
  // Draws the picture taken at the next draw from then on, whatever the
  // widget does.
  void keepPicture();
  // The widget changed: its picture is taken again at the next draw.
  void retakePicture();

 protected:
  QRectF boundingRectFor(const QRectF& rect) const override;
  void draw(QPainter* painter) override;

 private:
  double scale_ = 1;
  double opacity_ = 1;
  bool keepsPicture_ = false;
  QPixmap picture_;
  QPoint pictureOffset_;
};
