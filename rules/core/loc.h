#pragma once
// Localisation lookup. French is the language of the code: every user-facing
// text is a French literal paired with a dotted key. Another language looks the
// key up in the table compiled into the resources (":/ambrel/i18n/<lang>.json",
// only for languages in the compiled-in list) and falls back to the French text.

#include <QString>
#include <optional>
#include <utility>

namespace Loc {

// The text in the current language.
QString string(const QString& key, const QString& french);
// Convenience for literals.
QString string(const char* key, const char* french);

// Scoped override first (when not empty), then the application language (when
// not empty), then "fr".
QString currentLanguage();

std::optional<QString> appLanguage();
void setAppLanguage(const std::optional<QString>& language);  // thread-safe

// The languages that have a compiled-in table ("en").
QStringList availableLanguages();

// Binds a language for the current thread until destroyed; restores the
// previous binding. Nests.
class LanguageScope {
 public:
  explicit LanguageScope(std::optional<QString> language);
  ~LanguageScope();
  LanguageScope(const LanguageScope&) = delete;
  LanguageScope& operator=(const LanguageScope&) = delete;

 private:
  std::optional<QString> previous_;
};

template <class F>
auto withLanguage(std::optional<QString> language, F&& body) {
  LanguageScope scope(std::move(language));
  return body();
}

}  // namespace Loc
