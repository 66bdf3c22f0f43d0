#pragma once
// The small pieces the booking-link sheet and its requests section are drawn
// with, in the colours of the appearance they are painted in: section
// titles, framed fields, painted buttons, one-line texts that elide, the
// status tones and a spinner.

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>
#include <optional>

#include "app/ui/color_pair.h"
#include "calendar/openings/openings_sheet_model.h"

class AnimationTick;
class SpinningAngle;

namespace OpeningsSheetParts {

ColorPair toneColor(OpeningsTone tone);

// Plain text (never rich text: names and notes come from guests), in its
// colour for the appearance of the moment.
QLabel* text(const QString& content, const QFont& font, ColorPair color, QWidget* parent);
// A section title: body 10 bold, letters spaced 1.5, faint.
QLabel* sectionTitle(const QString& content, QWidget* parent);

// The content inset 12 by 9 on a card-filled rounded rectangle (radius 10)
// outlined 2 points wide.
class FramedBox : public QWidget {
 public:
  FramedBox(QWidget* content, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// One line of text that elides where it is told when it does not fit.
class ElidedText : public QWidget {
 public:
  ElidedText(const QFont& font, ColorPair color, Qt::TextElideMode mode, QWidget* parent);
  void setText(const QString& text);
  const QString& text() const { return text_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  ColorPair color_;
  Qt::TextElideMode mode_;
};

// A painted button: an optional symbol and a text, on an optional rounded
// fill and outline. A disabled button is drawn at half strength.
class SheetButton : public QAbstractButton {
 public:
  struct Look {
    QString symbol;  // none when empty
    QFont font;
    ColorPair textColor;
    std::optional<ColorPair> fill;
    std::optional<ColorPair> stroke;
    qreal strokeOpacity = 1;
    qreal strokeWidth = 0;
    qreal radius = 8;
    QMargins padding;
    bool stretch = false;  // centred across the whole width
    qreal tracking = 0;
  };
  SheetButton(const QString& label, Look look, QWidget* parent);
  void setLook(Look look);
  const Look& look() const { return look_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Look look_;
};

// The round busy mark, at 0.55 of a standard spinner, turning on the
// shared tick while it spins (still without a tick, or when the desktop
// asks for no motion).
class Spinner : public QWidget {
 public:
  Spinner(AnimationTick* tick, QWidget* parent);

  void setSpinning(bool spinning);
  // Degrees, clockwise, of the bright arc.
  qreal degrees() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SpinningAngle* angle_;
};

}  // namespace OpeningsSheetParts
