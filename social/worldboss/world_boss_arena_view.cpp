/*
 * Paints the arena and keeps hot spots over the painted markers. A hover or click on a spot goes
 * to the model; when the model reports a change, refresh() lays the spots out again, opens or
 * closes popovers to match its flags and drops the cached picture of what stands still. Painting
 * goes from the cached backdrop to the boss's sprite, the still picture, the fire and the hover
 * labels. The fire's place comes from drawing the still picture, so that step must precede it. The
 * timers for cries and fire frames run only between show and hide.
 */
#include "social/worldboss/world_boss_arena_view.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "app/ui/animated_boss_sprite.h"
#include "app/ui/animation_tick.h"
#include "app/ui/hot_spot.h"
#include "app/ui/overlay_host.h"
#include "app/ui/pixel_sprite.h"
#include "app/ui/theme.h"
#include "app/ui/world_boss_arena_map_background.h"
#include "platform/color_scheme/desktop_motion.h"
#include "rules/core/loc.h"
#include "services/vigil/vigil_service.h"
#include "services/worldboss/world_boss_service.h"
#include "social/guild/guild_panel_chrome.h"
#include "social/vigil/vigil_campfire.h"
#include "social/vigil/vigil_map_candle_marker.h"
#include "social/vigil/vigil_map_lobby_panel.h"
#include "social/worldboss/world_boss_banner_panel.h"
#include "social/worldboss/world_boss_ranking_panel.h"
#include "social/worldboss/world_boss_sheet.h"

using GuildPanelChrome::faded;
namespace ArenaPlace = WorldBossArenaPlacement;

namespace {

// The markers that share one icon size and one kind of label. The boss and the fire are laid out
// and painted apart.
constexpr WorldBossArenaModel::Marker kMarkers[] = {WorldBossArenaModel::Marker::contribution,
                                                    WorldBossArenaModel::Marker::ranking,
                                                    WorldBossArenaModel::Marker::banner};

QColor rgb(double r, double g, double b) { return QColor::fromRgbF(float(r), float(g), float(b)); }

QColor black(double alpha) { return QColor(0, 0, 0, int(std::lround(alpha * 255))); }

QPainterPath rounded(const QRectF& rect, double radius) {
  QPainterPath path;
  path.addRoundedRect(rect, radius, radius);
  return path;
}

// A soft shadow: a few widening rounded shapes, faintest outside.
void softShadow(QPainter& p, const QRectF& rect, double radius, double blur, QPointF offset, double alpha) {
  // Each step is drawn over the wider ones before it, so the shade gathers towards the middle.
  // With a blur of 4 and an alpha of 0.55, the shapes grow by 4, 3, 2 and 1 at 0.11 each, about
  // 0.37 where all four overlap.
  const int steps = 4;
  for (int i = steps; i >= 1; --i) {
    const double grow = blur * i / steps;
    p.fillPath(rounded(rect.translated(offset).adjusted(-grow, -grow, grow, grow), radius + grow),
               black(alpha / (steps + 1)));
  }
}

QFont pillFont() { return Theme::body(11, true); }

// The banner leaves the switch for the last return, which also gives a value on every path.
ColorPair strokeOf(WorldBossArenaModel::Marker marker) {
  switch (marker) {
    case WorldBossArenaModel::Marker::contribution:
      return Theme::amber;
    case WorldBossArenaModel::Marker::ranking:
      return Theme::primary;
    case WorldBossArenaModel::Marker::banner:
      break;
  }
  return Theme::ember;
}

}  // namespace

