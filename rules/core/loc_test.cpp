/*
 * Checks lookups against the real compiled English table, through the application language, thread
 * scopes and the two combined. The application language is shared by the whole process, so the
 * fixture clears it around each test; scopes clean up after themselves when their block ends.
 */
#include "rules/core/loc.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// The tests rely on this key having the English entry "Comic", and on the untranslated key below
// having none.
const QString kKey = QStringLiteral("rpgmode.comic.name");
const QString kFrench = QStringLiteral("Comique");
const QString kUntranslatedKey = QStringLiteral("loc.test.neverTranslated");

// The fixture has the same name as the namespace and hides it here, which is why the tests write
// ::Loc. Clearing on both sides keeps a language left by one test from reaching the next, even
// when a test fails halfway.
class Loc : public ::testing::Test {
 protected:
  void SetUp() override { ::Loc::setAppLanguage(std::nullopt); }
  void TearDown() override { ::Loc::setAppLanguage(std::nullopt); }
};

TEST_F(Loc, FrenchIsTheDefaultAndNeedsNoTable) {
  EXPECT_EQ(::Loc::currentLanguage(), QStringLiteral("fr"));
  // Unset, empty and three spellings that begin with "fr" must all give the literal itself.
  for (const std::optional<QString>& app :
       {std::optional<QString>(), std::optional<QString>(QString()),
        std::optional<QString>(QStringLiteral("fr")), std::optional<QString>(QStringLiteral("fr-CA")),
        std::optional<QString>(QStringLiteral("fr_FR"))}) {
    ::Loc::setAppLanguage(app);
    EXPECT_EQ(::Loc::string(kKey, kFrench), kFrench) << app.value_or(QStringLiteral("<none>")).toStdString();
  }
  ::Loc::setAppLanguage(QString());
  EXPECT_EQ(::Loc::currentLanguage(), QStringLiteral("fr"));
}

TEST_F(Loc, EnglishScopeUsesTheCompiledTableThenFallsBackToFrench) {
  EXPECT_EQ(::Loc::availableLanguages(), QStringList{QStringLiteral("en")});
  {
    ::Loc::LanguageScope english(QStringLiteral("en"));
    EXPECT_EQ(::Loc::currentLanguage(), QStringLiteral("en"));
    EXPECT_EQ(::Loc::string(kKey, kFrench), QStringLiteral("Comic"));
    EXPECT_EQ(::Loc::string("rpgmode.comic.name", "Comique"), QStringLiteral("Comic"));
    // The key is absent from the English table, so the French literal comes back although the
    // language is "en".
    EXPECT_EQ(::Loc::string(kUntranslatedKey, QStringLiteral("Texte")), QStringLiteral("Texte"));
  }
  // The scope ended with the block above, so French is back.
  EXPECT_EQ(::Loc::string(kKey, kFrench), kFrench);

  // Codes are matched as written against the compiled-in list only.
  for (const char* language : {"EN", "de", "en-US", "../i18n/en"}) {
    ::Loc::LanguageScope scope(QString::fromLatin1(language));
    // "../i18n/en" would lead to the English table if a code were ever used as a path; getting
    // French shows that it is only compared.
    EXPECT_EQ(::Loc::string(kKey, kFrench), kFrench) << language;
  }
}

// The texts of the catalogue as each language reads them: French with its
// no-break spaces (also when English has no entry and French stands in),
// English as its table has it.
TEST_F(Loc, FrenchComesWithItsNoBreakSpacesEnglishAsItsTableSays) {
  // The first three keys are the French literals themselves, written with plain spaces; the
  // expected French has no-break spaces in their place. The last key has no English, so both
  // languages expect the same French text.
  const struct {
    const char* key;
    const char* french;
    const char* english;
  } cases[] = {
      {"%@ : %lld", "%@\u00A0: %lld", "%@: %lld"},
      {"Supprimer « %@ »", "Supprimer «\u00A0%@\u00A0»", "Delete “%@”"},
      {"Espace de travail Linear : %@", "Espace de travail Linear\u00A0: %@", "Linear workspace: %@"},
      {"loc.test.neverTranslated", "Prêt\u00A0? Va\u00A0!", "Prêt\u00A0? Va\u00A0!"},
  };
  for (const auto& c : cases) {
    const QString key = QString::fromUtf8(c.key);
    // The dotted key is not readable French, so its literal is given here; the other keys serve as
    // their own.
    const QString literal = key.startsWith(u"loc.") ? QStringLiteral("Prêt ? Va !") : key;
    // Read before the English scope opens. That scope ends with each pass of the loop, so the next
    // case starts in French again.
    EXPECT_EQ(::Loc::string(key, literal), QString::fromUtf8(c.french)) << c.key;
    ::Loc::LanguageScope english(QStringLiteral("en"));
    EXPECT_EQ(::Loc::string(key, literal), QString::fromUtf8(c.english)) << c.key;
  }
}

