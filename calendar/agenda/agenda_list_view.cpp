/*
 * Paints the agenda model as a scrolling list with pinned day headers and turns scrolling, clicks
 * and hovering into calls on it. A change in the store makes the model read its window again; when
 * a page comes, the groups and their layout are rebuilt together and the day at the top is held in
 * place. Each scroll, resize or new page ends in settle(), which reports a new top day and widens
 * the window when its first or last day comes into view. After a show or a new anchor, the list is
 * first positioned; until then it neither reports nor grows.
 */
#include "calendar/agenda/agenda_list_view.h"

#include <QDesktopServices>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <cmath>

#include "app/ui/color_hex.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/localized.h"
#include "app/ui/pixel_sprite.h"
#include "app/ui/theme.h"
#include "data/quest_store.h"
#include "rules/calendar/meeting_detector.h"
#include "rules/core/calendar_time.h"

namespace {

using Model = AgendaListModel;

// Scales the colour's own alpha instead of replacing it: a colour at 0.5 scaled by 0.4 ends up at
// 0.2.
QColor alpha(QColor c, double a) {
  c.setAlphaF(float(c.alphaF() * a));
  return c;
}

// The text is measured with the font it is drawn in and shortened with an ellipsis to the box's
// width. `align` sets the horizontal side; vertical centring is added here.
void drawLine(QPainter& p, const QRectF& box, const QString& text, const QFont& font, const QColor& color,
              Qt::Alignment align = Qt::AlignLeft) {
  p.setFont(font);
  p.setPen(color);
  const QString elided = QFontMetricsF(font).elidedText(text, Qt::ElideRight, box.width());
  p.drawText(box, align | Qt::AlignVCenter | Qt::TextSingleLine, elided);
}

// QUrl stores schemes in lower case, so a link written with HTTPS passes too. Other schemes, such
// as file, are refused.
bool isWebLink(const QUrl& url) {
  return url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
}

// The key of one occurrence: repeating events share their quest's id.
QString occurrenceKey(const AgendaItem& item) {
  return item.id + QLatin1Char('|') + QString::number(item.date.toMSecsSinceEpoch());
}

}  // namespace

// Reads no quests yet: the first show does that. The layout made here can hold pipeline items at
// most. The store is kept by reference, also inside the model's fetch function, so it must outlive
// this view.
AgendaListView::AgendaListView(QuestStore& store, QList<IntegrationPipelineItem> pipelineCalendarItems,
                               const QDateTime& anchor, FocusDay onFocusDay, Pick onPick, QTimeZone zone,
                               Clock now, QWidget* parent)
    : QAbstractScrollArea(parent),
      store_(store),
      zone_(zone),
      now_(std::move(now)),
      onFocusDay_(std::move(onFocusDay)),
      onPick_(std::move(onPick)),
      openLink_([](const QUrl& url) {
        // A link that is not a web link is dropped without a message.
        if (isWebLink(url)) QDesktopServices::openUrl(url);
      }),
      model_([&store, zone](const QDate& from,
                            qint64 days) { return store.agenda(CalendarTime::startOfDay(from, zone), days); },
             std::move(pipelineCalendarItems), anchor, zone) {
  setObjectName(QStringLiteral("agenda-list"));
  setFrameShape(QFrame::NoFrame);
  // A permanent bar keeps the rows from changing width when the content outgrows the viewport.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(false);
  viewport()->setMouseTracking(true);
  // Both signals ask for a full read. If one change fires both, the second request supersedes the
  // first, whose page the model drops if it comes late.
  connect(&store_, &QuestStore::questsChanged, this, &AgendaListView::storeChanged);
  connect(&store_, &QuestStore::allDayQuestsChanged, this, &AgendaListView::storeChanged);
  connect(&model_, &AgendaListModel::itemsChanged, this, &AgendaListView::itemsChanged);
  relayout();
}

void AgendaListView::storeChanged() {
  // The window and the scroll position stay; only the rows are read again.
  model_.reload();
}

