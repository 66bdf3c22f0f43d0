/*
 * Draws one day of the week and answers the mouse over it. setDay stores the day and prepares its
 * texts, and each paint lays out the plaque first, then the people above it, then the counter and
 * the medal. Painting also records where the people and the medal landed, and the tooltip code
 * reads those rectangles later. The frame, narrower than the widget by the margin, decides what
 * counts as hovering or clicking, while people may be drawn beyond it.
 */
#include "kingdom/week/kingdom_week_live_slot_view.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QToolTip>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "app/ui/desaturated.h"
#include "app/ui/localized.h"
#include "app/ui/pixel_sprite.h"
#include "app/ui/theme.h"
#include "kingdom/week/kingdom_week_calendar_scope.h"
#include "kingdom/week/kingdom_week_live_slot_model.h"
#include "kingdom/week/kingdom_week_paint.h"

namespace {

// The unknown figure multiplied by the person's hue, keeping its alpha.
QImage tinted(const QImage& image, const QColor& hue) {
  QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&out);
  painter.setCompositionMode(QPainter::CompositionMode_Multiply);
  painter.fillRect(out.rect(), hue);
  // Filling the whole rectangle also colours the transparent pixels. Drawing the original again in
  // this mode cuts the result back to its alpha.
  painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
  painter.drawImage(0, 0, image);
  return out;
}

// A person's figure as drawn, and its shadow: worked out once per sprite, hue
// and seal, and kept, since every slot repaints them each frame.
struct Figure {
  std::optional<QImage> image;
  std::optional<QImage> shadow;
};

// Builds or finds the picture and shadow for a person. A sprite that fails to load is kept too, as
// an empty figure, so it isn't tried again. The reference points into the hash, where a later
// insert may move entries, so finish with it before the next call.
const Figure& figureOf(const KingdomWeekAttendee& person, bool sealed) {
  static QHash<QString, Figure> figures;
  const double hue = KingdomWeekLiveSlotModel::personHue(person.name);
  // The "a:" and "h:" prefixes keep sprite names and hues from colliding. People without a sprite
  // share an entry when their hues match, and 17 digits keep different hues apart. The seal is
  // part of the key because it changes the pixels.
  const QString key = (person.spriteAssetName ? QStringLiteral("a:") + *person.spriteAssetName
                                              : QStringLiteral("h:") + QString::number(hue, 'g', 17)) +
                      (sealed ? QStringLiteral("|sealed") : QString());
  const auto found = figures.constFind(key);
  if (found != figures.constEnd()) return *found;
  Figure figure;
  if (person.spriteAssetName) {
    figure.image = PixelSprite::load(*person.spriteAssetName);
  } else if (const std::optional<QImage> unknown = PixelSprite::load(QStringLiteral("archetype_inconnu"))) {
    figure.image = tinted(*unknown, QColor::fromHsvF(hue, 0.5, 0.82));
  }
  if (figure.image && sealed) {
    // A sealed day's people are greyer and darker.
    QImage dimmed = desaturated(*figure.image, 0.45).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter dim(&dimmed);
    dim.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    // SourceAtop darkens only where the figure has pixels; 38 of 255 is about 15 % black.
    dim.fillRect(dimmed.rect(), QColor(0, 0, 0, 38));
    // The painter has to let go of the image before it is shared with the figure.
    dim.end();
    figure.image = dimmed;
  }
  // The shadow is made after the dimming and uses only the figure's alpha: SourceIn replaces its
  // colours with black at 115 of 255, about 45 %.
  if (figure.image) {
    QImage shadow = figure.image->convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter shade(&shadow);
    shade.setCompositionMode(QPainter::CompositionMode_SourceIn);
    shade.fillRect(shadow.rect(), QColor(0, 0, 0, 115));
    shade.end();
    figure.shadow = shadow;
  }
  return *figures.insert(key, figure);
}

}  // namespace

KingdomWeekLiveSlotView::KingdomWeekLiveSlotView(QWidget* parent) : QWidget(parent) {
  // Without tracking, move events would arrive only while a button is held, and hovering would go
  // unnoticed.
  setMouseTracking(true);
  setFocusPolicy(Qt::TabFocus);
}

void KingdomWeekLiveSlotView::setMargin(double margin) {
  margin_ = margin;
  update();
}

// A widget 100 wide with a margin of 10 has its frame from 10 to 90, at full height.
QRectF KingdomWeekLiveSlotView::frame() const { return QRectF(rect()).adjusted(margin_, 0, -margin_, 0); }

