#pragma once
// The calendar a new event starts in.

#include <QString>
#include <QStringList>
#include <optional>

namespace CalendarPick {

// The hint when it can be chosen, else the calendar the item came from when
// it can, else the first that can; absent when none can.
std::optional<QString> prefill(const std::optional<QString>& hintMatchID,
                               const std::optional<QString>& sourceID, const QStringList& available);

}  // namespace CalendarPick
