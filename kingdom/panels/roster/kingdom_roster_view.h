#pragma once
// "Annuaire du Royaume" on screen: in its standalone form a header (the
// people tile, the title, the count, the close button) at 460 × 600; in the
// archives' embedded form no header and no size of its own. Then the filter
// bar (search, team menu, sort toggle, kind picker), a hairline, and the
// painted list of rows or the empty state. Rows take no clicks.

#include <QButtonGroup>
#include <QList>
#include <QRectF>
#include <QWidget>
#include <functional>

#include "kingdom/panels/roster/kingdom_roster_model.h"

class HotSpot;
class ForgeMenuLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;
class KingdomRosterList;

class KingdomRosterView : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeaderHeight = 16 + 34 + 12;

  // The model is taken (made a child).
  KingdomRosterView(KingdomRosterModel* model, bool embedded, QWidget* parent = nullptr);

  // The standalone close button's action; closes the window by default.
  std::function<void()> dismiss;

  KingdomRosterModel& model() const { return *model_; }
  bool embedded() const { return embedded_; }
  HotSpot* closeButton() const { return close_; }
  QLineEdit* searchField() const { return search_; }
  QToolButton* clearButton() const { return clear_; }
  ForgeMenuLabel* teamMenu() const { return teams_; }
  QToolButton* sortToggle() const { return sort_; }
  QList<QToolButton*> kindButtons() const;
  QWidget* filterBar() const { return filters_; }
  // As last laid out, in the list's coordinates.
  QList<QRectF> rowRects() const;
  int dividerCount() const;
  bool showsEmptyState() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void rebuild();
  void restyle();

  KingdomRosterModel* model_;
  bool embedded_;
  HotSpot* close_ = nullptr;
  QWidget* filters_;
  QLineEdit* search_;
  QToolButton* clear_;
  ForgeMenuLabel* teams_;
  QToolButton* sort_;
  QButtonGroup kinds_;
  QScrollArea* scroll_;
  KingdomRosterList* list_;
};
