/*
 * Paints one day of the month table as a clickable stone and repaints as little as it can. setDay
 * turns the day into a Face, a flat record that can be compared, and drops the kept picture when
 * that record differs or the stone was hovered. paintEvent then hands over to paintPicture, which
 * copies a shared stone background and draws the header, quest lines and load bar on top. quests_
 * and face_.lines are filled together and share their indexes. Hover changes bypass setDay and
 * drop the picture themselves.
 */
#include "kingdom/week/kingdom_month_calendar_day_cell.h"

#include <QFontMetricsF>
#include <QHash>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStaticText>

#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "kingdom/week/kingdom_month_calendar_day_cell_model.h"
#include "kingdom/week/kingdom_week_calendar_day_stats_view.h"
#include "kingdom/week/kingdom_week_calendar_scope.h"
#include "kingdom/week/kingdom_week_paint.h"
#include "rules/core/date_skeleton.h"

namespace Cell = KingdomMonthCalendarDayCellModel;

// Tab can reach the stone, while a click does not give it the focus. At the minimum height of 40
// the line budget still grants one quest line.
KingdomMonthCalendarDayCell::KingdomMonthCalendarDayCell(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setMinimumSize(40, 40);
}

namespace {

// "HH:mm" in the app's language, written once per minute of the day: the
// month repaints hundreds of quest lines at each refresh.
QString startText(const Quest& quest, const QTimeZone& zone, const QString& localeName) {
  // The start is moved to the zone before the key is made, so the key needs no zone: 09:05 in
  // fr_FR gives "fr_FR545". That bounds the table to 1440 entries per locale, and it is never
  // emptied.
  static QHash<QString, QString> texts;
  const QDateTime start = quest.startDate.toDateTime().toTimeZone(zone);
  const QString key = localeName + QString::number(start.time().hour() * 60 + start.time().minute());
  if (const auto found = texts.constFind(key); found != texts.constEnd()) return *found;
  return *texts.insert(key, DateSkeleton::formatPattern(start, zone, QStringLiteral("HH:mm"), localeName));
}

// A quest line's text elided to its room (none when `room` is negative) and
// laid out, kept per face, room and text: a change of scope repaints every
// stone with lines the month mostly showed before, and shaping them again
// is most of a stone's paint.
struct LaidText {
  // The advance is that of the shown, possibly elided text; paintPicture uses the start time's
  // advance to place the name after it.
  QStaticText text;
  qreal advance = 0;
};
// Returns a copy, so a caller's text survives a later clearing of the table. The elided room is
// part of the key because one name is cut differently at different widths.
LaidText laidText(const QString& text, const QFont& font, qreal room) {
  static QHash<QString, LaidText> texts;
  // The room is rounded to 64ths of a pixel, so 100.5 becomes 6432 and widths that differ by less
  // than that share an entry. Negative rooms collapse to -1.
  const QString key = font.key() + u'|' + QString::number(room < 0 ? -1 : qRound(room * 64)) + u'|' + text;
  if (const auto found = texts.constFind(key); found != texts.constEnd()) return *found;
  // Names and widths have no natural bound, so the table is emptied once it holds more than 4096
  // entries and fills again from what is painted.
  if (texts.size() > 4096) texts.clear();
  const QFontMetricsF metrics(font);
  const QString shown = room < 0 ? text : metrics.elidedText(text, Qt::ElideRight, room);
  LaidText laid{QStaticText(shown), metrics.horizontalAdvance(shown)};
  // Without this a quest name holding tags could be taken for rich text. It comes before prepare,
  // since changing the format discards the layout.
  laid.text.setTextFormat(Qt::PlainText);
  // Laid out for this font and no transform; the painter must carry the same font when drawing, or
  // Qt lays the text out again.
  laid.text.prepare(QTransform(), font);
  return *texts.insert(key, laid);
}

// Where a text centred vertically in `line` starts, its top-left corner.
QPointF textCorner(qreal left, const QRectF& line, const QFontMetricsF& metrics) {
  // A face taller than the line overflows equally above and below: 13 in a line of 11 starts 1
  // above its top.
  return QPointF(left, line.top() + (line.height() - metrics.height()) / 2);
}

}  // namespace

