#pragma once
// The week calendar's time-grid pages: the day header and the all-day banner
// above a scrolling 24-hour grid with the quest blocks and the now line, and,
// with secondary time zones, their clock columns, the hours everybody works
// and the scrubber. It paints what the grid model computes and keeps what it
// painted (WeekPaintCache) so that repaints stay cheap; the quests come in
// with setContent.

#include <QDateTime>
#include <QHash>
#include <QTimeZone>
#include <QWidget>
#include <functional>

#include "app/menu_command.h"
#include "calendar/grid/drag_model.h"
#include "calendar/grid/forge_burst.h"
#include "calendar/grid/google_fallback_blocks.h"
#include "calendar/grid/week_grid_model.h"
#include "calendar/grid/week_paint_cache.h"
#include "calendar/screen/week_calendar_state.h"

class AnimationTick;
class EasedValue;
class QScrollArea;
class QTimer;
class Scheduler;
class UrlOpener;

class WeekCalendarView : public QWidget {
  Q_OBJECT

 public:
  using Clock = std::function<QDateTime()>;

  explicit WeekCalendarView(QTimeZone zone, Clock now, QWidget* parent = nullptr);

  // The same lists again (shared with those held) change nothing.
  void setContent(QList<Quest> quests, QList<Quest> allDayQuests, EventTable rawEvents);
  void setAnchor(const QDateTime& anchor);
  void setMode(CalViewMode mode);
  void setTitleMode(CalendarTitleMode mode);
  void navShift(int step);
  // The secondary time zones (already resolved from the preferences): one
  // column of their clocks each left of the hour gutter, and the working
  // hours they all share shaded in every day.
  void setSecondaryZones(QList<SecondaryZone> zones);
  // The scrubber: while on and a zone is shown, pointing at the grid reads
  // the pointed time in every zone.
  void setScrubberEnabled(bool enabled);
  void setWorkHours(int start, int end);

  // The connected calendars' meetings that no quest stands for show as plain
  // blocks above the lanes of their day, titled in the narrative `mode`.
  void setPipelineItems(QList<IntegrationPipelineItem> items, RPGMode mode);
  const QList<GoogleFallbackBlocks::Block>& fallbackBlocks(qsizetype dayIdx) const;
  // Where a fallback block's link opens; none opens nothing. It must outlive
  // the view.
  void setUrlOpener(UrlOpener* opener) { opener_ = opener; }

  // What the effects wait with: the forge label's delay on the scheduler,
  // the frames of the burst and of the ghost's glide on the tick. Without
  // them no burst plays and the ghost jumps. Both must outlive the view.
  void setEffects(Scheduler& scheduler, AnimationTick& tick);
  // The forge burst on the block of `questID`, none for no burst; a new
  // `seq` starts it again from its beginning, even on the same block.
  void setForge(const std::optional<QString>& questID, int seq, const QString& label);
  const std::optional<ForgeBurst>& forgeBurst() const { return burst_; }
  // The burst's colour: its quest's calendar colour, else the theme's
  // bright primary.
  QColor forgeAccent() const;
  // The ghost as drawn now, gliding towards its snapped place.
  std::optional<QRectF> ghostFrame() const;

  QDateTime anchor() const { return anchor_; }
  CalViewMode mode() const { return mode_; }
  WeekCtx page() const;
  bool allDayExpanded() const { return allDayExpanded_; }
  // The all-day banner's way open: 0 folded to its counts, 1 open on its
  // chips; it eases there over 0.16 s on the effects' tick (at once without
  // one, or without motion), the banner's height and contents following.
  double allDayOpening() const;
  static constexpr int kAllDayEaseMs = 160;
  const std::optional<QuestOccurrence>& selected() const { return selected_; }
  std::optional<QString> selectedID() const {
    return selected_ ? std::optional(selected_->id) : std::nullopt;
  }
  // The screen's selection, drawn outlined: that occurrence only.
  void setSelected(const std::optional<QuestOccurrence>& occurrence);
  int scrolledHour() const;
  // The first blocks of the page are being drawn ahead: a frame meanwhile
  // shows the grid as it was, without them.
  bool awaitsFirstBlocks() const { return awaitingFirstBlocks_; }
  const QList<SecondaryZone>& secondaryZones() const { return zones_; }
  // The scrubber's pointed minute of the day.
  std::optional<int> hoverMin() const { return hoverMin_; }

  double headerAreaHeight() const;
  double columnWidth() const;
  WeekGrid::Columns columns() const;
  void clickHeader(const QPointF& point);
  // The help of the banner's expand button under the point (header
  // coordinates), none elsewhere.
  QString headerHelp(const QPointF& point) const;
  // The expand button of the all-day banner in a header that high.
  QRectF allDayToggle(double headerHeight) const;
  void clickGrid(const QPointF& point);
  // A secondary click on the banner or the grid (their coordinates): asks
  // for the menu of the chip or block under it, hit-tested as a click is.
  void contextHeader(const QPointF& point, const QPoint& globalPos);
  void contextGrid(const QPointF& point, const QPoint& globalPos);

