#include "calendar/card/chips_row.h"

#include <QPainter>
#include <QTextLayout>

#include "app/ui/flow_layout.h"
#include "app/ui/overlay_host.h"
#include "app/ui/theme.h"
#include "app/ui/title_text.h"
#include "calendar/card/card_rows.h"

namespace {

constexpr int kPadX = 9;
constexpr int kPadY = 5;

QFont chipFont(bool bold) { return Theme::body(11, bold); }

// The width of a line as TitleText draws it, its emoji in their own face.
qreal lineWidth(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  layout.setFormats(TitleText::emojiFormats(text, font));
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(1e6);
  layout.endLayout();
  return line.naturalTextWidth();
}

OverlayHost* overlayHostOf(const QWidget* widget) { return widget->window()->findChild<OverlayHost*>(); }

}  // namespace

ChipView::ChipView(QuestChip chip, std::function<QWidget*()> popover, QWidget* parent)
    : QWidget(parent), chip_(std::move(chip)), makePopover_(std::move(popover)) {
  setObjectName(QStringLiteral("questCard.chip"));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  if (!chip_.tooltip.isEmpty()) setToolTip(chip_.tooltip);
  setAttribute(Qt::WA_Hover);
}

ChipView::~ChipView() { closePopover(); }

QSize ChipView::sizeHint() const {
  const QFont font = chipFont(chip_.bold);
  return {int(std::ceil(lineWidth(chip_.label, font))) + 2 * kPadX, QFontMetrics(font).height() + 2 * kPadY};
}

void ChipView::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  if (!makePopover_ || shown_) return;
  OverlayHost* host = overlayHostOf(this);
  if (!host) return;
  shown_ = makePopover_();
  host->showHoverPopover(shown_, this);
}

void ChipView::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  closePopover();
}

void ChipView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  closePopover();
}

void ChipView::closePopover() {
  if (!shown_) return;
  QWidget* content = shown_;
  shown_ = nullptr;
  if (OverlayHost* host = overlayHostOf(this); host && host->isShowing(content))
    host->close(content);
  else
    content->deleteLater();
}

void ChipView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor tint = Theme::color(CardRows::color(chip_.tint), this);
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QColor fill = tint;
  fill.setAlphaF(chip_.tint == CardTint::textDim ? 0.10 : 0.13);
  QColor stroke = tint;
  stroke.setAlphaF(0.35);
  p.setBrush(fill);
  p.setPen(QPen(stroke, 1));
  p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
  const QFont font = chipFont(chip_.bold);
  p.setPen(tint);
  TitleText::drawLine(p, QPointF(kPadX, (height() - QFontMetrics(font).height()) / 2.0), chip_.label, font);
}

ChipsRow::ChipsRow(const QList<QuestChip>& chips, std::function<QWidget*(ChipHover)> popover, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("questCard.chips"));
  // Wraps to the column instead of widening it to one line of chips.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto* flow = new FlowLayout(this, 6, 6);
  for (const QuestChip& chip : chips) {
    std::function<QWidget*()> make;
    if (chip.hover != ChipHover::none && popover)
      make = [popover, kind = chip.hover] { return popover(kind); };
    flow->addWidget(new ChipView(chip, std::move(make), this));
  }
}

QList<ChipView*> ChipsRow::chips() const { return findChildren<ChipView*>(Qt::FindDirectChildrenOnly); }
