#pragma once
// Key names as this desktop writes them, in the app's language: menus,
// tooltips and the shortcut list all name keys through here ("Ctrl+Gauche",
// "Alt+Espace", "Retour arrière"), never with another platform's symbols.
// The words are Qt's own, from its translations for the language.

#include <QKeySequence>
#include <QString>
#include <QStringList>

class QCoreApplication;

namespace KeyNames {

// "Ctrl+Gauche" for Ctrl+Left in French once the translations are loaded.
QString of(const QKeySequence& keys);
// The same, one name per key of a combination: {"Ctrl", "F"}.
QStringList parts(const QKeySequence& keys);

// Installs Qt's own translations for `language` ("fr", "fr_FR", "en"…) in
// the application; false when the system has none for it (English names
// then). Once per process, before the first window.
bool loadQtTranslations(QCoreApplication& app, const QString& language);

}  // namespace KeyNames
