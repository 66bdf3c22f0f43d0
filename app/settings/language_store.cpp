/*
 * Turns a stored choice into a concrete "fr" or "en" code and puts it into force. The constructor
 * and set() both go through apply(), which reads preference_ by way of effectiveCode() and
 * codeFor(), so preference_ has to be assigned before apply() runs.
 */
#include "app/settings/language_store.h"

#include <QLocale>

#include "app/ui/localized.h"
#include "rules/core/loc.h"

namespace {

// The desktop's own locale when it speaks the language (its region and
// formats kept), else the language's usual one.
QLocale localeFor(const QString& code) {
  const QLocale wanted(code);
  const QLocale system = QLocale::system();
  // On an en_GB desktop, "en" keeps en_GB, while "fr" gives QLocale("fr").
  return system.language() == wanted.language() ? system : wanted;
}

}  // namespace

LanguageStore::LanguageStore(Preferences& preferences, CloudKeyValueStore& cloud, Environment environment,
                             QObject* parent)
    : QObject(parent), preferences_(preferences), cloud_(cloud), environment_(std::move(environment)) {
  const QString key = QString::fromLatin1(kKey);
  auto stored = preferences_.stringValue(key);
  if (!stored) stored = cloud_.stringValue(key);
  // The shared store is asked only when the local value is absent; a local text that names no
  // language ends here as `system`.
  preference_ = fromString<AppLanguage>(stored.value_or(QString())).value_or(AppLanguage::system);
  apply();
}

QString LanguageStore::systemCode(const QStringList& uiLanguages) {
  const QString first = uiLanguages.isEmpty() ? QStringLiteral("fr") : uiLanguages.first();
  return first.startsWith(QLatin1String("en")) ? QStringLiteral("en") : QStringLiteral("fr");
}

QString LanguageStore::label(AppLanguage language) {
  switch (language) {
    case AppLanguage::fr:
      return QStringLiteral("Français");
    case AppLanguage::en:
      return QStringLiteral("English");
    case AppLanguage::system:
      break;
  }
  return localized("Automatique (appareil)");
}

QString LanguageStore::codeFor(AppLanguage language) const {
  if (language != AppLanguage::system) return toString(language);
  return systemCode(environment_.systemLanguages ? environment_.systemLanguages() : QStringList());
}

QString LanguageStore::effectiveCode() const { return codeFor(preference_); }

void LanguageStore::set(AppLanguage language) {
  if (language == preference_) return;
  // Compared while preference_ still holds the old choice, because effectiveCode() reads it. From
  // `system` to `fr` on a French desktop, both sides are "fr".
  const bool sameLanguage = codeFor(language) == effectiveCode();
  preference_ = language;
  emit preferenceChanged();
  const QString key = QString::fromLatin1(kKey);
  preferences_.set(key, toString(language));
  cloud_.set(key, toString(language));
  cloud_.synchronize();
  apply();
  // Comes last because relaunching ends this instance: the choice must already be stored.
  if (!sameLanguage && environment_.relaunch) environment_.relaunch();
}

void LanguageStore::apply() {
  const QString code = effectiveCode();
  Loc::setAppLanguage(code);
  QLocale::setDefault(localeFor(code));
}
