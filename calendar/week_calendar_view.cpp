/*
 * Paints a page of days as a fixed header over a scrolling hour grid and turns clicks into
 * signals. New content, a new anchor or a new mode goes through rebuild(), which works out the
 * page, the placed blocks and the all-day lists; painting and hit testing then read those same
 * results, so a click finds what is drawn. WeekGrid supplies the shared geometry, while this class
 * holds the state and picks the colours. A title mode or a selection set from outside moves
 * nothing and only repaints.
 */
#include "calendar/week_calendar_view.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "app/ui/color_hex.h"
#include "app/ui/pixel_sprite.h"
#include "app/ui/theme.h"

namespace {

QColor alpha(QColor c, double a) {
  c.setAlphaF(float(c.alphaF() * a));
  return c;
}

// A layer that hands its painting and clicks to the screen.
class Layer : public QWidget {
 public:
  using Paint = std::function<void(QPainter&, const QWidget*)>;
  using Click = std::function<void(const QPointF&)>;
  Layer(Paint paint, Click click, QWidget* parent)
      : QWidget(parent), paint_(std::move(paint)), click_(std::move(click)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paint_(p, this);
  }
  // Acts on release, and only with the pointer still inside, so a press can be abandoned by
  // dragging off the layer.
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) click_(e->position());
  }

 private:
  Paint paint_;
  Click click_;
};

// The text of a block or chip, elided to its width.
void drawLine(QPainter& p, const QRectF& box, const QString& text, const QFont& font, const QColor& color) {
  p.setFont(font);
  p.setPen(color);
  const QString elided = QFontMetricsF(font).elidedText(text, Qt::ElideRight, box.width());
  p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, elided);
}

QString spriteName(const Quest& q) { return QStringLiteral("archetype_") + q.archetypeId; }

}  // namespace

// `anchor_` is computed from the members, since the parameters have been moved from by then. This
// relies on `zone_` and `now_` being declared before it.
WeekCalendarView::WeekCalendarView(QTimeZone zone, Clock now, QWidget* parent)
    : QWidget(parent), zone_(std::move(zone)), now_(std::move(now)), anchor_(now_().toTimeZone(zone_)) {
  setObjectName(QStringLiteral("week-calendar"));
  setFocusPolicy(Qt::StrongFocus);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  header_ = new Layer([this](QPainter& p, const QWidget* on) { paintHeader(p, on); },
                      [this](const QPointF& pt) { clickHeader(pt); }, this);
  header_->setObjectName(QStringLiteral("week-header"));
  column->addWidget(header_);
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The bar is hidden but still at work: the wheel scrolls, and its value is the position that
  // scrolledHour() reads and scrollToInitialHour() sets.
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setWidgetResizable(true);
  scroll_->viewport()->setAutoFillBackground(false);
  grid_ = new Layer([this](QPainter& p, const QWidget* on) { paintGrid(p, on); },
                    [this](const QPointF& pt) { clickGrid(pt); }, scroll_);
  grid_->setObjectName(QStringLiteral("week-grid"));
  // The scroll area stretches the grid to its own width; the fixed height keeps the full day's
  // length, which is what leaves something to scroll.
  grid_->setFixedHeight(int(WeekGrid::totalHeight + WeekGrid::bottomInset));
  scroll_->setWidget(grid_);
  column->addWidget(scroll_, 1);
  rebuild(true);
}

WeekCtx WeekCalendarView::page() const { return WeekGrid::pageFor(mode_, anchor_.toTimeZone(zone_).date()); }

void WeekCalendarView::setContent(QList<Quest> quests, QList<Quest> allDayQuests,
                                  QHash<QString, DayEvent> raw) {
  quests_ = std::move(quests);
  allDay_ = std::move(allDayQuests);
  raw_ = std::move(raw);
  rebuild(false);
}

void WeekCalendarView::setAnchor(const QDateTime& anchor) {
  anchor_ = anchor.toTimeZone(zone_);
  rebuild(true);
}

void WeekCalendarView::setMode(CalViewMode mode) {
  mode_ = mode;
  rebuild(true);
}

void WeekCalendarView::setTitleMode(CalendarTitleMode mode) {
  titleMode_ = mode;
  update();
  header_->update();
  grid_->update();
}

void WeekCalendarView::navShift(int step) { setAnchor(WeekGrid::shifted(anchor_, mode_, step, zone_)); }

