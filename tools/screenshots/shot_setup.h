#pragma once
// What the shot programs start with: their arguments checked, "light" or
// "dark" first, then the look of the app (its style, the bundled faces, the
// theme's palette in that appearance); and the loopback stand-in answering a
// script.

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QStringList>
#include <QWidget>

#include "app/ui/kit_style.h"
#include "app/ui/theme.h"
#include "rules/core/loc.h"
#include "tools/backend_standin/backend_standin.h"
#include "tools/backend_standin/standin_script.h"

// False, after the usage line, when the arguments are not `count` with a
// look first.
inline bool takeLook(const QStringList& args, qsizetype count, const char* usage) {
  if (args.size() != count || (args.at(1) != QLatin1String("light") && args.at(1) != QLatin1String("dark"))) {
    qWarning("usage: %s", usage);
    return false;
  }
  KitStyle::install();
  Theme::registerFontsIfNeeded();
  QApplication::setPalette(
      Theme::palette(args.at(1) == QLatin1String("dark") ? Appearance::dark : Appearance::light));
  return true;
}

// Listens on loopback and answers as the script at `path` says; false when
// either fails.
inline bool serveScript(BackendStandin& standin, const QString& path) {
  QFile script(path);
  if (!script.open(QIODevice::ReadOnly) || !standin.listen()) return false;
  StandinScript::load(script.readAll(), standin);
  return true;
}

// The arguments without a last "en", which sets the app's language and the
// default locale to English for the shot, as the app does for its language.
inline QStringList takeLanguage(QStringList args) {
  if (args.size() < 2 || args.last() != QLatin1String("en")) return args;
  args.removeLast();
  Loc::setAppLanguage(QStringLiteral("en"));
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  return args;
}

// The window size KELVARA_SHOT_SIZE names ("1180x760"), else `usual`: a shot
// taken at the size of the smallest window.
inline QSize shotSize(QSize usual) {
  const QStringList parts = qEnvironmentVariable("KELVARA_SHOT_SIZE").split(u'x');
  if (parts.size() != 2 || parts.at(0).toInt() <= 0 || parts.at(1).toInt() <= 0) return usual;
  return {parts.at(0).toInt(), parts.at(1).toInt()};
}

// A transparent picture of `widget`'s size at its device pixel ratio: under
// QT_SCALE_FACTOR=2 the widget renders into it at twice its size in points.
inline QImage shotImage(const QWidget& widget) {
  const qreal ratio = widget.devicePixelRatioF();
  QImage shot(widget.size() * ratio, QImage::Format_ARGB32_Premultiplied);
  shot.setDevicePixelRatio(ratio);
  shot.fill(Qt::transparent);
  return shot;
}
