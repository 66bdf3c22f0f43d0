/*
 * Settles the three folder paths once, at construction, from the environment passed in, so a later
 * change to the environment does not move them. Each getter calls Files::ensurePrivateDir on its
 * path at every call and then returns the path, whatever came of that.
 */
#include "platform/paths/xdg_app_folders.h"

#include <QDir>

#include "platform/paths/files.h"

namespace {

QString baseDir(const QProcessEnvironment& env, const QString& variable, const QString& fallbackUnderHome) {
  const QString value = env.value(variable);
  // An unset, empty or relative value falls through to the home folder: with HOME=/home/u,
  // XDG_CACHE_HOME=cache gives /home/u/.cache, while /var/tmp//c/ is taken and tidied to
  // /var/tmp/c.
  if (!value.isEmpty() && QDir::isAbsolutePath(value)) return QDir::cleanPath(value);
  return QDir::cleanPath(XdgAppFolders::home(env) + u'/' + fallbackUnderHome);
}

}  // namespace

XdgAppFolders::XdgAppFolders(const QProcessEnvironment& environment)
    : config_(baseDir(environment, QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral(".config")) + u'/' +
              QLatin1String(kAppFolderName)),
      data_(dataHome(environment) + u'/' + QLatin1String(kAppFolderName)),
      cache_(baseDir(environment, QStringLiteral("XDG_CACHE_HOME"), QStringLiteral(".cache")) + u'/' +
             QLatin1String(kAppFolderName)) {}

QString XdgAppFolders::dataHome(const QProcessEnvironment& environment) {
  return baseDir(environment, QStringLiteral("XDG_DATA_HOME"), QStringLiteral(".local/share"));
}

QString XdgAppFolders::home(const QProcessEnvironment& environment) {
  const QString home = environment.value(QStringLiteral("HOME"));
  return home.isEmpty() || !QDir::isAbsolutePath(home) ? QDir::homePath() : QDir::cleanPath(home);
}

QString XdgAppFolders::configDir() const {
  Files::ensurePrivateDir(config_);
  return config_;
}

QString XdgAppFolders::dataDir() const {
  Files::ensurePrivateDir(data_);
  return data_;
}

QString XdgAppFolders::cacheDir() const {
  Files::ensurePrivateDir(cache_);
  return cache_;
}
