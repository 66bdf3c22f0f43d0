#pragma once
// Starting at login through the desktop's autostart folder: the entry
// "kelvara.desktop" in the user's folder ($XDG_CONFIG_HOME/autostart). It is
// on while our entry is there and neither hidden nor disabled for GNOME;
// switching on writes the entry (atomically) starting this executable,
// switching off removes it.

#include <QByteArray>
#include <QString>

#include "platform/login_item/login_item.h"

class XdgAutostartLoginItem : public LoginItem {
 public:
  static constexpr const char* kFileName = "kelvara.desktop";

  // `executable`: the absolute path of the program the entry starts.
  XdgAutostartLoginItem(QString autostartFolder, QString executable);

  // $XDG_CONFIG_HOME/autostart (~/.config/autostart when unset).
  static QString defaultFolder();

  QString entryPath() const;
  bool isEnabled() const override;
  FileStatus setEnabled(bool enabled) override;

  // The whole entry starting `executable` with no argument.
  static QByteArray entry(const QString& executable);
  // The Exec value starting `program` with no argument: the path quoted as
  // the desktop-entry rules ask (inside double quotes, a backslash before
  // `"`, `` ` ``, `$` and `\`; `%` doubled), then escaped as an entry's
  // string value (`\` doubled, line breaks and tabs as \n, \r, \t).
  static QString execValue(const QString& program);

 private:
  QString folder_;
  QString executable_;
};