WorldBossArenaView::WorldBossArenaView(WorldBossArenaModel* model, AnimationTick& tick, Scheduler& scheduler,
                                       QWidget* parent)
    : QWidget(parent), model_(model), scheduler_(scheduler), tick_(tick) {
  PaintedAccessible::install();
  setObjectName(QStringLiteral("worldboss-arena"));
  // The markers are painted: Tab walks them, Return presses one.
  setFocusPolicy(Qt::StrongFocus);
  // The view owns the model from here. It is deleted with the view's children, after the
  // destructor's body, so the destructor can still use it.
  model_->setParent(this);
  // Qt no longer clears the widget before painting, so each paint must cover all of it. The
  // backdrop's base fill does.
  setAttribute(Qt::WA_OpaquePaintEvent);
  const std::optional<WorldBossArenaModel::BossMarker> boss = model_->bossMarker();
  // A new picture of the boss redraws where it stands, not the arena.
  sprite_ = new AnimatedBossSprite(
      boss ? boss->assetName : QString(), boss ? boss->emoji : QString(), &tick,
      [this] {
        // bossSprite_ is the square place() last measured, and is empty while no boss stands. The
        // aligned rect rounds outwards, so fractional edges are redrawn too.
        if (!bossSprite_.isEmpty()) update(bossSprite_.toAlignedRect());
      },
      this);

  // The spots paint nothing of the markers: they give the pictures drawn by paintArena() a
  // clickable area, a cursor and an accessible name.
  auto* bossButton = new HotSpot(QStringLiteral("worldboss-arena-boss"), this);
  bossButton->setCursor(Qt::PointingHandCursor);
  bossButton->onClick = [this] { model_->openDetails(); };
  bossButton_ = bossButton;
  const auto marker = [this](Marker which) {
    auto* spot = new HotSpot(QString::fromLatin1(WorldBossArenaModel::look(which).objectName), this);
    spot->setCursor(Qt::PointingHandCursor);
    spot->onHover = [this, which](bool in) { model_->setHovered(which, in); };
    spot->onClick = [this, which] { model_->click(which); };
    return spot;
  };
  contributionButton_ = marker(Marker::contribution);
  rankingButton_ = marker(Marker::ranking);
  bannerButton_ = marker(Marker::banner);
  auto* fire = new HotSpot(QStringLiteral("worldboss-arena-vigil"), this);
  fire->setCursor(Qt::PointingHandCursor);
  fire->onHover = [this](bool in) { model_->setFireHovered(in); };
  fire->onClick = [this] { model_->setShowVigilLobby(true); };
  fireButton_ = fire;
  // Created after the spots, so it stacks above them and a popover is not covered by a marker's
  // clickable area.
  overlay_ = new OverlayHost(this);

  connect(model_, &WorldBossArenaModel::changed, this, &WorldBossArenaView::refresh);
  // The model may hold a board or a flag from before the connection, which no signal would
  // announce, so the first layout is asked for here.
  refresh();
}

QWidget* WorldBossArenaView::markerButton(Marker marker) const {
  switch (marker) {
    case Marker::contribution:
      return contributionButton_;
    case Marker::ranking:
      return rankingButton_;
    case Marker::banner:
      break;
  }
  return bannerButton_;
}

WorldBossArenaView::~WorldBossArenaView() {
  // The tick and the scheduler hold callbacks that use this view, so they are dropped before
  // anything else goes.
  stopRedraws();
  // The arena's own host is a child and takes its content along. Only a host from outside, set by
  // showPopoversIn(), would be left with the arena's popovers.
  if (!overlay_ || isAncestorOf(overlay_)) return;
  // What is shown in the window's host goes with the arena.
  for (QWidget* content : {static_cast<QWidget*>(sheet_), static_cast<QWidget*>(ranking_),
                           static_cast<QWidget*>(lobby_), static_cast<QWidget*>(banner_)})
    if (content) overlay_->closeLeaving(content);
}

void WorldBossArenaView::showPopoversIn(OverlayHost* host) {
  // Popovers are opened, looked up and closed through the host returned here from now on.
  overlay_ = OverlayHost::handOver(overlay_, host, this);
}

VigilMapLobbyPanel* WorldBossArenaView::lobbyPanel() const { return lobby_; }

WorldBossSheet* WorldBossArenaView::contributionSheet() const { return sheet_; }
WorldBossRankingPanel* WorldBossArenaView::rankingPanel() const { return ranking_; }
WorldBossBannerPanel* WorldBossArenaView::bannerPanel() const { return banner_; }

void WorldBossArenaView::refresh() {
  // A boss that is down stops its idle.
  const std::optional<WorldBossArenaModel::BossMarker> boss = model_->bossMarker();
  // With no boss standing, the empty names leave the sprite nothing to animate.
  sprite_->setAsset(boss ? boss->assetName : QString(), boss ? boss->emoji : QString());
  if (boss) bossButton_->setAccessibleName(boss->accessibility);
  // The layout comes first because the lobby's popover is opened on fireButton_, whose geometry is
  // set there.
  place();
  followPopovers();
  followCries();
  // A change of the model may touch anything in the still picture, so it is drawn again at the
  // next paint. The backdrop shows nothing of the model and is kept.
  still_.invalidate();
  update();
}

