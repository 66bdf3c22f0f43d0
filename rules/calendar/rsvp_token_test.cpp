#include "rules/calendar/rsvp_token.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QRegularExpression>
#include <deque>
#include <random>

namespace {

quint64 systemDraw() { return QRandomGenerator::system()->generate64(); }

TEST(RSVPToken, TokensUseTheAlphabetAndDiffer) {
  const QString a = RSVPToken::newToken(10, systemDraw);
  const QString b = RSVPToken::newToken(10, systemDraw);
  EXPECT_EQ(a.size(), 10);
  EXPECT_TRUE(RSVPToken::isValidToken(a)) << a.toStdString();
  EXPECT_NE(a, b);
  EXPECT_EQ(RSVPToken::newToken(1, systemDraw).size(), 1);
}

TEST(RSVPToken, SeededGeneratorsGiveEqualTokens) {
  std::mt19937_64 first(42), second(42);
  EXPECT_EQ(RSVPToken::newToken(24, [&] { return quint64(first()); }),
            RSVPToken::newToken(24, [&] { return quint64(second()); }));
}

TEST(RSVPToken, DrawIsHighHalfOfProductAndRejectsTheBiasedLowBand) {
  // 2^64 mod 62 = 16: a draw whose low product half is below 16 is drawn again.
  // 0 -> low half 0, rejected; 2^63 -> index 31 (low half 0 too: rejected);
  // 1 -> low half 62, index 0; ~0 -> index 61.
  std::deque<quint64> draws{0, quint64(1) << 63, 1, ~quint64(0), (quint64(1) << 63) + 1};
  const auto scripted = [&] {
    const quint64 v = draws.front();
    draws.pop_front();
    return v;
  };
  EXPECT_EQ(RSVPToken::newToken(3, scripted), QStringLiteral("a9F"));
  EXPECT_TRUE(draws.empty());
}

TEST(RSVPToken, ValidTokensHaveSixToTwentyFourAlphabetCharacters) {
  const struct {
    QString text;
    bool valid;
  } cases[] = {
      {QStringLiteral("abcXY9"), true},
      {QString(24, QLatin1Char('Z')), true},
      {QStringLiteral("abcde"), false},
      {QString(25, QLatin1Char('a')), false},
      {QString(), false},
      {QStringLiteral("abc-def"), false},
      {QStringLiteral("abc_def"), false},
      {QStringLiteral("abc def"), false},
      {QStringLiteral("abcdéf"), false},
      {QStringLiteral("abcdef\n"), false},
  };
  for (const auto& c : cases) EXPECT_EQ(RSVPToken::isValidToken(c.text), c.valid) << c.text.toStdString();
}

TEST(RSVPToken, UidIsALowerCaseVersionFourUuid) {
  const QString uid = RSVPToken::newUID(systemDraw);
  static const QRegularExpression shape(
      QStringLiteral("^olvo-[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
  EXPECT_TRUE(shape.match(uid).hasMatch()) << uid.toStdString();
  EXPECT_EQ(uid.size(), 41);
  EXPECT_NE(uid, RSVPToken::newUID(systemDraw));
}

}  // namespace
