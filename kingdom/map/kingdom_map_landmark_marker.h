#pragma once
// A landmark of the kingdom map that is also a button: a pixel sprite in a
// fixed click frame that swells a little under the pointer, lifts unless
// motion is reduced, and shows a caption card above it. A disabled landmark
// is dimmed and inert: it neither swells nor shows its card. The map places
// it by its frame's centre.

#include <QAbstractButton>
#include <functional>
#include <optional>

#include "app/ui/color_pair.h"
#include "app/ui/eased_value.h"

class AnimationTick;

class KingdomMapLandmarkMarker : public QAbstractButton {
  Q_OBJECT

 public:
  struct Style {
    QSize frame;
    QString spriteName;
    QString fallbackEmoji;
    double spriteSize = 96;
    double cardRise = 58;  // the card's centre above the frame's centre
    ColorPair cardStroke;
    double cardStrokeOpacity = 0.65;
    bool capsuleCard = true;  // else a rectangle with corners of 8
    int sideRoom = 50;        // on each side of the frame, for a card wider than it
  };

  // What the landmark shows for the pointer and the desktop's motion.
  struct Look {
    double scale = 1.0;
    double lift = 0;  // points up
    bool showsCard = false;
    double opacity = 1.0;
    bool operator==(const Look&) const = default;
  };
  static constexpr double kHoverScale = 1.06;
  static constexpr double kHoverLift = 2;
  static constexpr double kDisabledOpacity = 0.52;
  static Look look(bool hovering, bool disabled, bool animationsEnabled);

  // Eases to its hover look over 0.16 s on `tick`; at once without a tick or
  // when motion is reduced.
  KingdomMapLandmarkMarker(Style style, std::function<void()> action, AnimationTick* tick, QWidget* parent);

  void setAction(std::function<void()> action) { action_ = std::move(action); }
  void setCaption(QString title, std::optional<QString> subtitle = std::nullopt);
  QString captionTitle() const { return title_; }
  std::optional<QString> captionSubtitle() const { return subtitle_; }
  void setDisabledLandmark(bool disabled);
  bool isDisabledLandmark() const { return disabled_; }
  Look currentLook() const;
  bool isHovering() const { return hovering_; }
  // 0 away, 1 hovered, between while the sprite eases.
  double hoverProgress() const { return hover_.value(); }

  // The click frame, inside the room left for the caption card above it and
  // on its sides.
  QRect frame() const;
  // The caption card's size, drawn centred above the frame.
  QSizeF cardSize() const;
  QPoint frameCentre() const { return frame().center(); }
  QSize sizeHint() const override;

 protected:
  bool hitButton(const QPoint& pos) const override;
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void setHovering(bool hovering);
  int sideRoom() const;

  Style style_;
  std::function<void()> action_;
  QString title_;
  std::optional<QString> subtitle_;
  bool disabled_ = false;
  bool hovering_ = false;
  EasedValue hover_;  // 0 away, 1 hovered
};
