#include "calendar/grid/week_calendar_view.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include "app/ui/animation_tick.h"
#include "app/ui/color_hex.h"
#include "app/ui/eased_value.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/localized.h"
#include "app/ui/pixel_sprite.h"
#include "app/ui/theme.h"
#include "app/ui/title_text.h"
#include "calendar/grid/drag_painter.h"
#include "calendar/grid/month_grid_model.h"
#include "platform/clock/scheduler.h"
#include "platform/memory/free_memory.h"
#include "platform/threads/worker_pool.h"
#include "platform/url_opener/url_opener.h"
#include "rules/core/calendar_time.h"

namespace {

using Face = WeekPaintCache::Face;

// A scrubber caption's room: its pill, in its zone's column less 2 points,
// padded 3 points on each side.
constexpr double kCaptionRoom = WeekGrid::secColWidth - 2 - 6;

QColor alpha(QColor c, double a) {
  c.setAlphaF(float(c.alphaF() * a));
  return c;
}

// A layer that hands its painting and clicks to the screen.
class Layer : public QWidget {
 public:
  using Paint = std::function<void(QPainter&, const QWidget*, const QRect&)>;
  using Click = std::function<void(const QPointF&)>;
  using Hover = std::function<void(std::optional<QPointF>)>;
  Layer(Paint paint, Click click, QWidget* parent, Hover hover = {})
      : QWidget(parent), paint_(std::move(paint)), click_(std::move(click)), hover_(std::move(hover)) {
    if (hover_) setMouseTracking(true);
    // Every paint fills its exposed rect first.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paint_(p, this, e->rect());
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) click_(e->position());
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (hover_) hover_(e->position());
    QWidget::mouseMoveEvent(e);
  }
  void leaveEvent(QEvent* e) override {
    if (hover_) hover_(std::nullopt);
    QWidget::leaveEvent(e);
  }
  void contextMenuEvent(QContextMenuEvent* e) override {
    if (context_) context_(e->pos(), e->globalPos());
  }
  // The help of what lies under the pointer, none where nothing has one.
  bool event(QEvent* e) override {
    if (e->type() != QEvent::ToolTip || !help_) return QWidget::event(e);
    auto* help = static_cast<QHelpEvent*>(e);
    const QString text = help_(help->pos());
    if (text.isEmpty()) {
      QToolTip::hideText();
      e->ignore();
    } else {
      QToolTip::showText(help->globalPos(), text, this);
    }
    return true;
  }

 public:
  std::function<void(const QPointF&, const QPoint&)> context_;
  std::function<QString(const QPointF&)> help_;

 private:
  Paint paint_;
  Click click_;
  Hover hover_;
};

// The time grid's layer: besides painting and hovering, it follows a press
// from its start to its release, and names the resize strip under the
// pointer.
class GridLayer : public Layer {
 public:
  struct Pointer {
    std::function<void(const QPointF&)> press, move, release;
    std::function<QString(const QPointF&)> help;
  };
  GridLayer(Paint paint, Pointer pointer, QWidget* parent, Hover hover)
      : Layer(std::move(paint), nullptr, parent, std::move(hover)), pointer_(std::move(pointer)) {
    help_ = pointer_.help;
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) pointer_.press(e->position());
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (e->buttons() & Qt::LeftButton) pointer_.move(e->position());
    Layer::mouseMoveEvent(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) pointer_.release(e->position());
  }

 private:
  Pointer pointer_;
};

QString spriteName(const Quest& q) { return QStringLiteral("archetype_") + q.archetypeId; }

// The sprite of a quest. PixelSprite draws a missing image's emoji with the
// painter's pen, so the pen's colour is part of the picture.
void paintSprite(WeekPaintCache& cache, QPainter& p, const QRectF& rect, const Quest& q) {
  const QColor pen = p.pen().color();
  const QString key = QStringLiteral("sprite|") + q.archetypeId + QLatin1Char('|') + q.emoji +
                      QLatin1Char('|') + QString::number(rect.width()) + QLatin1Char('|') +
                      QString::number(pen.rgba(), 16);
  cache.drawLasting(p, rect, key, [&](QPainter& ip, const QRectF& r) {
    ip.setPen(pen);
    PixelSprite::paint(ip, r, spriteName(q), q.emoji);
  });
}

// A pixel-exact key part for a length.
QString lengthKey(double points) { return QString::number(qRound64(points * 64)); }

QPainterPath roundedRect(const QRectF& r, double radius) {
  QPainterPath path;
  path.addRoundedRect(r, radius, radius);
  return path;
}

// The ring a solid outline of a rounded rect fills (see paintOutline).
QPainterPath outlineRing(const QRectF& r, double radius, double width, bool inner) {
  const double half = width / 2;
  const double out = inner ? 0 : half;
  QPainterPath ring = roundedRect(r.adjusted(-out, -out, out, out), radius + out);
  ring.addRoundedRect(r.adjusted(half, half, -half, -half), radius - half, radius - half);
  ring.setFillRule(Qt::OddEvenFill);
  return ring;
}

// The outline of a rounded rect, `width` points wide and centred on its
// edge, the outer half cut away when `inner`. A solid outline is filled as
// the ring between the two offsets of the shape, which covers the same
// pixels as the stroke without running the stroker; a dashed one is stroked.
void paintOutline(QPainter& p, const QRectF& r, double radius, const QColor& line, double width, bool dashed,
                  bool inner) {
  if (dashed) {
    const QPainterPath shape = roundedRect(r, radius);
    p.save();
    if (inner) p.setClipPath(shape, Qt::IntersectClip);
    QPen outline(line, width);
    outline.setDashPattern({3, 2});
    p.strokePath(shape, outline);
    p.restore();
    return;
  }
  p.fillPath(outlineRing(r, radius, width, inner), line);
}

}  // namespace

// The theme's colours in the appearance being painted, resolved once a frame.
struct WeekCalendarView::Colors {
  Appearance appearance;
  QColor base, raised, cardElevated, border, text, textDim, textFaint, primary, ember, onAccent;
  explicit Colors(const QWidget* on)
      : appearance(Theme::appearanceOf(on)),
        base(Theme::base.resolve(appearance)),
        raised(Theme::raised.resolve(appearance)),
        cardElevated(Theme::cardElevated.resolve(appearance)),
        border(Theme::border.resolve(appearance)),
        text(Theme::text.resolve(appearance)),
        textDim(Theme::textDim.resolve(appearance)),
        textFaint(Theme::textFaint.resolve(appearance)),
        primary(Theme::primary.resolve(appearance)),
        ember(Theme::ember.resolve(appearance)),
        onAccent(Theme::onAccentText.resolve(appearance)) {}
};

