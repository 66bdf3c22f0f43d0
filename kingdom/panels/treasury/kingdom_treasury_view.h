#pragma once
// "Trésors du Royaume" on screen: in its standalone form a header (the
// crown, the title, the gold pill, the close button that Escape presses too)
// asking for 460 × 480 at least and 520 × 620 ideally; in the archives'
// embedded form none of that. Then the tab bar (Butin, Titres, Collection)
// and the selected tab, painted in a scrolling column: a title row equips
// its title, a cosmetic's button uses or puts it away.

#include <QList>
#include <QRectF>
#include <QWidget>
#include <functional>

#include "kingdom/panels/treasury/kingdom_treasury_model.h"

class HotSpot;
class QScrollArea;
class KingdomTreasuryColumn;

class KingdomTreasuryView : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeaderHeight = 14 + 34 + 14;
  static constexpr int kTabBarHeight = 10 + 30 + 10;

  // The model is taken (made a child); `onClose` serves the standalone close button.
  KingdomTreasuryView(KingdomTreasuryModel* model, std::function<void()> onClose, bool embedded,
                      QWidget* parent = nullptr);

  KingdomTreasuryModel& model() const { return *model_; }
  bool embedded() const { return embedded_; }
  HotSpot* closeButton() const { return close_; }
  QList<HotSpot*> tabButtons() const { return tabs_; }
  QWidget* column() const;
  // In the column's coordinates, as last laid out: each clickable place.
  QList<QRectF> titleRowRects() const;
  QList<QRectF> actionButtonRects() const;  // of the unlocked cosmetics, in catalogue order
  QList<QRectF> lootCardRects() const;
  QSize sizeHint() const override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  KingdomTreasuryModel* model_;
  std::function<void()> onClose_;
  bool embedded_;
  HotSpot* close_ = nullptr;
  QList<HotSpot*> tabs_;
  QScrollArea* scroll_;
  KingdomTreasuryColumn* column_;
};
