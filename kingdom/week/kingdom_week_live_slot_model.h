#pragma once
// What a day slot of the living week shows, apart from its pixels: the
// people standing above the plaque and the overflow chip, the quest counter,
// the plaque's text and look, and the hue and initial of a person without a
// sprite.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "app/ui/color_pair.h"
#include "kingdom/week/kingdom_week_live_model.h"

namespace KingdomWeekLiveSlotModel {

inline constexpr int kShownPeople = 3;

// "+N" for the people past the first three; absent up to three.
std::optional<QString> overflowText(qsizetype peopleCount);
// The number of quests from four on; absent below.
std::optional<QString> counterText(qsizetype questCount);

// The hue, 0 to 1, of a person without a sprite: the trimmed, folded name's
// stable hash modulo 360, so one person keeps one colour everywhere.
double personHue(const QString& name);
// The first character of the name trimmed of blanks, upper-cased; "?" when none.
QString initial(const QString& name);

// "LUN. 9": the short weekday upper-cased and the day of the month.
QString plaqueText(const QDateTime& date, const QTimeZone& zone, const QString& localeName);
// "Lundi 9 Mars · 3 quêtes"; a free day ends with "Journée libre", a day
// still to be read with "Chargement…".
QString helpText(const KingdomWeekLiveDay& day, const QTimeZone& zone, const QString& localeName);

struct PlaqueLook {
  ColorPair fill;
  double fillOpacity = 1;
  ColorPair stroke;
  double strokeOpacity = 1;
  double strokeWidth = 1;
  ColorPair text;
  std::optional<ColorPair> shadow;  // at 50 %; absent when clear
};
// Today wins over selected, selected over hovered.
PlaqueLook plaqueLook(bool isToday, bool isSelected, bool hovered);

}  // namespace KingdomWeekLiveSlotModel
