#pragma once
// The sheet "Boss de la semaine", 460 × 600, shown over the kingdom: a fixed
// header (the shield, the title and its rule, the close button), a hairline,
// and a scrolling column painted from the model: the current boss or the
// calm week, then the past weeks. A click anywhere on a past week marks it
// seen; objective rows take no clicks. Escape closes as the button does.
// The model is taken (made a child).

#include <QRectF>
#include <QWidget>

#include "kingdom/weeklyboss/kingdom_weekly_boss_view_model.h"

class HotSpot;
class QScrollArea;
class KingdomWeeklyBossColumn;

class KingdomWeeklyBossView : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeaderHeight = 16 + 34 + 16;

  explicit KingdomWeeklyBossView(KingdomWeeklyBossViewModel* model, QWidget* parent = nullptr);

  KingdomWeeklyBossViewModel& model() const { return *model_; }
  HotSpot* closeButton() const { return close_; }
  QWidget* column() const;
  // In the column's coordinates, as last laid out.
  QList<QRectF> chronicleRowRects() const;
  QList<QRectF> objectiveRowRects() const;
  QRectF titleRect() const;
  QRectF badgeRect() const;
  // The column's full height at its width.
  int columnHeight() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  KingdomWeeklyBossViewModel* model_;
  HotSpot* close_;
  QScrollArea* scroll_;
  KingdomWeeklyBossColumn* column_;
};
