#include "rules/core/format.h"

#include <gtest/gtest.h>

namespace {

using Format::Arg;

TEST(Format, SubstitutesPlaceholders) {
  const struct {
    const char* pattern;
    QList<Arg> args;
    const char* expected;
  } cases[] = {
      {"Le décor : %@.", {QStringLiteral("la forêt")}, "Le décor : la forêt."},
      {"Tu affrontes %@ %@.",
       {QStringLiteral("🐉"), QStringLiteral("le Dragon")},
       "Tu affrontes 🐉 le Dragon."},
      {"%d XP, %lld or", {qint64(12), qint64(9007199254740993)}, "12 XP, 9007199254740993 or"},
      {"%2$@ puis %1$@", {QStringLiteral("a"), QStringLiteral("b")}, "b puis a"},
      {"%1$@ %1$@ %2$d", {QStringLiteral("x"), qint64(-3)}, "x x -3"},
      {"100%% sûr, %@", {QStringLiteral("oui")}, "100% sûr, oui"},
      {"%d%%", {qint64(50)}, "50%"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Format::format(QString::fromUtf8(c.pattern), c.args), QString::fromUtf8(c.expected))
        << c.pattern;
  }
}

TEST(Format, InsertedTextIsNeverScannedAgain) {
  EXPECT_EQ(Format::format(QStringLiteral("%@ et %@"), {QStringLiteral("%@ %1$@ %%"), QStringLiteral("b")}),
            QStringLiteral("%@ %1$@ %% et b"));
}

TEST(Format, UnknownOrMissingPlaceholdersStayAsWritten) {
  const struct {
    const char* pattern;
    QList<Arg> args;
    const char* expected;
  } cases[] = {
      {"%@ et %@", {QStringLiteral("a")}, "a et %@"},
      {"%3$@!", {QStringLiteral("a")}, "%3$@!"},
      {"%s %x %0$@ 5%", {QStringLiteral("a")}, "%s %x %0$@ 5%"},
      {"%", {}, "%"},
      {"%@ %d", {qint64(7), QStringLiteral("sept")}, "7 sept"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Format::format(QString::fromUtf8(c.pattern), c.args), QString::fromUtf8(c.expected))
        << c.pattern;
  }
}

}  // namespace