WeekCalendarView::WeekCalendarView(QTimeZone zone, Clock now, QWidget* parent)
    : QWidget(parent), zone_(std::move(zone)), now_(std::move(now)), anchor_(now_().toTimeZone(zone_)) {
  setObjectName(QStringLiteral("week-calendar"));
  setFocusPolicy(Qt::StrongFocus);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  header_ = new Layer([this](QPainter& p, const QWidget* on, const QRect& r) { paintHeader(p, on, r); },
                      [this](const QPointF& pt) { clickHeader(pt); }, this);
  header_->setObjectName(QStringLiteral("week-header"));
  allDayOpening_ = new EasedValue(nullptr, kAllDayEaseMs, QEasingCurve::InOutQuad, 0, this);
  connect(allDayOpening_, &EasedValue::moved, this, [this] {
    header_->setFixedHeight(int(headerAreaHeight()));
    header_->update();
  });
  // A click anywhere on the page gives the page the keyboard.
  header_->setFocusPolicy(Qt::ClickFocus);
  header_->setFocusProxy(this);
  column->addWidget(header_);
  scroll_ = new QScrollArea(this);
  // The page holds the keyboard, not the scroller inside it: no stop of Tab
  // that shows nothing.
  scroll_->setFocusPolicy(Qt::NoFocus);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setWidgetResizable(true);
  scroll_->viewport()->setAutoFillBackground(false);
  GridLayer::Pointer pointer{
      [this](const QPointF& pt) { pressGrid(pt); }, [this](const QPointF& pt) { dragGrid(pt); },
      [this](const QPointF& pt) { releaseGrid(pt); },
      [this](const QPointF& pt) {
        if (fallbackUnder(pt)) return localized("Ouvrir dans Google Calendar");
        const auto hold = GridDrag::holdAt(ctx_, lanes().shown, pt, columnWidth(), zones_.size(), zone_);
        return hold && hold->mode == DragState::Mode::resize ? localized("Glisser pour ajuster la durée")
                                                             : QString();
      }};
  grid_ = new GridLayer([this](QPainter& p, const QWidget* on, const QRect& r) { paintGrid(p, on, r); },
                        std::move(pointer), scroll_, [this](std::optional<QPointF> pt) { hoverGrid(pt); });
  grid_->setObjectName(QStringLiteral("week-grid"));
  static_cast<Layer*>(header_)->context_ = [this](const QPointF& pt, const QPoint& global) {
    contextHeader(pt, global);
  };
  static_cast<Layer*>(header_)->help_ = [this](const QPointF& pt) { return headerHelp(pt); };
  static_cast<Layer*>(grid_)->context_ = [this](const QPointF& pt, const QPoint& global) {
    contextGrid(pt, global);
  };
  grid_->setFocusPolicy(Qt::ClickFocus);
  grid_->setFocusProxy(this);
  grid_->setFixedHeight(int(WeekGrid::totalHeight + WeekGrid::bottomInset));
  scroll_->setWidget(grid_);
  // The scroll area asks its widget to fill its background; the grid does.
  grid_->setAutoFillBackground(false);
  column->addWidget(scroll_, 1);
  // The now line walks with the clock, and today's tint moves at midnight:
  // the page is looked at again every half minute while it is shown.
  auto* tick = new QTimer(this);
  tick->setInterval(30'000);
  connect(tick, &QTimer::timeout, this, [this] {
    if (!isVisible()) return;
    header_->update();
    grid_->update();
  });
  tick->start();
  rebuild(true);
}

WeekCtx WeekCalendarView::page() const { return WeekGrid::pageFor(mode_, anchor_.toTimeZone(zone_).date()); }

namespace {

// The most timed quests a page draws in one frame after new content.
constexpr qsizetype kCrowdedPage = 200;
// Past this many quests in the content, the page's are found and placed on
// the worker pool: the lists of a loaded window run to tens of thousands.
constexpr qsizetype kPlacedHere = 2'000;

}  // namespace

WeekCalendarView::Placement WeekCalendarView::placementOf(const WeekCtx& ctx, const QList<Quest>& quests,
                                                          const QList<Quest>& allDay, const EventTable& raw,
                                                          const QTimeZone& zone) {
  return {WeekGrid::placedQuests(ctx, quests, zone), WeekGrid::allDayLists(ctx, allDay, raw, zone)};
}

void WeekCalendarView::setContent(QList<Quest> quests, QList<Quest> allDayQuests, EventTable raw) {
  // A store announces its two lists one after the other: a page of a busy
  // week is laid out once for both.
  if (quests.isSharedWith(quests_) && allDayQuests.isSharedWith(allDay_) && raw.isSharedWith(raw_)) return;
  const bool noBlockShown = placed_.isEmpty() || awaitingFirstBlocks_;
  quests_ = std::move(quests);
  allDay_ = std::move(allDayQuests);
  raw_ = std::move(raw);
  if (quests_.size() + allDay_.size() <= kPlacedHere) {
    cache_.clear();
    rebuild(false, false);
    showContent(noBlockShown, false);
    return;
  }
  // The page shows what it showed until its quests are placed; the pictures
  // then go, as they would here.
  const quint64 run = ++placeRun_;
  WorkerPool::run([ctx = ctx_, quests = quests_, allDay = allDay_, raw = raw_, zone = zone_,
                   colW = columnWidth()] {
    Placement placement = placementOf(ctx, quests, allDay, raw, zone);
    placement.fitted = std::pair(colW, WeekGrid::fitLanes(placement.placed, colW));
    return placement;
  }).then(this, [this, run, noBlockShown](Placement placement) {
    if (run != placeRun_) return;
    cache_.clear();
    rebuild(false, false, std::move(placement));
    showContent(noBlockShown, true);
  });
}

void WeekCalendarView::showContent(bool noBlockShown, bool later) {
  // A crowded page's blocks are drawn into their kept pictures on the
  // worker pool, a day column a piece, and the frame that follows (with the
  // banner's new height and the scroll to the first hour) only puts them in
  // place: drawn here, that first frame would take longer than the
  // interface may spend at once, and the input and timers that come
  // meanwhile go on. Any other page is drawn at once.
  const quint64 run = ++drawAheadRun_;
  if (placed_.size() <= kCrowdedPage) {
    showRebuilt(std::exchange(scrollPending_, false));
    return;
  }
  const auto ahead = [this, noBlockShown] {
    // Unless the pictures were all kept already (the page is then shown).
    if (drawAhead()) awaitingFirstBlocks_ = noBlockShown;
    // Without blocks meanwhile, the grid can take the scroll its blocks
    // will show at now: the frame that puts them in place then has no rows
    // of the grid's own to draw (it scrolls again, to the same hour, once
    // the banner has its height).
    if (awaitingFirstBlocks_ && scrollPending_) scrollToInitialHour();
  };
  if (!later) return ahead();
  // The placing of a crowded window's quests, and the planning of its
  // pictures, each take a turn of their own.
  QTimer::singleShot(0, this, [this, run, ahead] {
    if (run == drawAheadRun_) ahead();
  });
}

void WeekCalendarView::showRebuilt(bool follow) {
  awaitingFirstBlocks_ = false;
  header_->setFixedHeight(int(headerAreaHeight()));
  repaintAll();
  if (follow) QTimer::singleShot(0, this, &WeekCalendarView::scrollToInitialHour);
}

bool WeekCalendarView::drawAhead() {
  QRect visible = grid_->visibleRegion().boundingRect();
  if (visible.isEmpty()) {
    showRebuilt(std::exchange(scrollPending_, false));
    return false;
  }
  // Where the page is about to scroll to, when it follows its first hour.
  if (scrollPending_)
    visible.moveTop(std::min(int(WeekGrid::initialHour(ctx_, placed_, zone_) * WeekGrid::hourHeight),
                             scroll_->verticalScrollBar()->maximum()));
  // Each piece is drawn as the grid draws that column (the same scale,
  // whole pixels apart), so the pictures are those the frame asks for; a
  // picture already kept is not drawn again.
  struct Piece {
    QPoint topLeft;
    QList<BlockArt> blocks;
    QList<OverflowArt> overflow;
  };
  const qreal ratio = grid_->devicePixelRatioF();
  const Colors c(grid_);
  const WeekGrid::Columns cols = columns();
  const WeekGrid::FittedLanes& fitted = lanes();
  QList<Piece> pieces;
  for (qsizetype i = 0; i < ctx_.days.size(); ++i) {
    const double x0 = cols.dayLeft(i);
    const QRect column =
        QRectF(x0, 0, cols.colW, WeekGrid::totalHeight + WeekGrid::bottomInset).toAlignedRect() & visible;
    if (column.isEmpty()) continue;
    const QTransform device =
        QTransform::fromTranslate(-column.left(), -column.top()) * QTransform::fromScale(ratio, ratio);
    const qint64 laneCount = WeekGrid::laneCount(fitted.shown, i);
    Piece piece{column.topLeft(), {}};
    for (const Placed& placed : fitted.shown) {
      if (placed.dayIdx != i) continue;
      const QRectF block = WeekGrid::blockRect(placed, cols.colW, laneCount, zone_).translated(x0, 0);
      if (block.width() <= 0 || !block.adjusted(-1, -1, 1, 1).intersects(column)) continue;
      BlockArt art = blockArt(placed, block, c);
      const std::optional<QString> name = WeekPaintCache::keptName(device, block, art.key);
      if (name && !cache_.holdsKept(*name)) piece.blocks.append(std::move(art));
    }
    for (const WeekGrid::OverflowBlock& overflow : fitted.overflow) {
      if (overflow.dayIdx != i) continue;
      const QRectF rect = WeekGrid::overflowRect(overflow, cols.colW, zone_).translated(x0, 0);
      if (rect.width() <= 0 || !rect.adjusted(-1, -1, 1, 1).intersects(column)) continue;
      OverflowArt art = overflowArt(overflow, rect, c);
      const std::optional<QString> name = WeekPaintCache::keptName(device, rect, art.key);
      if (name && !cache_.holdsKept(*name)) piece.overflow.append(std::move(art));
    }
    if (!piece.blocks.isEmpty() || !piece.overflow.isEmpty()) pieces.append(std::move(piece));
  }
  if (pieces.isEmpty()) {
    showRebuilt(std::exchange(scrollPending_, false));
    return false;
  }
  const quint64 run = drawAheadRun_;
  // Each piece draws into a cache of its own, with the faces of this one.
  QList<WeekPaintCache> caches;
  for (qsizetype n = 0; n < pieces.size(); ++n) caches.append(WeekPaintCache::withFacesOf(cache_));
  QFuture<QList<WeekPaintCache::Drawn>> drawn = WorkerPool::run(
      [pieces, caches = std::move(caches), c, mode = titleMode_, zone = zone_, ratio]() mutable {
        QList<WeekPaintCache::Drawn> out(pieces.size());
        WeekPaintCache::Drawn* drawnOf = out.data();
        WeekPaintCache* cacheOf = caches.data();
        WorkerPool::forEachPiece(pieces.size(), [&](qsizetype n) {
          WeekPaintCache& cache = cacheOf[n];
          QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
          device.setDevicePixelRatio(ratio);
          QPainter p(&device);
          p.setRenderHint(QPainter::Antialiasing);
          p.translate(-pieces.at(n).topLeft);
          for (const BlockArt& art : pieces.at(n).blocks)
            drawBlock(cache, p, art, c, mode, zone, false, false);
          for (const OverflowArt& art : pieces.at(n).overflow) drawOverflow(cache, p, art, c);
          p.end();
          drawnOf[n] = cache.takeDrawn();
        });
        // The pieces' canvases, laid-out lines and faces go back to the
        // system (each pool thread allocated them in an arena of its own),
        // once the pictures are on their way to the frame.
        FreeMemory::dropSoon(std::move(caches));
        return out;
      });
  drawn.then(this, [this, run](const QList<WeekPaintCache::Drawn>& pictures) {
    // Newer content draws its own.
    if (run != drawAheadRun_) return;
    for (const WeekPaintCache::Drawn& piece : pictures) cache_.adopt(piece);
    showRebuilt(std::exchange(scrollPending_, false));
  });
  return true;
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
  cache_.clear();
  rebuildFallback();
  repaintAll();
}

void WeekCalendarView::setPipelineItems(QList<IntegrationPipelineItem> items, RPGMode mode) {
  items_ = std::move(items);
  narrative_ = mode;
  rebuildFallback();
  grid_->update();
}

const QList<GoogleFallbackBlocks::Block>& WeekCalendarView::fallbackBlocks(qsizetype dayIdx) const {
  static const QList<GoogleFallbackBlocks::Block> none;
  return dayIdx >= 0 && dayIdx < fallback_.size() ? fallback_.at(dayIdx) : none;
}

void WeekCalendarView::rebuildFallback() {
  fallback_.clear();
  const QDateTime now = now_();
  for (const QDate& day : ctx_.days)
    fallback_.append(
        GoogleFallbackBlocks::blocksOfDay(items_, quests_, day, 0, titleMode_, narrative_, now, zone_));
}

std::optional<GoogleFallbackBlocks::Block> WeekCalendarView::fallbackUnder(const QPointF& point) const {
  const WeekGrid::Columns cols = columns();
  const auto day = cols.dayAt(point.x(), cols.daysLeft());
  if (!day) return std::nullopt;
  return GoogleFallbackBlocks::blockAt(fallbackBlocks(*day),
                                       QPointF(point.x() - cols.dayLeft(*day), point.y()), cols.colW);
}

std::optional<WeekGrid::OverflowBlock> WeekCalendarView::overflowUnder(const QPointF& point) const {
  const WeekGrid::Columns cols = columns();
  const auto day = cols.dayAt(point.x(), cols.daysLeft());
  if (!day) return std::nullopt;
  return WeekGrid::overflowAt(lanes().overflow, *day, QPointF(point.x() - cols.dayLeft(*day), point.y()),
                              cols.colW, zone_);
}

const WeekGrid::FittedLanes& WeekCalendarView::lanes() const {
  const double colW = columnWidth();
  if (fittedColW_ != colW) {
    lanes_ = WeekGrid::fitLanes(placed_, colW);
    fittedColW_ = colW;
  }
  return lanes_;
}

void WeekCalendarView::setEffects(Scheduler& scheduler, AnimationTick& tick) {
  scheduler_ = &scheduler;
  tick_ = &tick;
  frameMs_ = tick.now();
  allDayOpening_->setTick(&tick);
}

double WeekCalendarView::allDayOpening() const { return allDayOpening_->value(); }

void WeekCalendarView::setForge(const std::optional<QString>& questID, int seq, const QString& label) {
  if (const auto block = burstBlock()) grid_->update(burst_->bounds(*block).toAlignedRect());
  if (!questID || !tick_ || !scheduler_) {
    burst_.reset();
    return;
  }
  if (burst_ && burst_->seq() == seq && burst_->questID() == *questID) return;
  frameMs_ = tick_->now();
  burst_.emplace(*questID, seq, label, frameMs_);
  // The label a second later, whatever happened meanwhile; a newer burst
  // keeps its own.
  scheduler_->after(std::chrono::milliseconds(ForgeBurst::labelDelayMs), this, [this, seq] {
    if (!burst_ || burst_->seq() != seq) return;
    frameMs_ = tick_->now();
    burst_->showLabel(frameMs_);
    animate();
  });
  animate();
}

QColor WeekCalendarView::forgeAccent() const {
  const Appearance appearance = Theme::appearanceOf(this);
  if (burst_)
    for (const Quest& q : quests_)
      if (q.id == burst_->questID()) {
        const auto raw = WeekGrid::rawEventOf(q, raw_);
        if (const auto color = raw ? colorFromHexString(raw->calendarColorHex.toOptional()) : std::nullopt)
          return *color;
        break;
      }
  return Theme::primaryBright.resolve(appearance);
}

std::optional<QRectF> WeekCalendarView::burstBlock() const {
  if (!burst_) return std::nullopt;
  const WeekGrid::Columns cols = columns();
  const WeekGrid::FittedLanes& fitted = lanes();
  for (const Placed& placed : fitted.shown)
    if (placed.quest.id == burst_->questID())
      return WeekGrid::blockRect(placed, cols.colW, WeekGrid::laneCount(fitted.shown, placed.dayIdx), zone_)
          .translated(cols.dayLeft(placed.dayIdx), 0);
  // A quest with no lane of its own plays it on the "+N" block that holds it.
  for (const WeekGrid::OverflowBlock& block : fitted.overflow)
    for (const Placed& placed : block.quests)
      if (placed.quest.id == burst_->questID())
        return WeekGrid::overflowRect(block, cols.colW, zone_).translated(cols.dayLeft(block.dayIdx), 0);
  return std::nullopt;
}

std::optional<GridDrag::Ghost> WeekCalendarView::currentGhost() const {
  return GridDrag::ghost(ctx_, lanes().shown, drag_, columnWidth(), 0, zones_.size(), zone_);
}

std::optional<QRectF> WeekCalendarView::ghostFrame() const {
  auto ghost = currentGhost();
  if (!ghost) return std::nullopt;
  if (glide_.target()) ghost->frame.moveTopLeft(glide_.at(frameMs_));
  return ghost->frame;
}

void WeekCalendarView::animate() {
  if (tick_) tick_->subscribe(this, [this](qint64 now) { onFrame(now); });
}

void WeekCalendarView::onFrame(qint64 nowMs) {
  const std::optional<QRectF> ghostBefore = ghostFrame();
  frameMs_ = nowMs;
  if (const auto block = burstBlock()) grid_->update(burst_->bounds(*block).toAlignedRect());
  if (const auto ghostNow = ghostFrame())
    grid_->update(ghostNow->united(ghostBefore.value_or(*ghostNow)).adjusted(-2, -2, 2, 2).toAlignedRect());
  const bool bursting = burst_ && burst_->animating(nowMs);
  if (!bursting && !glide_.moving(nowMs)) tick_->unsubscribe(this);
}

void WeekCalendarView::setSecondaryZones(QList<SecondaryZone> zones) {
  if (zones == zones_) return;
  zones_ = std::move(zones);
  // The day columns narrow or widen.
  cache_.clear();
  if (zones_.isEmpty()) hoverMin_.reset();
  rebuildZones();
  repaintAll();
}

void WeekCalendarView::setScrubberEnabled(bool enabled) {
  if (enabled == scrubber_) return;
  scrubber_ = enabled;
  if (!scrubber_ && hoverMin_) {
    grid_->update(scrubberRect(*hoverMin_));
    hoverMin_.reset();
  }
}

void WeekCalendarView::setWorkHours(int start, int end) {
  const TimeTravel::WorkHours work{start, end};
  if (work == work_) return;
  work_ = work;
  rebuildZones();
}

void WeekCalendarView::rebuildZones() {
  const QDate refDay = WeekGrid::zoneReferenceDay(anchor_, zone_);
  QList<QStringList> labels;
  for (const SecondaryZone& z : zones_) labels.append(WeekGrid::secondaryLabels(z.zone, refDay, zone_));
  QList<QList<WeekGrid::Band>> shade;
  for (const QDate& day : ctx_.days) shade.append(WeekGrid::overlapShade(day, zones_, work_, zone_));
  // One size for all the zones' captions, in the header and on the scrubber.
  QStringList captions;
  for (const SecondaryZone& z : zones_) captions.append(z.label.toUpper());
  const auto measure = [this](Face face) {
    return [this, face](const QString& text, int size) {
      QFont font = cache_.font(face);
      font.setPixelSize(size);
      return QFontMetricsF(font).horizontalAdvance(text);
    };
  };
  zonePillSize_ = WeekGrid::sharedFitSize(captions, 10, 6, WeekGrid::secColWidth - 6, measure(Face::weekday));
  zoneCaptionSize_ = WeekGrid::sharedFitSize(captions, 7, 5, kCaptionRoom, measure(Face::zoneCaption));
  if (refDay == refDay_ && labels == zoneLabels_ && shade == shade_) return;
  refDay_ = refDay;
  zoneLabels_ = std::move(labels);
  shade_ = std::move(shade);
  ++zonesRevision_;
  grid_->update();
}

void WeekCalendarView::navShift(int step) { setAnchor(WeekGrid::shifted(anchor_, mode_, step, zone_)); }

int WeekCalendarView::scrolledHour() const {
  return int(scroll_->verticalScrollBar()->value() / WeekGrid::hourHeight);
}

void WeekCalendarView::repaintAll() {
  header_->update();
  grid_->update();
}

void WeekCalendarView::rebuild(bool scroll, bool repaint, std::optional<Placement> placement) {
  ++placeRun_;
  const WeekCtx next = page();
  // A new week opens again at its first hour of interest; a change of the
  // quests alone leaves the user's scrolling alone.
  const bool weekChanged = next.weekStart != ctx_.weekStart;
  const bool pageChanged = next.days != ctx_.days;
  ctx_ = next;
  // The pictures of the blocks of the page left are not kept: paging through
  // months would otherwise pile up thousands of them.
  if (pageChanged) cache_.clearPage();
  if (!placement) placement = placementOf(ctx_, quests_, allDay_, raw_, zone_);
  fittedColW_.reset();
  if (placement->fitted) {
    // A window's page placed on the worker pool: the blocks it replaces
    // take a while to free, and are freed there too.
    FreeMemory::dropSoon(std::tuple(std::exchange(placed_, std::move(placement->placed)),
                                    std::exchange(lanes_, std::move(placement->fitted->second)),
                                    std::exchange(allDayLists_, std::move(placement->allDay))));
    fittedColW_ = placement->fitted->first;
  } else {
    placed_ = std::move(placement->placed);
    allDayLists_ = std::move(placement->allDay);
  }
  rebuildFallback();
  rehover(pageChanged);
  rebuildZones();
  // Until the user scrolls, the page follows its first hour of interest:
  // the quests of a first week usually arrive after it is shown.
  const bool follow = scroll || weekChanged || !userScrolled();
  if (repaint)
    showRebuilt(follow);
  else
    scrollPending_ = scrollPending_ || follow;
}

void WeekCalendarView::scrollToInitialHour() {
  QScrollBar* bar = scroll_->verticalScrollBar();
  bar->setValue(int(WeekGrid::initialHour(ctx_, placed_, zone_) * WeekGrid::hourHeight));
  autoScrolled_ = bar->value();
}

bool WeekCalendarView::userScrolled() const {
  return !autoScrolled_ || scroll_->verticalScrollBar()->value() != *autoScrolled_;
}

WeekGrid::Columns WeekCalendarView::columns() const {
  return WeekGrid::columns(width(), ctx_.days.size(), zones_.size());
}

double WeekCalendarView::columnWidth() const { return columns().colW; }

double WeekCalendarView::headerAreaHeight() const {
  double h = WeekGrid::headerHeight + 1;
  if (!WeekGrid::hasAllDay(allDayLists_)) return h + 1;
  constexpr double folded = 32;
  // Open, at least the height of the word "JOUR" over the toggle.
  qsizetype most = 0;
  for (const auto& l : allDayLists_) most = std::max(most, l.size());
  const double open = std::max(40.0, 6 + most * 20.0 + std::max<qsizetype>(most - 1, 0) * 2);
  const double banner = folded + (open - folded) * allDayOpening_->value();
  return h + banner + 4 + 1;
}

QColor WeekCalendarView::accentOf(const Quest& q, const Colors& c) const {
  const DayEvent* raw = WeekGrid::rawEventPointer(q, raw_);
  return colorFromHexString(raw ? raw->calendarColorHex.toOptional() : std::nullopt)
      .value_or(Theme::rarityColor(q.rarity).resolve(c.appearance));
}

void WeekCalendarView::paintHeader(QPainter& p, const QWidget* on, const QRect& exposed) const {
  using namespace WeekGrid;
  const Colors c(on);
  const Columns cols = columns();
  const double colW = cols.colW;
  const QDate today = now_().toTimeZone(zone_).date();
  const QColor divider = alpha(c.border, 0.4);
  WeekPaintCache::fillRows(p, exposed, c.base);
  for (qsizetype i = 0; i < zones_.size(); ++i)
    paintZonePill(p, QRectF(cols.zoneLeft(i), 0, secColWidth, headerHeight), zones_.at(i).label, c);
  for (qsizetype i = 0; i < ctx_.days.size(); ++i) {
    const QDate day = ctx_.days.at(i);
    const QRectF cell(cols.dayLeft(i), 0, colW, headerHeight);
    const bool isToday = day == today;
    if (isToday) p.fillRect(cell, c.primary);
    p.setPen(isToday ? c.onAccent : c.textDim);
    cache_.drawText(p, QRectF(cell.x(), 8, colW, 16),
                    QLocale().toString(day, QStringLiteral("ddd")).toUpper(), Face::weekday, Qt::AlignCenter);
    p.setPen(isToday ? c.onAccent : c.text);
    cache_.drawText(p, QRectF(cell.x(), 24, colW, 22), QString::number(day.day()), Face::dayNumber,
                    Qt::AlignCenter);
  }
  p.fillRect(QRectF(0, headerHeight, on->width(), 1), divider);
  if (!hasAllDay(allDayLists_)) {
    p.fillRect(QRectF(0, headerHeight + 1, on->width(), 1), divider);
    return;
  }
  const QRectF banner(0, headerHeight + 1, on->width(), on->height() - headerHeight - 2);
  WeekPaintCache::fillRows(p, banner, alpha(c.raised, 0.6));
  // The toggle: two chevrons on a small rounded square.
  const QRectF toggle = allDayToggle(on->height());
  const double opening = std::clamp(allDayOpening_->value(), 0.0, 1.0);
  const double stackTop = toggle.top() - 14 * opening;
  p.fillPath(roundedRect(toggle, 7), c.cardElevated);
  paintOutline(p, toggle, 7, alpha(c.border, 0.18), 1, false, false);
  // Collapsed: down over up; expanded: up over down, under the word "JOUR".
  const QString top = allDayExpanded_ ? QStringLiteral("chevron.up") : QStringLiteral("chevron.down");
  const QString bottom = allDayExpanded_ ? QStringLiteral("chevron.down") : QStringLiteral("chevron.up");
  IconCatalogue::paint(p, QRectF(toggle.center().x() - 5, toggle.center().y() - 9, 10, 9), top, c.text);
  IconCatalogue::paint(p, QRectF(toggle.center().x() - 5, toggle.center().y(), 10, 9), bottom, c.text);
  // While the banner eases, the word, the counts and the chips fade in or
  // out within it.
  p.save();
  p.setClipRect(banner);
  if (opening > 0) {
    p.setOpacity(opening);
    p.setFont(Theme::body(8, true));
    p.setPen(c.textFaint);
    p.drawText(QRectF(cols.gutterLeft(), stackTop, gutter, 12), Qt::AlignRight | Qt::AlignVCenter,
               localized("JOUR"));
  }
  for (qsizetype i = 0; i < allDayLists_.size(); ++i) {
    const QList<Quest>& list = allDayLists_.at(i);
    const double x = cols.bannerDaysLeft() + colW * double(i);
    if (opening < 1) {
      p.setOpacity(1 - opening);
      const bool any = !list.isEmpty();
      p.setPen(any ? c.text : alpha(c.textFaint, 0.45));
      const QRectF cell(x + 10, banner.y() + 2, colW - 20, 32);
      const QString label = allDayCountLabel(list.size());
      const Face face = any ? Face::countBold : Face::count;
      // A narrow column shrinks the count down to 75 % before cutting it.
      const double scale = WeekGrid::shrinkToFit(cache_.advance(label, face), cell.width(), 0.75);
      if (scale < 1) {
        QFont font = cache_.font(face);
        font.setPixelSize(int(std::floor(font.pixelSize() * scale)));
        p.setFont(font);
        p.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(font).elidedText(label, Qt::ElideRight, cell.width()));
      } else {
        cache_.drawText(p, cell, label, face, Qt::AlignLeft | Qt::AlignVCenter, true);
      }
    }
    if (opening <= 0) continue;
    p.setOpacity(opening);
    double y = banner.y() + 2 + 3;
    for (const Quest& q : list) {
      paintChip(p, q, QRectF(x + 2, y, colW - 4, 20), c);
      y += 22;
    }
  }
  p.restore();
  p.fillRect(QRectF(0, on->height() - 1, on->width(), 1), divider);
}

