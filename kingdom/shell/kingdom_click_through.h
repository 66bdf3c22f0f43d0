#pragma once
// Lets the clicks on a transparent layer reach what lies beneath wherever
// the layer shows none of its children: the layer takes mouse events only
// inside its visible children, and none at all while it shows no child.
// It follows the children as they appear, move, resize and hide, counting
// them again once per pass of the event loop however many moved.

#include <QObject>

class QWidget;

class KingdomClickThrough : public QObject {
  Q_OBJECT

 public:
  // Owned by the layer.
  static KingdomClickThrough* install(QWidget* layer);

  // Counts the children again now.
  void update();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit KingdomClickThrough(QWidget* layer);

  void scheduleUpdate();

  QWidget* layer_;
  bool pending_ = false;
};