// Cuts to the whole hour: scrolled down by two and a half hours' height, it answers 2.
int WeekCalendarView::scrolledHour() const {
  return int(scroll_->verticalScrollBar()->value() / WeekGrid::hourHeight);
}

// The order counts: the old week start is compared before `ctx_` is replaced, the lists are
// computed from the new `ctx_`, and the header's height depends on the all-day lists.
void WeekCalendarView::rebuild(bool scroll) {
  const WeekCtx next = page();
  // A new week opens again at its first hour of interest; a change of the
  // quests alone leaves the user's scrolling alone.
  const bool weekChanged = next.weekStart != ctx_.weekStart;
  ctx_ = next;
  placed_ = WeekGrid::placedQuests(ctx_, quests_, zone_);
  allDayLists_ = WeekGrid::allDayLists(ctx_, allDay_, raw_, zone_);
  header_->setFixedHeight(int(headerAreaHeight()));
  header_->update();
  grid_->update();
  // Put off to the event loop's next turn, so that the layout can first give the scroll bar its
  // range; a value set too early would be clamped to the old one.
  if (scroll || weekChanged) QTimer::singleShot(0, this, &WeekCalendarView::scrollToInitialHour);
}

void WeekCalendarView::scrollToInitialHour() {
  scroll_->verticalScrollBar()->setValue(
      int(WeekGrid::initialHour(ctx_, quests_, zone_) * WeekGrid::hourHeight));
}

// Measured on the whole view and used for both layers. With no margins, no frame and no visible
// scroll bar they are equally wide, so the grid's columns line up with the header's; a bar taking
// up room would break that.
double WeekCalendarView::columnWidth() const { return WeekGrid::columnWidth(width(), ctx_.days.size(), 0); }

// The day row and its divider, then the banner if there are all-day quests, then the closing line.
// Expanded, the longest list sets the banner: three quests need 6 + 3 * 20 + 2 * 2 = 70, which
// makes headerHeight + 76 in all. One quest needs 26 and gets the minimum of 32.
double WeekCalendarView::headerAreaHeight() const {
  double h = WeekGrid::headerHeight + 1;
  if (!WeekGrid::hasAllDay(allDayLists_)) return h + 1;
  double banner = 32;
  if (allDayExpanded_) {
    qsizetype most = 0;
    for (const auto& l : allDayLists_) most = std::max(most, l.size());
    banner = std::max(32.0, 6 + most * 20.0 + std::max<qsizetype>(most - 1, 0) * 2);
  }
  return h + banner + 4 + 1;
}

