#pragma once
// A forge menu as one line for the tests: "✓Toute l'équipe | Zoé · moi — 3",
// the checked rows marked, the divider a bar. Deletes the menu.

#include <QMenu>
#include <QStringList>

inline QString forgeMenuText(QMenu* menu) {
  QStringList rows;
  for (const QAction* action : menu->actions())
    rows.append(action->isSeparator() ? QStringLiteral("|")
                                      : (action->objectName() == QStringLiteral("checkmark.circle.fill") ? "✓" : "") +
                                            action->text());
  delete menu;
  return rows.join(QLatin1Char(' '));
}
