#pragma once
// One household member on the task map: their sprite (larger when
// selected, a little larger while hovered), a sparkle at the current user's
// feet, and a badge of open tasks once they have any task, open or done.
// The map shows their hover card and speech bubble above the marker.

#include <QWidget>
#include <functional>
#include <optional>

#include "app/ui/color_pair.h"
#include "kingdom/live/kingdom_live_hover_card_model.h"
#include "kingdom/taskmap/kingdom_task_map_model.h"

class AnimationTick;
class EasedValue;

class KingdomTaskProfileMarker : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSize = 76;
  static constexpr qreal kHoverScale = 1.04;

  explicit KingdomTaskProfileMarker(KingdomTaskProfile profile, QWidget* parent = nullptr);

  std::function<void()> action;
  std::function<void(bool hovering)> onHoverChanged;

  void setProfile(KingdomTaskProfile profile);
  void setSelected(bool selected);
  void setHovering(bool hovering);
  // Without a tick the hover's growth shows at once.
  void setAnimationTick(AnimationTick* tick);
  double scale() const;
  const KingdomTaskProfile& profile() const { return profile_; }
  bool isSelected() const { return selected_; }
  bool isHovering() const { return hovering_; }

  // Ember for the current user, primary for everyone else.
  static ColorPair tint(const KingdomTaskProfile& profile);
  static int spriteSize(bool selected) { return selected ? 68 : 60; }
  // The open-task count, once the member has a task open or done.
  static std::optional<QString> badgeText(const KingdomTaskProfile& profile);
  static KingdomLiveHoverCardModel hoverCard(const KingdomTaskProfile& profile);
  // "Léa · 3 tâches".
  static QString helpText(const KingdomTaskProfile& profile);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void refreshTexts();

  KingdomTaskProfile profile_;
  bool selected_ = false;
  bool hovering_ = false;
  EasedValue* scale_;
};
