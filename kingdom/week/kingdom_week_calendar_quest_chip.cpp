#include "kingdom/week/kingdom_week_calendar_quest_chip.h"

#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include "app/ui/icon_catalogue.h"
#include "app/ui/pixel_sprite.h"
#include "app/ui/theme.h"
#include "kingdom/week/kingdom_week_paint.h"

namespace Chip = KingdomWeekCalendarQuestChipModel;

namespace {

// The text in `rect`, broken into words over at most `maxLines` lines, the
// last one cut with an ellipsis when the text goes on. Answers the height used.
qreal drawWrapped(QPainter* painter, const QRectF& rect, const QString& text, const QFont& font, int maxLines) {
  const QFontMetricsF metrics(font);
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  QStringList lines;
  for (int n = 0; n < maxLines; ++n) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(rect.width());
    lines.append(text.mid(line.textStart(), line.textLength()));
    if (n == maxLines - 1 && line.textStart() + line.textLength() < text.size())
      lines.last() = metrics.elidedText(text.mid(line.textStart()), Qt::ElideRight, rect.width());
  }
  layout.endLayout();
  if (painter) {
    painter->setFont(font);
    for (qsizetype i = 0; i < lines.size(); ++i) {
      painter->drawText(QRectF(rect.left(), rect.top() + i * metrics.height(), rect.width(), metrics.height()),
                        Qt::AlignLeft | Qt::AlignVCenter, lines[i].trimmed());
    }
  }
  return std::max<qsizetype>(lines.size(), 1) * metrics.height();
}

void drawLine(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font) {
  painter.setFont(font);
  painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(font).elidedText(text, Qt::ElideRight, rect.width()));
}

}  // namespace

KingdomWeekCalendarQuestButton::KingdomWeekCalendarQuestButton(Chip::Style style, QWidget* parent)
    : QWidget(parent), style_(style) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setToolTip(Chip::help());
}

void KingdomWeekCalendarQuestButton::setQuest(const Quest& quest,
                                              const std::optional<KingdomWeekCalendarSourceSummary>& source,
                                              bool selected, const QTimeZone& zone, const QString& localeName,
                                              bool allDay) {
  quest_ = quest;
  face_ = Chip::face(quest, source, zone, localeName, allDay);
  selected_ = selected;
  contentChanged();
  update();
}

Chip::Frame KingdomWeekCalendarQuestButton::frame() const { return Chip::frame(style_, selected_); }

void KingdomWeekCalendarQuestButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && action) action();
}

void KingdomWeekCalendarQuestButton::contextMenuEvent(QContextMenuEvent* event) {
  if (onContextMenu) onContextMenu(event->globalPos());
  event->accept();
}

