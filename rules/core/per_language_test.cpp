#include "rules/core/per_language.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <atomic>
#include <thread>
#include <vector>

#include "rules/core/loc.h"

namespace {

// A comic mode's name in the language in force, and how often it was built.
struct Names {
  std::atomic<int> builds{0};
  Loc::PerLanguage<QString> name{[this] {
    ++builds;
    return Loc::string("rpgmode.comic.name", "Comique");
  }};
};

TEST(PerLanguage, EachTableIsBuiltOnceInItsOwnLanguage) {
  Names names;
  const struct {
    const char* language;
    const char* expected;
  } cases[] = {{"fr", "Comique"}, {"en", "Comic"}, {"fr-CA", "Comique"},
               {"de", "Comique"}, {"en", "Comic"}, {"", "Comique"}};
  for (const auto& c : cases) {
    const Loc::LanguageScope scope(QString::fromLatin1(c.language));
    EXPECT_EQ(names.name.get(), QString::fromUtf8(c.expected)) << c.language;
  }
  EXPECT_EQ(names.builds, 2) << "French once, English once";

  // The application's language, not only a scope, chooses the table.
  Loc::setAppLanguage(QStringLiteral("en"));
  EXPECT_EQ(names.name.get(), QStringLiteral("Comic"));
  Loc::setAppLanguage(std::nullopt);
  EXPECT_EQ(names.name.get(), QStringLiteral("Comique"));
  EXPECT_EQ(names.builds, 2);
}

// French typography comes with the kept text as with a lookup.
TEST(PerLanguage, KeepsWhatALookupGives) {
  const Loc::PerLanguage<QString> prompt(
      [] { return Loc::string("loc.test.neverTranslated", "Prêt ? Va !"); });
  EXPECT_EQ(prompt.get(), Loc::string("loc.test.neverTranslated", "Prêt ? Va !"));
  EXPECT_EQ(prompt.get(), QStringLiteral("Prêt\u00A0? Va\u00A0!"));
}

TEST(PerLanguage, ThreadsReadingAtOnceShareOneBuild) {
  Names names;
  std::atomic<int> right{0};
  std::vector<std::thread> threads;
  for (int n = 0; n < 8; ++n) {
    threads.emplace_back([&, n] {
      const bool english = n % 2;
      const Loc::LanguageScope scope(english ? QStringLiteral("en") : QStringLiteral("fr"));
      const QString expected = english ? QStringLiteral("Comic") : QStringLiteral("Comique");
      for (int i = 0; i < 200; ++i) {
        if (names.name.get() != expected) return;
      }
      ++right;
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(right, 8);
  EXPECT_EQ(names.builds, 2);
}

// A table built before anyone listens still tells a later MissingKeys of the
// entries English lacks, as every lookup did, and so does a table built
// over it.
TEST(PerLanguage, KeysMissingAtTheBuildAreHeardLater) {
  const Loc::LanguageScope english(QStringLiteral("en"));
  const Loc::PerLanguage<QStringList> texts([] {
    return QStringList{Loc::string("rpgmode.comic.name", "Comique"),
                       Loc::string("loc.test.neverTranslated", "Jamais traduit")};
  });
  EXPECT_EQ(texts.get().value(1), QStringLiteral("Jamais traduit"));
  const Loc::PerLanguage<QString> over([&] { return texts.get().join(u'/'); });
  {
    const Loc::MissingKeys missing;
    texts.get();
    EXPECT_EQ(missing.entries(),
              (QList<std::pair<QString, QString>>{
                  {QStringLiteral("loc.test.neverTranslated"), QStringLiteral("Jamais traduit")}}));
  }
  {
    const Loc::MissingKeys missing;
    EXPECT_EQ(over.get(), QStringLiteral("Comic/Jamais traduit"));
    EXPECT_EQ(missing.entries().size(), 1);
  }
  {
    const Loc::MissingKeys missing;
    over.get();
    EXPECT_EQ(missing.entries().size(), 1) << "the table built over it carries the miss";
  }
  const Loc::LanguageScope french(QStringLiteral("fr"));
  const Loc::MissingKeys missing;
  texts.get();
  EXPECT_TRUE(missing.entries().isEmpty()) << "French misses nothing";
}

// A table of texts of which only some are ever handed out reports the miss
// of those handed out, and only when they are.
TEST(PerLanguage, AKeptTextReportsItsMissWhenHandedOut) {
  const Loc::LanguageScope english(QStringLiteral("en"));
  const Loc::PerLanguage<QList<Loc::KeptText>> texts([] {
    return QList<Loc::KeptText>{
        {QStringLiteral("rpgmode.comic.name"), QStringLiteral("Comique")},
        {QStringLiteral("loc.test.neverTranslated"), QStringLiteral("Jamais traduit")}};
  });
  const Loc::MissingKeys missing;
  EXPECT_EQ(texts.get().at(0).get(), QStringLiteral("Comic"));
  EXPECT_TRUE(missing.entries().isEmpty());
  EXPECT_EQ(texts.get().at(1).get(), QStringLiteral("Jamais traduit"));
  EXPECT_EQ(missing.entries().size(), 1);
}

}  // namespace