void WeekCalendarView::paintZonePill(QPainter& p, const QRectF& box, const QString& label,
                                     const Colors& c) const {
  const QString text = label.toUpper();
  QFont font = cache_.font(Face::weekday);
  font.setPixelSize(zonePillSize_);
  const double room = WeekGrid::secColWidth - 6;
  const QFontMetricsF metrics(font);
  const QString shown = metrics.elidedText(text, Qt::ElideRight, room);
  const QSizeF size(metrics.horizontalAdvance(shown) + 6, metrics.height() + 4);
  const QRectF pill(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2, size.width(),
                    size.height());
  p.fillPath(roundedRect(pill, pill.height() / 2), alpha(c.primary, 0.12));
  p.setFont(font);
  p.setPen(c.primary);
  p.drawText(pill, Qt::AlignCenter, shown);
}

void WeekCalendarView::paintChip(QPainter& p, const Quest& q, const QRectF& chip, const Colors& c) const {
  const bool selected = selected_ && selected_->is(q);
  const double width = selected ? 2 : 1;
  // The outline reaches half its width past the chip.
  const double out = width / 2;
  // A chip is one picture, redrawn when it is selected or after a change of
  // content, width, title mode or appearance (each clears the pictures).
  const QString key = QStringLiteral("chip|%1|").arg(int(c.appearance)) + q.id + QLatin1Char('#') +
                      QString::number(qint64(q.startDate.secondsSinceReference)) + QLatin1Char('|') +
                      lengthKey(chip.width()) + (selected ? QStringLiteral("|selected") : QString());
  cache_.drawRasterised(p, chip.adjusted(-out, -out, out, out), key, [&](QPainter& ip, const QRectF& r) {
    const QRectF shape = r.adjusted(out, out, -out, -out);
    const QColor accent = accentOf(q, c);
    const QColor line = alpha(accent, selected ? 1 : (q.needsResponse ? 0.6 : 0.5));
    // Every part at 55 % for an unanswered invitation, each on its own.
    ip.setOpacity(q.needsResponse ? 0.55 : 1);
    ip.fillPath(roundedRect(shape, 5), alpha(accent, selected ? 0.30 : 0.18));
    paintOutline(ip, shape, 5, line, width, q.needsResponse, false);
    ip.setPen(line);
    paintSprite(cache_, ip, QRectF(shape.x() + 5, shape.center().y() - 5.5, 11, 11), q);
    ip.setPen(c.text);
    const QRectF room = shape.adjusted(19, 0, -5, 0);
    cache_.drawTitleLine(
        ip, QPointF(room.x(), room.center().y() - cache_.lineHeight(Face::hourLabel) / 2),
        cache_
            .titleLines(WeekGrid::primaryTitle(q, titleMode_), Face::hourLabel, room.width(), room.width(), 1)
            .value(0),
        Face::hourLabel);
  });
}

