/*
 * Checks that a pattern gives the same text through the one-shot format() and through a Template
 * read once. Two tables drive both paths through one shared helper: the first holds placeholders
 * that find their argument, the second those that stay as written. A separate test puts
 * placeholders inside the arguments themselves.
 */
#include "rules/core/format.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Format::Arg;

// A template read once writes what format() writes, after text already there
// and again on a second use.
void expectTemplateWrites(const char* pattern, const QList<Arg>& args, const char* expected) {
  const Format::Template once(QString::fromUtf8(pattern));
  // The mark shows that appending keeps what out already held, and the second append that a use
  // leaves nothing behind in the template.
  QString out = QStringLiteral("»");
  once.appendTo(out, args);
  once.appendTo(out, args);
  EXPECT_EQ(out, QStringLiteral("»") + QString::fromUtf8(expected) + QString::fromUtf8(expected)) << pattern;
  const QString written = QString::fromUtf8(expected);
  EXPECT_TRUE(once.writes(written, args)) << pattern;
  // One character too many and one too few must both fail, so writes() can't settle for a matching
  // beginning. chopped(1) needs at least one character, which each expected text has.
  EXPECT_FALSE(once.writes(written + u'.', args)) << pattern;
  EXPECT_FALSE(once.writes(written.chopped(1), args)) << pattern;
}

TEST(Format, SubstitutesPlaceholders) {
  // 9007199254740993 is 2^53 + 1, which a double would round to ...992. The lowest qint64 has 19
  // digits and a sign, so it fills the 20 units of the buffer that decimal() takes.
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
      {"%d / %d", {qint64(0), std::numeric_limits<qint64>::min()}, "0 / -9223372036854775808"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Format::format(QString::fromUtf8(c.pattern), c.args), QString::fromUtf8(c.expected))
        << c.pattern;
    expectTemplateWrites(c.pattern, c.args, c.expected);
  }
}

TEST(Format, InsertedTextIsNeverScannedAgain) {
  // A second scan would find the "%@" brought in by the first argument and put "b" there.
  EXPECT_EQ(Format::format(QStringLiteral("%@ et %@"), {QStringLiteral("%@ %1$@ %%"), QStringLiteral("b")}),
            QStringLiteral("%@ %1$@ %% et b"));
  EXPECT_EQ(Format::Template(QStringLiteral("%@ et %@"))({QStringLiteral("%@ %1$@ %%"), QStringLiteral("b")}),
            QStringLiteral("%@ %1$@ %% et b"));
}

TEST(Format, UnknownOrMissingPlaceholdersStayAsWritten) {
  // Positions count from 1, so "%0$@" names no argument, and a "%" at the end of the pattern is
  // plain text. In the last case each argument keeps its own form although the placeholders are
  // swapped.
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
    expectTemplateWrites(c.pattern, c.args, c.expected);
  }
}

}  // namespace