// Replaces the whole content of the stone. The old identity, quest count and demo flag are read
// first, because the assignments below overwrite them and the tooltip depends on the comparison.
void KingdomMonthCalendarDayCell::setDay(Day day, SourceOf sourceForQuest, const QTimeZone& zone,
                                         const QString& localeName) {
  // The written date depends on the day, the locale and the zone, so it is kept while these three
  // stay the same.
  const bool sameDay = day.summary.id == day_.summary.id && localeName == localeName_ && zone == zone_;
  const qsizetype previousCount = quests_.size();
  const bool previousDemo = face_.demo;
  // day is moved from here; everything after reads day_ instead.
  day_ = std::move(day);
  quests_ = Cell::quests(day_.summary, day_.scope);
  localeName_ = localeName;
  zone_ = zone;
  setObjectName(QStringLiteral("month-day-") + day_.summary.id);
  // Only a day that holds some of the demo day's quests says so.
  const bool demo = day_.demo && !quests_.isEmpty();
  if (!sameDay) tooltipDate_ = Cell::tooltipDate(day_.summary, zone_, localeName_);
  // The tooltip is made of the date, the count and the demo mark, so it is set again when one of
  // them changes.
  if (!sameDay || previousCount != quests_.size() || previousDemo != demo)
    setToolTip(Cell::demoTooltip(Cell::tooltip(tooltipDate_, quests_.size()), demo));

  Face face;
  face.number = QString::number(day_.summary.date.toTimeZone(zone).date().day());
  face.inMonth = day_.inMonth;
  face.isToday = day_.isToday;
  face.isSealed = day_.isSealed;
  face.selected = day_.selected;
  face.lines.reserve(quests_.size());
  // Lines keep the order of quests_, which lets paintPicture use one index for both lists.
  for (const Quest& quest : quests_)
    face.lines.append({quest.id, startText(quest, zone, localeName_), quest.name});
  // Line colours are looked up while painting and are not part of the Face. The revision stands in
  // for them, so that a new model makes the faces unequal.
  face.modelRevision = day_.modelRevision;
  // Replaced even when the picture is kept; the next painting uses the newest function.
  sourceForQuest_ = std::move(sourceForQuest);
  // Minutes come from the summary's two lists, not from quests_, so the load bar does not change
  // with the scope.
  face.personalMinutes = KingdomWeekCalendarDayStats::minutes(day_.summary.personalQuests);
  face.professionalMinutes = KingdomWeekCalendarDayStats::minutes(day_.summary.professionalQuests);
  face.hasQuests = !day_.summary.personalQuests.isEmpty() || !day_.summary.professionalQuests.isEmpty();
  face.demo = demo;
  // A hovered stone repaints even with an equal face, because the hover is cleared here and its
  // picture still shows the raised look. The next enter event raises it again.
  if (face != face_ || hovered_) {
    face_ = std::move(face);
    hovered_ = false;
    picture_.invalidate();
    update();
  }
}

// Reads the height at the time of the call, so a resize changes the answer without a new setDay:
// 90 high with six quests gives 4 lines, and overflowText then gives "+2".
qsizetype KingdomMonthCalendarDayCell::shownLines() const { return Cell::lineBudget(height(), quests_.size()); }

QString KingdomMonthCalendarDayCell::overflowText() const { return Cell::overflowText(quests_.size(), shownLines()); }

QString KingdomMonthCalendarDayCell::headerNote() const {
  return Cell::headerNote(overflowText(), face_.demo);
}

void KingdomMonthCalendarDayCell::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // paintPicture is handed over as a callback and runs when the kept picture has to be made again.
  picture_.paint(painter, this, [this](QPainter& picture) { paintPicture(picture); });
}