// `on` is the layer being painted: theme colours are looked up for it, and its size bounds the
// fills.
void WeekCalendarView::paintHeader(QPainter& p, const QWidget* on) const {
  using namespace WeekGrid;
  const double colW = columnWidth();
  const QDate today = now_().toTimeZone(zone_).date();
  const QColor divider = alpha(Theme::color(Theme::border, on), 0.4);
  p.fillRect(on->rect(), Theme::color(Theme::base, on));
  for (qsizetype i = 0; i < ctx_.days.size(); ++i) {
    const QDate day = ctx_.days.at(i);
    const QRectF cell(gutter + colW * double(i), 0, colW, headerHeight);
    const bool isToday = day == today;
    if (isToday) p.fillRect(cell, Theme::color(Theme::primary, on));
    const QColor dim = isToday ? Theme::color(Theme::onAccentText, on) : Theme::color(Theme::textDim, on);
    const QColor strong = isToday ? Theme::color(Theme::onAccentText, on) : Theme::color(Theme::text, on);
    p.setFont(Theme::body(10, true));
    p.setPen(dim);
    p.drawText(QRectF(cell.x(), 8, colW, 16), Qt::AlignCenter,
               QLocale().toString(day, QStringLiteral("ddd")).toUpper());
    p.setFont(Theme::display(15));
    p.setPen(strong);
    p.drawText(QRectF(cell.x(), 24, colW, 22), Qt::AlignCenter, QString::number(day.day()));
  }
  p.fillRect(QRectF(0, headerHeight, on->width(), 1), divider);
  if (!hasAllDay(allDayLists_)) {
    p.fillRect(QRectF(0, headerHeight + 1, on->width(), 1), divider);
    return;
  }
  // Lies between the two dividers, hence the 2 taken off the height.
  const QRectF banner(0, headerHeight + 1, on->width(), on->height() - headerHeight - 2);
  p.fillRect(banner, alpha(Theme::color(Theme::raised, on), 0.6));
  // The toggle: two chevrons on a small rounded square.
  const QRectF toggle(gutter - 24, banner.center().y() - 12, 24, 24);
  QPainterPath box;
  box.addRoundedRect(toggle, 7, 7);
  p.fillPath(box, Theme::color(Theme::cardElevated, on));
  p.setPen(QPen(alpha(Theme::color(Theme::border, on), 0.18), 1));
  p.drawPath(box);
  p.setFont(Theme::body(9, true));
  p.setPen(Theme::color(Theme::text, on));
  p.drawText(toggle, Qt::AlignCenter, allDayExpanded_ ? QStringLiteral("˄\n˅") : QStringLiteral("˅\n˄"));
  for (qsizetype i = 0; i < allDayLists_.size(); ++i) {
    const QList<Quest>& list = allDayLists_.at(i);
    // Has to start from the same `allDayGutter` that clickHeader() subtracts, or clicks would land
    // on a neighbouring day.
    const double x = allDayGutter + colW * double(i);
    if (!allDayExpanded_) {
      const bool any = !list.isEmpty();
      drawLine(p, QRectF(x + 10, banner.y() + 2, colW - 20, 32), allDayCountLabel(list.size()),
               Theme::body(12, any),
               any ? Theme::color(Theme::text, on) : alpha(Theme::color(Theme::textFaint, on), 0.45));
      continue;
    }
    double y = banner.y() + 2 + 3;
    for (const Quest& q : list) {
      const QRectF chip(x + 2, y, colW - 4, 20);
      const auto hex = WeekGrid::rawEventOf(q, raw_).value_or(DayEvent()).calendarColorHex;
      // The calendar's own colour comes first; when the hex text yields none, the quest's rarity
      // gives the colour.
      const QColor accent = colorFromHexString(hex).value_or(Theme::color(Theme::rarityColor(q.rarity), on));
      const bool selected = selectedID_ == q.id;
      // Multiplies with the alphas below, so an unanswered quest's 0.18 fill shows at about 0.10.
      // It is set back to 1 after the chip, or the closing divider would be faded too.
      p.setOpacity(q.needsResponse ? 0.55 : 1);
      QPainterPath shape;
      shape.addRoundedRect(chip, 5, 5);
      p.fillPath(shape, alpha(accent, selected ? 0.30 : 0.18));
      QPen outline(alpha(accent, selected ? 1 : (q.needsResponse ? 0.6 : 0.5)), selected ? 2 : 1);
      if (q.needsResponse) outline.setDashPattern({3, 2});
      p.setPen(outline);
      p.drawPath(shape);
      PixelSprite::paint(p, QRectF(chip.x() + 5, chip.center().y() - 5.5, 11, 11), spriteName(q), q.emoji);
      drawLine(p, chip.adjusted(19, 0, -5, 0), primaryTitle(q, titleMode_), Theme::body(9, true),
               Theme::color(Theme::text, on));
      p.setOpacity(1);
      // 20 for the chip and 2 for the gap. headerAreaHeight() and the row arithmetic in
      // clickHeader() count on the same step.
      y += 22;
    }
  }
  p.fillRect(QRectF(0, on->height() - 1, on->width(), 1), divider);
}