// Runs for each page taken and for a change of title mode. The top day and the scroll distance
// into it must be taken from the old layout, before relayout() replaces it.
void AgendaListView::itemsChanged() {
  // The day at the top stays where it is while rows come in above it or
  // change around it.
  const auto top = topDay();
  // Distance scrolled into the top day. With its section at 810 and the scroll at 830 it is 20; if
  // 300 points of earlier days come in above, the section moves to 1110 and the scroll follows to
  // 1130. It is negative when the header sits just below the edge.
  double within = 0;
  if (top)
    for (const Model::Section& s : layout_.sections)
      if (s.day == *top) within = scroll() - s.top;
  // Must precede the scroll correction, because the bar clamps a value to its range and the old
  // range may be too short for the new position.
  relayout();
  // A day that lost its group matches no section, and the scroll value stays as it is. While a
  // positioning is pending, the correction is left out since the list is about to jump anyway.
  if (top && !positionPending_)
    for (const Model::Section& s : layout_.sections)
      if (s.day == *top) verticalScrollBar()->setValue(int(std::lround(s.top + within)));
  // This may be the page the positioning was waiting for, so it is tried again.
  if (positionPending_) schedulePosition();
  // Needed even when the scroll value did not change, as other days may now be in view.
  settle();
}

// A change comes back as itemsChanged: row heights may differ in the new mode, and the top day is
// held as for a new page.
void AgendaListView::setTitleMode(CalendarTitleMode mode) { model_.setTitleMode(mode); }

void AgendaListView::setAnchor(const QDateTime& anchor) {
  // False when the anchor is on the day last reported. An owner that hands a reported day straight
  // back therefore does not make the list jump.
  if (!model_.recenter(anchor)) return;
  relayout();
  positionPending_ = true;
  schedulePosition();
}

void AgendaListView::showEvent(QShowEvent* event) {
  QAbstractScrollArea::showEvent(event);
  // Spontaneous shows come from the window system, for instance when a minimised window is
  // restored; the list then keeps its place.
  if (event->spontaneous()) return;
  // Also reads again on a later show if the items are still empty.
  if (model_.items().isEmpty()) model_.reload();
  positionPending_ = true;
  schedulePosition();
}

// Safe to call repeatedly: each call queues a timer, and the first one that can act clears the
// flag, so the others do nothing. The timer is tied to this view and does not fire once the view
// is gone.
void AgendaListView::schedulePosition() {
  // On the next turn, once laid out, and among the groups of the window's
  // page, so the list opens on the anchor's day rather than on the first.
  QTimer::singleShot(0, this, [this] {
    // If the window's page is still on its way, the flag stays set and itemsChanged() schedules
    // another try.
    if (!positionPending_ || model_.awaitingWindow()) return;
    positionPending_ = false;
    positionAt(CalendarTime::startOfDay(model_.originDay(), zone_));
  });
}

// Lands on the first group at or after the instant, or on the last group if there is none. The
// list becomes ready after the scroll, not before: otherwise the days passed on the way would be
// reported and could make the window grow. It becomes ready without groups too.
void AgendaListView::positionAt(const QDateTime& instant) {
  if (const auto day = Model::scrollTarget(instant, groups_, zone_)) scrollToDay(*day);
  model_.setReady(true);
  settle();
}

// groups_ and layout_ are rebuilt together because the rest of the view uses one index for both:
// section i is group i, and the same holds for their rows.
void AgendaListView::relayout() {
  groups_ = model_.groups();
  layout_ = Model::layout(groups_, zone_, model_.titleMode());
  // A new page may carry changed events, so the cached colours and meeting links are looked up
  // again on demand.
  looks_.clear();
  updateScrollRange();
  viewport()->update();
}

void AgendaListView::updateScrollRange() {
  const int height = viewport()->height();
  const double content = groups_.isEmpty() ? 0 : layout_.contentHeight;
  verticalScrollBar()->setPageStep(height);
  verticalScrollBar()->setSingleStep(24);
  // Content of 204 in a viewport of 150 gives a range of 0 to 54; in one of 400 it gives 0 to 0.
  // Rounding up keeps a last fraction of a point reachable. A range that shrinks below the current
  // value moves the list, which calls scrollContentsBy().
  verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(content)) - height));
}

// Row heights do not depend on the width, so the layout stays valid; the range and the set of
// visible days can change.
void AgendaListView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollRange();
  settle();
}

// Repaints the whole viewport instead of shifting its pixels, since pinned headers do not move
// along with the rows.
void AgendaListView::scrollContentsBy(int, int) {
  viewport()->update();
  settle();
}