// The stone itself, its glow, gradient and outline, painted once per size,
// look and appearance: the stones of a month mostly look alike, and a large
// antialiased fill costs many times the copy.
QPixmap KingdomMonthCalendarDayCell::stonePicture(const Cell::Look& look) const {
  // Shared by the stones of the process, so the key must name whatever the drawing below depends
  // on. The look's cell opacity, day number colour and load bar opacity stay out, as paintPicture
  // applies them itself.
  static QHash<QString, QPixmap> pictures;
  const qreal ratio = devicePixelRatioF();
  // Colours enter the key resolved for this widget, so a change of appearance leads to new keys
  // and not to stale pictures.
  const auto rgba = [this](const ColorPair& pair) {
    return QString::number(Theme::color(pair, this).rgba(), 16);
  };
  const QString key = QStringList{QString::number(width()),
                                  QString::number(height()),
                                  QString::number(ratio),
                                  QString::number(look.raisedStone),
                                  rgba(look.stroke),
                                  QString::number(look.strokeOpacity),
                                  QString::number(look.strokeWidth),
                                  look.shadow ? rgba(*look.shadow) : QString(),
                                  QString::number(look.shadowOpacity),
                                  rgba(Theme::primaryBright),
                                  rgba(Theme::primary),
                                  rgba(Theme::cardElevated),
                                  rgba(Theme::card)}
                          .join(u'|');
  if (const auto found = pictures.constFind(key); found != pictures.constEnd()) return *found;
  // Sized in device pixels but drawn in widget coordinates: a 140 by 90 stone at ratio 2 has 280
  // by 180 pixels.
  QPixmap picture(size() * ratio);
  picture.setDevicePixelRatio(ratio);
  // A new pixmap's content is undefined, and the corners and the translucent fill need a clear
  // ground.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  // The inset leaves room for the outline: the widest, 2, reaches 1 outside this rectangle and
  // stays 0.5 within the widget.
  const QRectF stone = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
  // Drawn first so that the fill and the outline lie over the glow; its rectangle undoes the inset
  // and is the full widget.
  if (look.shadow) {
    KingdomWeekPaint::plate(painter, stone.adjusted(-1.5, -1.5, 1.5, 1.5), 8, Qt::transparent,
                            KingdomWeekPaint::faded(Theme::color(*look.shadow, this), look.shadowOpacity), 3);
  }
  QLinearGradient fill(stone.topLeft(), stone.bottomLeft());
  const ColorPair top = look.raisedStone ? Theme::primaryBright : Theme::cardElevated;
  const ColorPair bottom = look.raisedStone ? Theme::primary : Theme::card;
  // The opacity passed is about 0.26 at the top and 0.22 at the bottom of a raised stone, and
  // about 0.83 at both ends of the others.
  fill.setColorAt(0,
                  KingdomWeekPaint::faded(Theme::color(top, this), (look.raisedStone ? 0.28 : 0.9) * 0.92));
  fill.setColorAt(
      1, KingdomWeekPaint::faded(Theme::color(bottom, this), (look.raisedStone ? 0.24 : 0.9) * 0.92));
  QPainterPath shape;
  shape.addRoundedRect(stone, 7, 7);
  painter.fillPath(shape, fill);
  painter.setPen(
      QPen(KingdomWeekPaint::faded(Theme::color(look.stroke, this), look.strokeOpacity), look.strokeWidth));
  painter.drawPath(shape);
  // Ended before the pixmap is stored, since Qt makes a deep copy of a pixmap that is still being
  // painted.
  painter.end();
  if (pictures.size() > 256) pictures.clear();
  return *pictures.insert(key, picture);
}

