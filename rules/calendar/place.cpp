/*
 * Joins name and address for display, and hashes the same five fields that equality compares.
 */
#include "rules/calendar/place.h"

QString Place::displayName() const {
  if (address.isEmpty() || address == name) return name;
  return name + QStringLiteral(", ") + address;
}

size_t qHash(const Place& place, size_t seed) noexcept {
  return qHashMulti(seed, place.id, place.name, place.address, place.latitude, place.longitude);
}