double AgendaListView::scroll() const { return verticalScrollBar()->value(); }
double AgendaListView::viewportHeight() const { return viewport()->height(); }

// Puts the day's header at the top edge, or as near as the range allows for the last days. A day
// without a section leaves the list where it is.
void AgendaListView::scrollToDay(const QDate& day) {
  for (const Model::Section& s : layout_.sections) {
    if (s.day != day) continue;
    verticalScrollBar()->setValue(int(std::lround(s.top)));
    return;
  }
}

// Works on the pinned positions. With a header pushed up to -12 and the next one at 21, the pushed
// one is still the top day.
std::optional<QDate> AgendaListView::topDay() const {
  return Model::topDay(Model::headerOffsets(layout_, scroll(), viewportHeight()));
}

// Brings the reported day and the window's size in line with what is in view.
void AgendaListView::settle() {
  // Growing moves the list, which settles again: run those passes in turn
  // rather than inside one another.
  if (settling_) {
    // Reached from inside a pass, for example when a growth or the owner's reaction scrolls the
    // list. The running loop then makes another pass.
    settleAgain_ = true;
    return;
  }
  settling_ = true;
  do {
    // Cleared before the work, so that a request made during this pass is not lost.
    settleAgain_ = false;
    // While the list is being positioned, the days it passes are not the
    // user's: only the day it lands on is reported.
    if (model_.ready())
      if (const auto day = model_.reportTopDay(Model::headerOffsets(layout_, scroll(), viewportHeight())))
        if (onFocusDay_) onFocusDay_(*day);
    // Called even when the list is not ready, because it then forgets which days were in view. The
    // loop comes to an end since each side of the window stops growing at its limit.
    growOnAppearance();
  } while (settleAgain_);
  settling_ = false;
}

// Grows the window when its first or last group comes into view. A day counts once, on the pass in
// which it appears, and again only after it has left the view.
void AgendaListView::growOnAppearance() {
  // The days passed while the list is placed are not counted as seen: those
  // in view where it lands appear then, so a list that fits on screen, with
  // its first and last days in view from the start, still grows.
  if (!model_.ready()) {
    inView_.clear();
    return;
  }
  // Taken before any growth, together with the indices below. If a page came at once,
  // itemsChanged() would replace groups_ during the loop, and these values must still describe the
  // groups that were in view.
  const qsizetype count = groups_.size();
  QSet<QDate> inView;
  QList<qsizetype> appeared;
  for (qsizetype i : Model::visibleSections(layout_, scroll(), viewportHeight())) {
    const QDate day = layout_.sections.at(i).day;
    // Remembered by day and not by index, because rows added above shift the indices.
    inView.insert(day);
    if (!inView_.contains(day)) appeared.append(i);
  }
  // Stored before the early return as well, so days that have left the view are forgotten.
  inView_ = inView;
  if (appeared.isEmpty()) return;
  bool grew = false;
  for (qsizetype i : appeared) {
    if (i == 0) {
      // Growth is read from the day count: growBack() also gives no day when it grew without a
      // group. Its result is not needed here, as itemsChanged() holds the top day itself.
      const qint64 before = model_.daysBack();
      model_.growBack();
      grew |= model_.daysBack() != before;
    } else if (i == count - 1) {
      const qint64 before = model_.daysAhead();
      model_.growAhead();
      grew |= model_.daysAhead() != before;
    }
  }
  // The rows of the new days come later (earlier days then go in above the
  // day at the top, which stays where it is); the window is wider already.
  if (grew) relayout();
}

// The row in viewport coordinates. A section at 81 whose first row starts 33 below it, at scroll
// 20, gives 81 + 33 - 20 = 94. Painting, clicks and tooltips share it, so they agree on where a
// row and its button are. The indices must come from the current layout.
QRectF AgendaListView::rowRect(qsizetype section, qsizetype row) const {
  const Model::Section& s = layout_.sections.at(section);
  return {0, s.top + s.rowTops.at(row) - scroll(), double(viewport()->width()), s.rowHeights.at(row)};
}