void WeekCalendarView::paintGrid(QPainter& p, const QWidget* on, const QRect& exposed) const {
  using namespace WeekGrid;
  const Colors c(on);
  const Columns cols = columns();
  const double colW = cols.colW;
  const QDateTime now = now_().toTimeZone(zone_);
  const QRectF shown(exposed);
  const qsizetype todayIdx = ctx_.days.indexOf(now.date());
  const QString backdropKey = QStringLiteral("grid|%1|%2|%3|%4")
                                  .arg(int(c.appearance))
                                  .arg(todayIdx)
                                  .arg(ctx_.days.size())
                                  .arg(zonesRevision_);
  cache_.drawBackdrop(p, on->size(), backdropKey, exposed, [&](QPainter& bp, const QRectF& area) {
    WeekPaintCache::fillRows(bp, area, c.base);
    // Each zone's clock at every local hour, set like the hour labels.
    bp.setPen(alpha(c.textFaint, 0.7));
    for (qsizetype i = 0; i < zoneLabels_.size(); ++i)
      for (int h = 0; h <= 24; ++h)
        cache_.drawText(bp, QRectF(cols.zoneLeft(i), hourHeight * h - 5 - 6, secColWidth - 4, 12),
                        zoneLabels_.at(i).at(h), Face::small, Qt::AlignRight | Qt::AlignVCenter);
    // Hour labels, each 5 points above its rule.
    bp.setPen(c.textFaint);
    for (int h = 0; h <= 24; ++h)
      cache_.drawText(bp, QRectF(cols.gutterLeft(), hourHeight * h - 5 - 6, gutter - 8, 12),
                      QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')), Face::hourLabel,
                      Qt::AlignRight | Qt::AlignVCenter);
    const QColor rule = Theme::hourRule(c.appearance);
    const QColor edge = Theme::columnEdge(c.appearance);
    const QColor shade = alpha(c.primary, 0.09);
    for (qsizetype i = 0; i < ctx_.days.size(); ++i) {
      const double x0 = cols.dayLeft(i);
      if (i == todayIdx)
        WeekPaintCache::fillRows(bp, QRectF(x0, 0, colW, totalHeight), alpha(c.primary, 0.06));
      for (int h = 0; h <= 24; ++h) bp.fillRect(QRectF(x0, hourHeight * h, colW, 1), rule);
      // The hours when everybody works, above the rules and under the edge.
      for (const Band& band : shade_.value(i))
        WeekPaintCache::fillRows(bp, QRectF(x0, band.top, colW, band.height), shade);
      WeekPaintCache::fillRows(bp, QRectF(x0 + colW - 1, 0, 1, totalHeight), edge);
    }
  });
  // The quest blocks, lane by lane, each within its day's column.
  const FittedLanes& fitted = lanes();
  std::optional<std::pair<Placed, QRectF>> lifted;
  for (qsizetype i = 0; i < ctx_.days.size() && !awaitingFirstBlocks_; ++i) {
    const double x0 = cols.dayLeft(i);
    const QRectF column(x0, 0, colW, totalHeight + bottomInset);
    if (!column.intersects(shown)) continue;
    const qint64 lanes = laneCount(fitted.shown, i);
    for (const Placed& placed : fitted.shown) {
      if (placed.dayIdx != i) continue;
      QRectF block = blockRect(placed, colW, lanes, zone_).translated(x0, 0);
      const bool dragged = drag_ && drag_->id == placed.key();
      // A block being moved is lifted above every column, after them.
      if (dragged && drag_->mode == DragState::Mode::move) {
        lifted = {placed, block};
        continue;
      }
      if (dragged) block = GridDrag::liveBlockRect(placed, block, drag_);
      // A block is antialiased a pixel past its rect. The column's clip only
      // matters to one that reaches its edge; a fractional clip doubles the
      // cost of every blit, so the others go without.
      const QRectF painted = block.adjusted(-1, -1, 1, 1);
      if (block.width() <= 0 || !painted.intersects(shown)) continue;
      const bool clip = !column.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(painted);
      if (clip) {
        p.save();
        p.setClipRect(column, Qt::IntersectClip);
      }
      paintBlock(p, placed, block, c, dragged);
      if (clip) p.restore();
    }
    // The quests the lanes have no room for, one "+N" block per run.
    for (const OverflowBlock& overflow : fitted.overflow) {
      if (overflow.dayIdx != i) continue;
      const QRectF rect = overflowRect(overflow, colW, zone_).translated(x0, 0);
      if (rect.width() > 0 && rect.adjusted(-1, -1, 1, 1).intersects(shown))
        paintOverflowBlock(p, overflow, rect, c);
    }
    // The meetings no quest stands for, above the lanes.
    for (const GoogleFallbackBlocks::Block& meeting : fallbackBlocks(i)) {
      const QRectF rect = GoogleFallbackBlocks::blockRect(meeting, colW).translated(x0, 0);
      if (rect.adjusted(-1, -1, 1, 1).intersects(shown)) paintFallbackBlock(p, meeting, rect, c);
    }
  }
  if (lifted) {
    const QRectF block = GridDrag::liveBlockRect(lifted->first, lifted->second, drag_);
    DragPainter::paintLiftShadow(p, block);
    paintBlock(p, lifted->first, block, c, true);
  }
  // The forge burst over its block; it never takes the pointer.
  if (const auto block = burstBlock(); block && burst_->bounds(*block).intersects(shown))
    burst_->paint(p, *block, frameMs_, forgeAccent(), c.cardElevated);
  // The now line: the time on a capsule in the gutter and a rule across the page.
  if (const auto offset = nowOffset(ctx_, now, zone_);
      offset && *offset + 7 >= shown.top() && *offset - 7 <= shown.bottom()) {
    p.fillRect(QRectF(cols.daysLeft(), *offset - 1, on->width() - cols.daysLeft(), 2), c.ember);
    const QString label = now.toString(QStringLiteral("HH:mm"));
    const double w = cache_.advance(label, Face::small) + 6;
    const QRectF capsule(cols.daysLeft() - w, *offset - 6, w, 12);
    p.fillPath(roundedRect(capsule, 6), c.ember);
    p.setPen(c.onAccent);
    cache_.drawText(p, capsule, label, Face::small, Qt::AlignCenter);
  }
  if (auto ghost = currentGhost()) {
    ghost->frame = *ghostFrame();
    DragPainter::paintGhost(p, *ghost, accentOf(ghost->quest, c), on);
  }
  paintScrubber(p, on, c);
  // Every block shown has now taken its picture back from before the last
  // change; the others go, so that the page holds one page of them.
  if (!awaitingFirstBlocks_ && exposed.contains(on->visibleRegion().boundingRect())) cache_.settle();
}

