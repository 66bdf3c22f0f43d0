/*
 * Sorts reminders into four day groups in one pass and picks the panel's texts from the authorized
 * flag. The moment and the time zone are passed in, so the same input gives the same groups.
 */
#include "kingdom/panels/kingdom_apple_reminders_model.h"

#include "app/ui/localized.h"

namespace KingdomAppleReminders {

QList<KingdomAppleReminderGroup> groups(const QList<SideQuest>& reminders, const QDateTime& now,
                                        const QTimeZone& zone) {
  // Both dates are taken in the same zone, since the day depends on it: 23:30 UTC on 4 March is
  // already 5 March at UTC+1.
  const QDate today = now.toTimeZone(zone).date();
  QList<SideQuest> overdue;
  QList<SideQuest> todays;
  QList<SideQuest> scheduled;
  QList<SideQuest> undated;
  for (const SideQuest& reminder : reminders) {
    // Must come first, as the due date is dereferenced below.
    if (!reminder.due) {
      undated.append(reminder);
      continue;
    }
    const QDate day = reminder.due->toTimeZone(zone).date();
    if (day < today) {
      overdue.append(reminder);
    } else if (day == today) {
      todays.append(reminder);
    } else {
      scheduled.append(reminder);
    }
  }
  QList<KingdomAppleReminderGroup> out;
  // The order of these appends is the order on screen.
  if (!overdue.isEmpty()) out.append({localized("En retard"), overdue});
  if (!todays.isEmpty()) out.append({localized("Aujourd'hui"), todays});
  if (!scheduled.isEmpty()) out.append({localized("Planifiés"), scheduled});
  if (!undated.isEmpty()) out.append({localized("Sans date"), undated});
  return out;
}

QString emptyText(bool authorized) {
  return authorized ? localized("Aucun rappel ouvert.")
                    : localized("Choisis ton dossier de calendriers pour transformer tes rappels en quêtes annexes.");
}

QString headerButtonTitle(bool authorized) { return authorized ? localized("Actualiser") : localized("Autoriser"); }

}  // namespace KingdomAppleReminders
