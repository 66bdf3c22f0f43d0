#pragma once
// A row of list tabs, 36 high, scrolling sideways when they do not fit: each
// tab a rounded pill with the list's title and its task count. The row holds
// no selection: it is told which id is selected and tells which was clicked.
// A pick among the same tabs turns their colours on a quick spring of the
// shared tick (at once without one, or without motion).

#include <QAbstractButton>
#include <QScrollArea>
#include <functional>
#include <optional>

#include "app/ui/color_pair.h"
#include "app/ui/spring_easing.h"
#include "kingdom/taskmap/kingdom_task_map_model.h"

class AnimationTick;
class EasedValue;
class QHBoxLayout;

class KingdomTaskListTabButton : public QAbstractButton {
  Q_OBJECT

 public:
  static constexpr Spring kPickSpring{0.14, 0.85};

  KingdomTaskListTabButton(KingdomTaskListSection section, bool selected, ColorPair tint,
                           AnimationTick* tick = nullptr, QWidget* parent = nullptr);

  const KingdomTaskListSection& section() const { return section_; }
  bool isSelected() const { return selected_; }
  void setSelected(bool selected);
  // 0 drawn as a tab aside, 1 as the tab picked (past 1 while the spring
  // overshoots).
  double selection() const;
  void setAnimationTick(AnimationTick* tick);
  // "Courses · 3 items".
  static QString helpText(const KingdomTaskListSection& section);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  KingdomTaskListSection section_;
  bool selected_;
  ColorPair tint_;
  EasedValue* selection_;
};

class KingdomTaskListTabs : public QScrollArea {
  Q_OBJECT

 public:
  static constexpr int kHeight = 36;

  explicit KingdomTaskListTabs(ColorPair tint, QWidget* parent = nullptr);

  std::function<void(const QString& id)> onSelect;

  // Selected exactly where the id matches; none when absent or unmatched.
  void setSections(const QList<KingdomTaskListSection>& sections, const std::optional<QString>& selectedID);
  QList<KingdomTaskListTabButton*> tabs() const;
  void setTint(ColorPair tint);
  // The tabs turn on this tick.
  void setAnimationTick(AnimationTick* tick);

 protected:
  void wheelEvent(QWheelEvent* event) override;

 private:
  ColorPair tint_;
  QWidget* content_;
  QHBoxLayout* row_;
  QList<KingdomTaskListSection> sections_;
  std::optional<QString> selectedID_;
  AnimationTick* tick_ = nullptr;
};
