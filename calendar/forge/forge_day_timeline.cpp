/*
 * Lays out and paints a card with a few hours of one day, its events and a dashed ghost for the
 * event being written. setContent works out the hour window, the visible events and the ghost's
 * target, and starts a single motion from 0 to 1 when the ghost has changed. The block, its title
 * and its times all read that motion, so they travel together, and each move of it asks for a
 * repaint. Positions in the hour area count from below the day title; paintEvent translates the
 * painter there before it uses them.
 */
#include "calendar/forge/forge_day_timeline.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "app/ui/eased_value.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"
#include "calendar/controls/rolling_text.h"
#include "rules/core/calendar_time.h"
#include "rules/core/capitalized_words.h"
#include "rules/core/loc.h"

namespace {

// Across the content width: hour labels, grid lines, event blocks, ghost.
constexpr double kContentWidth = ForgeDayTimeline::cardWidth - 2 * ForgeDayTimeline::padding;
constexpr double kLabelWidth = 24;
constexpr double kGridLeft = 28;
// The content is 212 wide, so events run from 78 to 210 and the ghost from 30 to 152: 58 points of
// an event stay uncovered beside a ghost that lies over it.
constexpr double kEventLeft = 78;
constexpr double kEventRight = kContentWidth - 2;
constexpr double kGhostLeft = 30;
constexpr double kGhostRight = kContentWidth - 60;
// Room below the last row for its label.
constexpr double kAreaExtra = 12;
constexpr double kTitleGap = 6;

QColor faded(QColor color, double opacity) {
  color.setAlphaF(color.alphaF() * opacity);
  return color;
}

QString elided(const QString& text, const QFont& font, double width) {
  return QFontMetricsF(font).elidedText(text, Qt::ElideRight, width);
}

}  // namespace

double ForgeDayTimeline::y(const QDateTime& at, const QDate& day, int startHour, const QTimeZone& zone) {
  const QDateTime local = at.toTimeZone(zone);
  if (local.date() < day) {
    // secsTo() is negative here. An event from 23:00 the evening before, in a window from 13:00,
    // lands at (-1 - 13) * 42 = -588.
    const QDateTime dayStart = CalendarTime::startOfDay(day, zone);
    return (double(dayStart.secsTo(local)) / 3600.0 - startHour) * hourHeight;
  }
  // Clock time, not time elapsed, keeps a block level with its hour row on a day when the clocks
  // change. In a window from 13:00, 14:30 gives 1.5 * 42 = 63. Seconds are dropped.
  return (local.time().hour() - startHour + local.time().minute() / 60.0) * hourHeight;
}

double ForgeDayTimeline::blockHeight(double seconds) {
  // The 2 points leave a gap between events that follow each other. An hour is 40 high; 15 minutes
  // would be 8.5 and gets 14.
  return std::max(seconds / 3600.0 * hourHeight - 2, 14.0);
}

ForgeDayTimeline::GhostLines ForgeDayTimeline::ghostLines(double height,
                                                          const std::optional<QString>& location) {
  // With the heights from blockHeight, 45 minutes (29.5) has room for the title only, an hour (40)
  // adds the times and 90 minutes (61) adds the place. An empty place counts as none, and a tall
  // block then stops at the times.
  if (height >= 48 && location && !location->isEmpty()) return GhostLines::place;
  return height >= 32 ? GhostLines::times : GhostLines::title;
}

QString ForgeDayTimeline::dayTitle(const QDateTime& at, const QTimeZone& zone, const QLocale& locale) {
  return Text::capitalizedFirst(locale.toString(at.toTimeZone(zone).date(), QStringLiteral("dddd d MMMM")));
}

QString ForgeDayTimeline::ghostTimes(const QDateTime& start, qint64 durationMin, const QTimeZone& zone) {
  const QString pattern = Loc::string("forge.timePattern", "HH:mm");
  return start.toTimeZone(zone).toString(pattern) + QStringLiteral(" → ") +
         ForgeDayWindow::ghostEnd(start, durationMin).toTimeZone(zone).toString(pattern);
}

