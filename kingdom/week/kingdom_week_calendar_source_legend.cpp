#include "kingdom/week/kingdom_week_calendar_source_legend.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/ui/eased_value.h"
#include "app/ui/hot_spot.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"
#include "kingdom/week/kingdom_week_calendar_source_legend_model.h"
#include "kingdom/week/kingdom_week_paint.h"

namespace {

constexpr qreal kPad = 8;
constexpr qreal kButtonGap = 7;
constexpr qreal kChipWidth = 136;
constexpr qreal kButtonHeight = 42;
constexpr qreal kLineWidth = 360;
constexpr qreal kLineHeight = 24;
constexpr Spring kHoverSpring{0.12, 0.85};

}  // namespace

KingdomWeekCalendarSourceLegend::KingdomWeekCalendarSourceLegend(
    QList<KingdomWeekCalendarSourceSummary> sources,
    std::function<void(const KingdomWeekCalendarSourceSummary&)> onToggle, AnimationTick* tick, QWidget* parent)
    : QWidget(parent),
      onToggle_(std::move(onToggle)),
      hover_(new EasedValue(tick, kHoverSpring, 1, this)),
      line_(new EasedValue(tick, kHoverSpring, 0, this)) {
  connect(hover_, &EasedValue::moved, this, qOverload<>(&QWidget::update));
  connect(line_, &EasedValue::moved, this, [this] {
    if (!line_->moving() && line_->value() <= 0) lineSourceID_.reset();
    update();
  });
  setSources(std::move(sources));
}

void KingdomWeekCalendarSourceLegend::setHovered(std::optional<QString> id) {
  if (id == hoveredSourceID_) return;
  hoverFrom_ = hoveredSourceID_;
  hoveredSourceID_ = std::move(id);
  hover_->jumpTo(0);
  hover_->moveTo(1);
  if (hoveredSourceID_) lineSourceID_ = hoveredSourceID_;
  line_->moveTo(hoveredSourceID_ ? 1 : 0);
  update();
}

double KingdomWeekCalendarSourceLegend::hoverLook(const QString& sourceID) const {
  if (hoveredSourceID_ == sourceID) return hover_->value();
  return hoverFrom_ == sourceID && hover_->moving() ? 1 - hover_->value() : 0;
}

double KingdomWeekCalendarSourceLegend::linePresence() const { return line_->value(); }

void KingdomWeekCalendarSourceLegend::setSources(QList<KingdomWeekCalendarSourceSummary> sources) {
  sources_ = std::move(sources);
  // The areas read their source at the click: a toggle answered at once by a
  // new list never deletes the area whose click is running.
  while (buttons_.size() > shownCount()) {
    HotSpot* spot = buttons_.takeLast();
    spot->hide();
    spot->deleteLater();
  }
  while (buttons_.size() < shownCount()) {
    const qsizetype index = buttons_.size();
    auto* spot = new HotSpot(QString(), this);
    spot->setCursor(Qt::PointingHandCursor);
    spot->onClick = [this, index] {
      if (onToggle_ && index < sources_.size()) onToggle_(sources_[index]);
    };
    spot->onHover = [this, index](bool inside) {
      setHovered(inside && index < sources_.size() ? std::optional<QString>(sources_[index].id) : std::nullopt);
    };
    spot->show();
    buttons_.append(spot);
  }
  for (qsizetype i = 0; i < buttons_.size(); ++i) {
    buttons_[i]->setObjectName(QStringLiteral("source-") + sources_[i].id);
    buttons_[i]->setToolTip(KingdomWeekCalendarSourceLegendModel::helpText(sources_[i]));
    buttons_[i]->setGeometry(buttonRect(i).toRect());
  }
  if (!hoveredSource()) hoveredSourceID_.reset();
  if (!source(lineSourceID_)) {
    lineSourceID_.reset();
    line_->jumpTo(hoveredSourceID_ ? 1 : 0);
  }
  resize(sizeHint());
  update();
}

qreal KingdomWeekCalendarSourceLegend::buttonWidth(qsizetype index) {
  return index < KingdomWeekCalendarSourceLegendModel::kChips ? kChipWidth : kButtonHeight;
}

qreal KingdomWeekCalendarSourceLegend::rowWidth() const {
  qreal row = 0;
  for (qsizetype i = 0; i < shownCount(); ++i)
    row += buttonWidth(i) + (i + 1 < shownCount() ? kButtonGap : 0);
  return row;
}

