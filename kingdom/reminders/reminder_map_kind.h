#pragma once
// The four zones of the reminders tower, by urgency, and the grouping of the
// open reminders into them. Only the due date counts: its calendar day in
// the app's time zone against today's, whatever its time of day.

#include <QList>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "app/ui/color_pair.h"
#include "rules/integrations/side_quest.h"

enum class ReminderMapKind { overdue, today, scheduled, someday };

namespace ReminderMapKinds {

// In the order of the zones: overdue, today, scheduled, someday.
const QList<ReminderMapKind>& all();
QString toString(ReminderMapKind kind);
// Exactly the four raw values; "Today" or "later" give none.
std::optional<ReminderMapKind> fromString(const QString& raw);

QString title(ReminderMapKind kind);
QString subtitle(ReminderMapKind kind);
ColorPair tint(ReminderMapKind kind);
// The symbol of the zone's pill, hover label and panel header.
QString symbol(ReminderMapKind kind);

}  // namespace ReminderMapKinds

struct ReminderMapGroup {
  ReminderMapKind kind = ReminderMapKind::today;
  QList<SideQuest> reminders;

  QString id() const { return ReminderMapKinds::toString(kind); }
  bool operator==(const ReminderMapGroup&) const = default;
};

namespace ReminderMapGrouping {

// Always four groups in the kind order, each keeping the given order. Today
// starts at the start of now's calendar day in `zone` (a 23- or 25-hour day
// included).
QList<ReminderMapGroup> groups(const QList<SideQuest>& reminders, const QDateTime& now,
                               const QTimeZone& zone);

}  // namespace ReminderMapGrouping
