#pragma once
// What kind of calendar a source calendar is: it orders the sources and
// gives the legend its symbol and tint.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/ui/color_pair.h"

enum class KingdomWeekCalendarSourceKind { personal, professional, family, shared };

namespace KingdomWeekCalendarSourceKinds {

// personal, professional, family, shared.
QList<KingdomWeekCalendarSourceKind> allCases();
QString rawValue(KingdomWeekCalendarSourceKind kind);
std::optional<KingdomWeekCalendarSourceKind> fromRawValue(const QString& raw);
// "Perso", "Travail", "Foyer", "Partagé", looked up.
QString label(KingdomWeekCalendarSourceKind kind);
QString symbolName(KingdomWeekCalendarSourceKind kind);
ColorPair tint(KingdomWeekCalendarSourceKind kind);
// Place in the source order, lower first: professional, family, personal, shared.
int rank(KingdomWeekCalendarSourceKind kind);

// The title and the names of the sets listing the calendar, folded together,
// tested as plain substrings against work words, then home words, then
// personal words; "pro" thus makes "Approvisionnement" professional and "run"
// makes "Brunch" personal.
KingdomWeekCalendarSourceKind classify(const QString& title, const QStringList& setNames);

}  // namespace KingdomWeekCalendarSourceKinds
