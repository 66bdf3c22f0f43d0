/*
 * Draws the guided tour over the map: the card of the current stop, a rail of capsules for the
 * progress, and the next and skip buttons. Three eased values drive it: the fade of the whole
 * overlay, the crossfade between two cards and the move of the rail. setStop(), appear() and
 * disappear() start them, and each change comes back through moved(), which drops what is
 * finished, hands the buttons their opacity and repaints. While a crossfade runs, the leaving card
 * is kept as data and painted under the arriving one.
 */
#include "kingdom/map/tour/kingdom_tour_overlay.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>
#include <algorithm>

#include "app/ui/animation_tick.h"
#include "app/ui/eased_value.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "rules/core/format.h"

namespace {

constexpr double kCardPadding = 18;
constexpr double kCardSpacing = 8;
// Both the real button's fixed height and the height of the card's bottom row, so the two stay in
// line.
constexpr double kNextHeight = 36;
constexpr double kSkipHeight = 32;

QFont kickerFont() {
  QFont font = Theme::body(10, true);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
  return font;
}

// Qt measures the text wrapped to the width, with a height limit too large to matter. The line
// count is recovered from that height to add the extra room between lines: three lines with 2
// extra give 4 more. Empty text counts as one line and adds nothing.
double wrappedHeight(const QFont& font, double width, const QString& text, double extraLineSpacing = 0) {
  const QFontMetricsF metrics(font);
  const QRectF bounds = metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text);
  const double lines = std::max(1.0, std::round(bounds.height() / metrics.lineSpacing()));
  return bounds.height() + extraLineSpacing * (lines - 1);
}

// A button's look: a text and an optional symbol on a shape, the main
// button filled with the ember, the skip button a translucent capsule.
void paintButton(QPainter& painter, const QRectF& frame, bool primary, const QString& text,
                 const QString& symbol, const QFont& font, const QWidget* themed) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // Half a pixel inwards, so that the one-pixel outline falls on whole pixels and is not cut at
  // the widget's edge.
  const QRectF area = frame.adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath shape;
  const double radius = primary ? 10 : area.height() / 2;
  shape.addRoundedRect(area, radius, radius);
  QColor ink;
  if (primary) {
    painter.fillPath(shape, Theme::color(Theme::ember, themed));
    ink = Theme::color(Theme::onAccentText, themed);
  } else {
    QColor fill = Theme::color(Theme::cardElevated, themed);
    fill.setAlphaF(0.8);
    painter.fillPath(shape, fill);
    QColor stroke = Theme::color(Theme::border, themed);
    stroke.setAlphaF(0.6);
    painter.setPen(QPen(stroke, 1));
    painter.drawPath(shape);
    ink = Theme::color(Theme::text, themed);
  }
  // These paddings, gaps and symbol sizes are repeated in buttonWidth(); change both together or
  // the content no longer fits its frame.
  const double pad = primary ? 16 : 12;
  painter.setFont(font);
  painter.setPen(ink);
  const QFontMetricsF metrics(font);
  const QRectF textRect(frame.left() + pad, frame.top(), metrics.horizontalAdvance(text), frame.height());
  painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, text);
  if (!symbol.isEmpty()) {
    const double side = primary ? 11 : 9;
    const double gap = primary ? 6 : 5;
    IconCatalogue::paint(painter, QRectF(textRect.right() + gap, frame.top() + (frame.height() - side) / 2, side, side),
                         symbol, ink);
  }
  // The overlay goes on painting with the same painter, so font, pen and hints are given back.
  painter.restore();
}

// The width paintButton() needs for the same arguments. A skip text 100 wide with its symbol takes
// 100 + 14 + 24 = 138. It is rounded up because a widget's width is a whole number, and rounding
// down could clip the symbol.
double buttonWidth(bool primary, const QString& text, const QString& symbol, const QFont& font) {
  const double symbolWidth = symbol.isEmpty() ? 0 : (primary ? 6 + 11 : 5 + 9);
  const double pad = primary ? 16 : 12;
  return std::ceil(QFontMetricsF(font).horizontalAdvance(text) + symbolWidth + 2 * pad);
}

