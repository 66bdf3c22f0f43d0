/*
 * The painted widgets keep ColorPairs rather than resolved colours and resolve them in paintEvent,
 * so a repaint is enough for them to take on another appearance. Their size hints and their
 * painting both measure with the widget's own font(). A change of text or look therefore has to
 * reach the font first, then ask for a new layout and a repaint.
 */
#include "calendar/openings/openings_sheet_parts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "app/settings/settings_form.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"
#include "calendar/card/spinning_angle.h"

namespace OpeningsSheetParts {

// The switch has no default, so a compiler can warn about a tone added later. Faint breaks out to
// the final return, which also serves a value outside the enum.
ColorPair toneColor(OpeningsTone tone) {
  switch (tone) {
    case OpeningsTone::amber:
      return Theme::amber;
    case OpeningsTone::primary:
      return Theme::primary;
    case OpeningsTone::ember:
      return Theme::ember;
    case OpeningsTone::faint:
      break;
  }
  return Theme::textFaint;
}

QLabel* text(const QString& content, const QFont& font, ColorPair color, QWidget* parent) {
  auto* label = new SettingsForm::ThemedLabel(content, color, parent);
  label->setFont(font);
  return label;
}

QLabel* sectionTitle(const QString& content, QWidget* parent) {
  QFont font = Theme::body(10, true);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
  return text(content, font, Theme::textFaint, parent);
}

// The box takes ownership of the content: whatever parent it had, it is now deleted with the box.
FramedBox::FramedBox(QWidget* content, QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(12, 9, 12, 9);
  content->setParent(this);
  layout->addWidget(content);
}

void FramedBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Theme::color(Theme::card, this));
  p.setPen(QPen(Theme::color(Theme::border, this), 2));
  // A pen is centred on its path, so the 2-wide outline needs an inset of 1 to stay inside the
  // widget: a 100 by 40 box gets a 98 by 38 path.
  p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
}

ElidedText::ElidedText(const QFont& font, ColorPair color, Qt::TextElideMode mode, QWidget* parent)
    : QWidget(parent), color_(color), mode_(mode) {
  setFont(font);
  // Ignored lets the layout give any width whatever the hint says, which is how the text comes to
  // elide; the height stays that of the hint.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void ElidedText::setText(const QString& text) {
  if (text_ == text) return;
  text_ = text;
  updateGeometry();
  update();
}

QSize ElidedText::sizeHint() const {
  // Rounded up, so that a text given its hint never elides.
  const QFontMetricsF metrics(font());
  // An advance of 80.2 becomes 81, then 82. The spare pixel leaves room for paintEvent, which
  // elides with the integer QFontMetrics, not these fractional ones.
  return {int(std::ceil(metrics.horizontalAdvance(text_))) + 1, int(std::ceil(metrics.height()))};
}

QSize ElidedText::minimumSizeHint() const { return {0, QFontMetrics(font()).height()}; }

void ElidedText::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(Theme::color(color_, this));
  const QString shown = QFontMetrics(font()).elidedText(text_, mode_, width());
  p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

namespace {
// Shared by sizeHint and paintEvent, which must agree on where the text starts.
constexpr int kSymbolGap = 5;
}

SheetButton::SheetButton(const QString& label, Look look, QWidget* parent)
    : QAbstractButton(parent), look_(std::move(look)) {
  setText(label);
  setCursor(Qt::PointingHandCursor);
  // Tab reaches the button but a click does not focus it, so clicking leaves the keyboard where it
  // was.
  setFocusPolicy(Qt::TabFocus);
  // setLook takes its argument by value, so it works on a copy of the member and can move it back
  // in.
  setLook(look_);
}

