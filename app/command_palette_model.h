#pragma once
// The command palette of the calendar screen, as state: the fixed rows, the
// filter, the grouping and the highlighted row. The widget draws it and
// carries out what `take` hands back.

#include <QList>
#include <QPair>
#include <QString>
#include <optional>
#include <variant>

#include "app/menu_command.h"

struct PaletteRow {
  QString group;  // localised
  QString title;  // localised
  QString icon;   // symbol name
  std::optional<QString> hint;
  // A command for the host, or the appearance text to store.
  std::variant<MenuCommand, QString> effect;
};

class CommandPaletteModel {
 public:
  explicit CommandPaletteModel(bool hasSelection = false) : hasSelection_(hasSelection) {}

  // 19 rows, or 21 with a selection ("Éditer la quête" and "Bannir la quête").
  static QList<PaletteRow> allRows(bool hasSelection);

  // The host's selection may come and go while the palette is open.
  void setHasSelection(bool value) { hasSelection_ = value; }
  bool hasSelection() const { return hasSelection_; }

  const QString& query() const { return query_; }
  // Any change of the text puts the highlight back on the first row.
  void setQuery(const QString& query);

  // The rows whose folded title, else folded group, contains the folded
  // query (blanks around it ignored); every row for an empty query.
  QList<PaletteRow> filtered() const;
  // The filtered rows by group, groups in order of first appearance; each
  // row as its index in the filtered list.
  QList<QPair<QString, QList<int>>> grouped() const;

  int selected() const { return selected_; }
  // Arrows clamp at the ends (no wrap) and do nothing on an empty list.
  void moveDown();
  void moveUp();
  // The pointer entering a row.
  void hover(int index) { selected_ = index; }

  // The highlighted row for Return; absent (the palette stays open) when the
  // highlight lies outside the filtered list.
  std::optional<PaletteRow> selectedRow() const;

 private:
  bool hasSelection_;
  QString query_;
  int selected_ = 0;
};