void WeekCalendarView::paintScrubber(QPainter& p, const QWidget* on, const Colors& c) const {
  using namespace WeekGrid;
  // Checked again here: the preference or the last zone may just have gone.
  if (!scrubber_ || zones_.isEmpty() || !hoverMin_) return;
  const Columns cols = columns();
  const double y = minuteOffset(*hoverMin_);
  const ScrubberReading reading = scrubberReading(*hoverMin_, refDay_, zones_, zone_);
  p.fillRect(QRectF(cols.daysLeft(), y, on->width() - cols.daysLeft(), 1), alpha(c.primary, 0.5));
  // Each zone's pill in its own column: the label above the time, every
  // label at the one size at which they all fit the column.
  QFont captionFont = cache_.font(Face::zoneCaption);
  captionFont.setPixelSize(zoneCaptionSize_);
  const QFontMetricsF captionMetrics(captionFont);
  const double captionH = captionMetrics.height();
  const double timeH = cache_.lineHeight(Face::small);
  for (qsizetype i = 0; i < zones_.size(); ++i) {
    const QString caption =
        captionMetrics.elidedText(zones_.at(i).label.toUpper(), Qt::ElideRight, kCaptionRoom);
    const QString time = reading.zones.at(i);
    const double inner =
        std::max(captionMetrics.horizontalAdvance(caption), cache_.advance(time, Face::small));
    const QRectF pill(cols.zoneLeft(i) + secColWidth - 2 - (inner + 6), y - 12, inner + 6,
                      captionH + timeH + 2);
    p.fillPath(roundedRect(pill, 5), c.cardElevated);
    p.setPen(c.textFaint);
    p.setFont(captionFont);
    p.drawText(QRectF(pill.x() + 3, pill.y() + 1, inner, captionH), Qt::AlignCenter, caption);
    p.setPen(c.textDim);
    cache_.drawText(p, QRectF(pill.x() + 3, pill.y() + 1 + captionH, inner, timeH), time, Face::small,
                    Qt::AlignCenter);
  }
  // The local pill, against the right side of the gutter less 6 points.
  const double w = cache_.advance(reading.local, Face::small) + 8;
  const QRectF local(cols.gutterLeft() + gutter - 6 - w, y - 8, w, timeH + 2);
  p.fillPath(roundedRect(local, local.height() / 2), c.primary);
  p.setPen(c.onAccent);
  cache_.drawText(p, local, reading.local, Face::small, Qt::AlignCenter);
}