// Lays the spots out where paintArena() draws, using the same placement functions. Both must
// follow the same geometry, or clicks would miss the pictures.
void WorldBossArenaView::place() {
  const QSizeF area = size();
  const std::optional<WorldBossArenaModel::BossMarker> boss = model_->bossMarker();
  bossButton_->setVisible(boss.has_value());
  // Emptied first, so that without a boss neither the paint nor the sprite's redraws find a place
  // for it.
  bossSprite_ = QRectF();
  if (boss) {
    const ArenaPlace::Placement at = ArenaPlace::place(area);
    const ArenaPlace::BossStack stack =
        ArenaPlace::bossStack(at.boss, at.bossSprite, pillSize(*boss), at.healthBarWidth);
    // One button covers sprite, pill and bar together. The pill's size depends on the name and the
    // points, so a new board can change this area without a resize.
    bossButton_->setGeometry(stack.bounds().toAlignedRect());
    // Where each frame of its idle is drawn: measured here, not at each.
    bossSprite_ = stack.sprite;
  }
  for (const Marker which : kMarkers) {
    QWidget* button = markerButton(which);
    const bool shown = model_->shows(which);
    button->setVisible(shown);
    if (!shown) {
      // A marker that goes loses its hover too, so its label does not come back by itself when the
      // marker does.
      model_->setHovered(which, false);
      continue;
    }
    button->setGeometry(WorldBossArenaModel::iconFrame(which, area).toAlignedRect());
    const WorldBossArenaModel::HoverLabel label = model_->hoverLabel(which);
    // The spoken name joins both lines of the label, as in "Tes dégâts 777 PV aujourd'hui".
    button->setAccessibleName(label.figure ? label.title + u' ' + *label.figure : label.title);
  }
  // The fire's spot is never hidden, whatever the board. At a scale of 2 its side is twice
  // kVigilFire.
  fireButton_->setGeometry(
      ArenaPlace::square(model_->vigilCentre(area), WorldBossArenaModel::kVigilFire * ArenaPlace::scale(area))
          .toAlignedRect());
  fireButton_->setAccessibleName(model_->vigilHoverLabel());
}

// Brings the popovers in line with the model's flags and does nothing for those that already
// agree, so it can run at every change. Each popover's closing callback lowers its flag; otherwise
// the next refresh would open again what the user had just closed.
void WorldBossArenaView::followPopovers() {
  // A popover counts as shown only while the current host shows it, so one that was closed is
  // built afresh next time.
  const auto showing = [this](QWidget* content) { return content && overlay_->isShowing(content); };
  const WorldBossArenaModel::Inputs& inputs = model_->inputs();
  // The popovers live in the window's host and may outlast the arena for a
  // moment after it goes (their deletion is deferred, while the services
  // they follow still answer): what they ask of the arena asks nothing then.
  const QPointer<WorldBossArenaModel> arena(model_);

  // The sheet gets the seed board and the language, so it shows the same boss as the arena behind
  // it.
  if (model_->showContribution() && !showing(sheet_)) {
    // Joining the vigil from this sheet does nothing; its close hides it.
    auto* sheetModel = new WorldBossSheetModel(model_->service(), {inputs.seedBoard, [] {},
                                                                   [arena] {
                                                                     if (arena)
                                                                       arena->setShowContribution(false);
                                                                   },
                                                                   inputs.language});
    sheet_ = new WorldBossSheet(sheetModel);
    overlay_->showPopover(sheet_, this, [arena] {
      if (arena) arena->setShowContribution(false);
    });
  } else if (!model_->showContribution() && showing(sheet_)) {
    overlay_->close(sheet_);
  }

  const std::optional<WorldBossBoard> board = model_->board();
  // The ranking cannot be built without a board. The flag may be up before one arrives; the panel
  // then opens at the refresh that brings it, and closes if the board goes.
  if (model_->showRanking() && !showing(ranking_) && board) {
    ranking_ = new WorldBossRankingPanel(*board, inputs.language);
    overlay_->showCardlessPopover(ranking_, this, [arena] {
      if (arena) arena->setShowRanking(false);
    });
  } else if (showing(ranking_) && (!model_->showRanking() || !board)) {
    overlay_->close(ranking_);
  } else if (showing(ranking_)) {
    // Unlike the other popovers, this one holds a board given by the arena, so an open ranking is
    // handed the current one at each refresh.
    ranking_->setBoard(*board);
  }

  // The suggestions are read once, at the opening, and an input left unset gives an empty list.
  // The sync payload and the sentinel's state are asked for through callbacks, so the panel gets
  // their current values.
  if (model_->showVigilLobby() && !showing(lobby_)) {
    auto* lobbyModel = new VigilMapLobbyPanelModel(
        model_->vigil(),
        {inputs.vigilSuggestionGroups ? inputs.vigilSuggestionGroups() : QList<VigilSuggestionGroup>(),
         [arena] { return arena ? arena->service().currentPayload() : std::optional<TovikSyncPayload>(); },
         [arena] { return arena && arena->vigilBotJoined(); },
         [arena](bool joined) {
           if (arena) arena->setVigilBotJoined(joined);
         },
         inputs.mode, inputs.onOpenVigil});
    lobby_ = new VigilMapLobbyPanel(lobbyModel, scheduler_, overlay_);
    overlay_->showCardlessPopover(lobby_, fireButton_, [arena] {
      if (arena) arena->setShowVigilLobby(false);
    });
  } else if (!model_->showVigilLobby() && showing(lobby_)) {
    overlay_->close(lobby_);
  }

  if (model_->showBanner() && !showing(banner_)) {
    banner_ = new WorldBossBannerPanel(new WorldBossBannerPanelModel(model_->service(), [arena] {
      if (arena) arena->setShowBanner(false);
    }));
    overlay_->showCardlessPopover(banner_, this, [arena] {
      if (arena) arena->setShowBanner(false);
    });
  } else if (!model_->showBanner() && showing(banner_)) {
    overlay_->close(banner_);
  }
}

