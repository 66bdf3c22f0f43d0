/*
 * Hashes the same two fields equality compares, so equal suggestions hash alike.
 */
#include "rules/calendar/contact_suggestion.h"

#include <QHashFunctions>

size_t qHash(const ContactSuggestion& suggestion, size_t seed) {
  return qHashMulti(seed, suggestion.name, suggestion.email);
}