qsizetype KingdomWeekCalendarSourceLegend::shownCount() const {
  return std::min<qsizetype>(sources_.size(), KingdomWeekCalendarSourceLegendModel::kChips +
                                                  KingdomWeekCalendarSourceLegendModel::kPips);
}

QRectF KingdomWeekCalendarSourceLegend::buttonRect(qsizetype index) const {
  qreal x = kPad + (std::max(rowWidth(), kLineWidth) - rowWidth()) / 2;
  for (qsizetype i = 0; i < index; ++i) x += buttonWidth(i) + kButtonGap;
  return QRectF(x, kPad, buttonWidth(index), kButtonHeight);
}

QSize KingdomWeekCalendarSourceLegend::sizeHint() const {
  return QSize(int(std::ceil(std::max(rowWidth(), kLineWidth) + 2 * kPad)),
               int(kPad * 2 + (shownCount() > 0 ? kButtonHeight + kButtonGap : 0) + kLineHeight));
}

const KingdomWeekCalendarSourceSummary* KingdomWeekCalendarSourceLegend::hoveredSource() const {
  return source(hoveredSourceID_);
}

const KingdomWeekCalendarSourceSummary* KingdomWeekCalendarSourceLegend::source(const std::optional<QString>& id) const {
  if (!id) return nullptr;
  for (const KingdomWeekCalendarSourceSummary& source : sources_) {
    if (source.id == *id) return &source;
  }
  return nullptr;
}

void KingdomWeekCalendarSourceLegend::paintBadge(QPainter& painter, const QPointF& centre, qreal diameter,
                                                 const KingdomWeekCalendarSourceSummary& source) const {
  const QColor color = Theme::color(source.color, this);
  const QRectF disc(centre.x() - diameter / 2, centre.y() - diameter / 2, diameter, diameter);
  painter.setBrush(source.hidden ? KingdomWeekPaint::faded(Theme::color(Theme::textFaint, this), 0.25) : color);
  painter.setPen(QPen(KingdomWeekPaint::faded(color, source.hidden ? 0.35 : 0.95), 1.5));
  painter.drawEllipse(disc);
  const QRectF mark(disc.right() - 8 + 5 - 5, disc.bottom() - 8 + 5 - 5, 13, 13);
  KingdomWeekPaint::plate(painter, mark, 4, QColor(0, 0, 0, 184), Qt::transparent, 0);
  IconCatalogue::paint(painter, mark.adjusted(2.5, 2.5, -2.5, -2.5),
                       KingdomWeekCalendarSourceKinds::symbolName(source.kind), Qt::white);
}