void WorldBossArenaView::keyPressEvent(QKeyEvent* event) {
  // Escape leaves the arena, as it leaves the kingdom's other screens; a
  // popover of the arena takes it first and closes.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && model_->inputs().onClose) {
    event->accept();
    model_->inputs().onClose();
    return;
  }
  // Other keys, and Escape when no onClose was given, take the base class's handling, which lets a
  // child widget's unused key go on to its parent.
  QWidget::keyPressEvent(event);
}

void WorldBossArenaView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A new size moves the spots but changes neither flags nor content, so a full refresh is not
  // needed. The pictures are requested with the current size at each paint.
  place();
}

void WorldBossArenaView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The model answers this by fetching a stale board and then restoring the vigil, and hideEvent()
  // takes it back. A board that arrives after the arena is hidden therefore starts no restore.
  model_->setShown(true);
  startRedraws();
}

void WorldBossArenaView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  model_->setShown(false);
  stopRedraws();
}

// Keeps at most one pending redraw, set for the next moment a cry changes. Calling it again
// replaces that redraw, so callers need not know whether one is waiting.
void WorldBossArenaView::followCries() {
  // A cry comes with the vigil's change, which redraws the arena; it goes by
  // time alone, which takes one redraw then.
  if (cries_) scheduler_.cancel(*cries_);
  cries_.reset();
  // A hidden arena needs no redraw; startRedraws() calls this again when it is shown.
  if (!isVisible()) return;
  const QDateTime now = model_->vigil().clock().now();
  const std::optional<QDateTime> next = model_->nextCryChange(now);
  if (!next) return;
  // A change due now or already past would give a wait of zero or less, so at least one
  // millisecond is waited.
  cries_ = scheduler_.after(std::chrono::milliseconds(std::max<qint64>(1, now.msecsTo(*next))), this, [this] {
    // This call has fired, so its handle is dropped before followCries() could try to cancel it.
    // The last step then arms the redraw for the following cry, if there is one.
    cries_.reset();
    still_.invalidate();
    update();
    followCries();
  });
}

void WorldBossArenaView::startRedraws() {
  // Cries may have run out while the arena was hidden, when no timer was kept for them.
  still_.invalidate();
  followCries();
  // The flag keeps a second show from subscribing twice. With animations off nothing is
  // subscribed, and paintArena() draws the fire at time 0.
  if (!animating_ && DesktopMotion::animationsEnabled()) {
    animating_ = true;
    fireFrame_ = VigilCampfire::frame(tick_.now());
    tick_.subscribeAt(fireButton_, tick_.now(), [this](qint64 now) {
      // Only when the fire's picture changes, and only over it: the tick
      // wakes for the fire's next frame alone.
      const qint64 frame = VigilCampfire::frame(now);
      if (frame != fireFrame_) {
        fireFrame_ = frame;
        update(fireButton_->geometry());
      }
      // The value returned is the time of the next call: during frame 7 it is 8 × kFrameMs, when
      // frame 8 begins.
      return (frame + 1) * VigilCampfire::kFrameMs;
    });
  }
}