QRect WeekCalendarView::scrubberRect(int minute) const {
  // From the zone pills' top, 12 points above the line, to below them.
  const double y = WeekGrid::minuteOffset(minute);
  return QRect(0, int(std::floor(y)) - 14, grid_->width(), 40);
}

void WeekCalendarView::hoverGrid(std::optional<QPointF> point) {
  const std::optional<int> minute =
      point ? WeekGrid::hoverMinute(point->y(), scrubber_, zones_.size()) : std::nullopt;
  if (minute != hoverMin_) {
    if (hoverMin_) grid_->update(scrubberRect(*hoverMin_));
    hoverMin_ = minute;
    if (hoverMin_) grid_->update(scrubberRect(*hoverMin_));
  }
  lastHover_ = point;
  const std::optional<Placed> hit = point && !drag_ ? blockUnder(*point) : std::nullopt;
  hoveredKey_ = hit ? std::optional<QString>(hit->key()) : std::nullopt;
  emit questHovered(hit ? std::optional<Quest>(hit->quest) : std::nullopt,
                    point ? grid_->mapTo(window(), *point) : QPointF());
}

std::optional<Placed> WeekCalendarView::blockUnder(const QPointF& point) const {
  // A meeting's block covers the lanes under it and has no hover card, nor
  // has a "+N" block.
  if (fallbackUnder(point) || overflowUnder(point)) return std::nullopt;
  const WeekGrid::Columns cols = columns();
  const auto day = cols.dayAt(point.x(), cols.daysLeft());
  if (!day) return std::nullopt;
  const QPointF inColumn(point.x() - cols.dayLeft(*day), point.y());
  return WeekGrid::blockAt(lanes().shown, *day, inColumn, cols.colW, zone_);
}

void WeekCalendarView::rehover(bool pageChanged) {
  if (!hoveredKey_) return;
  // The card shown goes with the page it was on, and with its quest when a
  // reload dropped or moved it; the same block keeps it where it is.
  const std::optional<Placed> hit = pageChanged || !lastHover_ ? std::nullopt : blockUnder(*lastHover_);
  if (hit && hit->key() == *hoveredKey_) return;
  hoveredKey_.reset();
  emit questHovered(std::nullopt, QPointF());
}

void WeekCalendarView::paintBlock(QPainter& p, const Placed& placed, const QRectF& block, const Colors& c,
                                  bool dragged) const {
  const bool resizing = dragged && drag_ && drag_->mode == DragState::Mode::resize;
  drawBlock(cache_, p, blockArt(placed, block, c), c, titleMode_, zone_, dragged, resizing);
}

WeekCalendarView::BlockArt WeekCalendarView::blockArt(const Placed& placed, const QRectF& block,
                                                      const Colors& c) const {
  BlockArt art{placed.quest,
               block,
               accentOf(placed.quest, c),
               Theme::rarityColor(placed.quest.rarity).resolve(c.appearance),
               selected_ && selected_->is(placed.quest),
               {}};
  const Quest& q = art.quest;
  // A block is one picture, kept by everything it shows: a change of
  // content draws again only the blocks it changed.
  QString& key = art.key;
  key.reserve(32 + q.archetypeId.size() + q.emoji.size() + q.rawTitle.size() + q.name.size());
  key += QLatin1String("block|");
  WeekPaintCache::appendKey(key, quint64(c.appearance) << 16 | quint64(titleMode_) << 8 |
                                     quint64(art.selected) << 1 | quint64(q.needsResponse));
  WeekPaintCache::appendKey(key, quint64(art.accent.rgba64()));
  WeekPaintCache::appendKey(key, quint64(art.rarity.rgba64()));
  WeekPaintCache::appendKey(key, block.width());
  WeekPaintCache::appendKey(key, block.height());
  WeekPaintCache::appendKey(key, quint64(qint64(std::trunc(q.startDate.secondsSinceReference))));
  // Each text after its length, so that no two sets of texts read alike.
  for (const QString* part : {&q.archetypeId, &q.emoji, &q.rawTitle, &q.name}) {
    WeekPaintCache::appendKey(key, quint64(part->size()));
    key += *part;
  }
  return art;
}

