/*
 * Reads one stored path; folder() asks isChosen() first, so a text of spaces alone gives the
 * default.
 */
#include "app/settings/calendar_folder_prefs.h"

namespace CalendarFolderPrefs {

QString defaultFolder(const AppFolders& folders) { return folders.dataFile(QStringLiteral("calendars")); }

QString folder(const Preferences& preferences, const QString& defaultFolder) {
  // Trimming serves only the test for blank: a chosen path comes back exactly as stored.
  return isChosen(preferences) ? preferences.stringValue(key).value_or(QString()) : defaultFolder;
}

bool isChosen(const Preferences& preferences) {
  return !preferences.stringValue(key).value_or(QString()).trimmed().isEmpty();
}

}  // namespace CalendarFolderPrefs