// Looks up an occurrence's event colour and meeting link once and keeps them until the next
// relayout(), since each repaint asks for them. The result is a copy, so it stays valid when the
// cache changes.
AgendaListView::RowLook AgendaListView::lookOf(const AgendaItem& item) {
  const QString key = occurrenceKey(item);
  if (const auto it = looks_.constFind(key); it != looks_.cend()) return *it;
  RowLook look;
  // A quest without an event gets an empty look, which is cached as well, so the store is not
  // asked again for it.
  if (const auto event = store_.dayEvent(item.quest)) {
    look.colorHex = event->calendarColorHex.toOptional();
    if (const auto link = MeetingDetector::detect(*event); link && link->isJoinable()) look.join = link->url;
  }
  looks_.insert(key, look);
  return look;
}

// Empty for an item without a link or with one that is not a web link; a click on such a row does
// nothing.
std::optional<QUrl> AgendaListView::pipelineLink(const IntegrationPipelineItem& item) const {
  if (!item.url) return std::nullopt;
  const QUrl url(*item.url);
  if (!isWebLink(url)) return std::nullopt;
  return url;
}

void AgendaListView::clickAt(const QPointF& point) {
  const auto hit = Model::hitAt(layout_, scroll(), viewportHeight(), point.y());
  // Headers and the space below the last row do not react to clicks.
  if (!hit || !hit->row) return;
  const Model::DisplayItem& item = groups_.at(hit->section).items.at(*hit->row);
  if (const AgendaItem* quest = item.quest()) {
    const RowLook look = lookOf(*quest);
    // Tested before the pick, because the button lies inside the row and would otherwise open the
    // quest.
    if (look.join && Model::joinButtonRect(rowRect(hit->section, *hit->row)).contains(point)) {
      if (openLink_) openLink_(*look.join);
      return;
    }
    if (onPick_) onPick_(quest->quest);
    return;
  }
  if (const auto url = pipelineLink(*item.pipeline()); url && openLink_) openLink_(*url);
}

void AgendaListView::mouseReleaseEvent(QMouseEvent* event) {
  // Acts on release, so letting go of the button outside the viewport does nothing.
  if (event->button() == Qt::LeftButton && viewport()->rect().contains(event->position().toPoint()))
    clickAt(event->position());
  QAbstractScrollArea::mouseReleaseEvent(event);
}

// Tooltip requests for the painted area arrive here with positions relative to the viewport, which
// is what hitAt() and rowRect() work with.
bool AgendaListView::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QAbstractScrollArea::viewportEvent(event);
  auto* help = static_cast<QHelpEvent*>(event);
  const auto hit = Model::hitAt(layout_, scroll(), viewportHeight(), help->pos().y());
  QString tip;
  if (hit && hit->row) {
    const Model::DisplayItem& item = groups_.at(hit->section).items.at(*hit->row);
    if (const AgendaItem* quest = item.quest()) {
      if (lookOf(*quest).join &&
          Model::joinButtonRect(rowRect(hit->section, *hit->row)).contains(help->pos()))
        tip = localized("Rejoindre la visio");
    } else {
      tip = localized("Ouvrir dans Google Calendar");
    }
  }
  if (tip.isEmpty()) {
    // Removes a tip left over from another row when the pointer rests where there is none.
    QToolTip::hideText();
  } else {
    QToolTip::showText(help->globalPos(), tip, viewport());
  }
  return true;
}

void AgendaListView::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(viewport()->rect(), Theme::color(Theme::base, this));
  const double s = scroll();
  if (groups_.isEmpty()) {
    paintEmptyState(p, Model::emptyStateTop - s);
    return;
  }
  // Read once per repaint, so the headers agree on the current day even around midnight.
  const QDate today = CalendarTime::localDate(now_(), zone_);
  const QList<qsizetype> visible = Model::visibleSections(layout_, s, viewportHeight());
  for (qsizetype i : visible) {
    const Model::DayGroup& group = groups_.at(i);
    for (qsizetype r = 0; r < group.items.size(); ++r) {
      const QRectF rect = rowRect(i, r);
      // A visible section can be much taller than the viewport, so its rows are tested one by one
      // and those outside are skipped.
      if (rect.bottom() < 0 || rect.top() > viewportHeight()) continue;
      const Model::DisplayItem& item = group.items.at(r);
      if (const AgendaItem* quest = item.quest()) {
        paintQuestRow(p, *quest, rect);
      } else {
        paintPipelineRow(p, *item.pipeline(), rect);
      }
    }
  }
  // Headers last: the pinned one covers the rows scrolling under it.
  for (qsizetype i : visible) {
    const Model::Section& section = layout_.sections.at(i);
    paintHeader(p, groups_.at(i),
                QRectF(0, Model::headerOffset(section, s), viewport()->width(), Model::headerHeight), today);
  }
}

