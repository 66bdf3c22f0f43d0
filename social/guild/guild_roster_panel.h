#pragma once
// The guild's ranking ("Classement"): one row per member in the board's
// order, under a hint when the hall is empty or holds the user alone. It
// draws its own card, 2 points inside its 420 × 520 frame.

#include <QWidget>
#include <optional>

#include "rules/quest/rpg_mode.h"
#include "services/guild/guild_board.h"

class QVBoxLayout;
class ThemedText;

class GuildRosterPanel : public QWidget {
  Q_OBJECT

 public:
  struct Inputs {
    QString todayKey;
    RPGMode localMode = RPGMode::heroicPapa;
    std::optional<QString> localVocation;
  };

  explicit GuildRosterPanel(QWidget* parent = nullptr);

  // A new board replaces the rows at once.
  void setBoard(const GuildBoard& board, const Inputs& inputs);

  static QString emptyHallHint();
  // The hint's padding below it: 10 over a single row, 0 over none; absent
  // for two members or more.
  static std::optional<int> hintPadding(qsizetype members);

  // The hint, when shown; the rows and dividers (tests read them).
  ThemedText* hint() const { return hint_; }
  QWidget* rowsColumn() const { return column_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* column_ = nullptr;
  QVBoxLayout* rows_ = nullptr;
  ThemedText* hint_ = nullptr;
};
