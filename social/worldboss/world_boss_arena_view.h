#pragma once
// The world boss's arena, filling the space its host gives it: the arena
// map under a shade, the boss standing in the middle over the pill with its
// name and points left and its health bar, and three pixel markers (today's
// damage, the banner's ranking, the banner) whose hover labels the arena
// paints above them. Clicks and hovers land on the markers' icons alone, so
// a label never hides another marker. Each marker's popover is the kit's,
// anchored on the whole arena and following the model's flag: a click
// outside it clears the flag. The vigil's campfire stands on its place: the
// members' candles with their cries, the user's figure, the bot sentinel,
// the fire (breathing when the desktop lets interfaces move) and its hover
// label; a click on the fire opens the vigil's lobby panel. While shown, and
// only then, the candles are redrawn every half second on the scheduler, so
// that a cry comes and goes. Assistive tools find the painted candles, the
// user's figure and the sentinel as pictures named as the vigil sheet names
// them, after the markers and the fire. Takes the model (made its child).

#include <QPointer>
#include <QWidget>

#include <optional>

#include "app/ui/kept_layer.h"
#include "app/ui/overlay_host.h"
#include "app/ui/painted_accessible.h"
#include "platform/clock/scheduler.h"
#include "social/worldboss/world_boss_arena_model.h"

class AnimatedBossSprite;
class AnimationTick;
class VigilMapLobbyPanel;
class WorldBossBannerPanel;
class WorldBossRankingPanel;
class WorldBossSheet;

class WorldBossArenaView : public QWidget, public PaintedItems {
  Q_OBJECT

 public:
  using Marker = WorldBossArenaModel::Marker;

  // The name's room in the pill before it is cut, and how far it shrinks first.
  static constexpr double kPillNameRoom = 240;
  static constexpr double kPillNameLeastScale = 0.72;

  WorldBossArenaView(WorldBossArenaModel* model, AnimationTick& tick, Scheduler& scheduler,
                     QWidget* parent = nullptr);
  ~WorldBossArenaView() override;

  WorldBossArenaModel& model() const { return *model_; }
  // Where the popovers and the contribution sheet show: the arena's own
  // host, or the window's (above its floating controls) once handed in.
  OverlayHost* overlay() const { return overlay_; }
  // What the arena shows there goes with it.
  void showPopoversIn(OverlayHost* host);
  // The clickable places: the boss's whole stack, each marker's icon.
  QWidget* bossButton() const { return bossButton_; }
  QWidget* markerButton(Marker marker) const;
  QWidget* fireButton() const { return fireButton_; }
  VigilMapLobbyPanel* lobbyPanel() const;
  // Whether a redraw waits for a cry over the candles to go.
  bool waitsForACryToGo() const { return cries_.has_value(); }
  bool followsAnimationTick() const { return animating_; }
  const AnimatedBossSprite& bossSprite() const { return *sprite_; }

  // The popovers' contents while they are shown.
  WorldBossSheet* contributionSheet() const;
  WorldBossRankingPanel* rankingPanel() const;
  WorldBossBannerPanel* bannerPanel() const;

  // The pill's name as drawn: its size once shrunk (at least 72 %) and its
  // text, cut when it still does not fit.
  struct FittedName {
    double pointSize = 0;
    QString text;
  };
  static FittedName fitName(const QString& name, double room);
  static QSizeF pillSize(const WorldBossArenaModel::BossMarker& boss);

  // The candles, the user's figure and the sentinel, in drawing order.
  QList<Item> paintedItems() override;

  // One frame of the arena (tests, the benchmark, the screenshots).
  void paintArena(QPainter& painter);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void refresh();
  void place();
  void followCries();
  void followPopovers();
  void paintBackdrop(QPainter& p);
  // The boss's pill and health bar; its sprite is drawn at each frame.
  void paintBoss(QPainter& p, const WorldBossArenaModel::BossMarker& boss);
  void paintHealthBar(QPainter& p, const QRectF& bar, const WorldBossArenaModel::BossMarker& boss);
  void paintHoverLabel(QPainter& p, Marker marker);
  // The people around the fire; the fire and its label are drawn at each frame.
  void paintVigil(QPainter& p);
  void paintVigilHoverLabel(QPainter& p, const QPointF& centre);
  void startRedraws();
  void stopRedraws();

  WorldBossArenaModel* model_;
  AnimatedBossSprite* sprite_;
  QPointer<OverlayHost> overlay_;
  QWidget* bossButton_;
  QWidget* contributionButton_;
  QWidget* rankingButton_;
  QWidget* bannerButton_;
  QWidget* fireButton_;
  Scheduler& scheduler_;
  AnimationTick& tick_;
  std::optional<Scheduler::TaskId> cries_;
  bool animating_ = false;
  qint64 fireFrame_ = 0;
  QPointer<VigilMapLobbyPanel> lobby_;
  QPointer<WorldBossSheet> sheet_;
  QPointer<WorldBossRankingPanel> ranking_;
  QPointer<WorldBossBannerPanel> banner_;
  KeptLayer backdrop_;  // the map under its shade
  QRectF bossSprite_;   // none without a boss
  // Between the boss's idle and the fire: drawn again after a change.
  KeptLayer still_{true};
  struct Fire {
    QRectF frame;
    qint64 level = 1;
    std::optional<QPointF> hoverLabelCentre;
  } fire_;
};