// Today's header is filled with the accent colour and its texts switch to the colour meant for it.
void AgendaListView::paintHeader(QPainter& p, const AgendaListModel::DayGroup& group, const QRectF& rect,
                                 const QDate& today) {
  const bool isToday = group.day == today;
  p.fillRect(rect, Theme::color(isToday ? Theme::primary : Theme::raised, this));
  const QColor onAccent = Theme::color(Theme::onAccentText, this);
  const QRectF inner = rect.adjusted(16, 7, -16, -7);
  const QFont countFont = Theme::body(10, true);
  const QString count = QString::number(group.items.size());
  // Measured first, as the title gets the width left over: it is shortened 8 points before the
  // count instead of running into it.
  const double countWidth = QFontMetricsF(countFont).horizontalAdvance(count);
  drawLine(p, QRectF(inner.right() - countWidth, inner.y(), countWidth, inner.height()), count, countFont,
           isToday ? onAccent : Theme::color(Theme::textFaint, this), Qt::AlignRight);
  drawLine(p, inner.adjusted(0, 0, -countWidth - 8, 0), Model::dayTitle(group.day, today, QLocale()),
           Theme::body(14, true), isToday ? onAccent : Theme::color(Theme::primary, this));
  // Drawn inside the header's last point, so the line adds nothing to the height the layout counts
  // with.
  p.fillRect(QRectF(rect.x(), rect.bottom() - 1, rect.width(), 1),
             alpha(Theme::color(Theme::border, this), 0.4));
}

// Columns are placed by moving x along: time at 14, bar at 14 + 46 + 10 = 70, emoji at 70 + 3 + 10
// = 83, texts at 83 + 17 + 10 = 110.
void AgendaListView::paintQuestRow(QPainter& p, const AgendaItem& item, const QRectF& rect) {
  const Quest& q = item.quest;
  const RowLook look = lookOf(item);
  // The calendar's colour wins; without an event, or without a colour that can be read, the
  // quest's rarity decides.
  const QColor accent =
      colorFromHexString(look.colorHex).value_or(Theme::color(Theme::rarityColor(q.rarity), this));
  double x = Model::rowInset;
  drawLine(p, QRectF(x, rect.y(), Model::timeColumnWidth, rect.height()), Model::timeText(item, zone_),
           Theme::body(11, true), Theme::color(Theme::textDim, this), Qt::AlignRight);
  x += Model::timeColumnWidth + Model::rowSpacing;
  QPainterPath bar;
  bar.addRoundedRect(QRectF(x, rect.y() + 8, Model::accentBarWidth, rect.height() - 16), 2, 2);
  p.fillPath(bar, accent);
  x += Model::accentBarWidth + Model::rowSpacing;
  PixelSprite::paint(p,
                     QRectF(x, rect.center().y() - Model::emojiSide / 2, Model::emojiSide, Model::emojiSide),
                     std::optional<QString>(), q.emoji);
  x += Model::emojiSide + Model::rowSpacing;

  const QRectF join = Model::joinButtonRect(rect);
  // Texts end 14 points before the join button when there is one, else 18 before the row's edge,
  // so a long name is shortened and does not run under the button.
  const double right = (look.join ? join.left() - Model::rowSpacing : rect.right() - Model::rowInset) - 4;
  const QFont nameFont = Theme::body(13, true);
  const QFont placeFont = Theme::body(10);
  const double nameH = QFontMetricsF(nameFont).height();
  // Must use the same title mode as relayout(): the row's height was chosen by whether a second
  // line exists, and a mismatch would squeeze two lines into a 35-point row.
  const std::optional<QString> second = Model::secondLine(item, zone_, QLocale(), model_.titleMode());
  // The lines are centred as one block with a gap of 1 point; a name on its own is centred by
  // itself.
  const double textH = nameH + (second ? 1 + QFontMetricsF(placeFont).height() : 0);
  const double top = rect.center().y() - textH / 2;
  drawLine(p, QRectF(x, top, right - x, nameH), Model::name(item, model_.titleMode()), nameFont,
           Theme::color(Theme::text, this));
  if (second)
    drawLine(p, QRectF(x, top + nameH + 1, right - x, textH - nameH - 1), *second, placeFont,
             Theme::color(Theme::textFaint, this));

  if (look.join) {
    QPainterPath capsule;
    // A radius of half the height gives fully round ends.
    capsule.addRoundedRect(join, join.height() / 2, join.height() / 2);
    p.fillPath(capsule, Theme::color(Theme::primary, this));
    IconCatalogue::paint(p, QRectF(join.center().x() - 6.5, join.center().y() - 6.5, 13, 13),
                         QStringLiteral("video.fill"), Theme::color(Theme::onAccentText, this));
  }
  p.fillRect(QRectF(Model::hairlineInset, rect.bottom() - 1, rect.width() - Model::hairlineInset, 1),
             alpha(Theme::color(Theme::border, this), 0.1));
}