// The zone and locale are used here and not kept, so a change in either needs another call for the
// texts to follow. The recorded rectangles still describe the previous people until the next
// paint.
void KingdomWeekLiveSlotView::setDay(const KingdomWeekLiveDay& day, bool isSelected, QList<KingdomWeekAttendee> people,
                                     double personSize, const QTimeZone& zone, const QString& localeName) {
  day_ = day;
  selected_ = isSelected;
  people_ = std::move(people);
  personSize_ = personSize;
  plaqueText_ = KingdomWeekLiveSlotModel::plaqueText(day.date, zone, localeName);
  setObjectName(QStringLiteral("week-slot-") + day.id);
  helpText_ = KingdomWeekLiveSlotModel::helpText(day, zone, localeName);
  update();
}

void KingdomWeekLiveSlotView::mouseMoveEvent(QMouseEvent* event) {
  const bool inside = frame().contains(event->position());
  setCursor(inside ? Qt::PointingHandCursor : Qt::ArrowCursor);
  // Repaints only when the pointer crosses the frame's edge, not at each move.
  if (inside != hovered_) {
    hovered_ = inside;
    update();
  }
  // An ignored event goes on to the parent, which is how the margins let the mouse through.
  if (!inside) event->ignore();
}

void KingdomWeekLiveSlotView::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QWidget::leaveEvent(event);
}

bool KingdomWeekLiveSlotView::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  // The medal and each person have their own tooltip; the rest of the slot names the day.
  const QPoint at = static_cast<QHelpEvent*>(event)->pos();
  QString text;
  // The medal's rectangle is never cleared, so the seal must be tested before it is trusted.
  if (day_.isSealed && medalRect_.contains(at)) {
    text = localized("Journée consignée");
  } else {
    // The rectangles date from the last paint and may not match the current people in number,
    // hence both bounds. People past the third have no rectangle.
    for (qsizetype i = 0; i < personRects_.size() && i < people_.size(); ++i) {
      // The loop runs on after a hit: where figures overlap, the later one wins, as it is painted
      // on top.
      if (personRects_[i].contains(at)) text = people_[i].name;
    }
  }
  // People were tested first and without regard to the frame, so one standing over the margin
  // still shows a name.
  if (text.isEmpty() && frame().contains(at)) text = helpText_;
  if (text.isEmpty()) {
    QToolTip::hideText();
    event->ignore();
  } else {
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, this);
  }
  return true;
}

void KingdomWeekLiveSlotView::mousePressEvent(QMouseEvent* event) {
  // Accepting the press is what brings the matching release to this widget.
  event->setAccepted(frame().contains(event->position()));
}

void KingdomWeekLiveSlotView::mouseReleaseEvent(QMouseEvent* event) {
  // A press dragged out of the frame before release doesn't count as a tap.
  if (!frame().contains(event->position())) {
    event->ignore();
    return;
  }
  if (event->button() == Qt::LeftButton && onTap) onTap();
}

void KingdomWeekLiveSlotView::paintPerson(QPainter& painter, const QRectF& rect,
                                          const KingdomWeekAttendee& person) const {
  painter.save();
  painter.setOpacity(hovered_ ? 1.0 : 0.96);
  const Figure& figure = figureOf(person, day_.isSealed);
  if (figure.shadow) KingdomWeekPaint::scaledImage(painter, rect.translated(0, 2), *figure.shadow);
  if (figure.image) {
    KingdomWeekPaint::scaledImage(painter, rect, *figure.image);
  } else {
    PixelSprite::paint(painter, rect, std::optional<QImage>(), QStringLiteral("🧑"));
  }
  // The initial goes by the missing sprite name, not by a failed load: a named sprite that can't
  // be loaded shows the fallback without a letter.
  if (!person.spriteAssetName) {
    QFont font = painter.font();
    // A size of 50 gives 11 pixels; small figures stop at 7.
    font.setPixelSize(int(std::max(personSize_ * 0.22, 7.0)));
    font.setWeight(QFont::Black);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(rect.translated(0, personSize_ * 0.16), Qt::AlignCenter,
                     KingdomWeekLiveSlotModel::initial(person.name));
  }
  painter.restore();
}