QString arrowOf(const KingdomTourOverlay::NextLabel& label) {
  return label.arrow ? QStringLiteral("arrow.right") : QString();
}

// A button of the overlay, painted at the overlay's opacity of the moment.
class TourButton : public QAbstractButton {
 public:
  // The action is moved into the connection and lives as long as the button. An empty one makes
  // the click do nothing.
  TourButton(bool primary, const QString& identifier, std::function<void()> action, QWidget* parent)
      : QAbstractButton(parent), primary_(primary) {
    setObjectName(identifier);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
      if (action) action();
    });
  }
  // The size is measured with the button's font, so setFont() has to come before this call.
  void setLabel(const QString& text, const QString& symbol) {
    setText(text);
    setAccessibleName(text);
    symbol_ = symbol;
    setFixedSize(int(buttonWidth(primary_, text, symbol_, font())), int(primary_ ? kNextHeight : kSkipHeight));
    update();
  }
  // Called on every step of an animation, so an unchanged value returns early and costs no
  // repaint.
  void setPaintOpacity(double opacity) {
    if (opacity == opacity_) return;
    opacity_ = opacity;
    update();
  }

 protected:
  // A child widget does not inherit the opacity of its parent's painter, so the button applies its
  // own.
  void paintEvent(QPaintEvent*) override {
    if (opacity_ <= 0) return;
    QPainter painter(this);
    painter.setOpacity(opacity_);
    paintButton(painter, QRectF(rect()), primary_, text(), symbol_, font(), this);
  }

 private:
  bool primary_;
  QString symbol_;
  double opacity_ = 1;
};

}  // namespace

// A stop with its own button text shows it without an arrow. The others read "Suivant", with an
// arrow unless they are last.
KingdomTourOverlay::NextLabel KingdomTourOverlay::nextLabel(const KingdomTourWaypoint& waypoint, qint64 index,
                                                            qint64 count) {
  if (waypoint.cta) return {*waypoint.cta, false};
  return {localized("Suivant"), index != count - 1};
}

// Indices start at 0: the first of 13 stops reads "1 / 13".
QString KingdomTourOverlay::progressText(qint64 index, qint64 count) {
  return Format::format(localized("%lld / %lld"), {index + 1, count});
}

// One capsule per stop as width and height, the current one larger. A count of zero gives an empty
// rail, which is not painted.
QList<QSizeF> KingdomTourOverlay::rail(qint64 index, qint64 count) {
  QList<QSizeF> capsules;
  for (qint64 i = 0; i < count; ++i) capsules.append(i == index ? QSizeF(5, 16) : QSizeF(4, 6));
  return capsules;
}

KingdomTourOverlay::KingdomTourOverlay(std::function<void()> onNext, std::function<void()> onSkip, QWidget* parent)
    : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  setAccessibleName(localized("Visite guidée"));
  // The buttons are children of the overlay, which deletes them. The next button gets its label
  // from setStop(), as it depends on the stop.
  auto* next = new TourButton(true, QStringLiteral("kingdom-tour-next"), std::move(onNext), this);
  next->setFont(Theme::body(13, true));
  auto* skip = new TourButton(false, QStringLiteral("kingdom-tour-skip"), std::move(onSkip), this);
  skip->setFont(Theme::body(12, true));
  skip->setToolTip(localized("Passer la visite"));
  skip->setLabel(localized("Passer la visite"), QStringLiteral("xmark"));
  next_ = next;
  skip_ = skip;
  // Creates the three eased values, even without a tick, since the other methods use them
  // unchecked.
  setTick(nullptr);
}

// Replaces the eased values by ones running on the given tick. Each takes over the number its
// predecessor had reached, or 1, fully shown, when there was none. The old object goes with its
// connection, so the new one is connected again.
void KingdomTourOverlay::setTick(AnimationTick* tick) {
  const auto make = [&](EasedValue*& value, int ms) {
    const qreal at = value ? value->value() : 1;
    delete value;
    value = new EasedValue(tick, ms, QEasingCurve::InOutQuad, at, this);
    connect(value, &EasedValue::moved, this, &KingdomTourOverlay::moved);
  };
  make(fade_, kFadeMs);
  make(cardFade_, kCardFadeMs);
  make(railMove_, kRailMs);
}