void KingdomMonthCalendarDayCell::paintPicture(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing);
  const Cell::Look look = Cell::look(face_.inMonth, face_.isToday, face_.selected, hovered_);
  // Applies to the background copy and to what follows, so a neighbouring month's day fades as a
  // whole.
  painter.setOpacity(look.opacity);
  const QRectF stone = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);

  KingdomWeekPaint::copyInBands(painter, stonePicture(look));

  // The content starts 7.5 from the widget's edge: a 140 by 90 stone leaves 125 by 75.
  const QRectF content = stone.adjusted(6, 6, -6, -6);
  const QColor faint = Theme::color(Theme::textFaint, this);
  // Header: the day's number, the medal, the count of the quests left out.
  // The faces and their measures once per paint: each asks the font database.
  const QFont numberFont = Theme::num(12);
  const QFont smallFont = Theme::num(9);
  const QFontMetricsF smallMetrics(smallFont);
  const QFont nameFont = Theme::body(10, true);
  const QFontMetricsF nameMetrics(nameFont);
  painter.setFont(numberFont);
  painter.setPen(Theme::color(look.dayNumber, this));
  const QString& number = face_.number;
  const QRectF header(content.left(), content.top(), content.width(), 16);
  painter.drawText(header, Qt::AlignLeft | Qt::AlignVCenter, number);
  if (face_.isSealed) {
    QFont medal = painter.font();
    medal.setPixelSize(8);
    painter.setFont(medal);
    // Measured with numberFont because the painter now holds the smaller medal font.
    const qreal left = header.left() + QFontMetricsF(numberFont).horizontalAdvance(number) + 4;
    KingdomWeekPaint::textPicture(painter, QRectF(left, header.top(), 14, header.height()), Qt::AlignCenter,
                                  QStringLiteral("🏅"));
  }
  // The same budget feeds the "+n" of the header, so the lines drawn and the quests counted as
  // left out add up.
  const qsizetype lines = shownLines();
  if (const QString note = headerNote(); !note.isEmpty()) {
    painter.setFont(smallFont);
    painter.setPen(faint);
    painter.drawText(header, Qt::AlignRight | Qt::AlignVCenter, note);
  }

  // The quest lines.
  qreal y = header.bottom() + 3;
  // With the header ending at 23.5, the first line starts at 26.5 and the next ones follow every
  // 14: 11 of line and 3 of gap.
  for (qsizetype i = 0; i < lines && i < face_.lines.size(); ++i) {
    const Line& quest = face_.lines[i];
    const QRectF line(content.left(), y, content.width(), 11);
    // Only the lines shown ask for their source.
    const auto source = sourceForQuest_ ? sourceForQuest_(quests_[i]) : std::nullopt;
    painter.setPen(Qt::NoPen);
    // Without a source, or without a function to ask, the mark takes the quest's rarity colour.
    painter.setBrush(Theme::color(Cell::lineColor(quests_[i], source), this));
    painter.drawRoundedRect(QRectF(line.left(), line.center().y() - 5, 3, 10), 1, 1);
    painter.setFont(smallFont);
    painter.setPen(face_.inMonth ? Theme::color(Theme::amber, this) : faint);
    const LaidText start = laidText(quest.start, smallFont, -1);
    painter.drawStaticText(textCorner(line.left() + 7, line, smallMetrics), start.text);
    painter.setFont(nameFont);
    painter.setPen(face_.inMonth ? Theme::color(Theme::text, this) : faint);
    // The time starts 7 from the left, and the name 4 after the time ends.
    const qreal nameLeft = line.left() + 11 + start.advance;
    painter.drawStaticText(textCorner(nameLeft, line, nameMetrics),
                           laidText(quest.name, nameFont, line.right() - nameLeft).text);
    y += 14;
  }

  // The load bar of both kinds, whatever the scope.
  if (face_.hasQuests) {
    // The bar follows the last line but never goes below the content. At 90 high, one line puts it
    // at 41.5, while four lines would put it at 83.5 and it is held at 78.5.
    const QRectF bar(content.left(), std::min(y + 1, content.bottom() - 4), content.width(), 4);
    painter.save();
    // setOpacity replaces the current value, so the cell's own must be multiplied in: a
    // neighbouring day's bar gets 0.5 × 0.45 = 0.225.
    painter.setOpacity(look.opacity * look.loadBarOpacity);
    KingdomWeekCalendarLoadMeterView::paint(painter, bar, face_.personalMinutes, face_.professionalMinutes,
                                            this);
    painter.restore();
  }
}

// The hover is part of the look, so the kept picture is dropped before the update is asked for;
// update alone would show the old one.
void KingdomMonthCalendarDayCell::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  picture_.invalidate();
  update();
  QWidget::enterEvent(event);
}

void KingdomMonthCalendarDayCell::leaveEvent(QEvent* event) {
  hovered_ = false;
  picture_.invalidate();
  update();
  QWidget::leaveEvent(event);
}

// The tap happens on release, so sliding off the stone before letting go cancels it. Without an
// onTap nothing happens.
void KingdomMonthCalendarDayCell::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap) onTap();
}