void KingdomWeekCalendarSourceLegend::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  KingdomWeekPaint::plate(painter, frame, 12, QColor(0, 0, 0, 117), KingdomWeekPaint::faded(Theme::color(Theme::border, this), 0.38),
                          1);
  const QColor faint = Theme::color(Theme::textFaint, this);
  const QColor dim = Theme::color(Theme::textDim, this);
  for (qsizetype i = 0; i < buttons_.size(); ++i) {
    const KingdomWeekCalendarSourceSummary& source = sources_[i];
    const double look = hoverLook(source.id);
    const auto between = [look](double rest, double hovered) { return rest + (hovered - rest) * look; };
    const QRectF r = buttonRect(i);
    const QColor tint = Theme::color(KingdomWeekCalendarSourceKinds::tint(source.kind), this);
    const double plate = between(KingdomWeekCalendarSourceLegendModel::plateOpacity(source, false),
                                 KingdomWeekCalendarSourceLegendModel::plateOpacity(source, true));
    KingdomWeekPaint::plate(painter, r, 9, QColor(0, 0, 0, std::clamp(int(std::lround(255 * plate)), 0, 255)),
                            KingdomWeekPaint::faded(tint, std::clamp(between(0.42, 0.9), 0.0, 1.0)),
                            std::max(0.5, between(1, 2)));
    const QString count = QString::number(source.count);
    if (i < KingdomWeekCalendarSourceLegendModel::kChips) {
      paintBadge(painter, QPointF(r.left() + 8 + 8.5, r.center().y()), 17, source);
      const qreal textLeft = r.left() + 8 + 17 + 7;
      const qreal textRight = r.right() - 8 - (source.hidden ? 14 : 0);
      painter.setFont(Theme::body(10, true));
      painter.setPen(source.hidden ? faint : Qt::white);
      painter.drawText(QRectF(textLeft, r.top() + 7, textRight - textLeft, 14), Qt::AlignLeft | Qt::AlignVCenter,
                       painter.fontMetrics().elidedText(source.title, Qt::ElideRight, int(textRight - textLeft)));
      painter.setFont(Theme::body(9, true));
      painter.setPen(tint);
      const QString kind = KingdomWeekCalendarSourceKinds::label(source.kind);
      painter.drawText(QRectF(textLeft, r.top() + 22, 80, 13), Qt::AlignLeft | Qt::AlignVCenter, kind);
      const qreal kindWidth = painter.fontMetrics().horizontalAdvance(kind);
      painter.setFont(Theme::num(9));
      painter.setPen(dim);
      painter.drawText(QRectF(textLeft + kindWidth + 4, r.top() + 22, 40, 13), Qt::AlignLeft | Qt::AlignVCenter, count);
      if (source.hidden) {
        IconCatalogue::paint(painter, QRectF(r.right() - 8 - 10, r.center().y() - 5, 10, 10),
                             QStringLiteral("eye.slash.fill"), faint);
      }
    } else {
      paintBadge(painter, QPointF(r.center().x(), r.top() + 5 + 9), 18, source);
      painter.setFont(Theme::num(9));
      painter.setPen(source.hidden ? faint : Qt::white);
      painter.drawText(QRectF(r.left(), r.top() + 26, r.width(), 12), Qt::AlignCenter, count);
    }
  }

  const qreal lineTop = buttons_.isEmpty() ? kPad : kPad + kButtonHeight + kButtonGap;
  const QRectF line((width() - kLineWidth) / 2, lineTop, kLineWidth, kLineHeight);
  const double lineIn = std::clamp(line_->value(), 0.0, 1.0);
  if (const KingdomWeekCalendarSourceSummary* source = this->source(lineSourceID_); source && lineIn > 0) {
    painter.save();
    // It drops in from its own height above as it fades in.
    painter.setOpacity(lineIn);
    painter.translate(0, -kLineHeight * (1 - line_->value()));
    KingdomWeekPaint::plate(painter, line, 9, QColor(0, 0, 0, 184), Qt::transparent, 0);
    const QColor tint = Theme::color(KingdomWeekCalendarSourceKinds::tint(source->kind), this);
    qreal x = line.left() + 10;
    IconCatalogue::paint(painter, QRectF(x, line.center().y() - 5, 10, 10),
                         KingdomWeekCalendarSourceKinds::symbolName(source->kind), tint);
    x += 18;
    const auto write = [&](const QFont& font, const QColor& color, const QString& text) {
      painter.setFont(font);
      painter.setPen(color);
      const qreal w = painter.fontMetrics().horizontalAdvance(text);
      painter.drawText(QRectF(x, line.top(), w + 1, line.height()), Qt::AlignVCenter | Qt::AlignLeft, text);
      x += w + 8;
    };
    write(Theme::body(11, true), Qt::white, source->title);
    write(Theme::body(10, true), tint, KingdomWeekCalendarSourceKinds::label(source->kind));
    write(Theme::num(10), dim, QString::number(source->count));
    if (source->hidden) {
      IconCatalogue::paint(painter, QRectF(x, line.center().y() - 4.5, 9, 9), QStringLiteral("eye.slash.fill"), faint);
    }
    painter.restore();
  }
  if (lineIn < 1) {
    painter.save();
    painter.setOpacity(1 - lineIn);
    const QList<KingdomWeekCalendarSourceLegendModel::KindCount> counts =
        KingdomWeekCalendarSourceLegendModel::placeholder(sources_);
    qreal total = 0;
    painter.setFont(Theme::num(10));
    for (const auto& entry : counts) total += 14 + painter.fontMetrics().horizontalAdvance(QString::number(entry.count)) + 8;
    qreal x = line.center().x() - (total - 8) / 2;
    for (const auto& entry : counts) {
      const QColor tint = Theme::color(KingdomWeekCalendarSourceKinds::tint(entry.kind), this);
      IconCatalogue::paint(painter, QRectF(x, line.center().y() - 5, 10, 10),
                           KingdomWeekCalendarSourceKinds::symbolName(entry.kind), tint);
      const QString text = QString::number(entry.count);
      const qreal w = painter.fontMetrics().horizontalAdvance(text);
      painter.setPen(tint);
      painter.drawText(QRectF(x + 14, line.top(), w + 1, line.height()), Qt::AlignVCenter | Qt::AlignLeft, text);
      x += 14 + w + 8;
    }
    painter.restore();
  }
}
