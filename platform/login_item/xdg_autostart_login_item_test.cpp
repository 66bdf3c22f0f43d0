/*
 * Runs the login item against real files in a temporary folder. The written command is read back
 * through GLib and compared with the program's path, so quoting and escaping are judged by their
 * effect. The failure test catches Qt's warnings through a message handler.
 */
#include "platform/login_item/xdg_autostart_login_item.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/login_item/memory_login_item.h"

namespace {

// A Qt message handler is a plain function with no object to keep state in, so what it catches
// goes here; a test clears the list before use.
QStringList warnings;

void keepWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtWarningMsg) warnings.append(message);
}

// How a desktop reads the entry's command, as GIO does: GLib's key file for
// the string value, field codes expanded ("%%" is the only one written),
// then GLib's shell-style split.
QStringList commandOf(const QString& entryPath) {
  GKeyFile* file = g_key_file_new();
  // Stays empty when the file, the key or the split fails, so a broken entry cannot equal the
  // expected single argument.
  QStringList out;
  if (g_key_file_load_from_file(file, QFile::encodeName(entryPath).constData(), G_KEY_FILE_NONE, nullptr)) {
    gchar* exec = g_key_file_get_string(file, "Desktop Entry", "Exec", nullptr);
    gchar** argv = nullptr;
    // GLib has already undone the string escapes here, which leaves only the doubled percent signs
    // to expand before the split.
    const QByteArray expanded = QByteArray(exec ? exec : "").replace("%%", "%");
    if (exec && g_shell_parse_argv(expanded.constData(), nullptr, &argv, nullptr)) {
      for (gchar** arg = argv; *arg; ++arg) out.append(QString::fromUtf8(*arg));
      g_strfreev(argv);
    }
    g_free(exec);
  }
  g_key_file_free(file);
  return out;
}

struct XdgAutostartTest : ::testing::Test {
  QTemporaryDir dir;
  // Neither level exists at first, so switching on has to create both.
  QString folder() const { return dir.filePath(QStringLiteral("config/autostart")); }
};

TEST_F(XdgAutostartTest, OnWritesAnEntryThatStartsThisExactProgram) {
  const QStringList programs = {
      QStringLiteral("/usr/bin/kelvara"),
      QStringLiteral("/home/léa/Mes applis/kelvara"),
      QStringLiteral("/opt/odd \"name\" $HOME `x` 100% \\back/kelvara"),
  };
  for (const QString& program : programs) {
    XdgAutostartLoginItem item(folder(), program);
    ASSERT_TRUE(item.setEnabled(true).ok());
    EXPECT_TRUE(item.isEnabled());
    // Exactly one argument is expected: a space left outside the quotes would split the path.
    EXPECT_EQ(commandOf(item.entryPath()), QStringList{program}) << program.toStdString();
    EXPECT_EQ(QFileInfo(item.entryPath()).fileName(), QStringLiteral("kelvara.desktop"));
  }
  EXPECT_TRUE(
      XdgAutostartLoginItem::entry(QStringLiteral("/a b/kelvara")).contains("Exec=\"/a b/kelvara\"\n"));
}

TEST_F(XdgAutostartTest, OffRemovesTheEntryAndAMissingEntryIsOff) {
  XdgAutostartLoginItem item(folder(), QStringLiteral("/usr/bin/kelvara"));
  EXPECT_FALSE(item.isEnabled());
  // Switching off with no entry, and not even a folder, is a success.
  EXPECT_TRUE(item.setEnabled(false).ok());
  ASSERT_TRUE(item.setEnabled(true).ok());
  ASSERT_TRUE(item.setEnabled(false).ok());
  EXPECT_FALSE(QFile::exists(item.entryPath()));
  EXPECT_FALSE(item.isEnabled());
}

TEST_F(XdgAutostartTest, AHiddenOrDisabledEntryIsOff) {
  const struct {
    const char* extra;
    bool enabled;
  } cases[] = {
      {"", true},
      {"Hidden=true\n", false},
      {"Hidden=false\n", true},
      {"X-GNOME-Autostart-enabled=false\n", false},
      // Another group's keys do not count.
      {"[Desktop Action x]\nHidden=true\n", true},
  };
  XdgAutostartLoginItem item(folder(), QStringLiteral("/usr/bin/kelvara"));
  for (const auto& c : cases) {
    ASSERT_TRUE(QDir().mkpath(folder()));
    QFile file(item.entryPath());
    // Truncating drops the lines of the previous case, which uses the same file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[Desktop Entry]\nType=Application\nExec=kelvara\n");
    // Written last, so the extra keys belong to [Desktop Entry] unless they open a group of their
    // own.
    file.write(c.extra);
    file.close();
    EXPECT_EQ(item.isEnabled(), c.enabled) << c.extra;
  }
}

TEST_F(XdgAutostartTest, AFailureIsLoggedAndOnlyLogged) {
  // A file where the autostart folder should be: nothing can be written
  // there, whoever runs the test.
  ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("config"))));
  QFile blocker(folder());
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  XdgAutostartLoginItem item(folder(), QStringLiteral("/usr/bin/kelvara"));

  warnings.clear();
  const QtMessageHandler previous = qInstallMessageHandler(keepWarnings);
  item.set(true);
  // Put back before the assertions, since a failed ASSERT returns at once and would leave the
  // handler installed.
  qInstallMessageHandler(previous);
  ASSERT_EQ(warnings.size(), 1);
  EXPECT_TRUE(warnings.first().startsWith(QStringLiteral("LoginItem toggle failed: ")))
      << warnings.first().toStdString();
  // Longer than the prefix alone, so a reason must follow it.
  EXPECT_GT(warnings.first().size(), QStringLiteral("LoginItem toggle failed: ").size());
  EXPECT_FALSE(item.isEnabled());
}

}  // namespace
