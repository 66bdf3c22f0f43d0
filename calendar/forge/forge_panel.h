#pragma once
// The floating window of the forge: frameless, clear, above the others, with
// no task-bar entry. It takes the keyboard when shown and asks to be closed
// on Escape and when it loses activation (a click elsewhere). Dragging its
// transparent background moves it.

#include <QPoint>
#include <QWidget>
#include <functional>
#include <optional>

class ForgeHudView;
class LocationService;
class QuestStore;

class ForgePanel : public QWidget {
  Q_OBJECT

 public:
  ForgePanel(QuestStore& store, LocationService& location, std::function<void(ForgePanel*)> close);

  ForgeHudView* hud() const { return hud_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void(ForgePanel*)> close_;
  ForgeHudView* hud_;
  bool wasActive_ = false;
  std::optional<QPoint> dragFrom_;
};
