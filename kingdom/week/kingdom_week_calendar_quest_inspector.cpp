#include "kingdom/week/kingdom_week_calendar_quest_inspector.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "app/ui/hot_spot.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/localized.h"
#include "app/ui/pixel_sprite.h"
#include "app/ui/theme.h"
#include "kingdom/week/kingdom_week_calendar_quest_chip_model.h"
#include "kingdom/week/kingdom_week_paint.h"
#include "rules/core/date_skeleton.h"

namespace {

constexpr qreal kPadding = 10;
constexpr qreal kTile = 34;

QString countText(const char* key, qint64 value) {
  return localized(key).replace(QStringLiteral("%lld"), QString::number(value));
}

QString timeSymbol(TimeOfDay time) {
  switch (time) {
    case TimeOfDay::aube:
      return QStringLiteral("sunrise.fill");
    case TimeOfDay::jour:
      return QStringLiteral("sun.max.fill");
    case TimeOfDay::soir:
      return QStringLiteral("sunset.fill");
    case TimeOfDay::nuit:
      return QStringLiteral("moon.stars.fill");
  }
  return QStringLiteral("sun.max.fill");
}

QString buttonText() { return localized("Calendrier"); }

qreal buttonWidth() { return 18 + QFontMetricsF(Theme::body(11, true)).horizontalAdvance(buttonText()); }

}  // namespace

KingdomWeekCalendarQuestInspector::Facts KingdomWeekCalendarQuestInspector::facts(
    const Quest& quest, const std::optional<KingdomWeekCalendarSourceSummary>& source, const QTimeZone& zone,
    const QString& localeName, bool allDay) {
  Facts facts;
  facts.timeSymbol = timeSymbol(quest.timeOfDay);
  if (allDay) {
    facts.time = Loc::string("questCard.allDay", "Jour entier");
    facts.texts = {countText("%lld XP", quest.baseXp)};
  } else {
    facts.time =
        DateSkeleton::formatPattern(quest.startDate.toDateTime(), zone, QStringLiteral("HH:mm"), localeName);
    facts.texts = {countText("%lld min", quest.durationMin), countText("%lld XP", quest.baseXp)};
  }
  if (source) facts.texts.append(source->title);
  return facts;
}

KingdomWeekCalendarQuestInspector::KingdomWeekCalendarQuestInspector(QWidget* parent)
    : QWidget(parent), calendarButton_(new HotSpot(QStringLiteral("inspector-calendar"), this)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  calendarButton_->setCursor(Qt::PointingHandCursor);
  calendarButton_->onClick = [this] {
    if (onOpenInCalendar) onOpenInCalendar();
  };
}

void KingdomWeekCalendarQuestInspector::setQuest(
    const Quest& quest, const std::optional<KingdomWeekCalendarSourceSummary>& source, const QTimeZone& zone,
    const QString& localeName, bool allDay) {
  quest_ = quest;
  facts_ = facts(quest, source, zone, localeName, allDay);
  updateGeometry();
  update();
}

QColor KingdomWeekCalendarQuestInspector::borderColor() const {
  return KingdomWeekPaint::faded(Theme::color(Theme::rarityColor(quest_.rarity), this), 0.48);
}

qreal KingdomWeekCalendarQuestInspector::textWidth(int width) const {
  return std::max<qreal>(1, width - 2 * kPadding - kTile - 9 - 8 - buttonWidth());
}

int KingdomWeekCalendarQuestInspector::heightForWidth(int width) const {
  const QRectF bounds(0, 0, textWidth(width), 10000);
  qreal column = QFontMetricsF(Theme::display(18)).boundingRect(bounds, Qt::TextWordWrap, quest_.name).height();
  if (const auto raw = KingdomWeekCalendarQuestChipModel::subtitle(quest_)) {
    const QFontMetricsF metrics(Theme::body(11, true));
    column += 3 + std::min(metrics.boundingRect(bounds, Qt::TextWordWrap, *raw).height(), 2 * metrics.height());
  }
  const qreal titleRow = std::max(kTile, column);
  return int(std::ceil(2 * kPadding + titleRow + 8 + QFontMetricsF(Theme::body(10, true)).height()));
}

