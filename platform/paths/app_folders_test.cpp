#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <vector>

#include "platform/paths/files.h"
#include "platform/paths/temporary_app_folders.h"
#include "platform/paths/testing/left_temporary.h"
#include "platform/paths/xdg_app_folders.h"
#include "platform/preferences/json_file_preferences.h"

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

// A folder the user set to 0500 was made 0700 again and written into.
TEST(XdgAppFolders, AReadOnlyFolderStaysSoIsNamedAtStartAndGetsNoFile) {
  QTemporaryDir tmp;
  QProcessEnvironment env;
  env.insert("HOME", tmp.path());
  const QString config = tmp.path() + "/.config/Kelvara";
  ASSERT_TRUE(QDir().mkpath(config));
  ASSERT_EQ(::chmod(QFile::encodeName(config).constData(), 0500), 0);
  XdgAppFolders folders(env);
  EXPECT_EQ(folders.configDir(), config);
  EXPECT_EQ(modeOf(config), 0500);

  const QList<AppFolders::Problem> problems = folders.prepare(QDateTime::currentDateTimeUtc());
  ASSERT_EQ(problems.size(), 1);
  EXPECT_EQ(problems.first().folder, config);
  EXPECT_TRUE(problems.first().error.contains(config)) << problems.first().error.toStdString();

  JsonFilePreferences preferences(folders);
  QSignalSpy failed(&preferences, &ValueStore::writeFailed);
  EXPECT_TRUE(preferences.set(QStringLiteral("rpg.mode"), QStringLiteral("comic")));
  EXPECT_EQ(failed.size(), 1);
  EXPECT_EQ(preferences.stringValue(QStringLiteral("rpg.mode")), QStringLiteral("comic")) << "kept in memory";
  EXPECT_TRUE(QDir(config).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
  EXPECT_EQ(modeOf(config), 0500);
  ::chmod(QFile::encodeName(config).constData(), 0700);
}

// A kill during the kept window's write left its temporary in the cache
// folder for good; one made a second ago is as dead as one a day old, and a
// write still under way (this process's, or a second instance's) keeps its.
TEST(TemporaryAppFolders, AStartRemovesTheTemporariesOfWritesAKillCutShort) {
  TemporaryAppFolders folders;
  ASSERT_TRUE(Files::ensurePrivateDir(folders.cacheDir()).ok());
  QStringList left;
  std::vector<Files::Temporary> underWay;
  for (const QString& target : {folders.configFile("preferences.json"), folders.dataFile("cloud-kv.json"),
                                folders.cacheDir() + "/quest-window-v1.bin"}) {
    left << leaveTemporary(target, "{");
    ASSERT_FALSE(left.last().isEmpty());
    underWay.emplace_back();
    ASSERT_TRUE(Files::writeTemporary(target, "{}", Files::kPrivateFile, &underWay.back()).ok());
  }
  EXPECT_TRUE(folders.prepare(QDateTime::currentDateTimeUtc()).isEmpty());
  for (const QString& temporary : left) EXPECT_FALSE(QFile::exists(temporary)) << temporary.toStdString();
  for (const Files::Temporary& temporary : underWay)
    EXPECT_TRUE(QFile::exists(temporary.path())) << temporary.path().toStdString();
}
