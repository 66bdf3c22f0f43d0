#include "kingdom/forge/forge_ticket_chip.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include "app/ui/icon_catalogue.h"
#include "app/ui/mixed_color.h"
#include "app/ui/theme.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"

namespace {

constexpr double kSide = 6;
constexpr double kBox = 13;
constexpr double kChipPartGap = 6;
constexpr double kDot = 10;
constexpr double kIdentifier = 42;

}  // namespace

QRectF ForgeTicketChip::boxRect(const QRectF& chip) {
  return QRectF(chip.left() + kSide, chip.center().y() - kBox / 2, kBox, kBox);
}

QRectF ForgeTicketChip::mainRect(const QRectF& chip) {
  const double left = chip.left() + kSide + kBox + kChipPartGap;
  return QRectF(left, chip.top() + 4, std::max(0.0, chip.right() - kSide - left), chip.height() - 8);
}

double ForgeTicketChip::naturalWidth(const Inputs& inputs) {
  const double title = QFontMetricsF(Theme::body(9, inputs.flags.highlighted)).horizontalAdvance(inputs.questName);
  return kSide + kBox + kChipPartGap + kDot + kChipPartGap +
         (inputs.showsIdentifier ? kIdentifier + kChipPartGap : 0) + title + kSide + 1;
}

QString ForgeTicketChip::boxToolTip(const LinearIssue& issue, bool followed) {
  return Format::format(followed ? Loc::text("Désépingler %@") : Loc::text("Épingler %@"), {issue.identifier});
}

QString ForgeTicketChip::mainToolTip(const LinearIssue& issue) {
  return Format::format(Loc::text("Ouvrir %@"), {issue.identifier});
}

void ForgeTicketChip::paint(QPainter& painter, const QRectF& chip, const Inputs& inputs, const QWidget* look) {
  const ForgeTicketChipFlags& flags = inputs.flags;
  const QColor tint = Theme::color(inputs.tint, look);
  QPainterPath shape;
  shape.addRoundedRect(chip, 5, 5);
  painter.fillPath(
      shape, flags.highlighted ? fadedColor(tint, 0.22) : fadedColor(Theme::color(Theme::card, look), 0.8));
  IconCatalogue::paint(painter, boxRect(chip).adjusted(1.5, 1.5, -1.5, -1.5),
                       flags.followed ? QStringLiteral("checkmark.square.fill") : QStringLiteral("square"),
                       flags.followed ? tint : Theme::color(Theme::textFaint, look));
  const QRectF main = mainRect(chip);
  const double dot = flags.selected ? 9 : 6;
  IconCatalogue::paint(painter, QRectF(main.left() + (kDot - dot) / 2, main.center().y() - dot / 2, dot, dot),
                       flags.selected ? QStringLiteral("doc.text.fill") : QStringLiteral("circle.fill"), tint);
  double x = main.left() + kDot + kChipPartGap;
  if (inputs.showsIdentifier) {
    painter.setFont(Theme::num(9));
    painter.setPen(Theme::color(Theme::text, look));
    const QRectF identifier(x, main.top(), kIdentifier, main.height());
    painter.drawText(identifier, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetricsF(painter.font()).elidedText(inputs.issue.identifier, Qt::ElideRight, kIdentifier));
    x += kIdentifier + kChipPartGap;
  }
  painter.setFont(Theme::body(9, flags.highlighted));
  painter.setPen(Theme::color(flags.highlighted ? Theme::text : Theme::textDim, look));
  const QRectF title(x, main.top(), std::max(0.0, main.right() - x), main.height());
  painter.drawText(title, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetricsF(painter.font()).elidedText(inputs.questName, Qt::ElideRight, title.width()));
}

ForgeTicketChip::ForgeTicketChip(Inputs inputs, QWidget* parent) : QWidget(parent), inputs_(std::move(inputs)) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  setFixedHeight(int(kHeight));
  setAccessibleName(mainToolTip(inputs_.issue));
}

QSize ForgeTicketChip::sizeHint() const { return QSize(qCeil(naturalWidth(inputs_)), int(kHeight)); }

void ForgeTicketChip::pressAt(QPointF point) {
  const QRectF chip = rect();
  if (boxRect(chip).contains(point)) {
    if (inputs_.onToggleFollow) inputs_.onToggleFollow();
  } else if (mainRect(chip).contains(point)) {
    if (inputs_.action) inputs_.action();
  }
}

QString ForgeTicketChip::toolTipAt(QPointF point) const {
  if (boxRect(rect()).contains(point)) return boxToolTip(inputs_.issue, inputs_.flags.followed);
  if (mainRect(rect()).contains(point)) return mainToolTip(inputs_.issue);
  return {};
}

void ForgeTicketChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paint(painter, rect(), inputs_, this);
}

void ForgeTicketChip::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressAt(event->position());
}

bool ForgeTicketChip::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  auto* help = static_cast<QHelpEvent*>(event);
  const QString text = toolTipAt(help->pos());
  if (text.isEmpty())
    QToolTip::hideText();
  else
    QToolTip::showText(help->globalPos(), text, this);
  return true;
}

ForgeBoardFilterChip::ForgeBoardFilterChip(QString title, QString icon, ColorPair tint, qint64 count, bool active,
                                           QWidget* parent)
    : QAbstractButton(parent),
      title_(std::move(title)),
      icon_(std::move(icon)),
      tint_(tint),
      count_(count),
      active_(active) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setText(Format::format(Loc::text("%lld"), {count_}));
  setToolTip(Format::format(Loc::plural("forge.ticketsAt", count_, "%@ · %lld ticket", "%@ · %lld tickets"), {title_, count_}));
  setAccessibleName(Format::format(Loc::plural("forge.ticketsOf", count_, "%@, %lld ticket", "%@, %lld tickets"), {title_, count_}));
}

QSize ForgeBoardFilterChip::sizeHint() const {
  const QFontMetricsF metrics(Theme::num(9));
  return QSizeF(7 + 8 + 4 + metrics.horizontalAdvance(text()) + 7, std::max(8.0, metrics.height()) + 8).toSize() +
         QSize(1, 0);
}

void ForgeBoardFilterChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor tint = Theme::color(tint_, this);
  const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath shape;
  shape.addRoundedRect(frame, 6, 6);
  painter.fillPath(shape,
                   active_ ? fadedColor(tint, 0.24) : fadedColor(Theme::color(Theme::card, this), 0.8));
  painter.setPen(
      QPen(active_ ? fadedColor(tint, 0.75) : fadedColor(Theme::color(Theme::border, this), 0.25), 1));
  painter.drawPath(shape);
  IconCatalogue::paint(painter, QRectF(7, height() / 2.0 - 4, 8, 8), icon_, tint);
  painter.setFont(Theme::num(9));
  painter.setPen(Theme::color(Theme::text, this));
  painter.drawText(QRectF(7 + 8 + 4, 0, width() - 19, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}
