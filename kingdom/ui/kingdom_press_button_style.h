#pragma once
// The press effect of the kingdom's plain buttons: while pressed the face
// shrinks to 0.97 and dims to 0.86, eased out over 0.12 s; when the desktop
// asks for no motion it never shrinks and dims at once.

#include <QAbstractButton>
#include <QVariantAnimation>
#include <functional>

struct KingdomPressButtonStyle {
  static constexpr double kPressedScale = 0.97;
  static constexpr double kPressedOpacity = 0.86;
  static constexpr int kPressMs = 120;

  // `press` runs from 0 (released) to 1 (pressed).
  static double scale(double press, bool reduceMotion);
  static double opacity(double press);
  // How long the face takes to follow a press or a release.
  static int durationMs(bool reduceMotion) { return reduceMotion ? 0 : kPressMs; }
};

// A button that draws its face with `paintFace` under the press effect.
class KingdomPressButton : public QAbstractButton {
  Q_OBJECT

 public:
  using Face = std::function<void(QPainter& painter, const QRectF& rect, const KingdomPressButton& button)>;

  KingdomPressButton(QSize size, Face face, QWidget* parent = nullptr);

  QSize sizeHint() const override { return size_; }
  double drawnScale() const;
  double drawnOpacity() const;
  void setFace(Face face);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void follow(bool pressed);

  QSize size_;
  Face face_;
  bool reduceMotion_;
  double press_ = 0;
  QVariantAnimation pressAnimation_;
};