  // The pointer on the grid, in its coordinates. A press on a block that
  // travels far enough drags it (by its bottom strip: resizes it); one that
  // does not is a click.
  void pressGrid(const QPointF& point);
  void dragGrid(const QPointF& point);
  void releaseGrid(const QPointF& point);
  const std::optional<DragState>& drag() const { return drag_; }
  // The pointer over the grid (grid coordinates), or gone from it.
  void hoverGrid(std::optional<QPointF> point);
  // The "+N" blocks standing for the quests that have no lane in their
  // day's column at its width.
  const QList<WeekGrid::OverflowBlock>& overflowBlocks() const { return lanes().overflow; }

 signals:
  // A click in an empty slot of the grid, with its date.
  void slotTapped(const QDateTime& slot);
  // A click on a quest block or an all-day chip.
  void questClicked(const Quest& quest);
  // A secondary click on a block or (allDay) a chip, at a screen point.
  void questContextRequested(const Quest& quest, bool allDay, const QPoint& globalPos);
  // A block dropped at another time or day, keeping its duration; a block
  // given another duration by its bottom strip, keeping its start. Nothing
  // is sent for a drop where the quest already is.
  void moveRequested(const Quest& quest, Instant to, qint64 durationMin);
  void resizeRequested(const Quest& quest, qint64 durationMin);
  // On every pointer move over the grid: the quest whose block is under the
  // pointer, with the point in the window's coordinates; none over an empty
  // slot, once the pointer left, and while a block is dragged. Also none
  // when the page turns, or when new content no longer has that block.
  void questHovered(const std::optional<Quest>& quest, const QPointF& windowPoint);
  // A click on a "+N" block: the start of its day, whose list shows every
  // quest of it.
  void dayListRequested(const QDateTime& day);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct Colors;
  // The header and grid layers, painted within their exposed rect.
  void paintHeader(QPainter& p, const QWidget* on, const QRect& exposed) const;
  void paintGrid(QPainter& p, const QWidget* on, const QRect& exposed) const;
  // A dragged block is drawn straight, never kept: it changes every frame.
  void paintBlock(QPainter& p, const Placed& placed, const QRectF& block, const Colors& c,
                  bool dragged = false) const;
  // What a block's picture shows, worked out here: the picture is drawn from
  // it alone, into any cache, on any thread.
  struct BlockArt {
    Quest quest;
    QRectF block;
    QColor accent, rarity;
    bool selected = false;
    QString key;  // everything the picture shows
  };
  BlockArt blockArt(const Placed& placed, const QRectF& block, const Colors& c) const;
  static void drawBlock(WeekPaintCache& cache, QPainter& p, const BlockArt& art, const Colors& c,
                        CalendarTitleMode mode, const QTimeZone& zone, bool dragged, bool resizing);
  // A block's sprite and lines; the sprite is drawn in the painter's pen.
  static void paintCardContent(WeekPaintCache& cache, QPainter& p, const Quest& q, const QRectF& block,
                               const Colors& c, CalendarTitleMode mode, const QTimeZone& zone);
  void paintChip(QPainter& p, const Quest& q, const QRectF& chip, const Colors& c) const;
  void paintZonePill(QPainter& p, const QRectF& box, const QString& label, const Colors& c) const;
  void paintScrubber(QPainter& p, const QWidget* on, const Colors& c) const;
  // The rows of the grid the scrubber covers at a minute.
  QRect scrubberRect(int minute) const;
  void rebuildZones();
  std::optional<Placed> blockUnder(const QPointF& gridPoint) const;
  // After a rebuild: clears the hovered block when it is gone.
  void rehover(bool pageChanged);
  QColor accentOf(const Quest& q, const Colors& c) const;
  void rebuildFallback();
  void paintFallbackBlock(QPainter& p, const GoogleFallbackBlocks::Block& block, const QRectF& rect,
                          const Colors& c) const;
  void paintOverflowBlock(QPainter& p, const WeekGrid::OverflowBlock& block, const QRectF& rect,
                          const Colors& c) const;
  // What a "+N" block's picture shows, worked out here (its label in the
  // page's language), and the picture drawn from it into any cache.
  struct OverflowArt {
    QString label;
    QRectF rect;
    QString key;  // everything the picture shows
  };
  static OverflowArt overflowArt(const WeekGrid::OverflowBlock& block, const QRectF& rect, const Colors& c);
  static void drawOverflow(WeekPaintCache& cache, QPainter& p, const OverflowArt& art, const Colors& c);
  // The placed quests in the lanes the day columns hold at their width,
  // laid again once the width changed.
  const WeekGrid::FittedLanes& lanes() const;
  std::optional<WeekGrid::OverflowBlock> overflowUnder(const QPointF& gridPoint) const;
  std::optional<GoogleFallbackBlocks::Block> fallbackUnder(const QPointF& gridPoint) const;
  // The block the burst plays on, in the grid's coordinates.
  std::optional<QRectF> burstBlock() const;
  std::optional<GridDrag::Ghost> currentGhost() const;
  // Runs the frames while the burst or the glide moves.
  void animate();
  void onFrame(qint64 nowMs);
  void repaintAll();
  // The page's timed quests placed in their lanes and its all-day quests
  // by day; and, when made on the worker pool, the lanes fitted at the
  // column width of the moment.
  struct Placement {
    QList<Placed> placed;
    QList<QList<Quest>> allDay;
    std::optional<std::pair<double, WeekGrid::FittedLanes>> fitted = {};
  };
  static Placement placementOf(const WeekCtx& ctx, const QList<Quest>& quests, const QList<Quest>& allDay,
                               const EventTable& raw, const QTimeZone& zone);
  // The page laid again; `repaint`: shown at once, else the caller shows it
  // (showRebuilt) with the scroll it leaves pending. With `placement`, of
  // the page shown and the content held, the quests are not placed again.
  void rebuild(bool scroll, bool repaint = true, std::optional<Placement> placement = std::nullopt);
  // New content placed: the page shown, or its pictures drawn ahead first
  // (`later`: from the next turn of the event loop).
  void showContent(bool noBlockShown, bool later);
  // The banner at its new height, the page drawn again, and scrolled to its
  // first hour when it `follow`s it.
  void showRebuilt(bool follow);
  void scrollToInitialHour();
  // Whether the grid was scrolled since the page last placed it itself.
  bool userScrolled() const;