// Follows the columns of a quest row up to the bar, then a calendar icon 16 wide in place of the
// emoji, so the texts start at 109 instead of 110. The accent is the theme's primary colour.
void AgendaListView::paintPipelineRow(QPainter& p, const IntegrationPipelineItem& item, const QRectF& rect) {
  const QColor primary = Theme::color(Theme::primary, this);
  double x = Model::rowInset;
  drawLine(p, QRectF(x, rect.y(), Model::timeColumnWidth, rect.height()), Model::timeText(item, zone_),
           Theme::body(11, true), Theme::color(Theme::textDim, this), Qt::AlignRight);
  x += Model::timeColumnWidth + Model::rowSpacing;
  QPainterPath bar;
  bar.addRoundedRect(QRectF(x, rect.y() + 8, Model::accentBarWidth, rect.height() - 16), 2, 2);
  p.fillPath(bar, primary);
  x += Model::accentBarWidth + Model::rowSpacing;
  IconCatalogue::paint(p, QRectF(x, rect.center().y() - 7, 16, 14), QStringLiteral("calendar"), primary);
  x += 16 + Model::rowSpacing;

  const QColor faint = Theme::color(Theme::textFaint, this);
  const QRectF arrow(rect.right() - Model::rowInset - 11, rect.center().y() - 5.5, 11, 11);
  IconCatalogue::paint(p, arrow, QStringLiteral("arrow.up.right"), faint);
  // Room for the arrow is kept on each of these rows, so the texts end 14 points before it.
  const double right = arrow.left() - Model::rowSpacing - 4;
  const QFont titleFont = Theme::body(13, true);
  const QFont sourceFont = Theme::body(10);
  const double titleH = QFontMetricsF(titleFont).height();
  const double sourceH = QFontMetricsF(sourceFont).height();
  // Both lines are present on these rows, so the block is centred without a case for a single
  // line.
  const double top = rect.center().y() - (titleH + 1 + sourceH) / 2;
  drawLine(p, QRectF(x, top, right - x, titleH), item.title, titleFont, Theme::color(Theme::text, this));
  drawLine(p, QRectF(x, top + titleH + 1, right - x, sourceH), Model::sourceText(item), sourceFont, faint);
  p.fillRect(QRectF(Model::hairlineInset, rect.bottom() - 1, rect.width() - Model::hairlineInset, 1),
             alpha(Theme::color(Theme::border, this), 0.1));
}

// Stacks an icon and two centred lines downwards from `top`. With `top` at 80, the icon ends at
// 114 and the title starts at 124; the second line follows 10 points under the title, whatever the
// font's height.
void AgendaListView::paintEmptyState(QPainter& p, double top) {
  const double w = viewport()->width();
  const QColor faint = Theme::color(Theme::textFaint, this);
  IconCatalogue::paint(p, QRectF(w / 2 - 17, top, 34, 34), QStringLiteral("list.bullet.rectangle.portrait"),
                       faint);
  const QFont titleFont = Theme::display(15);
  const double titleH = QFontMetricsF(titleFont).height();
  double y = top + 34 + 10;
  drawLine(p, QRectF(0, y, w, titleH), localized("Horizon dégagé"), titleFont,
           Theme::color(Theme::textDim, this), Qt::AlignHCenter);
  y += titleH + 10;
  const QFont lineFont = Theme::body(12);
  drawLine(p, QRectF(0, y, w, QFontMetricsF(lineFont).height()), localized("Aucune quête sur cette période."),
           lineFont, faint, Qt::AlignHCenter);
}
