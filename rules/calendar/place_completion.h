#pragma once
// The geocoder's suggestions while the user types a place, and how one of
// them, or the first answer to a searched text, becomes a Place.

#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

#include "rules/calendar/geo_coordinate.h"
#include "rules/calendar/place.h"

// One place as the geocoder described it. A part it left out is absent; a
// part it sent empty is kept, empty.
struct PlaceMark {
  std::optional<QString> name;
  std::optional<QString> houseNumber;
  std::optional<QString> street;
  std::optional<QString> locality;
  std::optional<QString> administrativeArea;
  std::optional<QString> country;
  std::optional<GeoCoordinate> coordinate;

  // Street, locality, administrative area and country, the absent ones left
  // out, joined with ", " ("Lyon, France").
  QString address() const;
  // "12 Rue de Rivoli" (the number first when there is one), else the street.
  std::optional<QString> streetLine() const;

  bool operator==(const PlaceMark&) const = default;
};

struct PlaceCompletion {
  QString title;     // the name, else the street line
  QString subtitle;  // the address
  PlaceMark mark;    // resolving a completion reads it: no second search

  static PlaceCompletion of(const PlaceMark& mark);

  bool operator==(const PlaceCompletion&) const = default;
};

namespace PlaceMarks {

// The place of a mark, named by the mark, else by `fallbackName` (only a
// missing name falls through: an empty one stays). Absent without a
// coordinate.
std::optional<Place> place(const PlaceMark& mark, const QString& fallbackName, const QUuid& id);

}  // namespace PlaceMarks