// Both hideEvent() and the destructor come here, often one after the other, so it must do no harm
// when nothing is running.
void WorldBossArenaView::stopRedraws() {
  if (cries_) scheduler_.cancel(*cries_);
  cries_.reset();
  if (animating_) tick_.unsubscribe(fireButton_);
  animating_ = false;
}

void WorldBossArenaView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintArena(p);
}

// Shrinks a name that is too wide, down to kPillNameLeastScale, then cuts it with an ellipsis. A
// name 100 wide in a room of 80 asks for 0.8; if the least scale is higher, it stops there and
// loses its end.
WorldBossArenaView::FittedName WorldBossArenaView::fitName(const QString& name, double room) {
  QFont font = pillFont();
  // A font set in pixels reports a point size of -1, so the size is read in whichever unit the
  // font uses. The branches below and sizedPillFont() write it back in that same unit.
  const double size = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize();
  const double advance = QFontMetricsF(font).horizontalAdvance(name);
  // A name with no width keeps its scale, which also avoids dividing by zero.
  const double scale = advance <= room || advance <= 0 ? 1.0 : std::max(kPillNameLeastScale, room / advance);
  FittedName fitted{size * scale, name};
  if (scale < 1) {
    if (font.pointSizeF() > 0)
      font.setPointSizeF(fitted.pointSize);
    else
      font.setPixelSize(std::max(1, int(fitted.pointSize)));
    // Elided even when the scale should make it fit, since glyph widths do not shrink exactly with
    // the size. Text that fits comes back unchanged.
    fitted.text = QFontMetricsF(font).elidedText(name, Qt::ElideRight, room);
  }
  return fitted;
}

namespace {

// Pixel sizes are whole and must be positive, so 9.6 becomes 9 and anything under 1 becomes 1.
QFont sizedPillFont(double size) {
  QFont font = pillFont();
  if (font.pointSizeF() > 0)
    font.setPointSizeF(size);
  else
    font.setPixelSize(std::max(1, int(size)));
  return font;
}

}  // namespace

// With a name 100.2 wide and points 40.5 wide, the pill is 10 + 101 + 7 + 41 + 10 = 169 across.
// Its height comes from the unshrunk font, so a long name does not flatten it. The margins of 10
// and 5 are taken off again in paintBoss() and must change with it.
QSizeF WorldBossArenaView::pillSize(const WorldBossArenaModel::BossMarker& boss) {
  const FittedName name = fitName(boss.name, kPillNameRoom);
  const QFontMetricsF metrics(pillFont());
  const double nameWidth = QFontMetricsF(sizedPillFont(name.pointSize)).horizontalAdvance(name.text);
  return {10 + std::ceil(nameWidth) + 7 + std::ceil(metrics.horizontalAdvance(boss.points)) + 10,
          5 + std::ceil(metrics.height()) + 5};
}

// Runs only when the cached backdrop has to be drawn again, so its cost is not paid at each frame.
void WorldBossArenaView::paintBackdrop(QPainter& p) {
  const QRectF all(rect());
  p.fillRect(all, Theme::color(Theme::base, this));
  // The clip holds the map inside the arena, and the restore lifts it before the shade.
  p.save();
  p.setClipRect(all);
  WorldBossArenaMapBackground::paint(p, all);
  p.restore();
  // The shade deepens towards the bottom, from 0.04 through 0.10 to 0.38.
  QLinearGradient shade(all.topLeft(), all.bottomLeft());
  shade.setColorAt(0, black(0.04));
  shade.setColorAt(0.5, black(0.10));
  shade.setColorAt(1, black(0.38));
  p.fillRect(all, shade);
}

