#pragma once
// One choice among a few, side by side on a capsule (the expedition's
// durations): the chosen segment filled with the accent, its title in the
// accent's text colour, the others dim on the track. A click chooses and
// says so; the owner may also choose without a signal. Each segment is a
// checkable button named "segment" and its value.

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

class PanelButton;

class SegmentedChoice : public QWidget {
  Q_OBJECT

 public:
  // The titles (already localised) and their values, in order.
  SegmentedChoice(const QList<QPair<QString, int>>& choices, QWidget* parent = nullptr);

  int chosen() const { return chosen_; }
  void setChosen(int value);
  QList<PanelButton*> segments() const { return segments_; }

 signals:
  void picked(int value);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void restyle();

  QList<PanelButton*> segments_;
  QList<int> values_;
  int chosen_ = 0;
};