void SheetButton::setLook(Look look) {
  look_ = std::move(look);
  // The tracking goes into the font before setFont, so that both the hint and the painting measure
  // the spaced letters.
  look_.font.setLetterSpacing(QFont::AbsoluteSpacing, look_.tracking);
  setFont(look_.font);
  setSizePolicy(look_.stretch ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
  updateGeometry();
  update();
}

QSize SheetButton::sizeHint() const {
  const QFontMetrics metrics(font());
  // With a line height of 16 this reserves 21, while paintEvent draws the symbol at 14 and uses 19
  // with the gap.
  const int symbol = look_.symbol.isEmpty() ? 0 : metrics.height() + kSymbolGap;
  return {metrics.horizontalAdvance(text()) + symbol + look_.padding.left() + look_.padding.right(),
          metrics.height() + look_.padding.top() + look_.padding.bottom()};
}

void SheetButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (!isEnabled()) p.setOpacity(0.5);
  const QRectF frame = QRectF(rect()).adjusted(look_.strokeWidth / 2, look_.strokeWidth / 2,
                                               -look_.strokeWidth / 2, -look_.strokeWidth / 2);
  if (look_.fill || look_.stroke) {
    p.setBrush(look_.fill ? QBrush(Theme::color(*look_.fill, this)) : Qt::NoBrush);
    if (look_.stroke) {
      QColor stroke = Theme::color(*look_.stroke, this);
      stroke.setAlphaF(look_.strokeOpacity);
      p.setPen(QPen(stroke, look_.strokeWidth));
    } else {
      // Without this the painter's default pen would outline a button that has only a fill.
      p.setPen(Qt::NoPen);
    }
    p.drawRoundedRect(frame, look_.radius, look_.radius);
  }
  const QFontMetrics metrics(font());
  const int iconSize = look_.symbol.isEmpty() ? 0 : metrics.height() - 2;
  const int symbol = look_.symbol.isEmpty() ? 0 : iconSize + kSymbolGap;
  const int textWidth = metrics.horizontalAdvance(text());
  const QRect inner = rect().marginsRemoved(look_.padding);
  // Symbol and text are centred as one block: 19 and 81 wide in an inner width of 200, they start
  // 50 from its left edge. A button that does not stretch starts at its padding.
  const int left = look_.stretch ? inner.left() + (inner.width() - symbol - textWidth) / 2 : inner.left();
  if (!look_.symbol.isEmpty())
    IconCatalogue::paint(p, QRectF(left, inner.center().y() - iconSize / 2.0 + 0.5, iconSize, iconSize),
                         look_.symbol, Theme::color(look_.textColor, this));
  p.setPen(Theme::color(look_.textColor, this));
  p.drawText(QRect(left + symbol, inner.top(), textWidth + 2, inner.height()),
             Qt::AlignLeft | Qt::AlignVCenter, text());
}

Spinner::Spinner(AnimationTick* tick, QWidget* parent)
    : QWidget(parent), angle_(new SpinningAngle(tick, this)) {
  setFixedSize(14, 14);
  // The empty qOverload picks the update() without arguments among QWidget's overloads.
  connect(angle_, &SpinningAngle::moved, this, qOverload<>(&QWidget::update));
}

void Spinner::setSpinning(bool spinning) { angle_->setRunning(spinning); }

qreal Spinner::degrees() const { return angle_->degrees(); }

// The arc covers a third of the ring, clockwise from its start. At 0 degrees it starts at 90 * 16
// = 1440, twelve o'clock; at 90 degrees it starts at 0, three o'clock, so a growing angle turns it
// clockwise.
void Spinner::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QColor track = Theme::color(Theme::textFaint, this);
  track.setAlphaF(0.3);
  const QRectF ring = QRectF(rect()).adjusted(2, 2, -2, -2);
  p.setPen(QPen(track, 2));
  p.drawEllipse(ring);
  p.setPen(QPen(Theme::color(Theme::textDim, this), 2, Qt::SolidLine, Qt::RoundCap));
  // Qt's angles run counter-clockwise from three o'clock, in sixteenths.
  p.drawArc(ring, int((90 - angle_->degrees()) * 16), -120 * 16);
}

}  // namespace OpeningsSheetParts
