/*
 * Names keys through Qt's native shortcut text, whole or split key by key. The words follow the
 * translators installed in the application at the time of the call, so loading a language changes
 * later results without any state kept here.
 */
#include "app/ui/key_names.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Where Qt's words differ from the desktop's: GNOME and KDE call Backspace
// "Retour arrière" in French, Qt's own table "Effacement".
class DesktopKeyWords : public QTranslator {
 public:
  using QTranslator::QTranslator;
  // With no file loaded, the base class would report itself empty although translate() has a word
  // to give.
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char*, int) const override {
    if (qstrcmp(context, "QShortcut") == 0 && qstrcmp(source, "Backspace") == 0)
      return QString::fromUtf8("Retour arrière");
    // A null string sends the lookup on to the translators installed earlier.
    return {};
  }
};

}  // namespace

namespace KeyNames {

QString of(const QKeySequence& keys) { return keys.toString(QKeySequence::NativeText); }

QStringList parts(const QKeySequence& keys) {
  QStringList out;
  for (int i = 0; i < keys.count(); ++i) {
    const QKeyCombination combination = keys[i];
    const Qt::KeyboardModifiers mods = combination.keyboardModifiers();
    // This order fixes that of the names. Each modifier borrows the A key to form a shortcut, and
    // the text before the first plus is kept: "Ctrl+A" gives "Ctrl".
    for (const Qt::KeyboardModifier m :
         {Qt::ControlModifier, Qt::AltModifier, Qt::ShiftModifier, Qt::MetaModifier})
      if (mods & m) out.append(of(QKeySequence(m | Qt::Key_A)).section(QLatin1Char('+'), 0, 0));
    // Named alone and not split, so the plus key keeps its name.
    out.append(of(QKeySequence(combination.key())));
  }
  return out;
}

bool loadQtTranslations(QCoreApplication& app, const QString& language) {
  auto* translator = new QTranslator(&app);
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!translator->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  // Looked at before Qt's own table, being installed after it.
  if (language.startsWith(QLatin1String("fr")))
    QCoreApplication::installTranslator(new DesktopKeyWords(&app));
  return true;
}

}  // namespace KeyNames
