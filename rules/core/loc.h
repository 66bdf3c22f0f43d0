#pragma once
// Localisation lookup. French is the language of the code: every user-facing
// text is a French literal paired with a dotted key. A language beginning with
// "fr" ("fr", "fr-CA", "fr_FR") returns the literal without any lookup. Another
// language is matched exactly as written ("EN" is not "en") against the tables
// compiled into the resources (availableLanguages); its table's entry for the
// key wins, and a missing entry or a language without a table gives the French
// text. Tables load once, safely under concurrent first use. French comes
// with its typography: the plain space a literal has before ":", ";", "!",
// "?" and "»" or after "«" is given as a no-break space (FrenchText).

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace Loc {

// The text in the current language.
QString string(const QString& key, const QString& french);
// Convenience for literals.
QString string(const char* key, const char* french);
// A text keyed by its own French, for the layers below the screens (status
// lines, errors) that say what the user reads.
QString text(const char* french);

// The form of a counted text for `count`, each form its own entry: `key`
// followed by ".one" or ".other". French takes the singular for 0 and 1,
// English (and any other language) for 1 only. The count itself is left for
// the caller to put in.
QString plural(const char* key, qint64 count, const char* frenchOne, const char* frenchOther);

// Scoped override first (when not empty), then the application language (when
// not empty), then "fr".
QString currentLanguage();

std::optional<QString> appLanguage();
void setAppLanguage(const std::optional<QString>& language);  // thread-safe

// The languages that have a compiled-in table ("en").
QStringList availableLanguages();

// Binds a language for the current thread until destroyed; restores the
// previous binding. Nests. An absent or empty language leaves the application
// language in force. The binding belongs to the thread: work handed to another
// thread (or a coroutine resumed there) must bind it again.
class LanguageScope {
 public:
  explicit LanguageScope(std::optional<QString> language);
  ~LanguageScope();
  LanguageScope(const LanguageScope&) = delete;
  LanguageScope& operator=(const LanguageScope&) = delete;

 private:
  std::optional<QString> previous_;
};

// While alive, notes every key looked up in a language whose table has no
// entry for it, with its French: the checks that keep a table complete walk
// the texts the code can produce and name what is missing. One at a time.
class MissingKeys {
 public:
  MissingKeys();
  ~MissingKeys();
  MissingKeys(const MissingKeys&) = delete;
  MissingKeys& operator=(const MissingKeys&) = delete;

  // Key and French, in the order first met, each key once.
  QList<std::pair<QString, QString>> entries() const;
  // The entries as lines to paste into the language's table.
  QString describe() const;
};

template <class F>
auto withLanguage(std::optional<QString> language, F&& body) {
  LanguageScope scope(std::move(language));
  return body();
}

}  // namespace Loc
