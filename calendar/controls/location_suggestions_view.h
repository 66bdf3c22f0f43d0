#pragma once
// The card of place suggestions under a quick-add field: the first four
// suggestions, the one highlighted from the keyboard tinted, and a click on
// a row reported by its index. It holds no state of its own and searches
// nothing: the caller owns the suggestions, the highlight and the pick.

#include <QList>
#include <QWidget>
#include <functional>

#include "rules/calendar/place_completion.h"

class LocationSuggestionsView : public QWidget {
  Q_OBJECT

 public:
  static constexpr int maxRows = 4;
  static constexpr int cardWidth = 340;

  explicit LocationSuggestionsView(QWidget* parent = nullptr);

  std::function<void(int)> onPick;

  void setCompletions(const QList<PlaceCompletion>& completions);
  // Any index outside the rows listed highlights none.
  void setSelected(int selected);

  int rowCount() const { return int(rows_.size()); }
  bool isHighlighted(int row) const { return row == selected_ && row >= 0 && row < rowCount(); }
  // A row's rectangle, padding included: its whole width picks it.
  QRect rowRect(int row) const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  int rowHeight(int row) const;

  QList<PlaceCompletion> rows_;
  int selected_ = -1;
};