void KingdomWeekCalendarQuestButton::paintPlate(QPainter& painter) const {
  const Chip::Frame look = frame();
  const QRectF plate = QRectF(rect()).adjusted(1, 1, -1, -1);
  QPainterPath shape;
  shape.addRoundedRect(plate, look.cornerRadius, look.cornerRadius);
  const qreal margin = look.outlineWidth;
  KingdomWeekPaint::inBands(painter, plate.adjusted(-margin, -margin, margin, margin), [&] {
    painter.fillPath(shape, KingdomWeekPaint::faded(Theme::color(Theme::text, this), look.plateOpacity));
    painter.setPen(QPen(KingdomWeekPaint::faded(Theme::color(face_.outline, this), look.outlineOpacity),
                        look.outlineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
  });
}

KingdomWeekCalendarQuestChip::KingdomWeekCalendarQuestChip(QWidget* parent)
    : KingdomWeekCalendarQuestButton(Chip::Style::chip, parent) {
  setFixedSize(kWidth, kHeight);
}

void KingdomWeekCalendarQuestChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintPlate(painter);
  const QRectF content = QRectF(rect()).adjusted(8, 8, -8, -8);

  // Header: the sprite and the start.
  PixelSprite::paint(painter, QRectF(content.left(), content.top(), 22, 22), face_.spriteAsset, face_.emoji);
  painter.setPen(Theme::color(Theme::amber, this));
  drawLine(painter, QRectF(content.left() + 28, content.top(), content.width() - 28, 22), face_.startText,
           Theme::num(10));
  qreal y = content.top() + 27;

  // The name on up to two lines, then the calendar's own title.
  painter.setPen(Theme::color(Theme::text, this));
  y += drawWrapped(&painter, QRectF(content.left(), y, content.width(), content.bottom() - y), quest_.name,
                   Theme::body(11, true), 2) +
       5;
  const QColor dim = Theme::color(Theme::textDim, this);
  const QFont footerFont = Theme::body(9);
  const qreal footerHeight = QFontMetricsF(footerFont).height();
  const qreal footerTop = content.bottom() - footerHeight;
  if (face_.subtitle && y + QFontMetricsF(Theme::body(9, true)).height() <= footerTop) {
    painter.setPen(dim);
    drawLine(painter, QRectF(content.left(), y, content.width(), QFontMetricsF(Theme::body(9, true)).height()),
             *face_.subtitle, Theme::body(9, true));
  }

  // Footer: the source's pip and kind, then its title, else the duration.
  qreal x = content.left();
  if (face_.source) {
    const qreal middle = footerTop + footerHeight / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(KingdomWeekPaint::faded(Theme::color(face_.source->color, this), face_.source->opacity));
    painter.drawEllipse(QRectF(x, middle - 4, 8, 8));
    IconCatalogue::paint(painter, QRectF(x + 13, middle - 4, 8, 8), face_.source->kindSymbol,
                         Theme::color(face_.source->kindTint, this));
    x += 26;
  }
  painter.setPen(dim);
  drawLine(painter, QRectF(x, footerTop, content.right() - x, footerHeight), face_.chipFooter, footerFont);
}

KingdomWeekCalendarQuestRow::KingdomWeekCalendarQuestRow(QWidget* parent)
    : KingdomWeekCalendarQuestButton(Chip::Style::row, parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

int KingdomWeekCalendarQuestRow::heightForWidth(int width) const {
  const qreal textWidth = std::max(1, width - 18 - 40);
  qreal column = drawWrapped(nullptr, QRectF(0, 0, textWidth, 1000), quest_.name, Theme::body(12, true), 2);
  column += 3 + QFontMetricsF(Theme::num(11)).height();
  if (face_.subtitle) column += 3 + QFontMetricsF(Theme::body(10, true)).height();
  return int(std::ceil(std::max<qreal>(30, column))) + 16;
}

QSize KingdomWeekCalendarQuestRow::sizeHint() const { return {300, heightForWidth(300)}; }

void KingdomWeekCalendarQuestRow::contentChanged() { updateGeometry(); }

void KingdomWeekCalendarQuestRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintPlate(painter);
  const QRectF content = QRectF(rect()).adjusted(9, 8, -9, -8);

  PixelSprite::paint(painter, QRectF(content.left() + 2, content.top() + 2, 26, 26), face_.spriteAsset, face_.emoji);
  const qreal left = content.left() + 40;
  const qreal width = std::max<qreal>(1, content.right() - left);
  painter.setPen(Theme::color(Theme::text, this));
  qreal y = content.top() + drawWrapped(&painter, QRectF(left, content.top(), width, content.height()), quest_.name,
                                        Theme::body(12, true), 2) +
            3;

  // The meta line: start, duration, then the source's pip and title.
  const QFont startFont = Theme::num(11);
  const qreal metaHeight = QFontMetricsF(startFont).height();
  qreal x = left;
  painter.setPen(Theme::color(Theme::amber, this));
  painter.setFont(startFont);
  painter.drawText(QRectF(x, y, width, metaHeight), Qt::AlignLeft | Qt::AlignVCenter, face_.startText);
  x += QFontMetricsF(startFont).horizontalAdvance(face_.startText) + 6;
  const QFont durationFont = Theme::body(10);
  painter.setPen(Theme::color(Theme::textDim, this));
  painter.setFont(durationFont);
  painter.drawText(QRectF(x, y, content.right() - x, metaHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   face_.rowDuration);
  x += QFontMetricsF(durationFont).horizontalAdvance(face_.rowDuration) + 6;
  if (face_.source && x < content.right()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(KingdomWeekPaint::faded(Theme::color(face_.source->color, this), face_.source->opacity));
    painter.drawEllipse(QRectF(x, y + metaHeight / 2 - 4, 8, 8));
    x += 14;
    painter.setPen(Theme::color(face_.source->kindTint, this));
    drawLine(painter, QRectF(x, y, std::max<qreal>(0, content.right() - x), metaHeight), face_.source->title,
             Theme::body(10, true));
  }
  y += metaHeight + 3;
  if (face_.subtitle) {
    painter.setPen(Theme::color(Theme::textDim, this));
    drawLine(painter, QRectF(left, y, width, QFontMetricsF(Theme::body(10, true)).height()), *face_.subtitle,
             Theme::body(10, true));
  }
}
