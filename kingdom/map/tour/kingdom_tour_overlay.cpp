#include "kingdom/map/tour/kingdom_tour_overlay.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>
#include <algorithm>

#include "app/ui/icon_catalogue.h"
#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "rules/core/format.h"

namespace {

constexpr double kCardPadding = 18;
constexpr double kCardSpacing = 8;
constexpr double kNextHeight = 36;
constexpr double kSkipHeight = 32;

QFont kickerFont() {
  QFont font = Theme::body(10, true);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
  return font;
}

double wrappedHeight(const QFont& font, double width, const QString& text, double extraLineSpacing = 0) {
  const QFontMetricsF metrics(font);
  const QRectF bounds = metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text);
  const double lines = std::max(1.0, std::round(bounds.height() / metrics.lineSpacing()));
  return bounds.height() + extraLineSpacing * (lines - 1);
}

// A button drawn by the overlay: a text and an optional symbol on a shape.
class TourButton : public QAbstractButton {
 public:
  TourButton(bool primary, const QString& identifier, std::function<void()> action, QWidget* parent)
      : QAbstractButton(parent), primary_(primary) {
    setObjectName(identifier);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
      if (action) action();
    });
  }
  void setLabel(const QString& text, const QString& symbol) {
    setText(text);
    setAccessibleName(text);
    symbol_ = symbol;
    const QFontMetricsF metrics(font());
    const double symbolWidth = symbol_.isEmpty() ? 0 : (primary_ ? 6 + 11 : 5 + 9);
    const double pad = primary_ ? 16 : 12;
    setFixedSize(int(std::ceil(metrics.horizontalAdvance(text) + symbolWidth + 2 * pad)),
                 int(primary_ ? kNextHeight : kSkipHeight));
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    const double radius = primary_ ? 10 : area.height() / 2;
    shape.addRoundedRect(area, radius, radius);
    QColor ink;
    if (primary_) {
      painter.fillPath(shape, Theme::color(Theme::ember, this));
      ink = Theme::color(Theme::onAccentText, this);
    } else {
      QColor fill = Theme::color(Theme::cardElevated, this);
      fill.setAlphaF(0.8);
      painter.fillPath(shape, fill);
      QColor stroke = Theme::color(Theme::border, this);
      stroke.setAlphaF(0.6);
      painter.setPen(QPen(stroke, 1));
      painter.drawPath(shape);
      ink = Theme::color(Theme::text, this);
    }
    const double pad = primary_ ? 16 : 12;
    painter.setFont(font());
    painter.setPen(ink);
    const QFontMetricsF metrics(font());
    const QRectF textRect(pad, 0, metrics.horizontalAdvance(text()), height());
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, text());
    if (symbol_.isEmpty()) return;
    const double side = primary_ ? 11 : 9;
    const double gap = primary_ ? 6 : 5;
    IconCatalogue::paint(painter, QRectF(textRect.right() + gap, (height() - side) / 2, side, side), symbol_, ink);
  }

 private:
  bool primary_;
  QString symbol_;
};

}  // namespace

KingdomTourOverlay::NextLabel KingdomTourOverlay::nextLabel(const KingdomTourWaypoint& waypoint, qint64 index,
                                                            qint64 count) {
  if (waypoint.cta) return {*waypoint.cta, false};
  return {localized("Suivant"), index != count - 1};
}

QString KingdomTourOverlay::progressText(qint64 index, qint64 count) {
  return Format::format(localized("%lld / %lld"), {index + 1, count});
}

QList<QSizeF> KingdomTourOverlay::rail(qint64 index, qint64 count) {
  QList<QSizeF> capsules;
  for (qint64 i = 0; i < count; ++i) capsules.append(i == index ? QSizeF(5, 16) : QSizeF(4, 6));
  return capsules;
}

KingdomTourOverlay::KingdomTourOverlay(std::function<void()> onNext, std::function<void()> onSkip, QWidget* parent)
    : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  setAccessibleName(localized("Visite guidée"));
  auto* next = new TourButton(true, QStringLiteral("kingdom-tour-next"), std::move(onNext), this);
  next->setFont(Theme::body(13, true));
  auto* skip = new TourButton(false, QStringLiteral("kingdom-tour-skip"), std::move(onSkip), this);
  skip->setFont(Theme::body(12, true));
  skip->setToolTip(localized("Passer la visite"));
  skip->setLabel(localized("Passer la visite"), QStringLiteral("xmark"));
  next_ = next;
  skip_ = skip;
}

void KingdomTourOverlay::setStop(const KingdomTourWaypoint& waypoint, qint64 index, qint64 count) {
  waypoint_ = waypoint;
  index_ = index;
  count_ = std::max<qint64>(count, 0);
  const NextLabel label = nextLabel(waypoint, index, count);
  static_cast<TourButton*>(next_)->setLabel(label.text, label.arrow ? QStringLiteral("arrow.right") : QString());
  place();
  update();
}

KingdomTourOverlay::CardLayout KingdomTourOverlay::cardLayout() const {
  CardLayout l;
  const double inner = kCardWidth - 2 * kCardPadding;
  const double kickerHeight = QFontMetricsF(kickerFont()).height();
  const double titleHeight = wrappedHeight(Theme::display(24), inner, waypoint_.title);
  const double detailHeight = wrappedHeight(Theme::body(13), inner, waypoint_.detail, 2);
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
  l.progress = QRectF(x, y, inner, kNextHeight);
  l.next = QRectF(l.card.right() - kCardPadding - next_->width(), y, next_->width(), kNextHeight);
  return l;
}

QRectF KingdomTourOverlay::cardRect() const { return cardLayout().card; }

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

  // The rail, on the right edge.
  const QList<QSizeF> capsules = rail(index_, count_);
  if (!capsules.isEmpty()) {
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
    for (qsizetype i = 0; i < capsules.size(); ++i) {
      const QSizeF c = capsules[i];
      painter.setBrush(i == index_ ? Theme::color(Theme::ember, this) : idle);
      painter.drawRoundedRect(QRectF(back.center().x() - c.width() / 2, y, c.width(), c.height()), c.width() / 2,
                              c.width() / 2);
      y += c.height() + 7;
    }
  }

  // The card.
  const CardLayout l = cardLayout();
  QPainterPath shape;
  shape.addRoundedRect(l.card, 16, 16);
  for (int i = 1; i <= 4; ++i) painter.fillPath(shape.translated(0, 2 * i), QColor(0, 0, 0, 20));
  QColor fill = Theme::color(Theme::cardElevated, this);
  fill.setAlphaF(0.96);
  painter.fillPath(shape, fill);
  QColor stroke = Theme::color(Theme::ember, this);
  stroke.setAlphaF(0.55);
  painter.setPen(QPen(stroke, 1.5));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(shape);

  painter.setFont(kickerFont());
  painter.setPen(Theme::color(Theme::amber, this));
  painter.drawText(l.kicker, Qt::AlignLeft | Qt::AlignVCenter, waypoint_.kicker.toUpper());
  painter.setFont(Theme::display(24));
  painter.setPen(Theme::color(Theme::text, this));
  painter.drawText(l.title, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, waypoint_.title);
  painter.setFont(Theme::body(13));
  painter.setPen(Theme::color(Theme::textDim, this));
  painter.drawText(l.detail, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, waypoint_.detail);
  QFont num = Theme::num(11);
  painter.setFont(num);
  painter.drawText(l.progress, Qt::AlignLeft | Qt::AlignVCenter, progressText(index_, count_));
}
