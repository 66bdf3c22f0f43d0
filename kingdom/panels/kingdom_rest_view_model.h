#pragma once
// What the "Repos & capacité" panel shows, from today's assessment and
// whether today is a declared rest day: the level and its gauge, the score
// term by term, the reduced quest target, the advice of an overloaded day and
// the sanctuary card's form.

#include <QList>
#include <QString>
#include <optional>

#include "app/ui/color_pair.h"
#include "rules/calendar/capacity.h"

struct KingdomRestViewModel {
  struct ScoreRow {
    QString text;    // "Minutes d'agenda : 59 min"
    QString points;  // "+0"
    bool operator==(const ScoreRow&) const = default;
  };

  Capacity::Level level = Capacity::Level::steady;
  QString title;
  QString gaugeSymbol;
  ColorPair levelColor;
  QString description;
  // One per level, steady first: filled with the level colour up to the
  // current level.
  QList<bool> filledCapsules;
  QString scoreLine;
  QList<ScoreRow> scoreRows;  // the expeditions row only when there was one
  std::optional<QString> reducedQuests;
  bool showsAdvice = false;

  bool restToday = false;
  QString sanctuaryText;
  QString sanctuaryButton;
  QString sanctuarySymbol;

  static KingdomRestViewModel make(const Capacity::Assessment& assessment, bool restToday);
};
