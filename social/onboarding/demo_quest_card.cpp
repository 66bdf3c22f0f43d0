/*
 * Measures and paints a quest card by hand, without child widgets. layoutFor() computes the
 * rectangles for a given width, and both the height reported to the parent layout and the painting
 * use it, so what is measured is what is drawn. The reveal value affects painting alone, never the
 * size.
 */
#include "social/onboarding/demo_quest_card.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "app/ui/localized.h"
#include "app/ui/pixel_sprite.h"
#include "app/ui/theme.h"

namespace {

constexpr qreal kPadding = 13;
constexpr qreal kSprite = 28;
constexpr qreal kGap = 12;

}  // namespace

DemoQuestCard::DemoQuestCard(QWidget* parent) : QWidget(parent) {
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // Tells the parent layout to ask heightForWidth(), as a narrower card may wrap the name onto
  // more lines.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void DemoQuestCard::setQuest(const Quest& quest) {
  quest_ = quest;
  // A new name or XP figure can change the height, so the layout is asked to measure again before
  // the repaint.
  updateGeometry();
  update();
}

void DemoQuestCard::setReveal(double progress) {
  reveal_ = progress;
  update();
}

QString DemoQuestCard::badgeText() const { return localized("+%1 XP").arg(quest_.baseXp); }

QString DemoQuestCard::threatText() const {
  return quest_.threat.emoji + QLatin1Char(' ') + quest_.threat.label;
}

DemoQuestCard::Geometry DemoQuestCard::layoutFor(int width) const {
  Geometry g;
  const QFontMetricsF badgeMetrics(Theme::body(11, true));
  const QSizeF badge(badgeMetrics.horizontalAdvance(badgeText()) + 16, badgeMetrics.height() + 8);
  const qreal textLeft = kPadding + kSprite + kGap;
  // At width 430 with a badge 60 wide, the text starts at 13 + 28 + 12 = 53 and gets 430 - 53 - 12
  // - 60 - 13 = 292. The floor of 40 keeps the width positive on a very narrow card.
  const qreal textWidth = qMax<qreal>(40, width - textLeft - kGap - badge.width() - kPadding);
  const QFontMetricsF nameMetrics(Theme::body(15, true));
  // The huge height leaves the wrapped text unbounded, so the result gives the full height of the
  // name.
  const QRectF name = nameMetrics.boundingRect(QRectF(0, 0, textWidth, 1e6), Qt::TextWordWrap, quest_.name);
  const QFontMetricsF threatMetrics(Theme::body(11, true));
  const qreal textHeight = name.height() + 2 + threatMetrics.height();
  // The tallest of text, sprite and badge sets the height, and the three are centred on one line.
  // With text 40 high and a badge 24 high, inner is 40, the card is 66 high, middle is 33 and the
  // sprite starts at 19.
  const qreal inner = std::max({textHeight, kSprite, badge.height()});
  g.height = int(std::ceil(inner + 2 * kPadding));
  const qreal middle = kPadding + inner / 2;
  g.sprite = QRectF(kPadding, middle - kSprite / 2, kSprite, kSprite);
  const qreal textTop = middle - textHeight / 2;
  g.name = QRectF(textLeft, textTop, textWidth, name.height());
  g.threat = QRectF(textLeft, textTop + name.height() + 2, textWidth, threatMetrics.height());
  g.badge =
      QRectF(width - kPadding - badge.width(), middle - badge.height() / 2, badge.width(), badge.height());
  return g;
}

int DemoQuestCard::heightForWidth(int width) const { return layoutFor(width).height; }

QSize DemoQuestCard::sizeHint() const { return {430, heightForWidth(430)}; }

void DemoQuestCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Opacity is clamped but the scale is not, so a spring that overshoots still shows: at 1.05 the
  // opacity stays 1 while the scale reaches 1.003.
  p.setOpacity(qBound(0.0, reveal_, 1.0));
  const qreal scale = 0.94 + 0.06 * reveal_;
  const QPointF centre = QRectF(rect()).center();
  // Moving the centre to the origin and back makes the card grow from its middle, not from its top
  // left corner.
  p.translate(centre);
  p.scale(scale, scale);
  p.translate(-centre);

  QPainterPath card;
  // A pen 2 wide reaches 1 to either side of its path, so the inset of 1 keeps the outline inside
  // the widget at full scale.
  card.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 13, 13);
  p.fillPath(card, Theme::color(Theme::cardElevated, this));
  p.setPen(QPen(Theme::color(Theme::primaryBright, this), 2));
  p.drawPath(card);

  const Geometry g = layoutFor(width());
  PixelSprite::paint(p, g.sprite, QStringLiteral("archetype_") + quest_.archetypeId, quest_.emoji);
  p.setPen(Theme::color(Theme::text, this));
  p.setFont(Theme::body(15, true));
  p.drawText(g.name, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, quest_.name);
  p.setPen(Theme::color(Theme::ember, this));
  p.setFont(Theme::body(11, true));
  // The layout reserves a single line for the threat, so a long one is cut with an ellipsis where
  // the name would wrap.
  p.drawText(g.threat, Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetricsF(p.font()).elidedText(threatText(), Qt::ElideRight, g.threat.width()));

  QPainterPath capsule;
  capsule.addRoundedRect(g.badge.adjusted(0.75, 0.75, -0.75, -0.75), g.badge.height() / 2,
                         g.badge.height() / 2);
  QColor fill = Theme::color(Theme::primary, this);
  fill.setAlphaF(0.14f);
  p.fillPath(capsule, fill);
  p.setPen(QPen(Theme::color(Theme::primaryBright, this), 1.5));
  p.drawPath(capsule);
  p.setPen(Theme::color(Theme::primary, this));
  p.drawText(g.badge, Qt::AlignCenter, badgeText());
}
