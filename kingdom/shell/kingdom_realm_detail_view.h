#pragma once
// The factions realm's surface: the guild hall set into the kingdom window,
// never smaller than 860 × 580 and ideally 980 × 680, on the base colour.
// It has nothing of its own: whatever the hall shows is its whole content.
// The hall comes from the social screens, so it is handed in.

#include <QWidget>

class KingdomRealmDetailView : public QWidget {
  Q_OBJECT

 public:
  static constexpr QSize kMinimumSize{860, 580};
  static constexpr QSize kIdealSize{980, 680};

  // Takes `hall` as its child.
  explicit KingdomRealmDetailView(QWidget* hall, QWidget* parent = nullptr);

  QSize sizeHint() const override { return kIdealSize; }
  QSize minimumSizeHint() const override { return kMinimumSize; }
  QWidget* hall() const { return hall_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* hall_;
};
