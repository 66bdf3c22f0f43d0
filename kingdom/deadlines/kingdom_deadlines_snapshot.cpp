/*
 * Adds up the items of all sections and finds a section by kind, returning a copy or a new empty
 * section.
 */
#include "kingdom/deadlines/kingdom_deadlines_snapshot.h"

qsizetype KingdomDeadlinesSnapshot::total() const {
  qsizetype count = 0;
  for (const KingdomDeadlineSection& s : sections) count += s.items.size();
  return count;
}

KingdomDeadlineSection KingdomDeadlinesSnapshot::section(KingdomDeadlineKind kind) const {
  for (const KingdomDeadlineSection& s : sections) {
    if (s.kind == kind) return s;
  }
  return {kind, {}};
}