void WorldBossArenaView::paintArena(QPainter& p) {
  // The map and its shade change only with the size and the appearance:
  // drawn once, then copied.
  const double ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  // The theme's base colour is passed with the size and the pixel ratio, so a change of appearance
  // does not leave pictures in the old colours.
  const QRgb base = Theme::color(Theme::base, this).rgba();
  p.drawImage(QPointF(0, 0),
              backdrop_.picture(size(), ratio, base, [this](QPainter& painter) { paintBackdrop(painter); }));

  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // What moves at rest, the boss's idle and the fire, is drawn at each of
  // their frames; what stands between them (the boss's pill and bar, the
  // markers, the people around the fire) is drawn once per change, then
  // copied: a frame of the idle draws no text.
  if (!bossSprite_.isEmpty()) sprite_->paint(p, bossSprite_);
  // Must come before the fire is painted: drawing this picture runs paintVigil(), which fills
  // fire_. The picture lies over the sprite, so pill and markers stay on top of it.
  p.drawImage(QPointF(0, 0), still_.picture(size(), ratio, base, [this](QPainter& painter) {
    // This painter draws into the picture and not on the widget, so it does not have the hints set
    // above.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (const std::optional<WorldBossArenaModel::BossMarker> boss = model_->bossMarker())
      paintBoss(painter, *boss);
    for (const Marker which : kMarkers) {
      if (!model_->shows(which)) continue;
      const WorldBossArenaModel::MarkerLook look = WorldBossArenaModel::look(which);
      PixelSprite::paint(painter, WorldBossArenaModel::iconFrame(which, size()),
                         std::optional<QString>(QString::fromLatin1(look.assetName)),
                         QString::fromUtf8(look.fallbackEmoji));
    }
    paintVigil(painter);
  }));
  const bool animated = DesktopMotion::animationsEnabled();
  // fire_ dates from the last drawing of the still picture. Its level, or the label of a newly
  // hovered fire, shows only after still_ is invalidated, as refresh() does.
  VigilCampfire::paint(p, fire_.frame, VigilSheetModel::fire(fire_.level), animated,
                       animated ? tick_.now() : 0);
  // The labels over every marker: they take no pointer.
  if (fire_.hoverLabelCentre) paintVigilHoverLabel(p, *fire_.hoverLabelCentre);
  for (const Marker which : kMarkers)
    if (model_->shows(which) && model_->hovered(which)) paintHoverLabel(p, which);
}

namespace {

// A figure's sprite over its name, centred on its point.
QRectF figureBox(const QPointF& centre, double width, double side) {
  // The same sum as in paintVigil(): sprite, a gap of 2, one line of text. If one changes and the
  // other does not, the box reported here no longer matches the figure drawn.
  const double height = side + 2 + QFontMetricsF(Theme::body(9, true)).height();
  return {centre.x() - width / 2, centre.y() - height / 2, width, height};
}

}  // namespace

// Describes the people around the fire, who are painted and have no widgets of their own. It asks
// the model again rather than reading the last paint, so it does not depend on one having
// happened.
QList<PaintedItems::Item> WorldBossArenaView::paintedItems() {
  const WorldBossArenaModel::VigilMarker marker = model_->vigilMarker(size(), model_->vigil().clock().now());
  QList<Item> items;
  for (qsizetype i = 0; i < marker.candles.size(); ++i) {
    const WorldBossArenaModel::VigilCandle& candle = marker.candles.at(i);
    // The key is the candle's position and not the member, so candle:0 can be someone else after
    // the roster changes.
    items.append({QStringLiteral("candle:") + QString::number(i),
                  candle.frame,
                  VigilSheetModel::memberPlace(candle.member, model_->inputs().mode).accessibility,
                  {},
                  false});
  }
  if (marker.figure)
    items.append({QStringLiteral("figure"),
                  figureBox(marker.figure->centre, marker.figure->width, marker.figure->sprite),
                  marker.figure->name,
                  {},
                  false});
  if (marker.bot)
    items.append({QStringLiteral("bot"),
                  figureBox(marker.bot->centre, marker.bot->width, marker.bot->sprite),
                  Loc::text("Sentinelle"),
                  {},
                  false});
  return items;
}

