#pragma once
// Today's items offered as pledges before a vigil, grouped by source: the
// day's agenda not yet over, the reminders due by today then the undated ones, the
// household then Todoist tasks, and the open tickets. Empty groups are left
// out; none is capped.

#include <QDateTime>
#include <QList>
#include <QTimeZone>

#include "kingdom/core/kingdom_realm_snapshot.h"
#include "services/vigil/vigil_suggestion_group.h"

// Days are counted in `zone`.
QList<VigilSuggestionGroup> vigilSuggestionGroups(const KingdomRealmSnapshot& snapshot, const QDateTime& now,
                                                  const QTimeZone& zone);
