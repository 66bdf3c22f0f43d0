#pragma once
// The ranking of the user's banner, on its own card: the title, a line on
// how the heroes are ranked, a hairline, then the members by damage (rank,
// sprite, name on one line, damage at the trailing edge; the user's own row
// in bold with amber damage), scrolling when longer than the panel, or the
// text that says the ranking fills up during the week. Read only.

#include <QWidget>

#include "services/worldboss/world_boss_board.h"
#include "social/worldboss/world_boss_ranking.h"

class QScrollArea;
class ThemedText;
class WorldBossRankingRows;

class WorldBossRankingPanel : public QWidget {
  Q_OBJECT

 public:
  // The card inside the 2 points around it.
  static constexpr QSize kCardSize{360, 430};

  WorldBossRankingPanel(WorldBossBoard board, QString language, QWidget* parent = nullptr);

  void setBoard(const WorldBossBoard& board);
  QString title() const;
  const QList<WorldBossRanking::Row>& rows() const { return rows_; }
  // The scrolling list; absent while the ranking is empty.
  QScrollArea* list() const { return scroll_; }
  // The name of a row as drawn in the list's width (elided on one line).
  QString shownName(qsizetype row) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  WorldBossBoard board_;
  QString language_;
  QList<WorldBossRanking::Row> rows_;
  ThemedText* title_;
  ThemedText* empty_;
  QScrollArea* scroll_;
  WorldBossRankingRows* list_;
};
