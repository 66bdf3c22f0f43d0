#pragma once
// Which folder of calendars the app reads: the one chosen in the settings
// ("calendar.folder"), else the app's own folder. Read at start-up; a change
// in the settings moves the running calendar store too.

#include <QLatin1StringView>
#include <QString>

#include "platform/paths/app_folders.h"
#include "platform/preferences/preferences.h"

namespace CalendarFolderPrefs {

inline constexpr QLatin1StringView key{"calendar.folder"};

// "calendars" in the app's data folder.
QString defaultFolder(const AppFolders& folders);
// The chosen folder, else `defaultFolder`; a blank choice counts as none.
QString folder(const Preferences& preferences, const QString& defaultFolder);
// Whether the user chose a folder (a blank choice counts as none).
bool isChosen(const Preferences& preferences);

}  // namespace CalendarFolderPrefs