void WorldBossArenaView::paintVigil(QPainter& p) {
  // The time decides which cries still show, so a picture drawn now goes stale when one ends;
  // followCries() drops it then.
  const WorldBossArenaModel::VigilMarker marker = model_->vigilMarker(size(), model_->vigil().clock().now());
  const RPGMode mode = model_->inputs().mode;
  for (const WorldBossArenaModel::VigilCandle& candle : marker.candles) {
    std::optional<VigilSheetModel::Bubble> toast;
    if (candle.toast) toast = VigilSheetModel::Bubble{candle.toast->emoji, candle.toast->text};
    VigilMapCandleMarker::paint(p, candle.frame, VigilMapCandleMarker::place(candle.member, toast, mode),
                                this);
  }
  // A figure: the sprite over its name, centred on its point.
  const auto figure = [&](const QPointF& centre, double width, double side,
                          const std::optional<QString>& asset, const QString& fallback, const QString& name,
                          ColorPair colour) {
    const QFont font = Theme::body(9, true);
    const QFontMetricsF metrics(font);
    // The sprite and its name are centred as one block: a side of 80 over a line of 12 makes 94,
    // so the sprite starts 47 above the point. A name wider than the figure's width is cut with an
    // ellipsis.
    const double top = centre.y() - (side + 2 + metrics.height()) / 2;
    PixelSprite::paint(p, QRectF(centre.x() - side / 2, top, side, side), asset, fallback);
    p.setFont(font);
    p.setPen(Theme::color(colour, this));
    p.drawText(QRectF(centre.x() - width / 2, top + side + 2, width, metrics.height()),
               Qt::AlignHCenter | Qt::AlignTop, metrics.elidedText(name, Qt::ElideRight, width));
  };
  if (marker.figure)
    figure(marker.figure->centre, marker.figure->width, marker.figure->sprite, marker.figure->assetName,
           marker.figure->avatar, marker.figure->name, Theme::primary);
  if (marker.bot)
    figure(marker.bot->centre, marker.bot->width, marker.bot->sprite, QStringLiteral("vigil_bot_sentinel"),
           QStringLiteral("🤖"), Loc::text("Sentinelle"), Theme::amber);
  // The fire and its label go over the people, at each frame.
  fire_ = {marker.fire, marker.fireLevel, marker.hoverLabelCentre};
}

void WorldBossArenaView::paintVigilHoverLabel(QPainter& p, const QPointF& centre) {
  const QString text = model_->vigilHoverLabel();
  const QFont font = Theme::body(11, true);
  const QFontMetricsF metrics(font);
  // One spare unit keeps rounding from clipping the last letter.
  const double width = metrics.horizontalAdvance(text) + 1;
  const QRectF box(centre.x() - width / 2 - 10, centre.y() - metrics.height() / 2 - 6, width + 20,
                   metrics.height() + 12);
  const QPainterPath path = rounded(box, 8);
  p.fillPath(path, faded(Theme::color(Theme::cardElevated, this), 0.96));
  p.strokePath(path, QPen(faded(Theme::color(Theme::amber, this), 0.72), 1));
  p.setPen(Theme::color(Theme::text, this));
  p.setFont(font);
  p.drawText(box, Qt::AlignCenter, text);
}

void WorldBossArenaView::paintBoss(QPainter& p, const WorldBossArenaModel::BossMarker& boss) {
  const ArenaPlace::Placement at = ArenaPlace::place(size());
  // The same size and stack as in place(), so the pill and bar fall inside bossButton_. The sprite
  // is left out because paintArena() draws it at its own frames.
  const QSizeF pill = pillSize(boss);
  const ArenaPlace::BossStack stack = ArenaPlace::bossStack(at.boss, at.bossSprite, pill, at.healthBarWidth);

  // The pill: the name, then the points left in ember.
  const QPainterPath capsule = rounded(stack.pill, stack.pill.height() / 2);
  p.fillPath(capsule, faded(Theme::color(Theme::cardElevated, this), 0.9));
  p.strokePath(capsule, QPen(faded(Theme::color(Theme::ember, this), 0.72), 1));
  const FittedName name = fitName(boss.name, kPillNameRoom);
  const QFont nameFont = sizedPillFont(name.pointSize);
  const double nameWidth = QFontMetricsF(nameFont).horizontalAdvance(name.text);
  // Takes off the margins that pillSize() added. The name is set from the left and the points from
  // the right, so the 7 between them is what remains.
  const QRectF inner = stack.pill.adjusted(10, 5, -10, -5);
  p.setFont(nameFont);
  p.setPen(Theme::color(Theme::text, this));
  p.drawText(QRectF(inner.left(), inner.top(), nameWidth + 1, inner.height()),
             Qt::AlignLeft | Qt::AlignVCenter, name.text);
  p.setFont(pillFont());
  p.setPen(Theme::color(Theme::ember, this));
  p.drawText(inner, Qt::AlignRight | Qt::AlignVCenter, boss.points);

  paintHealthBar(p, stack.bar, boss);
}

