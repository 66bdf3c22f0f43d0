#pragma once
// The card that opens beside a selected zone of the deadlines map: the
// kind's tile, title and count over its list of rows, or over the empty
// state. It owns nothing: the map sizes and places it and gives it the
// closures its rows call.

#include <QWidget>

#include "kingdom/deadlines/kingdom_deadline_row_hooks.h"
#include "kingdom/deadlines/kingdom_deadlines_snapshot.h"

class QScrollArea;

// "Rien d'urgent ici." on a row's background, with the kind's seal.
class EmptyDeadlineSection : public QWidget {
  Q_OBJECT

 public:
  explicit EmptyDeadlineSection(KingdomDeadlineKind kind, QWidget* parent = nullptr);
  static QString text();
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  KingdomDeadlineKind kind_;
};

class KingdomDeadlineScopePanel : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kRowHeight = 74;
  static constexpr double kRowSpacing = 7;
  static constexpr int kVisibleRows = 5;
  static constexpr double kPadding = 12;
  static constexpr double kHeaderHeight = 40;
  static constexpr double kHeaderGap = 10;

  // Five rows at most are seen at once, whatever the rows' own heights.
  static double listHeight(qsizetype items);
  static bool showsScrollIndicators(qsizetype items);
  // "3 dans les prochaines 24h": every item of the section.
  static QString countLine(qsizetype items);

  KingdomDeadlineScopePanel(KingdomDeadlineSection section, KingdomDeadlineRowHooks hooks,
                            KingdomDeadlineRowContext context, QWidget* parent = nullptr);

  const KingdomDeadlineSection& section() const { return section_; }
  // The panel's own height, held under `bound` by shortening its list.
  void setHeightBound(double bound);
  // The ticket rows take the map's current copies and loading marks.
  void refreshLinear();
  QList<class KingdomDeadlineItemRow*> rows() const;
  QScrollArea* list() const { return list_; }
  EmptyDeadlineSection* emptyState() const { return empty_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  KingdomDeadlineSection section_;
  QScrollArea* list_ = nullptr;
  EmptyDeadlineSection* empty_ = nullptr;
};
