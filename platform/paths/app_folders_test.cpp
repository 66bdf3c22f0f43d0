#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/paths/temporary_app_folders.h"
#include "platform/paths/xdg_app_folders.h"

namespace {

int modeOf(const QString& path) {
  struct stat info {};
  return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

constexpr int kOwnerOnlyDir = 0700;

}  // namespace

TEST(XdgAppFolders, FollowsTheXdgVariablesAndIgnoresRelativeOnes) {
  QTemporaryDir tmp;
  const QString home = tmp.path() + "/home";
  struct Case {
    QString configHome, dataHome, config, data;
  };
  const QList<Case> cases = {
      {"", "", home + "/.config/Kelvara", home + "/.local/share/Kelvara"},
      {tmp.path() + "/cfg", tmp.path() + "/dat/", tmp.path() + "/cfg/Kelvara", tmp.path() + "/dat/Kelvara"},
      {"relative/cfg", "relative/dat", home + "/.config/Kelvara", home + "/.local/share/Kelvara"},
  };
  for (const Case& c : cases) {
    QProcessEnvironment env;
    env.insert("HOME", home);
    if (!c.configHome.isEmpty()) env.insert("XDG_CONFIG_HOME", c.configHome);
    if (!c.dataHome.isEmpty()) env.insert("XDG_DATA_HOME", c.dataHome);
    XdgAppFolders folders(env);
    EXPECT_EQ(folders.configDir(), c.config) << c.configHome.toStdString();
    EXPECT_EQ(folders.dataDir(), c.data) << c.dataHome.toStdString();
    EXPECT_EQ(folders.dataFile("cloud-kv.json"), c.data + "/cloud-kv.json");
  }
  QProcessEnvironment env;
  env.insert("HOME", home);
  EXPECT_EQ(XdgAppFolders(env).cacheDir(), home + "/.cache/Kelvara");
  env.insert("XDG_CACHE_HOME", tmp.path() + "/cache");
  EXPECT_EQ(XdgAppFolders(env).cacheDir(), tmp.path() + "/cache/Kelvara");
  env.insert("XDG_CACHE_HOME", "relative");
  EXPECT_EQ(XdgAppFolders(env).cacheDir(), home + "/.cache/Kelvara");
}

TEST(XdgAppFolders, CreatesItsFoldersPrivateOnFirstUse) {
  QTemporaryDir tmp;
  QProcessEnvironment env;
  env.insert("HOME", tmp.path());
  XdgAppFolders folders(env);
  for (const QString& dir : {folders.configDir(), folders.dataDir(), folders.cacheDir()}) {
    ASSERT_TRUE(QFileInfo(dir).isDir()) << dir.toStdString();
    EXPECT_EQ(modeOf(dir), kOwnerOnlyDir) << dir.toStdString();
  }
  // Parents the app had to create are private too.
  EXPECT_EQ(modeOf(tmp.path() + "/.local/share"), kOwnerOnlyDir);
}

TEST(XdgAppFolders, NarrowsAnExistingOpenFolder) {
  QTemporaryDir tmp;
  ASSERT_TRUE(QDir().mkpath(tmp.path() + "/.config/Kelvara"));
  ::chmod(QFile::encodeName(tmp.path() + "/.config/Kelvara").constData(), 0755);
  QProcessEnvironment env;
  env.insert("HOME", tmp.path());
  EXPECT_EQ(modeOf(XdgAppFolders(env).configDir()), kOwnerOnlyDir);
}

TEST(TemporaryAppFolders, KeepsBothFoldersInsideItsRoot) {
  TemporaryAppFolders folders;
  EXPECT_TRUE(folders.configDir().startsWith(folders.root() + '/'));
  EXPECT_TRUE(folders.dataDir().startsWith(folders.root() + '/'));
  EXPECT_NE(folders.configDir(), folders.dataDir());
  EXPECT_EQ(modeOf(folders.dataDir()), kOwnerOnlyDir);
}