ForgeDayTimeline::ForgeDayTimeline(QTimeZone zone, QWidget* parent)
    : QWidget(parent), zone_(std::move(zone)), ghostMotion_(new EasedValue(nullptr, kGhostSpring, 1, this)) {
  setObjectName(QStringLiteral("forge-day-timeline"));
  setAttribute(Qt::WA_TranslucentBackground);
  // A repaint is enough while the ghost moves: the size of the card depends on the hour window,
  // not on the motion.
  connect(ghostMotion_, &EasedValue::moved, this, qOverload<>(&QWidget::update));
}

void ForgeDayTimeline::setAnimationTick(AnimationTick* tick) { ghostMotion_->setTick(tick); }

void ForgeDayTimeline::setContent(Content content) {
  // What is on screen must be read before content_ and ghostTo_ are replaced below. If the ghost
  // is still sliding this is its place on the way, so a quick second change goes on from there
  // without a jump.
  const QRectF shownBefore = ghostRect();
  const bool hadGhost = content_.ghostStart.isValid();
  const QString titleBefore = content_.ghostTitle;
  const QString timesBefore = shownTimes();
  content_ = std::move(content);
  // The window comes first: the visible events and the top of the ghost are both worked out from
  // it.
  hours_ = ForgeDayWindow::window(content_.ghostStart, content_.ghostDurationMin, zone_);
  visible_ = ForgeDayWindow::visibleEvents(content_.events, content_.ghostStart, hours_, zone_);
  const QDate day = content_.ghostStart.toTimeZone(zone_).date();
  const double top = y(content_.ghostStart, day, hours_.startHour, zone_);
  const double height = blockHeight(double(ForgeDayWindow::effectiveMinutes(content_.ghostDurationMin)) * 60);
  // Set before shownTimes() is called again below, which reads the new height from it.
  ghostTo_ = QRectF(kGhostLeft, top, kGhostRight - kGhostLeft, height);
  // A new start, duration, title or place slides the ghost from where it
  // was; its title and times change with it.
  const QString key = QStringLiteral("%1–%2–%3–%4")
                          .arg(content_.ghostStart.toSecsSinceEpoch())
                          .arg(content_.ghostDurationMin)
                          .arg(content_.ghostTitle, content_.ghostLocation.value_or(QString()));
  // The key leaves out events and conflicts, so a change in those repaints without starting the
  // slide again. With the same key a motion under way simply runs on.
  if (key != ghostKey_ && hadGhost) {
    ghostFrom_ = shownBefore;
    previousTitle_ = titleBefore;
    // Times that were not shown do not roll in: they come as they are.
    previousTimes_ = timesBefore.isEmpty() ? shownTimes() : timesBefore;
    ghostMotion_->jumpTo(0);
    ghostMotion_->moveTo(1);
  } else if (!hadGhost) {
    // A first ghost has nowhere to come from. With equal start and end it stands still, even if an
    // earlier motion is still running.
    ghostFrom_ = ghostTo_;
    previousTitle_ = content_.ghostTitle;
    previousTimes_ = shownTimes();
  }
  ghostKey_ = key;
  // Another hour window can change the height that sizeHint() gives.
  updateGeometry();
  update();
}

QString ForgeDayTimeline::shownTimes() const {
  // The height the ghost is going to decides, not the one it has on the way, so the line does not
  // come and go during a slide.
  if (!content_.ghostStart.isValid() ||
      ghostLines(ghostTo_.height(), content_.ghostLocation) == GhostLines::title)
    return {};
  return ghostTimes(content_.ghostStart, content_.ghostDurationMin, zone_);
}

qreal ForgeDayTimeline::ghostProgress() const { return ghostMotion_->value(); }

