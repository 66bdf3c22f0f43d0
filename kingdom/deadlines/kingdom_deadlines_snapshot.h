#pragma once
// The deadlines realm: one section of items per kind.

#include <QList>

#include "kingdom/deadlines/kingdom_deadline_item.h"
#include "kingdom/deadlines/kingdom_deadline_kind.h"

struct KingdomDeadlineSection {
  KingdomDeadlineKind kind = KingdomDeadlineKind::tasks;
  QList<KingdomDeadlineItem> items;  // in deadline order

  QString id() const { return toString(kind); }
  bool operator==(const KingdomDeadlineSection&) const = default;
};

struct KingdomDeadlinesSnapshot {
  QList<KingdomDeadlineSection> sections;  // one per kind, in kind order

  // The items of every section.
  qsizetype total() const;
  // The first section of that kind; an empty one when there is none, so that
  // every zone of the map can be drawn.
  KingdomDeadlineSection section(KingdomDeadlineKind kind) const;

  bool operator==(const KingdomDeadlinesSnapshot&) const = default;
};