void KingdomTourOverlay::setReduceMotion(bool reduce) { reduceMotion_ = reduce; }

// Starts a value at `from` and lets it run to `to`, or jump there under reduced motion. Inside
// this class the name hides QWidget::move; place() calls the buttons' own move, which is not
// affected.
void KingdomTourOverlay::move(EasedValue* value, qreal from, qreal to) {
  value->jumpTo(from);
  if (reduceMotion_)
    value->jumpTo(to);
  else
    value->moveTo(to);
}

// Runs on every change of an eased value and is also called directly after a start or a jump, so
// it must cope with any of the three being at rest.
void KingdomTourOverlay::moved() {
  // The leaving card and the rail's old place are needed only while their move runs.
  if (!cardFade_->moving()) previous_.reset();
  if (!railMove_->moving()) railFrom_.reset();
  // The overlay hides once its fade out is over, not when leaving begins. Forgetting the stop
  // makes the next tour open on its first card without a crossfade from the last one seen.
  if (leaving_ && !fade_->moving()) {
    leaving_ = false;
    hasStop_ = false;
    hide();
  }
  // The next button belongs to the card and fades with it; the skip button stays steady between
  // stops. The casts hold because the constructor makes both as TourButton.
  static_cast<TourButton*>(next_)->setPaintOpacity(opacity() * cardOpacity());
  static_cast<TourButton*>(skip_)->setPaintOpacity(opacity());
  update();
}

// Can be called again at no cost while shown. Called during a fade out, it turns back from the
// opacity reached: at 0.4 it climbs from 0.4 instead of blinking to 0.
void KingdomTourOverlay::appear() {
  const bool wasLeaving = leaving_;
  leaving_ = false;
  setAttribute(Qt::WA_TransparentForMouseEvents, false);
  if (isVisible() && !wasLeaving) return;
  // Set before show(), so that the first frame does not appear at full opacity.
  if (!wasLeaving) fade_->jumpTo(0);
  show();
  move(fade_, fade_->value(), 1);
  moved();
}

void KingdomTourOverlay::disappear(bool animated) {
  // isHidden() asks about the overlay itself, so it can still be dismissed while its parent is not
  // on screen.
  if (isHidden()) return;
  // Leaving, it takes no click: the map comes back under it.
  setAttribute(Qt::WA_TransparentForMouseEvents, true);
  // Must be set before moved() runs, which hides the overlay only when it is leaving.
  leaving_ = true;
  if (animated && !reduceMotion_)
    fade_->moveTo(0);
  else
    fade_->jumpTo(0);
  // After a jump the fade is at rest, so this call hides the overlay at once; after an animated
  // start it only refreshes.
  moved();
}

double KingdomTourOverlay::opacity() const { return fade_->value(); }

double KingdomTourOverlay::cardOpacity() const { return cardFade_->value(); }

bool KingdomTourOverlay::isMoving() const {
  return fade_->moving() || cardFade_->moving() || railMove_->moving();
}

// Blends the old and new rails capsule by capsule; both use the current count and so have the same
// length. A quarter of the way, the arriving capsule is 4.25 by 8.5 and the leaving one 4.75 by
// 13.5. Their heights add up to 22 throughout, so the rail keeps its length.
QList<QSizeF> KingdomTourOverlay::shownRail() const {
  const QList<QSizeF> to = rail(index_, count_);
  if (!railFrom_) return to;
  const QList<QSizeF> from = rail(*railFrom_, count_);
  const double p = railMove_->value();
  QList<QSizeF> shown;
  for (qsizetype i = 0; i < to.size(); ++i) shown.append(from[i] + (to[i] - from[i]) * p);
  return shown;
}

