/*
 * Switches starting at login by writing or removing one desktop entry. The file is the only record
 * of the state: isEnabled() reads it afresh each time and so sees what other programs changed.
 * Switching on replaces the whole text, which also clears a hidden or disabled mark.
 */
#include "platform/login_item/xdg_autostart_login_item.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The entry is a few hundred bytes; anything far larger is not ours.
constexpr qint64 kLargestEntry = 64 * 1024;

// The value of `key` in the [Desktop Entry] group, trimmed; empty when absent.
QString entryValue(const QByteArray& text, const QString& key) {
  // False until the group's header is met and again after the next header, so keys of other groups
  // are passed over.
  bool inEntry = false;
  for (const QByteArray& raw : text.split('\n')) {
    const QString line = QString::fromUtf8(raw).trimmed();
    if (line.startsWith(QLatin1Char('['))) {
      inEntry = line == QLatin1String("[Desktop Entry]");
      continue;
    }
    if (!inEntry || line.startsWith(QLatin1Char('#'))) continue;
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // The first match wins, and only the first equals sign splits the line: "Exec=a=b" gives
    // "a=b".
    if (equals > 0 && line.left(equals).trimmed() == key) return line.mid(equals + 1).trimmed();
  }
  return {};
}

}  // namespace

XdgAutostartLoginItem::XdgAutostartLoginItem(QString autostartFolder, QString executable)
    : folder_(std::move(autostartFolder)), executable_(std::move(executable)) {}

QString XdgAutostartLoginItem::defaultFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/autostart");
}

QString XdgAutostartLoginItem::entryPath() const {
  return folder_ + QLatin1Char('/') + QLatin1String(kFileName);
}

bool XdgAutostartLoginItem::isEnabled() const {
  const FileRead read = Files::read(folder_, entryPath(), kLargestEntry);
  if (read.state != FileRead::State::Read) return false;
  // An absent key reads as empty, which matches neither word, so an entry without these keys is
  // on.
  return entryValue(read.bytes, QStringLiteral("Hidden")) != QLatin1String("true") &&
         entryValue(read.bytes, QStringLiteral("X-GNOME-Autostart-enabled")) != QLatin1String("false");
}

FileStatus XdgAutostartLoginItem::setEnabled(bool enabled) {
  const QString path = entryPath();
  if (!enabled) {
    const QFileInfo info(path);
    // exists() follows links and reports a dangling one as missing; isSymLink() catches it, so the
    // link is removed too.
    if (!info.exists() && !info.isSymLink()) return {};
    QFile file(path);
    if (!file.remove()) return {path + QStringLiteral(": ") + file.errorString()};
    return {};
  }
  // The autostart folder is shared with other programs: made when missing,
  // never narrowed.
  if (!QFileInfo(folder_).isDir() && !QDir().mkpath(folder_))
    return {folder_ + QStringLiteral(": the folder cannot be created")};
  return Files::writeAtomically(path, entry(executable_));
}

QString XdgAutostartLoginItem::execValue(const QString& program) {
  QString quoted = QStringLiteral("\"");
  for (const QChar c : program) {
    // Quoting must come before the escaping below, which doubles the backslashes added here: `$`
    // becomes `\$`, then `\\$`, and a backslash in the path ends up as four.
    if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
    if (c == u'%') quoted += u'%';
    quoted += c;
  }
  quoted += u'"';
  QString escaped;
  for (const QChar c : quoted) {
    if (c == u'\\')
      escaped += QStringLiteral("\\\\");
    else if (c == u'\n')
      escaped += QStringLiteral("\\n");
    else if (c == u'\r')
      escaped += QStringLiteral("\\r");
    else if (c == u'\t')
      escaped += QStringLiteral("\\t");
    else
      escaped += c;
  }
  return escaped;
}

QByteArray XdgAutostartLoginItem::entry(const QString& executable) {
  // arg() runs once and does not scan what it inserts, so a percent sign in the path is not taken
  // for a place marker.
  const QString text = QStringLiteral(
                           "[Desktop Entry]\n"
                           "Type=Application\n"
                           "Name=Kelvara\n"
                           "Comment=Ta journée jouée comme un jeu de rôle\n"
                           "Exec=%1\n"
                           "Icon=kelvara\n"
                           "Terminal=false\n"
                           "X-GNOME-Autostart-enabled=true\n")
                           .arg(execValue(executable));
  return text.toUtf8();
}