void WorldBossArenaView::paintHealthBar(QPainter& p, const QRectF& bar,
                                        const WorldBossArenaModel::BossMarker& boss) {
  const double w = bar.width();
  const double h = bar.height();
  const QPainterPath trough = rounded(bar, 4);
  // The shadow goes first so that the trough covers its middle, leaving it to show around the
  // edges.
  softShadow(p, bar, 4, 4, QPointF(0, 2), 0.55);

  QLinearGradient troughFill(bar.topLeft(), bar.bottomLeft());
  troughFill.setColorAt(0, rgb(0.07, 0.02, 0.01));
  troughFill.setColorAt(1, rgb(0.17, 0.04, 0.03));
  p.fillPath(trough, troughFill);

  // The track sits 3 inside the bar on every side: a bar of 226 × 20 has a track of 220 × 14.
  const QRectF track = bar.adjusted(3, 3, -3, -3);
  p.fillPath(rounded(track, 3), black(0.42));
  const QRectF fill(track.left(), track.top(), WorldBossArenaModel::fillWidth(boss.fraction, w),
                    track.height());
  p.save();
  // The clip rounds the corners of both the red gradient and the light strip along its top. It is
  // lifted before the separators and the text, which would otherwise be cut off where the fill
  // ends.
  p.setClipPath(rounded(fill, 3));
  QLinearGradient fillGradient(fill.topLeft(), fill.bottomLeft());
  fillGradient.setColorAt(0, rgb(0.84, 0.12, 0.08));
  fillGradient.setColorAt(0.5, rgb(0.45, 0.02, 0.02));
  fillGradient.setColorAt(1, rgb(0.20, 0, 0));
  p.fillRect(fill, fillGradient);
  p.fillPath(rounded(QRectF(fill.left(), fill.top(), fill.width(), 4), 2), QColor(255, 255, 255, 56));
  p.restore();
  for (int i = 1; i <= 7; ++i) {
    const double x = bar.left() + WorldBossArenaModel::separatorX(i, w);
    const double centreY = track.top() + h / 2;
    p.fillRect(QRectF(x - 0.5, centreY - track.height() / 2, 1, track.height()), black(0.34));
  }

  p.setFont(Theme::num(10));
  // The label is drawn twice, first dark and one unit lower, so the white stays readable over both
  // the red fill and the dark trough.
  p.setPen(black(0.9));
  p.drawText(bar.translated(0, 1), Qt::AlignCenter, boss.barLabel);
  p.setPen(Qt::white);
  p.drawText(bar, Qt::AlignCenter, boss.barLabel);

  // The border is drawn last, over the fill's edges. Its stroke of 2 is centred on the outline, so
  // half of it lies outside the bar.
  QLinearGradient border(bar.topLeft(), bar.bottomRight());
  border.setColorAt(0, rgb(0.96, 0.67, 0.22));
  border.setColorAt(0.5, rgb(0.42, 0.24, 0.08));
  border.setColorAt(1, rgb(0.98, 0.76, 0.34));
  p.strokePath(trough, QPen(QBrush(border), 2));
}

void WorldBossArenaView::paintHoverLabel(QPainter& p, Marker marker) {
  const WorldBossArenaModel::HoverLabel label = model_->hoverLabel(marker);
  const QFont titleFont = Theme::body(11, true);
  const QFont figureFont = Theme::num(10);
  const QFontMetricsF titleMetrics(titleFont);
  const QFontMetricsF figureMetrics(figureFont);
  // The box takes the wider of the two lines: a title of 80 over a figure of 100 gives 120 with
  // the margins.
  double width = titleMetrics.horizontalAdvance(label.title);
  double height = titleMetrics.height();
  if (label.figure) {
    width = std::max(width, figureMetrics.horizontalAdvance(*label.figure));
    height += 2 + figureMetrics.height();
  }
  // The box is centred on this point, so a second line makes it grow both up and down.
  const QPointF centre = WorldBossArenaModel::hoverLabelCentre(marker, size());
  const QRectF box(centre.x() - width / 2 - 10, centre.y() - height / 2 - 6, width + 20, height + 12);
  const QPainterPath path = rounded(box, 8);
  p.fillPath(path, faded(Theme::color(Theme::cardElevated, this), 0.96));
  p.strokePath(path, QPen(faded(Theme::color(strokeOf(marker), this), 0.72), 1));
  // Takes the same margins off again, so each line has the full inner width to centre in.
  const QRectF inner = box.adjusted(10, 6, -10, -6);
  p.setPen(Theme::color(Theme::text, this));
  p.setFont(titleFont);
  p.drawText(QRectF(inner.left(), inner.top(), inner.width(), titleMetrics.height()), Qt::AlignCenter,
             label.title);
  if (label.figure) {
    p.setFont(figureFont);
    p.drawText(
        QRectF(inner.left(), inner.top() + titleMetrics.height() + 2, inner.width(), figureMetrics.height()),
        Qt::AlignCenter, *label.figure);
  }
}
