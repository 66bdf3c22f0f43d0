#pragma once
// The reminders panel's groups and fixed texts: the open reminders by
// calendar day against today (overdue, today's, scheduled, undated), each
// group in the host's order. Stateless: worked out again from the list and
// the moment at each build.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

#include "rules/integrations/side_quest.h"

struct KingdomAppleReminderGroup {
  QString title;  // localised: "En retard", "Aujourd'hui", "Planifiés", "Sans date"
  QList<SideQuest> reminders;
};

namespace KingdomAppleReminders {

// Only the due day counts, never its time; groups left empty are left out.
QList<KingdomAppleReminderGroup> groups(const QList<SideQuest>& reminders, const QDateTime& now,
                                        const QTimeZone& zone);

QString emptyText(bool authorized);
QString headerButtonTitle(bool authorized);

}  // namespace KingdomAppleReminders