void KingdomTourOverlay::setStop(const KingdomTourWaypoint& waypoint, qint64 index, qint64 count) {
  // Decided, like the copy of the leaving card, before the fields are overwritten. The first stop,
  // the same index again, or an overlay hidden or leaving changes the card without a crossfade.
  const bool another = hasStop_ && !leaving_ && index != index_ && isVisible();
  const Card leaving{waypoint_, index_, count_};
  waypoint_ = waypoint;
  index_ = index;
  count_ = std::max<qint64>(count, 0);
  hasStop_ = true;
  if (another) {
    move(cardFade_, 0, 1);
    move(railMove_, 0, 1);
  } else {
    cardFade_->jumpTo(1);
    railMove_->jumpTo(1);
  }
  // Stored after the moves have started, because moved() clears both whenever their value is at
  // rest. Under reduced motion nothing is moving, so no old card is kept.
  if (cardFade_->moving()) previous_ = leaving;
  if (railMove_->moving()) railFrom_ = leaving.index;
  moved();
  const NextLabel label = nextLabel(waypoint, index, count);
  // The label sets the button's width, which place() reads to align it to the right; keep this
  // order.
  static_cast<TourButton*>(next_)->setLabel(label.text, arrowOf(label));
  place();
  update();
}

KingdomTourOverlay::CardLayout KingdomTourOverlay::cardLayout() const { return cardLayout(waypoint_, next_->width()); }

// The card hangs from the bottom margin, so its full height is summed first and the rows are then
// laid from the top down. The button's width is a parameter because a leaving card has no button
// widget to ask.
KingdomTourOverlay::CardLayout KingdomTourOverlay::cardLayout(const KingdomTourWaypoint& waypoint,
                                                              double nextWidth) const {
  CardLayout l;
  const double inner = kCardWidth - 2 * kCardPadding;
  const double kickerHeight = QFontMetricsF(kickerFont()).height();
  const double titleHeight = wrappedHeight(Theme::display(24), inner, waypoint.title);
  const double detailHeight = wrappedHeight(Theme::body(13), inner, waypoint.detail, 2);
  // These are the same gaps as the steps of `y` below: three spacings and 2 more above the last
  // row. A row added below must be added here as well, or the bottom padding is lost.
  const double height = kCardPadding * 2 + kickerHeight + titleHeight + detailHeight + kNextHeight + 2 +
                        3 * kCardSpacing;
  l.card = QRectF(kMargin, this->height() - kMargin - height, kCardWidth, height);
  double y = l.card.top() + kCardPadding;
  const double x = l.card.left() + kCardPadding;
  l.kicker = QRectF(x, y, inner, kickerHeight);
  y += kickerHeight + kCardSpacing;
  l.title = QRectF(x, y, inner, titleHeight);
  y += titleHeight + kCardSpacing;
  l.detail = QRectF(x, y, inner, detailHeight);
  y += detailHeight + kCardSpacing + 2;
  // The progress text and the button share this row, one at the left and the other at the right.
  l.progress = QRectF(x, y, inner, kNextHeight);
  l.next = QRectF(l.card.right() - kCardPadding - nextWidth, y, nextWidth, kNextHeight);
  return l;
}

QRectF KingdomTourOverlay::cardRect() const { return cardLayout().card; }

// Needs up-to-date button widths and overlay size, so it runs after a label change and after a
// resize.
void KingdomTourOverlay::place() {
  const CardLayout l = cardLayout();
  next_->move(l.next.topLeft().toPoint());
  skip_->move(int(width() - kMargin - skip_->width()), int(kMargin));
}