  QTimeZone zone_;
  Clock now_;
  QDateTime anchor_;
  CalViewMode mode_ = CalViewMode::week;
  CalendarTitleMode titleMode_ = CalendarTitleMode::epic;
  bool allDayExpanded_ = false;
  EasedValue* allDayOpening_;
  std::optional<QuestOccurrence> selected_;
  QList<Quest> quests_;
  QList<Quest> allDay_;
  EventTable raw_;
  // Derived once per change and shared by every day column.
  WeekCtx ctx_;
  QList<Placed> placed_;
  // What the day columns draw at the width they were last laid at: the
  // quests that have a lane, and a "+N" block for each run of the others.
  mutable WeekGrid::FittedLanes lanes_;
  mutable std::optional<double> fittedColW_;
  QList<QList<Quest>> allDayLists_;
  std::optional<GridDrag::Gesture> gesture_;  // the press on a block, until released
  std::optional<DragState> drag_;
  QList<SecondaryZone> zones_;
  bool scrubber_ = true;
  TimeTravel::WorkHours work_;
  std::optional<int> hoverMin_;
  std::optional<QPointF> lastHover_;   // the pointer over the grid
  std::optional<QString> hoveredKey_;  // the block reported under it
  // Derived from the zones, the work hours and the page; the backdrop's
  // revision changes with them.
  QDate refDay_;
  QList<QStringList> zoneLabels_;
  QList<QList<WeekGrid::Band>> shade_;
  int zonesRevision_ = 0;
  QList<IntegrationPipelineItem> items_;
  RPGMode narrative_ = RPGMode::heroicPapa;
  QList<QList<GoogleFallbackBlocks::Block>> fallback_;  // by day of the page
  UrlOpener* opener_ = nullptr;
  Scheduler* scheduler_ = nullptr;
  AnimationTick* tick_ = nullptr;
  std::optional<ForgeBurst> burst_;
  qint64 frameMs_ = 0;  // the tick's time of the frame painted
  GridDrag::Glide glide_;
  // Painting is const; what it keeps between frames is not the view's state.
  mutable WeekPaintCache cache_;
  std::optional<int> autoScrolled_;
  // The zones' captions: in the header's pills and on the scrubber's.
  int zonePillSize_ = 10;
  int zoneCaptionSize_ = 7;  // where the page last scrolled itself

  // After new content: the pictures of the blocks the frame will show,
  // drawn ahead on the worker pool, one day column a piece, then the frame.
  // True when pictures are under way; false when the page was shown at once.
  bool drawAhead();
  quint64 drawAheadRun_ = 0;  // the content the pictures under way are of
  // The content and page the placement under way on the worker pool is of:
  // a newer content, or a page placed here meanwhile, places its own.
  quint64 placeRun_ = 0;
  bool scrollPending_ = false;  // to the first hour, once drawn
  // The page showed no block when the pictures under way were asked for: a
  // frame that comes meanwhile (the window's first, at a start) shows none,
  // rather than drawing them all on this thread while the pool draws them.
  bool awaitingFirstBlocks_ = false;
  QWidget* header_;
  QScrollArea* scroll_;
  QWidget* grid_;
};