void WeekCalendarView::drawBlock(WeekPaintCache& cache, QPainter& p, const BlockArt& art, const Colors& c,
                                 CalendarTitleMode mode, const QTimeZone& zone, bool dragged, bool resizing) {
  const Quest& q = art.quest;
  const bool selected = art.selected;
  const QColor& accent = art.accent;
  const QColor line = alpha(accent, selected ? 1 : (q.needsResponse ? 0.7 : 0.55));
  const double width = selected ? 2 : 1;
  // Every part at 55 % for an unanswered invitation, each on its own.
  const double opacity = q.needsResponse ? 0.55 : 1;
  // Tint, accent bar and solid outline are alike on every row away from the
  // rounded ends; the dashes of an invitation's outline are not.
  // A piece of the card is drawn band by band: its shapes are built at the
  // first band and filled again at the others.
  struct Shapes {
    QRectF r;
    QPainterPath card, bar, ring;
  };
  std::optional<Shapes> shapes;
  const WeekPaintCache::Stretched card{
      8,
      [&](QPainter& sp, const QRectF& r) {
        if (!shapes || shapes->r != r)
          shapes =
              Shapes{r, roundedRect(r, 7), roundedRect(QRectF(r.x(), r.y(), selected ? 4 : 3, r.height()), 2),
                     q.needsResponse ? QPainterPath() : outlineRing(r, 7, width, true)};
        sp.setOpacity(opacity);
        sp.fillPath(shapes->card, alpha(accent, selected ? 0.28 : 0.16));
        sp.save();
        sp.setClipPath(shapes->card, Qt::IntersectClip);
        sp.fillPath(shapes->bar, accent);
        sp.restore();
        if (!q.needsResponse) sp.fillPath(shapes->ring, line);
      },
      QStringLiteral("card|") + QString::number(quint64(accent.rgba64()), 16) +
          (selected ? QStringLiteral("|selected") : QString()) +
          (q.needsResponse ? QStringLiteral("|unanswered") : QString()),
      true};
  const WeekPaintCache::Draw face = [&](QPainter& ip, const QRectF& r) {
    ip.setOpacity(opacity);
    if (q.needsResponse) paintOutline(ip, r, 7, line, width, true, true);
    ip.setPen(line);
    paintCardContent(cache, ip, q, r, c, mode, zone);
    ip.setOpacity(1);
    // The grip is alike on every block of its colour: kept as a picture of
    // its own, where a fill of its rounded ends costs more than the blit. A
    // picture blended under a clip would not give the pixels of the fill.
    if (dragged || ip.hasClipping()) return DragPainter::paintGrip(ip, r, art.rarity, resizing);
    QString key = QStringLiteral("grip|");
    WeekPaintCache::appendKey(key, quint64(art.rarity.rgba64()));
    WeekPaintCache::appendKey(key, quint64(resizing));
    cache.drawKeptInPlace(ip, GridDrag::gripRect(r), key, [&](QPainter& gp, const QRectF& grip) {
      DragPainter::paintGripIn(gp, grip, art.rarity, resizing);
    });
  };
  if (dragged) {
    for (const WeekPaintCache::Draw& part : {card.draw, face}) {
      p.save();
      part(p, art.block);
      p.restore();
    }
    return;
  }
  cache.drawKept(p, art.block, art.key, face, &card);
}

void WeekCalendarView::paintFallbackBlock(QPainter& p, const GoogleFallbackBlocks::Block& block,
                                          const QRectF& rect, const Colors& c) const {
  // One picture per meeting as shown; a change of its lines draws a new one.
  const QString key = QStringLiteral("meeting|%1|").arg(int(c.appearance)) + block.id + QLatin1Char('|') +
                      lengthKey(rect.width()) + QLatin1Char('x') + lengthKey(rect.height()) +
                      QLatin1Char('|') + block.time + QLatin1Char('|') + block.title + QLatin1Char('|') +
                      (block.lines.questName ? block.questName : QString()) + QLatin1Char('|') +
                      (block.lines.sourceLabel ? block.sourceLabel : QString());
  cache_.drawRasterised(p, rect, key, [&](QPainter& ip, const QRectF& r) {
    const QPainterPath shape = roundedRect(r, 8);
    ip.fillPath(shape, alpha(c.primary, 0.86));
    paintOutline(ip, r, 8, alpha(c.onAccent, 0.24), 1, false, true);
    ip.setClipPath(shape, Qt::IntersectClip);
    const QRectF content = r.adjusted(7, 5, -7, -5);
    // The calendar symbol and the time, on one row.
    const QFont timeFont = Theme::body(10, true);
    const double rowH = QFontMetricsF(timeFont).height();
    IconCatalogue::paint(ip, QRectF(content.x(), content.y() + (rowH - 10) / 2, 10, 10),
                         QStringLiteral("calendar"), c.onAccent);
    ip.setFont(timeFont);
    ip.setPen(c.onAccent);
    ip.drawText(QRectF(content.x() + 15, content.y(), content.width() - 15, rowH),
                Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, block.time);
    double y = content.y() + rowH + 3;
    const QFont titleFont = Theme::body(block.lines.titleSize, true);
    const double titleH = QFontMetricsF(titleFont).height();
    for (const QString& line :
         TitleText::lines(block.title, titleFont, content.width(), content.width(), block.lines.titleLines)) {
      TitleText::drawLine(ip, QPointF(content.x(), y), line, titleFont);
      y += titleH;
    }
    const auto smallLine = [&](const QString& text, bool bold, double opacity) {
      const QFont font = Theme::body(9, bold);
      const QFontMetricsF metrics(font);
      y += 3;
      ip.setFont(font);
      ip.setPen(alpha(c.onAccent, opacity));
      ip.drawText(QRectF(content.x(), y, content.width(), metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                  metrics.elidedText(text, Qt::ElideRight, content.width()));
      y += metrics.height();
    };
    if (block.lines.questName) smallLine(block.questName, true, 0.88);
    if (block.lines.sourceLabel) smallLine(block.sourceLabel, false, 0.82);
  });
}

void WeekCalendarView::paintOverflowBlock(QPainter& p, const WeekGrid::OverflowBlock& block,
                                          const QRectF& rect, const Colors& c) const {
  drawOverflow(cache_, p, overflowArt(block, rect, c), c);
}

WeekCalendarView::OverflowArt WeekCalendarView::overflowArt(const WeekGrid::OverflowBlock& block,
                                                            const QRectF& rect, const Colors& c) {
  OverflowArt art{MonthGrid::moreLabel(block.quests.size()), rect, {}};
  art.key = QStringLiteral("overflow|%1|").arg(int(c.appearance)) + lengthKey(rect.width()) + QLatin1Char('x') +
            lengthKey(rect.height()) + QLatin1Char('|') + art.label;
  return art;
}

void WeekCalendarView::drawOverflow(WeekPaintCache& cache, QPainter& p, const OverflowArt& art,
                                    const Colors& c) {
  // A card like a block's, in the neutral colours of the page, with the count
  // where a block's title starts.
  const WeekPaintCache::Stretched card{8,
                                       [&](QPainter& sp, const QRectF& r) {
                                         const QPainterPath shape = roundedRect(r, 7);
                                         sp.fillPath(shape, c.cardElevated);
                                         paintOutline(sp, r, 7, alpha(c.border, 0.35), 1, false, true);
                                       },
                                       QStringLiteral("overflow|") +
                                           QString::number(quint64(c.cardElevated.rgba64()), 16) +
                                           QLatin1Char('|') + QString::number(quint64(c.border.rgba64()), 16),
                                       true};
  // Kept by what it shows, as a block is: drawn ahead with the blocks of a
  // crowded page, and not again after a change that left it as it was.
  cache.drawKept(
      p, art.rect, art.key,
      [&](QPainter& ip, const QRectF& r) {
        const bool compact = WeekGrid::isCompact(r);
        const Face face = compact ? Face::hourLabel : Face::title;
        ip.setPen(c.text);
        cache.drawText(ip, QRectF(r.x() + 3, r.y() + (compact ? 2 : 4), r.width() - 6, cache.lineHeight(face)),
                       art.label, face, Qt::AlignHCenter | Qt::AlignVCenter);
      },
      &card);
}

void WeekCalendarView::paintCardContent(WeekPaintCache& cache, QPainter& p, const Quest& q,
                                        const QRectF& block, const Colors& c, CalendarTitleMode mode,
                                        const QTimeZone& zone) {
  const bool compact = WeekGrid::isCompact(block);
  const QRectF content = block.adjusted(5, compact ? 2 : 4, -5, compact ? -2 : -4);
  const double icon = compact ? 11 : 13;
  const Face titleFace = compact ? Face::hourLabel : Face::title;
  const double lineH = cache.lineHeight(titleFace);
  const bool both = !compact && mode == CalendarTitleMode::both;
  const QString title = WeekGrid::primaryTitle(q, mode);
  // The title starts beside the sprite and goes on under it. A block too
  // narrow for the first word beside the sprite leaves the sprite out, so
  // that the word shows.
  const double beside = content.width() - icon - 5;
  const bool sprite =
      cache.advance(title.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty), titleFace) <= beside;
  const QStringList& lines =
      cache.titleLines(title, titleFace, sprite ? beside : content.width(), content.width(), compact ? 1 : 2);
  const double textBottom = content.y() + lineH * double(std::max<qsizetype>(lines.size(), 1)) +
                            (compact ? 0 : 1 + (both ? 13 : 0) + 13);
  // The lines are cut by the card's edge where they reach it: at their
  // inset of 5 points the rounded corners take less than a pixel off the
  // bottom, so only lines that run that low need the card's shape as clip.
  if (textBottom > block.bottom() - 1) p.setClipPath(roundedRect(block, 7), Qt::IntersectClip);
  if (sprite) paintSprite(cache, p, QRectF(content.x() + 2, content.y() + 1, icon, icon), q);
  p.setPen(c.text);
  double y = content.y();
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const double x = i == 0 && sprite ? content.x() + icon + 5 : content.x();
    cache.drawTitleLine(p, QPointF(x, y), lines.at(i), titleFace);
    y += lineH;
  }
  if (lines.isEmpty()) y += lineH;
  y += 1;
  if (both) {
    p.setPen(c.textFaint);
    cache.drawText(p, QRectF(content.x(), y, content.width(), 12), q.name, Face::name,
                   Qt::AlignLeft | Qt::AlignVCenter, true);
    y += 13;
  }
  if (!compact) {
    p.setPen(c.ember);
    cache.drawText(p, QRectF(content.x(), y, content.width(), 13),
                   q.startDate.toDateTime().toTimeZone(zone).toString(QStringLiteral("HH:mm")), Face::time,
                   Qt::AlignLeft | Qt::AlignVCenter, true);
  }
}

