#include "kingdom/live/kingdom_live_hover_card.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "app/ui/eased_value.h"
#include "app/ui/scale_effect.h"
#include "app/ui/theme.h"
#include "kingdom/live/kingdom_live_paint.h"

namespace {

using Card = KingdomLiveHoverCardModel;

// Room around the card for its shadow: its blur on every side, and its drop
// below.
const QMargins kShadowRoom(Card::kShadowRadius, Card::kShadowRadius, Card::kShadowRadius,
                           Card::kShadowRadius + Card::kShadowDrop);

constexpr int kTextWidth = Card::kWidth - 2 * Card::kPaddingX;

QFont titleFont() { return Theme::body(Card::kTitleSize, true); }
QFont lineFont() { return Theme::body(Card::kLineSize, false); }

}  // namespace

KingdomLiveHoverCard::KingdomLiveHoverCard(KingdomLiveHoverCardModel model, QWidget* parent)
    : QWidget(parent), model_(std::move(model)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_TranslucentBackground);
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(sizeHint());
}

void KingdomLiveHoverCard::setModel(KingdomLiveHoverCardModel model) {
  if (model == model_) return;
  model_ = std::move(model);
  setFixedSize(sizeHint());
  update();
}

void KingdomLiveHoverCard::appear(AnimationTick* tick, const Spring& spring, double fromScale) {
  if (presence_) return;
  fromScale_ = fromScale;
  effect_ = new ScaleEffect(this);
  setGraphicsEffect(effect_);
  presence_ = new EasedValue(tick, spring, 0, this);
  connect(presence_, &EasedValue::moved, this, [this] {
    applyPresence();
    if (leaving_ && !presence_->moving() && presence_->value() <= 0) {
      hide();
      deleteLater();
    }
  });
  applyPresence();
  presence_->moveTo(1);
}

void KingdomLiveHoverCard::disappear() {
  if (leaving_) return;
  leaving_ = true;
  if (!presence_ || presence_->value() <= 0) {
    hide();
    deleteLater();
    return;
  }
  presence_->moveTo(0);
}

double KingdomLiveHoverCard::presence() const {
  if (presence_) return presence_->value();
  return leaving_ ? 0 : 1;
}

void KingdomLiveHoverCard::applyPresence() {
  const double p = presence_->value();
  effect_->setEnabled(p != 1);
  effect_->setOpacity(std::clamp(p, 0.0, 1.0));
  effect_->setScale(fromScale_ + (1 - fromScale_) * p);
  update();
}

QStringList KingdomLiveHoverCard::shownTexts() const {
  QStringList texts{QFontMetrics(titleFont()).elidedText(model_.title, Qt::ElideRight, kTextWidth)};
  const QFontMetrics lines(lineFont());
  for (const QString& line : model_.lines) texts.append(lines.elidedText(line, Qt::ElideRight, kTextWidth));
  return texts;
}

QRect KingdomLiveHoverCard::cardRect() const { return rect().marginsRemoved(kShadowRoom); }

QSize KingdomLiveHoverCard::sizeHint() const {
  const int lineCount = int(model_.lines.size());
  const int height = 2 * Card::kPaddingY + QFontMetrics(titleFont()).height() +
                     lineCount * (Card::kSpacing + QFontMetrics(lineFont()).height());
  return QSize(Card::kWidth, height).grownBy(kShadowRoom);
}

void KingdomLiveHoverCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF card = cardRect();
  const QColor shadow = Theme::color(Theme::primary, this);
  // A blur of rings, each a share of the shadow's opacity, dropped below.
  constexpr int rings = Card::kShadowRadius;
  for (int i = rings; i >= 1; --i) {
    QPainterPath ring;
    ring.addRoundedRect(card.adjusted(-i, -i + Card::kShadowDrop, i, i + Card::kShadowDrop),
                        Card::kCornerRadius + i, Card::kCornerRadius + i);
    p.fillPath(ring, KingdomLivePaint::withOpacity(
                         shadow, Card::kShadowOpacity * (rings + 1 - i) / (rings * (rings + 1) / 2.0)));
  }
  QPainterPath shape;
  shape.addRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), Card::kCornerRadius, Card::kCornerRadius);
  p.fillPath(shape, KingdomLivePaint::withOpacity(Theme::color(Theme::cardElevated, this),
                                                  Card::kBackgroundOpacity));
  p.setPen(QPen(KingdomLivePaint::withOpacity(Theme::color(model_.tint, this), Card::kOutlineOpacity), 1));
  p.drawPath(shape);

  const QStringList texts = shownTexts();
  qreal top = card.top() + Card::kPaddingY;
  const qreal left = card.left() + Card::kPaddingX;
  for (qsizetype i = 0; i < texts.size(); ++i) {
    const bool isTitle = i == 0;
    const QFont font = isTitle ? titleFont() : lineFont();
    const int height = QFontMetrics(font).height();
    if (!isTitle) top += Card::kSpacing;
    p.setFont(font);
    p.setPen(Theme::color(isTitle ? Theme::text : Theme::textDim, this));
    p.drawText(QRectF(left, top, kTextWidth, height), Qt::AlignLeft | Qt::AlignVCenter, texts.at(i));
    top += height;
  }
}
