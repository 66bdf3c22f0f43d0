#pragma once
// The guild hall: the invitation to join for a player without a guild,
// else the hall map filling the view with the week's boss (glowing, its card
// under the pointer), the XP badge (the week card under the pointer) and the
// ranking badge, whose click opens the full ranking. Painted over the model;
// the cards take no pointer. The glow and the cards ease in 0.16 s on the
// shared tick, at once when the desktop asks for reduced motion.

#include <QPointer>
#include <QWidget>

#include "app/ui/kept_layer.h"
#include "app/ui/overlay_host.h"
#include "social/guild/guild_hall_model.h"

class AnimatedBossSprite;
class AnimationTick;
class GuildRosterPanel;

class GuildHallView : public QWidget {
  Q_OBJECT

 public:
  static constexpr qint64 kEaseMs = 160;

  // Takes the model (made its child).
  GuildHallView(GuildHallModel* model, AnimationTick& tick, QWidget* parent = nullptr);
  ~GuildHallView() override;

  GuildHallModel& model() const { return *model_; }
  // The window title the hall asks for.
  QString title() const;
  // How far the boss's glow and the week card have come in (0 to 1).
  double bossProgress() const { return bossProgress_; }
  double xpProgress() const { return xpProgress_; }
  // The open ranking, if any.
  GuildRosterPanel* rankingPanel() const;
  QWidget* rankingBadge() const { return rankingBadge_; }
  // The ranking card shows in the hall's own host, or in the window's
  // (above its floating controls) once handed in; there it goes with the hall.
  void showPopoversIn(OverlayHost* host);
  const AnimatedBossSprite& bossSprite() const { return *boss_; }

  // One frame of the hall (tests, the benchmark, the screenshots).
  void paintHall(QPainter& painter);

  QSize sizeHint() const override { return GuildHallModel::kIdealSize.toSize(); }
  QSize minimumSizeHint() const override { return GuildHallModel::kMinimumSize.toSize(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void refresh();
  void place();
  void openRanking();
  void animate();
  void paintInvitation(QPainter& p);
  // The member's hall under its boss: the map, the people, the badges, the glow.
  void paintStill(QPainter& p);
  // The members round the table, one figure each.
  void paintSeats(QPainter& p);
  QSizeF xpBadgeSize() const;
  QSizeF rankingBadgeSize() const;

  GuildHallModel* model_;
  AnimationTick& tick_;
  AnimatedBossSprite* boss_;
  AnimatedBossSprite* medallion_;
  QPointer<OverlayHost> overlay_;
  QWidget* bossHover_;
  QWidget* xpHover_;
  QWidget* xpBadge_;
  QWidget* rankingBadge_;
  QPointer<GuildRosterPanel> ranking_;
  // Everything under the boss, drawn again after a change.
  KeptLayer still_;
  double bossProgress_ = 0;
  double xpProgress_ = 0;
  struct Ease {
    double from = 0;
    double to = 0;
    qint64 startMs = 0;
  } bossEase_, xpEase_;
};