// Zero separates the languages: French takes the singular, English the plural. "de" has no table
// and gets the French words, with the form chosen by the rule for other languages. The %lld stays
// in the result, since plural only picks a form.
TEST_F(Loc, CountedTextsTakeTheFormOfTheirNumberInEachLanguage) {
  const struct {
    const char* language;
    qint64 count;
    const char* expected;
  } cases[] = {
      {"fr", 0, "%lld tâche Todoist ouverte."},   {"fr", 1, "%lld tâche Todoist ouverte."},
      {"fr", 2, "%lld tâches Todoist ouvertes."}, {"fr", 1000, "%lld tâches Todoist ouvertes."},
      {"en", 0, "%lld open Todoist tasks."},      {"en", 1, "%lld open Todoist task."},
      {"en", 2, "%lld open Todoist tasks."},      {"de", 1, "%lld tâche Todoist ouverte."},
      {"de", 2, "%lld tâches Todoist ouvertes."},
  };
  for (const auto& c : cases) {
    ::Loc::LanguageScope scope(QString::fromLatin1(c.language));
    EXPECT_EQ(::Loc::plural("todoist.openTasks", c.count, "%lld tâche Todoist ouverte.",
                            "%lld tâches Todoist ouvertes."),
              QString::fromUtf8(c.expected))
        << c.language << ' ' << c.count;
  }
}

TEST_F(Loc, ScopesNestAndRestoreTheirPredecessor) {
  ::Loc::setAppLanguage(QStringLiteral("en"));
  // No scope is open yet, so this comes from the application language.
  EXPECT_EQ(::Loc::string(kKey, kFrench), QStringLiteral("Comic"));
  {
    ::Loc::LanguageScope french(QStringLiteral("fr"));
    EXPECT_EQ(::Loc::string(kKey, kFrench), kFrench);
    {
      ::Loc::LanguageScope empty{QString()};  // empty counts as absent: the app language shows through
      EXPECT_EQ(::Loc::currentLanguage(), QStringLiteral("en"));
    }
    // The empty scope has ended and the binding it replaced, "fr", is in force again rather than
    // the application language.
    EXPECT_EQ(::Loc::currentLanguage(), QStringLiteral("fr"));
  }
  EXPECT_EQ(::Loc::currentLanguage(), QStringLiteral("en"));
  // The text is looked up inside the scope and returned after it ends, so the next line finds "en"
  // again.
  EXPECT_EQ(::Loc::withLanguage(QStringLiteral("fr"), [] { return ::Loc::string(kKey, kFrench); }), kFrench);
  EXPECT_EQ(::Loc::currentLanguage(), QStringLiteral("en"));
}

// The English scope is bound on the main thread only and the application language is unset, so
// every new thread must start in "fr".
TEST_F(Loc, ScopeBelongsToItsThreadAndLookupsRunConcurrently) {
  ::Loc::LanguageScope english(QStringLiteral("en"));
  // Threads count their mismatches here and the main thread checks the total once they are done.
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&wrong, i] {
      if (::Loc::currentLanguage() != QStringLiteral("fr"))
        ++wrong;  // the main thread's scope is not visible
      ::Loc::LanguageScope own(i % 2 ? QStringLiteral("en") : QStringLiteral("fr"));
      // Odd threads read English and even ones French at the same time, so a binding leaking
      // between threads would show up as a wrong text.
      for (int n = 0; n < 200; ++n) {
        if (::Loc::string(kKey, kFrench) != (i % 2 ? QStringLiteral("Comic") : kFrench)) ++wrong;
      }
    });
  }
  // All threads must finish before the total is read, and before the counter they hold by
  // reference goes away.
  for (auto& t : threads) t.join();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_EQ(::Loc::currentLanguage(), QStringLiteral("en"));
}

}  // namespace
