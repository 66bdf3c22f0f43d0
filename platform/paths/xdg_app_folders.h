#pragma once
// The desktop's folders for the app: $XDG_CONFIG_HOME/Kelvara,
// $XDG_DATA_HOME/Kelvara and $XDG_CACHE_HOME/Kelvara, else ~/.config/Kelvara,
// ~/.local/share/Kelvara and ~/.cache/Kelvara.
// A relative XDG value is ignored, as the base-directory rules require.

#include <QProcessEnvironment>

#include "platform/paths/app_folders.h"

class XdgAppFolders : public AppFolders {
 public:
  static constexpr const char* kAppFolderName = "Kelvara";

  explicit XdgAppFolders(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

  // $XDG_DATA_HOME, else ~/.local/share: where other desktop programs keep
  // their data too.
  static QString dataHome(const QProcessEnvironment& environment);
  // $HOME, else the user's home folder.
  static QString home(const QProcessEnvironment& environment);

  QString configDir() const override;
  QString dataDir() const override;
  QString cacheDir() const override;

 private:
  QString config_;
  QString data_;
  QString cache_;
};