QSize KingdomWeekCalendarQuestInspector::sizeHint() const { return {300, heightForWidth(300)}; }

void KingdomWeekCalendarQuestInspector::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  calendarButton_->setGeometry(int(width() - kPadding - buttonWidth()), int(kPadding), int(std::ceil(buttonWidth())),
                               18);
}

void KingdomWeekCalendarQuestInspector::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  KingdomWeekPaint::plate(painter, card, 10, KingdomWeekPaint::faded(Theme::color(Theme::text, this), 0.06),
                          borderColor(), 1);

  // The archetype's tile.
  const QRectF tile(kPadding, kPadding, kTile, kTile);
  KingdomWeekPaint::plate(painter, tile, 8, KingdomWeekPaint::faded(Theme::color(Theme::text, this), 0.08),
                          Qt::transparent, 0);
  PixelSprite::paint(painter, tile.adjusted(2, 2, -2, -2), QStringLiteral("archetype_") + quest_.archetypeId,
                     quest_.emoji);

  // The name, wrapped, then the raw title on at most two lines.
  const qreal left = tile.right() + 9;
  const qreal width = textWidth(this->width());
  painter.setPen(Theme::color(Theme::text, this));
  painter.setFont(Theme::display(18));
  const QRectF name = painter.boundingRect(QRectF(left, kPadding, width, 10000), Qt::TextWordWrap, quest_.name);
  painter.drawText(QRectF(left, kPadding, width, name.height()), Qt::TextWordWrap, quest_.name);
  qreal titleBottom = std::max(tile.bottom(), kPadding + name.height());
  if (const auto raw = KingdomWeekCalendarQuestChipModel::subtitle(quest_)) {
    const QFont font = Theme::body(11, true);
    const qreal lineHeight = QFontMetricsF(font).height();
    const QRectF box(left, kPadding + name.height() + 3, width, 2 * lineHeight);
    painter.setFont(font);
    painter.setPen(Theme::color(Theme::textDim, this));
    painter.save();
    painter.setClipRect(box);
    painter.drawText(box, Qt::TextWordWrap, *raw);
    painter.restore();
    const qreal used = std::min(box.height(), painter.boundingRect(box, Qt::TextWordWrap, *raw).height());
    titleBottom = std::max(titleBottom, box.top() + used);
  }

  // The "Calendrier" button.
  const QRectF button = calendarButton_->geometry();
  const QColor amber = Theme::color(Theme::amber, this);
  IconCatalogue::paint(painter, QRectF(button.left(), button.center().y() - 6, 12, 12),
                       QStringLiteral("calendar.badge.clock"), amber);
  painter.setPen(amber);
  painter.setFont(Theme::body(11, true));
  painter.drawText(button.adjusted(16, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, buttonText());

  // The facts.
  const QFont factFont = Theme::body(10, true);
  const QFontMetricsF metrics(factFont);
  const QColor dim = Theme::color(Theme::textDim, this);
  const qreal y = titleBottom + 8;
  qreal x = kPadding;
  IconCatalogue::paint(painter, QRectF(x, y + metrics.height() / 2 - 5, 10, 10), facts_.timeSymbol, dim);
  x += 14;
  painter.setFont(factFont);
  painter.setPen(dim);
  QStringList texts = facts_.texts;
  texts.prepend(facts_.time);
  for (qsizetype i = 0; i < texts.size() && x < this->width() - kPadding; ++i) {
    const QString text =
        metrics.elidedText(texts[i], Qt::ElideRight, std::max<qreal>(0, this->width() - kPadding - x));
    painter.drawText(QRectF(x, y, this->width() - kPadding - x, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     text);
    x += metrics.horizontalAdvance(text) + 8;
  }
}
