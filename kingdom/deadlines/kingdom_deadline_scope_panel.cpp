#include "kingdom/deadlines/kingdom_deadline_scope_panel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"
#include "kingdom/deadlines/kingdom_deadline_colors.h"
#include "kingdom/deadlines/kingdom_deadline_item_row.h"
#include "rules/core/format.h"
#include "rules/core/french_text.h"
#include "rules/core/loc.h"

namespace {

constexpr double kPanelRadius = 14;
constexpr double kScopeTile = 26;

QColor withAlpha(QColor color, double alpha) {
  color.setAlphaF(float(alpha));
  return color;
}

}  // namespace

EmptyDeadlineSection::EmptyDeadlineSection(KingdomDeadlineKind kind, QWidget* parent)
    : QWidget(parent), kind_(kind) {}

QString EmptyDeadlineSection::text() { return Loc::text("Rien d'urgent ici."); }

QSize EmptyDeadlineSection::sizeHint() const {
  return QSize(200, int(std::ceil(QFontMetricsF(Theme::body(12, true)).height())) + 20);
}

void EmptyDeadlineSection::paintEvent(QPaintEvent*) {
  const Appearance appearance = Theme::appearanceOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), 9, 9);
  painter.fillPath(shape, KingdomDeadlineColors::rowBackground().resolve(appearance));
  const double symbol = 14;
  IconCatalogue::paint(painter, QRectF(10, (height() - symbol) / 2, symbol, symbol),
                       QStringLiteral("checkmark.seal.fill"), KingdomDeadlineKinds::tint(kind_).resolve(appearance));
  painter.setFont(Theme::body(12, true));
  painter.setPen(Theme::textDim.resolve(appearance));
  painter.drawText(QRectF(10 + symbol + 9, 0, width() - 29 - symbol, height()), Qt::AlignLeft | Qt::AlignVCenter,
                   text());
}

double KingdomDeadlineScopePanel::listHeight(qsizetype items) {
  const qsizetype n = std::clamp<qsizetype>(items, 0, kVisibleRows);
  if (n == 0) return 0;
  return double(n) * kRowHeight + double(n - 1) * kRowSpacing;
}

bool KingdomDeadlineScopePanel::showsScrollIndicators(qsizetype items) { return items > kVisibleRows; }

QString KingdomDeadlineScopePanel::countLine(qsizetype items) {
  return Format::format(Loc::text("%lld dans les prochaines %@"),
                        {qint64(items), FrenchText::quantity(24, u"h")});
}

KingdomDeadlineScopePanel::KingdomDeadlineScopePanel(KingdomDeadlineSection section, KingdomDeadlineRowHooks hooks,
                                                     KingdomDeadlineRowContext context, QWidget* parent)
    : QWidget(parent), section_(std::move(section)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(int(kPadding), int(kPadding + kHeaderHeight + kHeaderGap), int(kPadding),
                             int(kPadding));
  column->setSpacing(0);
  if (section_.items.isEmpty()) {
    empty_ = new EmptyDeadlineSection(section_.kind, this);
    column->addWidget(empty_);
    column->addStretch();
    return;
  }
  list_ = new QScrollArea(this);
  list_->setFrameShape(QFrame::NoFrame);
  list_->setWidgetResizable(true);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setVerticalScrollBarPolicy(showsScrollIndicators(section_.items.size()) ? Qt::ScrollBarAsNeeded
                                                                                  : Qt::ScrollBarAlwaysOff);
  list_->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
  auto* rows = new QWidget;
  auto* stack = new QVBoxLayout(rows);
  stack->setContentsMargins(0, 0, 2, 0);
  stack->setSpacing(int(kRowSpacing));
  for (const KingdomDeadlineItem& item : section_.items)
    stack->addWidget(new KingdomDeadlineItemRow(item, hooks, context, rows));
  stack->addStretch();
  list_->setWidget(rows);
  list_->setFixedHeight(int(listHeight(section_.items.size())));
  column->addWidget(list_);
}

void KingdomDeadlineScopePanel::setHeightBound(double bound) {
  if (!list_) return;
  const double chrome = 2 * kPadding + kHeaderHeight + kHeaderGap;
  list_->setFixedHeight(int(std::max(0.0, std::min(listHeight(section_.items.size()), bound - chrome))));
}

QList<KingdomDeadlineItemRow*> KingdomDeadlineScopePanel::rows() const {
  if (!list_) return {};
  return list_->widget()->findChildren<KingdomDeadlineItemRow*>(Qt::FindDirectChildrenOnly);
}

void KingdomDeadlineScopePanel::refreshLinear() {
  for (KingdomDeadlineItemRow* row : rows()) row->refreshLinearBar();
}

void KingdomDeadlineScopePanel::paintEvent(QPaintEvent*) {
  const Appearance appearance = Theme::appearanceOf(this);
  const QColor tint = KingdomDeadlineKinds::tint(section_.kind).resolve(appearance);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kPanelRadius, kPanelRadius);
  painter.fillPath(shape, KingdomDeadlineColors::panelBackground().resolve(appearance));
  painter.setPen(QPen(withAlpha(tint, 0.42), 1));
  painter.drawPath(shape);

  const QRectF tile(kPadding, kPadding + (kHeaderHeight - kScopeTile) / 2, kScopeTile, kScopeTile);
  QPainterPath tileShape;
  tileShape.addRoundedRect(tile, 7, 7);
  painter.fillPath(tileShape, withAlpha(tint, 0.16));
  IconCatalogue::paint(painter, tile.adjusted(6.5, 6.5, -6.5, -6.5), KingdomDeadlineKinds::systemImage(section_.kind),
                       tint);

  const double textX = tile.right() + 9;
  const double textWidth = width() - textX - kPadding;
  painter.setFont(Theme::display(18));
  painter.setPen(Theme::text.resolve(appearance));
  painter.drawText(QRectF(textX, kPadding, textWidth, 24), Qt::AlignLeft | Qt::AlignVCenter,
                   KingdomDeadlineKinds::title(section_.kind));
  painter.setFont(Theme::body(10, true));
  painter.setPen(KingdomDeadlineColors::secondaryText().resolve(appearance));
  painter.drawText(QRectF(textX, kPadding + 25, textWidth, 14), Qt::AlignLeft | Qt::AlignVCenter,
                   countLine(section_.items.size()));
}
