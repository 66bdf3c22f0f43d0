#pragma once
// The language of the interface: follow the desktop, French or English.
//
// The choice is kept in the preferences ("app_language") and in the shared
// key-value store, where the user's other installations read it; a start
// without a local choice takes the shared one (and writes nothing back).
// Applying it sets the language of the texts (Loc) and the default locale;
// Qt's own words are loaded for it at start-up. A change of the language
// actually shown relaunches the app, so every screen and menu is rebuilt in
// it; a change that keeps it (the desktop's language chosen by name) does not.

#include <QObject>
#include <QStringList>
#include <functional>

#include "platform/cloud_kv/cloud_key_value_store.h"
#include "platform/preferences/preferences.h"
#include "rules/core/enum_coding.h"

enum class AppLanguage { system, fr, en };

template <>
struct EnumTable<AppLanguage> {
  static constexpr EnumCase<AppLanguage> cases[] = {
      {AppLanguage::system, "system"}, {AppLanguage::fr, "fr"}, {AppLanguage::en, "en"}};
};

class LanguageStore : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* kKey = "app_language";

  struct Environment {
    // The desktop's interface languages, preferred first.
    std::function<QStringList()> systemLanguages;
    // Starts a new instance of the app and ends this one.
    std::function<void()> relaunch;
  };

  // Reads the choice and applies it.
  LanguageStore(Preferences& preferences, CloudKeyValueStore& cloud, Environment environment,
                QObject* parent = nullptr);

  AppLanguage preference() const { return preference_; }
  // "fr" or "en": the choice, or for `system` the desktop's language.
  QString effectiveCode() const;
  // Stores, shares and applies a new choice; relaunches when the effective
  // language changes. The current choice again does nothing at all.
  void set(AppLanguage language);

  // "en" when the first language begins with "en", else "fr" (none: "fr").
  static QString systemCode(const QStringList& uiLanguages);
  // The picker's text: "Automatique (appareil)", "Français", "English".
  static QString label(AppLanguage language);

 signals:
  void preferenceChanged();

 private:
  QString codeFor(AppLanguage language) const;
  void apply();

  Preferences& preferences_;
  CloudKeyValueStore& cloud_;
  Environment environment_;
  AppLanguage preference_ = AppLanguage::system;
};
