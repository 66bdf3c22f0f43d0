#pragma once
// Puts the language of the texts and the default locale back as they were
// when it goes: a language store applies its choice to the whole process,
// and the other tests of the run expect the French of the code.

#include <QLocale>
#include <optional>

#include "rules/core/loc.h"

class LanguageGuard {
 public:
  LanguageGuard() = default;
  ~LanguageGuard() {
    Loc::setAppLanguage(language_);
    QLocale::setDefault(locale_);
  }
  LanguageGuard(const LanguageGuard&) = delete;
  LanguageGuard& operator=(const LanguageGuard&) = delete;

 private:
  std::optional<QString> language_ = Loc::appLanguage();
  QLocale locale_;
};