QString ForgeDayTimeline::dayTitle() const { return dayTitle(content_.ghostStart, zone_, QLocale()); }

double ForgeDayTimeline::titleHeight() const { return QFontMetricsF(Theme::display(13)).height(); }

QSize ForgeDayTimeline::sizeHint() const {
  // Five hours take 5 * 42 + 12 = 222 points. paintEvent adds up the same parts, and the two must
  // stay in step or the last label is cut.
  const double area = (hours_.endHour - hours_.startHour) * hourHeight + kAreaExtra;
  return QSize(cardWidth, int(std::ceil(2 * padding + titleHeight() + kTitleGap + area)));
}

QRectF ForgeDayTimeline::ghostRect() const {
  if (!ghostMotion_->moving()) return ghostTo_;
  const double t = ghostMotion_->value();
  const auto mix = [t](double a, double b) { return a + (b - a) * t; };
  // The spring may pass 1, so the height needs its minimum again: from 61 to 14 at t = 1.02 it
  // would be 13.06. Left edge and width are the same at both ends; only top and height really
  // move.
  return QRectF(mix(ghostFrom_.x(), ghostTo_.x()), mix(ghostFrom_.y(), ghostTo_.y()),
                mix(ghostFrom_.width(), ghostTo_.width()),
                std::max(14.0, mix(ghostFrom_.height(), ghostTo_.height())));
}