QRectF WeekCalendarView::allDayToggle(double headerHeight) const {
  const WeekGrid::Columns cols = columns();
  const double bannerMid = (WeekGrid::headerHeight + 1 + headerHeight - 1) / 2;
  // Expanded, the word "JOUR" stands over the toggle; the pair is centred.
  const double opening = std::clamp(allDayOpening_->value(), 0.0, 1.0);
  const double stackTop = bannerMid - (12 + 7 * opening);
  return {cols.gutterLeft() + WeekGrid::gutter - 24, stackTop + 14 * opening, 24, 24};
}

QString WeekCalendarView::headerHelp(const QPointF& point) const {
  if (!WeekGrid::hasAllDay(allDayLists_) || !allDayToggle(header_->height()).contains(point)) return {};
  return allDayExpanded_ ? localized("Réduire la section") : localized("Agrandir la section");
}

void WeekCalendarView::clickHeader(const QPointF& point) {
  if (!WeekGrid::hasAllDay(allDayLists_) || point.y() < WeekGrid::headerHeight) return;
  const WeekGrid::Columns cols = columns();
  // The zones' blank strip does nothing; the label column is the toggle.
  if (point.x() < cols.gutterLeft()) return;
  const auto idx = cols.dayAt(point.x(), cols.bannerDaysLeft());
  if (point.x() < cols.bannerDaysLeft()) {
    allDayExpanded_ = !allDayExpanded_;
  } else if (!allDayExpanded_) {
    if (!idx || allDayLists_.at(*idx).isEmpty()) return;
    allDayExpanded_ = true;
  } else {
    const auto row = qsizetype((point.y() - WeekGrid::headerHeight - 6) / 22);
    if (idx && row >= 0 && row < allDayLists_.at(*idx).size()) {
      selected_ = QuestOccurrence::of(allDayLists_.at(*idx).at(row));
      emit questClicked(allDayLists_.at(*idx).at(row));
    }
  }
  allDayOpening_->moveTo(allDayExpanded_ ? 1 : 0);
  rebuild(false);
}

void WeekCalendarView::contextHeader(const QPointF& point, const QPoint& globalPos) {
  // Chips are only told apart once the banner is open.
  if (!allDayExpanded_ || !WeekGrid::hasAllDay(allDayLists_) || point.y() < WeekGrid::headerHeight) return;
  const WeekGrid::Columns cols = columns();
  if (point.x() < cols.bannerDaysLeft()) return;
  const auto idx = cols.dayAt(point.x(), cols.bannerDaysLeft());
  const auto row = qsizetype((point.y() - WeekGrid::headerHeight - 6) / 22);
  if (idx && row >= 0 && row < allDayLists_.at(*idx).size())
    emit questContextRequested(allDayLists_.at(*idx).at(row), true, globalPos);
}

void WeekCalendarView::contextGrid(const QPointF& point, const QPoint& globalPos) {
  // A block being dragged opens no menu.
  if (drag_) return;
  // The hover card would stay under the menu, saying the same as its title.
  hoverGrid(std::nullopt);
  const WeekGrid::Columns cols = columns();
  const auto day = cols.dayAt(point.x(), cols.daysLeft());
  if (!day || fallbackUnder(point) || overflowUnder(point)) return;
  const QPointF inColumn(point.x() - cols.dayLeft(*day), point.y());
  if (const auto hit = WeekGrid::blockAt(lanes().shown, *day, inColumn, cols.colW, zone_))
    emit questContextRequested(hit->quest, false, globalPos);
}

void WeekCalendarView::setSelected(const std::optional<QuestOccurrence>& occurrence) {
  if (occurrence == selected_) return;
  selected_ = occurrence;
  header_->update();
  grid_->update();
}

void WeekCalendarView::clickGrid(const QPointF& point) {
  const WeekGrid::Columns cols = columns();
  const auto day = cols.dayAt(point.x(), cols.daysLeft());
  if (!day) return;
  const qsizetype idx = *day;
  const QPointF inColumn(point.x() - cols.dayLeft(idx), point.y());
  if (const auto meeting = fallbackUnder(point)) {
    if (meeting->url && opener_) opener_->open(*meeting->url);
    return;
  }
  if (overflowUnder(point)) {
    emit dayListRequested(CalendarTime::startOfDay(ctx_.days.at(idx), zone_));
    return;
  }
  if (const auto hit = WeekGrid::blockAt(lanes().shown, idx, inColumn, cols.colW, zone_)) {
    selected_ = QuestOccurrence::of(hit->quest);
    repaintAll();
    emit questClicked(hit->quest);
    return;
  }
  emit slotTapped(WeekGrid::slotAt(ctx_.days.at(idx), point.y(), zone_));
}

void WeekCalendarView::pressGrid(const QPointF& point) {
  drag_.reset();
  gesture_.reset();
  glide_.reset();
  // A meeting's block and a "+N" block are only clicked.
  if (fallbackUnder(point) || overflowUnder(point)) return;
  if (const auto hold = GridDrag::holdAt(ctx_, lanes().shown, point, columnWidth(), zones_.size(), zone_))
    gesture_.emplace(hold->placed.key(), hold->mode, point);
}

void WeekCalendarView::dragGrid(const QPointF& point) {
  if (!gesture_) return;
  const auto drag = gesture_->moved(point);
  if (drag == drag_) return;
  drag_ = drag;
  if (const auto ghost = currentGhost(); ghost && tick_) {
    glide_.aim(ghost->frame.topLeft(), tick_->now());
    frameMs_ = tick_->now();
    if (glide_.moving(frameMs_)) animate();
  }
  grid_->update();
}

void WeekCalendarView::releaseGrid(const QPointF& point) {
  if (!gesture_) {
    if (grid_->rect().contains(point.toPoint())) clickGrid(point);
    return;
  }
  const auto state = std::exchange(gesture_, std::nullopt)->released(point);
  drag_.reset();
  glide_.reset();
  grid_->update();
  // A press that never travelled far enough is a click on its block.
  if (!state) return clickGrid(point);
  const QList<Placed>& shown = lanes().shown;
  const auto held =
      std::find_if(shown.cbegin(), shown.cend(), [&](const Placed& p) { return p.key() == state->id; });
  if (held == shown.cend()) return;
  const auto target = GridDrag::releasedTarget(ctx_, *held, *state, columnWidth(), zone_);
  if (!target) return;
  // A copy: the move republishes the quests, which rebuilds the placed
  // blocks the listeners would otherwise be reading from.
  const Quest quest = held->quest;
  if (state->mode == DragState::Mode::move)
    emit moveRequested(quest, target->start, target->dur);
  else
    emit resizeRequested(quest, target->dur);
}

void WeekCalendarView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Left) return navShift(-1);
  if (event->key() == Qt::Key_Right) return navShift(1);
  QWidget::keyPressEvent(event);
}

void WeekCalendarView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (event->size().width() != event->oldSize().width()) cache_.clear();
  repaintAll();
  // Shown smaller than the grid's room at first, the scroll may have stopped
  // short of its hour.
  if (!userScrolled()) QTimer::singleShot(0, this, &WeekCalendarView::scrollToInitialHour);
}

void WeekCalendarView::changeEvent(QEvent* event) {
  // The appearance switched: every picture holds the old colours.
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
    cache_.clear();
  QWidget::changeEvent(event);
}
