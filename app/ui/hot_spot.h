#pragma once
// An invisible area of a painted screen that tells when the pointer enters
// and leaves it, or when it is clicked (released inside it with the left
// button). Its object name is the place's accessibility identifier. One
// that takes clicks is reached by Tab as well, as a button would be.

#include <QWidget>
#include <functional>

class HotSpot : public QWidget {
  Q_OBJECT

 public:
  HotSpot(const QString& name, QWidget* parent);

  std::function<void(bool)> onHover;
  std::function<void()> onClick;

 protected:
  void showEvent(QShowEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};
