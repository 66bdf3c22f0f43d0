#pragma once
// The guild's boss of the week in front of the guild hall. Each time the
// guild's damage against it grows while the map shows it, it flinches for
// 0.22 s: a red tint, and a swell, tilt and step back unless motion is
// reduced, going and coming back on a quick springy motion (at once under
// reduced motion). A marker built anew starts from the damage it is given,
// without a flinch.

#include <QWidget>
#include <functional>

#include "app/ui/spring_easing.h"
#include "platform/clock/scheduler.h"
#include "services/guild/guild_board.h"

class AnimatedBossSprite;
class AnimationTick;
class EasedValue;

class KingdomGuildBossMapMarker : public QWidget {
  Q_OBJECT

 public:
  static constexpr QSize kSize{112, 100};
  static constexpr Scheduler::Duration kImpact{220};
  static constexpr Spring kSpring{0.18, 0.45};

  struct Look {
    double scale = 1;
    double rotation = 0;  // degrees
    double shift = 0;     // points, to the right
    bool tinted = false;  // red 1.0, green 0.58, blue 0.5 multiplied in
    bool operator==(const Look&) const = default;
  };
  static Look look(bool impact, bool reduceMotion);
  // The look a share of the way into the flinch (the spring may go past 1
  // or below 0; the tint stays within them).
  static Look lookAt(double share, bool reduceMotion);
  // "Ogre des marais, 120 PV restants sur 500" in the language given.
  static QString accessibleText(const GuildBoard::Season& season, const QString& language);

  KingdomGuildBossMapMarker(const GuildBoard::Season& season, Scheduler& scheduler, AnimationTick* tick = nullptr,
                            QWidget* parent = nullptr);

  void setSeason(const GuildBoard::Season& season);
  void setLanguage(const QString& language);
  void setReduceMotion(bool reduce);
  bool impact() const { return impact_; }
  // The look shown now, on the way to or from the flinch.
  Look currentLook() const { return lookAt(share(), reduceMotion_); }
  // How red the boss is now, from 0 to 1.
  double tintShare() const;
  bool isMoving() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void triggerImpact();
  void setImpact(bool impact);
  double share() const;

  GuildBoard::Season season_;
  Scheduler& scheduler_;
  AnimatedBossSprite* sprite_;
  QString language_ = QStringLiteral("fr");
  std::optional<qint64> lastDealt_;
  bool impact_ = false;
  EasedValue* spring_;
  bool reduceMotion_;
};