void KingdomWeekLiveSlotView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF frame = this->frame();

  // The plaque, standing on the bottom edge.
  const QFont plaqueFont = Theme::display(10);
  const qreal textWidth = QFontMetricsF(plaqueFont).horizontalAdvance(plaqueText_);
  // Each mark takes 12: 8 for the sign and 4 for the gap. The x steps below must add up to the
  // same, or the text drifts off centre.
  const qreal marks = (day_.isToday ? 12 : 0) + (day_.isFree ? 12 : 0);
  // The 14 is 7 of padding at each end, so a text 40 wide with the today mark makes a plaque of
  // 66.
  const QRectF plaque(frame.center().x() - (textWidth + marks + 14) / 2, frame.bottom() - 18, textWidth + marks + 14,
                      18);
  const KingdomWeekLiveSlotModel::PlaqueLook look =
      KingdomWeekLiveSlotModel::plaqueLook(day_.isToday, selected_, hovered_);
  if (look.shadow) {
    KingdomWeekPaint::plate(painter, plaque.adjusted(-2, -2, 2, 2), 7, KingdomWeekPaint::faded(Theme::color(*look.shadow, this), 0.3),
                            Qt::transparent, 0);
  }
  KingdomWeekPaint::plate(painter, plaque, 5, KingdomWeekPaint::faded(Theme::color(look.fill, this), look.fillOpacity),
                          KingdomWeekPaint::faded(Theme::color(look.stroke, this), look.strokeOpacity), look.strokeWidth);
  qreal x = plaque.left() + 7;
  const QColor text = Theme::color(look.text, this);
  QFont small = painter.font();
  small.setPixelSize(8);
  if (day_.isToday) {
    painter.setFont(small);
    painter.setPen(text);
    painter.drawText(QRectF(x, plaque.top(), 8, plaque.height()), Qt::AlignCenter, QStringLiteral("★"));
    x += 12;
  }
  painter.setFont(plaqueFont);
  painter.setPen(text);
  painter.drawText(QRectF(x, plaque.top(), textWidth, plaque.height()), Qt::AlignVCenter | Qt::AlignLeft, plaqueText_);
  x += textWidth + 4;
  if (day_.isFree) {
    painter.setFont(small);
    painter.setPen(Theme::color(KingdomWeekCalendarScopes::kPersonalGreen, this));
    painter.drawText(QRectF(x, plaque.top(), 8, plaque.height()), Qt::AlignCenter, QStringLiteral("✦"));
  }

  // The people, overlapping by 12 % of their size, above the plaque.
  const qsizetype shown = std::min<qsizetype>(people_.size(), KingdomWeekLiveSlotModel::kShownPeople);
  const std::optional<QString> overflow = KingdomWeekLiveSlotModel::overflowText(people_.size());
  const qreal step = personSize_ * 0.88;
  const qreal chipWidth = overflow ? QFontMetricsF(Theme::num(9)).horizontalAdvance(*overflow) + 10 : 0;
  // With size 50 and five people, three figures take 50 + 2 × 44 = 138. A chip 20 wide overlaps
  // the last by 6, making 152.
  const qreal rowWidth = shown > 0 ? personSize_ + step * qreal(shown - 1) + (overflow ? chipWidth - personSize_ * 0.12 : 0) : 0;
  const qreal rowBottom = plaque.top() - 5 - personSize_ * 0.075;
  qreal left = frame.center().x() - rowWidth / 2;
  // Cleared and refilled in order, so that index i here is the same person as in people_.
  personRects_.clear();
  for (qsizetype i = 0; i < shown; ++i) {
    personRects_.append(QRectF(left, rowBottom - personSize_, personSize_, personSize_));
    paintPerson(painter, personRects_.last(), people_[i]);
    left += step;
  }
  if (overflow) {
    // The loop has already stepped past the last figure, so one step is taken back to find its
    // right edge before the overlap.
    const qreal chipLeft = left - step + personSize_ - personSize_ * 0.12;
    KingdomWeekPaint::badge(painter, QRectF(chipLeft, rowBottom - 16 - personSize_ * 0.18, chipWidth, 16), *overflow,
                            this);
  }

  if (const std::optional<QString> counter = KingdomWeekLiveSlotModel::counterText(day_.quests.size())) {
    const qreal width = QFontMetricsF(Theme::num(9)).horizontalAdvance(*counter) + 10;
    KingdomWeekPaint::badge(painter, QRectF(frame.right() - 2 - width, frame.top() + 2, width, 16), *counter, this);
  }
  if (day_.isSealed) {
    QFont medal = painter.font();
    medal.setPixelSize(11);
    painter.setFont(medal);
    medalRect_ = QRectF(frame.left() + 2, frame.top() + 2, 16, 16);
    KingdomWeekPaint::textPicture(painter, medalRect_, Qt::AlignCenter, QStringLiteral("🏅"));
  }
}