// Painted from back to front: background, hour labels, day columns with today's tint, quest
// blocks, and the now line last so that it crosses over the blocks.
void WeekCalendarView::paintGrid(QPainter& p, const QWidget* on) const {
  using namespace WeekGrid;
  const double colW = columnWidth();
  const QDateTime now = now_().toTimeZone(zone_);
  p.fillRect(on->rect(), Theme::color(Theme::base, on));
  // Hour labels, each 5 points above its rule.
  p.setFont(Theme::body(9, true));
  p.setPen(Theme::color(Theme::textFaint, on));
  for (int h = 0; h <= 24; ++h)
    p.drawText(QRectF(0, hourHeight * h - 5 - 6, gutter - 8, 12), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')));
  const QColor rule = alpha(Theme::color(Theme::border, on), 0.14);
  const QColor edge = alpha(Theme::color(Theme::border, on), 0.12);
  for (qsizetype i = 0; i < ctx_.days.size(); ++i) {
    const double x0 = gutter + colW * double(i);
    if (ctx_.days.at(i) == now.date())
      p.fillRect(QRectF(x0, 0, colW, totalHeight), alpha(Theme::color(Theme::primary, on), 0.06));
    for (int h = 0; h <= 24; ++h) p.fillRect(QRectF(x0, hourHeight * h, colW, 1), rule);
    p.fillRect(QRectF(x0 + colW - 1, 0, 1, totalHeight), edge);
  }
  // The quest blocks, lane by lane.
  for (qsizetype i = 0; i < ctx_.days.size(); ++i) {
    // Counted for each day, so overlapping quests narrow the blocks of their own day only.
    const qint64 lanes = laneCount(placed_, i);
    const double x0 = gutter + colW * double(i);
    p.save();
    // Keeps a block from painting into the next day's column.
    p.setClipRect(QRectF(x0, 0, colW, totalHeight + bottomInset));
    for (const Placed& placed : placed_) {
      if (placed.dayIdx != i) continue;
      const Quest& q = placed.quest;
      // blockRect() works within a single column; the shift moves the block to its day.
      // clickGrid() does the reverse with the point.
      const QRectF block = blockRect(placed, colW, lanes, zone_).translated(x0, 0);
      // In a very narrow view a lane can have no width left.
      if (block.width() <= 0) continue;
      const bool compact = isCompact(block);
      const bool selected = selectedID_ == q.id;
      const auto hex = WeekGrid::rawEventOf(q, raw_).value_or(DayEvent()).calendarColorHex;
      const QColor accent = colorFromHexString(hex).value_or(Theme::color(Theme::rarityColor(q.rarity), on));
      p.save();
      p.setOpacity(q.needsResponse ? 0.55 : 1);
      QPainterPath shape;
      shape.addRoundedRect(block, 7, 7);
      // Intersecting keeps the column's clip in force as well. The rounded shape cuts the corners
      // of the accent bar and the outer half of the outline, so a selected block's 2-wide pen
      // shows as 1 inside the edge.
      p.setClipPath(shape, Qt::IntersectClip);
      p.fillPath(shape, alpha(accent, selected ? 0.28 : 0.16));
      QPainterPath bar;
      bar.addRoundedRect(QRectF(block.x(), block.y(), selected ? 4 : 3, block.height()), 2, 2);
      p.fillPath(bar, accent);
      QPen outline(alpha(accent, selected ? 1 : (q.needsResponse ? 0.7 : 0.55)), selected ? 2 : 1);
      if (q.needsResponse) outline.setDashPattern({3, 2});
      p.setPen(outline);
      p.drawPath(shape);
      const QRectF content = block.adjusted(5, compact ? 2 : 4, -5, compact ? -2 : -4);
      const double icon = compact ? 11 : 13;
      PixelSprite::paint(p, QRectF(content.x() + 2, content.y() + 1, icon, icon), spriteName(q), q.emoji);
      const QFont titleFont = Theme::body(compact ? 9 : 10, true);
      const double lineH = QFontMetricsF(titleFont).height();
      // The title starts to the right of the icon and loses that width before it is elided.
      const QRectF titleBox(content.x() + icon + 5, content.y(), content.width() - icon - 5, lineH);
      drawLine(p, titleBox, primaryTitle(q, titleMode_), titleFont, Theme::color(Theme::text, on));
      double y = content.y() + lineH + 1;
      // Compact blocks have room for the title alone. Otherwise the quest's name takes a 12-high
      // line plus 1 of gap, which pushes the start time down by 13; in the other title modes the
      // time moves up into its place.
      if (!compact && titleMode_ == CalendarTitleMode::both) {
        drawLine(p, QRectF(content.x(), y, content.width(), 12), q.name, Theme::body(8),
                 Theme::color(Theme::textFaint, on));
        y += 13;
      }
      if (!compact)
        drawLine(p, QRectF(content.x(), y, content.width(), 13),
                 q.startDate.toDateTime().toTimeZone(zone_).toString(QStringLiteral("HH:mm")), Theme::body(9),
                 Theme::color(Theme::ember, on));
      // Drops this block's clip and opacity, so the next block starts from the column's clip
      // alone.
      p.restore();
    }
    p.restore();
  }
  // The now line: the time on a capsule in the gutter and a rule across the page.
  if (const auto offset = nowOffset(ctx_, now, zone_)) {
    const QColor ember = Theme::color(Theme::ember, on);
    // The 2-high rule and the 12-high capsule are both centred on the offset.
    p.fillRect(QRectF(gutter, *offset - 1, on->width() - gutter, 2), ember);
    const QFont font = Theme::body(8, true);
    const QString label = now.toString(QStringLiteral("HH:mm"));
    // The 6 leaves 3 on either side of the text; the capsule ends exactly where the rule begins.
    const double w = QFontMetricsF(font).horizontalAdvance(label) + 6;
    const QRectF capsule(gutter - w, *offset - 6, w, 12);
    QPainterPath pill;
    pill.addRoundedRect(capsule, 6, 6);
    p.fillPath(pill, ember);
    p.setFont(font);
    p.setPen(Theme::color(Theme::onAccentText, on));
    p.drawText(capsule, Qt::AlignCenter, label);
  }
}

// Without all-day quests, or in the day row, a click does nothing. In the banner, the whole strip
// left of the columns toggles it, not just the chevrons; a collapsed banner opens on a day that
// has quests; an expanded one selects the chip under the pointer.
void WeekCalendarView::clickHeader(const QPointF& point) {
  if (!WeekGrid::hasAllDay(allDayLists_) || point.y() < WeekGrid::headerHeight) return;
  if (point.x() < WeekGrid::allDayGutter) {
    allDayExpanded_ = !allDayExpanded_;
  } else if (!allDayExpanded_) {
    const auto idx = qsizetype((point.x() - WeekGrid::allDayGutter) / columnWidth());
    if (idx < 0 || idx >= allDayLists_.size() || allDayLists_.at(idx).isEmpty()) return;
    allDayExpanded_ = true;
  } else {
    const auto idx = qsizetype((point.x() - WeekGrid::allDayGutter) / columnWidth());
    // The first chip starts 6 below the day row (divider 1, padding 2 + 3). A click 30 below gives
    // (30 - 6) / 22 = 1.09, so row 1, the second chip, which spans 28 to 48. The gap under a chip
    // counts as that chip.
    const auto row = qsizetype((point.y() - WeekGrid::headerHeight - 6) / 22);
    if (idx >= 0 && idx < allDayLists_.size() && row >= 0 && row < allDayLists_.at(idx).size()) {
      selectedID_ = allDayLists_.at(idx).at(row).id;
      emit questClicked(allDayLists_.at(idx).at(row));
    }
  }
  // A repaint wouldn't do: opening or closing the banner changes the header's height. False leaves
  // the grid's scrolling alone.
  rebuild(false);
}

// Sends no signal, so a listener of questClicked can write the selection back here without
// starting a loop.
void WeekCalendarView::setSelectedID(const std::optional<QString>& id) {
  if (id == selectedID_) return;
  selectedID_ = id;
  header_->update();
  grid_->update();
}

void WeekCalendarView::clickGrid(const QPointF& point) {
  const double colW = columnWidth();
  const double x = point.x() - WeekGrid::gutter;
  // Leaves out the hour labels, and keeps a view without room for columns from dividing by zero.
  if (x < 0 || colW <= 0) return;
  const auto idx = qsizetype(x / colW);
  if (idx >= ctx_.days.size()) return;
  // With columns 100 wide, x = 250 gives column 2 and 50 within it; y needs no change, as the grid
  // layer spans the full day.
  const QPointF inColumn(x - colW * double(idx), point.y());
  if (const auto hit = WeekGrid::blockAt(placed_, idx, inColumn, colW, zone_)) {
    // Set before the signal goes out, so a slot that answers with setSelectedID() and the same id
    // returns at once.
    selectedID_ = hit->quest.id;
    header_->update();
    grid_->update();
    emit questClicked(hit->quest);
    return;
  }
  // An empty place reports its time slot and keeps the current selection.
  emit slotTapped(WeekGrid::slotAt(ctx_.days.at(idx), point.y(), zone_));
}

// Left and Right stop here and turn the page; other keys go to the base class, which lets the
// parent have them.
void WeekCalendarView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Left) return navShift(-1);
  if (event->key() == Qt::Key_Right) return navShift(1);
  QWidget::keyPressEvent(event);
}

// Column widths come from the view's width, so both layers repaint. The placed blocks and lists
// don't depend on it and need no rebuild.
void WeekCalendarView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  header_->update();
  grid_->update();
}
