/*
 * Words a geocoder's mark for a suggestion and turns it into a Place.
 */
#include "rules/calendar/place_completion.h"

#include <QStringList>

QString PlaceMark::address() const {
  QStringList parts;
  // Presence is tested, not content: an empty street before "Lyon" gives ", Lyon".
  for (const auto* part : {&street, &locality, &administrativeArea, &country}) {
    if (*part) parts.append(**part);
  }
  return parts.join(QStringLiteral(", "));
}

std::optional<QString> PlaceMark::streetLine() const {
  if (!street) return std::nullopt;
  // An empty number or street would leave a stray space, so the street goes out alone.
  if (!houseNumber || houseNumber->isEmpty() || street->isEmpty()) return street;
  return *houseNumber + u' ' + *street;
}

PlaceCompletion PlaceCompletion::of(const PlaceMark& mark) {
  return {mark.name.value_or(mark.streetLine().value_or(QString())), mark.address(), mark};
}

namespace PlaceMarks {

std::optional<Place> place(const PlaceMark& mark, const QString& fallbackName, const QUuid& id) {
  if (!mark.coordinate) return std::nullopt;
  // The identifier comes from the caller.
  return Place{id, mark.name.value_or(fallbackName), mark.address(), mark.coordinate->latitude,
               mark.coordinate->longitude};
}

}  // namespace PlaceMarks