void ForgeDayTimeline::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Half the border's width of 2, so that the stroke stays inside the widget.
  const QRectF card = QRectF(rect()).adjusted(1, 1, -1, -1);
  QPainterPath cardShape;
  cardShape.addRoundedRect(card, 10, 10);
  p.fillPath(cardShape, Theme::color(Theme::card, this));
  p.setPen(QPen(Theme::color(Theme::border, this), 2));
  p.drawPath(cardShape);
  // Without a valid start there is no day to show, and the card stays empty.
  if (!content_.ghostStart.isValid()) return;

  p.setFont(Theme::display(13));
  p.setPen(Theme::color(Theme::primary, this));
  const QRectF titleRect(padding + 4, padding, kContentWidth - 4, titleHeight());
  p.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, elided(dayTitle(), p.font(), titleRect.width()));

  const double areaTop = padding + titleHeight() + kTitleGap;
  const double areaHeight = (hours_.endHour - hours_.startHour) * hourHeight + kAreaExtra;
  p.save();
  // The clip is given in the coordinates of the hour area, so the translation has to come first.
  // It cuts off blocks that begin above the window or run past its end.
  p.translate(padding, areaTop);
  p.setClipRect(QRectF(0, 0, kContentWidth, areaHeight));

  // The hour rows.
  const QFont labelFont = Theme::body(8.5, true);
  const double labelHeight = QFontMetricsF(labelFont).height();
  p.setFont(labelFont);
  // The end hour gets its row too; kAreaExtra is the room for its label.
  for (int h = hours_.startHour; h <= hours_.endHour; ++h) {
    const double top = (h - hours_.startHour) * hourHeight;
    p.setPen(Theme::color(Theme::textFaint, this));
    p.drawText(QRectF(0, top, kLabelWidth, labelHeight), Qt::AlignRight | Qt::AlignTop,
               Loc::string("forge.hourLabel", "%1h").arg(h));
    p.fillRect(QRectF(kGridLeft, top + 5, kContentWidth - kGridLeft, 1),
               faded(Theme::color(Theme::border, this), 0.25));
  }

  // The day's events, in the order given, conflicts in the alarm colour.
  const QDate day = content_.ghostStart.toTimeZone(zone_).date();
  const QFont eventFont = Theme::body(9.5, true);
  for (const DayEvent& event : visible_) {
    const bool conflict = content_.conflictIDs.contains(event.id);
    // `day` is the ghost's day, so an event begun earlier gets a negative top while its height
    // still covers its full length.
    const double top = y(event.startDate.toDateTime(), day, hours_.startHour, zone_);
    const QRectF block(kEventLeft, top, kEventRight - kEventLeft,
                       blockHeight(event.endDate.secondsSince(event.startDate)));
    QPainterPath shape;
    shape.addRoundedRect(block, 6, 6);
    const QColor ember = Theme::color(Theme::ember, this);
    p.fillPath(shape, conflict ? faded(ember, 0.12) : Theme::color(Theme::cardElevated, this));
    p.setPen(QPen(conflict ? ember : Theme::color(Theme::border, this), 1.5));
    p.drawPath(shape);
    p.setFont(eventFont);
    p.setPen(conflict ? ember : Theme::color(Theme::textDim, this));
    const QRectF text = block.adjusted(6, 2, -6, -2);
    p.drawText(text, Qt::AlignLeft | Qt::AlignTop, elided(event.title, eventFont, text.width()));
  }

  // The ghost, above everything.
  const QRectF ghost = ghostRect();
  const QColor amber = Theme::color(Theme::amber, this);
  QPainterPath ghostShape;
  ghostShape.addRoundedRect(ghost, 6, 6);
  // A faint fill, so that the events under the ghost stay readable.
  p.fillPath(ghostShape, faded(amber, 0.14));
  QPen dashed(amber, 2);
  dashed.setDashPattern({2.5, 1.5});  // 5 on, 3 off at width 2
  p.setPen(dashed);
  // The dashes run inside the outline.
  QPainterPath ghostEdge;
  ghostEdge.addRoundedRect(ghost.adjusted(1, 1, -1, -1), 5, 5);
  p.drawPath(ghostEdge);
  const QRectF inside = ghost.adjusted(6, 3, -6, -3);
  const QFont titleFont = Theme::body(10, true);
  const QFont lineFont = Theme::body(9);
  const double titleLine = QFontMetricsF(titleFont).height();
  const double line = QFontMetricsF(lineFont).height();
  // A new title fades in over the old one; the times' figures roll.
  const qreal change = ghostProgress();
  const QString hammer = QStringLiteral("⚒️ ");
  p.setFont(titleFont);
  p.setPen(amber);
  // `change` may pass 1 on the spring; both RollingText functions clamp it. The hammer stands
  // before both titles, so equal titles still compare equal and are drawn once.
  RollingText::drawCrossFade(p, QRectF(inside.left(), inside.top(), inside.width(), titleLine),
                             Qt::AlignLeft | Qt::AlignTop, hammer + previousTitle_,
                             hammer + content_.ghostTitle, change);
  // Chosen by the target height, as in shownTimes(), so the lines drawn and the text for them
  // agree.
  const GhostLines lines = ghostLines(ghostTo_.height(), content_.ghostLocation);
  double next = inside.top() + titleLine + 1;
  p.setFont(lineFont);
  p.setPen(faded(amber, 0.85));
  if (lines != GhostLines::title) {
    RollingText::drawRolling(p, QRectF(inside.left(), next, inside.width(), line),
                             Qt::AlignLeft | Qt::AlignTop, previousTimes_, shownTimes(), change);
    next += line + 1;
  }
  // The place comes only with the times above it, so `next` has already moved down a line.
  // ghostLines() gives `place` only for a location that is set, which makes the dereference below
  // valid.
  if (lines == GhostLines::place) {
    // The icon is 8 points high and centred on the line: in a line of 12 it starts 2 down. The
    // text begins 11 in, which leaves a gap of 3.
    IconCatalogue::paint(p, QRectF(inside.left(), next + (line - 8) / 2, 8, 8),
                         QStringLiteral("mappin.and.ellipse"), faded(amber, 0.85));
    p.drawText(QRectF(inside.left() + 11, next, inside.width() - 11, line), Qt::AlignLeft | Qt::AlignTop,
               elided(*content_.ghostLocation, lineFont, inside.width() - 11));
  }
  p.restore();
}
