#pragma once
// A forge menu as one line for the tests: "✓Toute l'équipe | Zoé · moi — 3",
// the checked rows marked, the hairline between sections a bar.

#include <QStringList>

#include "app/ui/choice_list.h"

inline QString forgeMenuText(const QList<ChoiceList::Section>& sections) {
  QStringList rows;
  for (qsizetype s = 0; s < sections.size(); ++s) {
    if (s > 0) rows.append(QStringLiteral("|"));
    for (const ChoiceList::Choice& choice : sections.at(s).choices)
      rows.append((choice.symbol == QStringLiteral("checkmark.circle.fill") ? "✓" : "") + choice.title);
  }
  return rows.join(QLatin1Char(' '));
}