void KingdomTourOverlay::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void KingdomTourOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(opacity());

  // The rail, on the right edge; the capsules grow and shrink and take their
  // colour on their way between two stops.
  const QList<QSizeF> capsules = shownRail();
  if (!capsules.isEmpty()) {
    // Padding of 10 at either end and 7 between capsules. For 13 stops that is 20 + 84 + 16 + 12 *
    // 6 = 192.
    double railHeight = 20 + 7 * (capsules.size() - 1);
    for (const QSizeF& c : capsules) railHeight += c.height();
    const QRectF back(width() - kMargin - 19, (height() - railHeight) / 2, 19, railHeight);
    QPainterPath backShape;
    backShape.addRoundedRect(back, back.width() / 2, back.width() / 2);
    QColor backFill = Theme::color(Theme::cardElevated, this);
    backFill.setAlphaF(0.6);
    painter.fillPath(backShape, backFill);
    QColor backStroke = Theme::color(Theme::border, this);
    backStroke.setAlphaF(0.4);
    painter.setPen(QPen(backStroke, 1));
    painter.drawPath(backShape);
    painter.setPen(Qt::NoPen);
    double y = back.top() + 10;
    QColor idle = Theme::color(Theme::border, this);
    idle.setAlphaF(0.5);
    const QColor current = Theme::color(Theme::ember, this);
    const double p = railMove_->value();
    for (qsizetype i = 0; i < capsules.size(); ++i) {
      const QSizeF c = capsules[i];
      double share = i == index_ ? 1 : 0;
      // The share of the current colour passes from the old capsule to the new: at p = 0.25 they
      // have 0.75 and 0.25, and the others stay idle.
      if (railFrom_) share = (i == index_ ? p : 0) + (i == *railFrom_ ? 1 - p : 0);
      const auto mix = [&](float a, float b) { return a + (b - a) * float(share); };
      painter.setBrush(QColor::fromRgbF(mix(idle.redF(), current.redF()), mix(idle.greenF(), current.greenF()),
                                        mix(idle.blueF(), current.blueF()), mix(idle.alphaF(), current.alphaF())));
      painter.drawRoundedRect(QRectF(back.center().x() - c.width() / 2, y, c.width(), c.height()), c.width() / 2,
                              c.width() / 2);
      y += c.height() + 7;
    }
  }

  // The card leaving, then the card arriving; the arriving card's button is
  // a widget of its own.
  if (previous_) {
    // The button widget already carries the arriving stop's label, so the leaving card's button is
    // painted as a plain picture, its width worked out from its own text.
    const NextLabel label = nextLabel(previous_->waypoint, previous_->index, previous_->count);
    const QFont font = next_->font();
    const CardLayout l =
        cardLayout(previous_->waypoint, buttonWidth(true, label.text, arrowOf(label), font));
    // The two cards' shares add up to 1, and both are multiplied by the overlay's own fade.
    painter.setOpacity(opacity() * (1 - cardOpacity()));
    paintCard(painter, *previous_, l);
    paintButton(painter, l.next, true, label.text, arrowOf(label), font, this);
  }
  painter.setOpacity(opacity() * cardOpacity());
  paintCard(painter, Card{waypoint_, index_, count_}, cardLayout());
}

void KingdomTourOverlay::paintCard(QPainter& painter, const Card& card, const CardLayout& l) const {
  QPainterPath shape;
  shape.addRoundedRect(l.card, 16, 16);
  // Four faint copies, 2 to 8 pixels lower, make a soft shadow: just under the card all four
  // overlap, at its far end only the last one remains.
  for (int i = 1; i <= 4; ++i) painter.fillPath(shape.translated(0, 2 * i), QColor(0, 0, 0, 20));
  QColor fill = Theme::color(Theme::cardElevated, this);
  fill.setAlphaF(0.96);
  painter.fillPath(shape, fill);
  QColor stroke = Theme::color(Theme::ember, this);
  stroke.setAlphaF(0.55);
  painter.setPen(QPen(stroke, 1.5));
  // The rail leaves its last capsule's brush on the painter, and drawPath() would fill the card
  // with it.
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(shape);

  painter.setFont(kickerFont());
  painter.setPen(Theme::color(Theme::amber, this));
  // Capitals are made here, after translation, so the texts can be kept in normal case.
  painter.drawText(l.kicker, Qt::AlignLeft | Qt::AlignVCenter, card.waypoint.kicker.toUpper());
  painter.setFont(Theme::display(24));
  painter.setPen(Theme::color(Theme::text, this));
  // The same font and width as in cardLayout(), so the text wraps into the height measured for it.
  painter.drawText(l.title, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, card.waypoint.title);
  painter.setFont(Theme::body(13));
  painter.setPen(Theme::color(Theme::textDim, this));
  painter.drawText(l.detail, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, card.waypoint.detail);
  painter.setFont(Theme::num(11));
  painter.drawText(l.progress, Qt::AlignLeft | Qt::AlignVCenter, progressText(card.index, card.count));
}
