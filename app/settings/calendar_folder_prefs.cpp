#include "app/settings/calendar_folder_prefs.h"

namespace CalendarFolderPrefs {

QString defaultFolder(const AppFolders& folders) { return folders.dataFile(QStringLiteral("calendars")); }

QString folder(const Preferences& preferences, const QString& defaultFolder) {
  const QString chosen = preferences.stringValue(key).value_or(QString());
  return chosen.trimmed().isEmpty() ? defaultFolder : chosen;
}

}  // namespace CalendarFolderPrefs
