/*
 * Checks the verifier, challenge and state builders with predictable bytes in place of random
 * ones. The counting draw makes each result reproducible, and draws of the wrong size show that
 * nothing is built from them.
 */
#include "rules/linear/linear_oauth_pkce.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

// Bytes 0, 1, 2... continuing from one call to the next.
LinearOAuthPKCE::Draw counting() {
  // The counter is shared because std::function copies its lambda: all copies of one draw go on
  // from the same number, which makes successive draws differ.
  auto next = std::make_shared<int>(0);
  return [next](qsizetype count) {
    QByteArray bytes;
    // The mask keeps the value within one byte, so the sequence starts again at 0 after 255.
    for (qsizetype i = 0; i < count; ++i) bytes.append(char((*next)++ & 0xff));
    return bytes;
  };
}

bool isBase64Url(const QString& text) {
  static const QRegularExpression alphabet(QStringLiteral("^[A-Za-z0-9_-]*$"));
  return alphabet.match(text).hasMatch();
}

TEST(LinearOAuthPKCE, TheChallengeOfTheRfcExampleVerifier) {
  EXPECT_EQ(LinearOAuthPKCE::challenge(QStringLiteral("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk")),
            QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
}

TEST(LinearOAuthPKCE, PairsAndStatesAreBase64UrlOfTheirDrawnBytes) {
  const LinearOAuthPKCE::Draw draw = counting();
  const auto first = LinearOAuthPKCE::makePair(draw);
  const auto second = LinearOAuthPKCE::makePair(draw);
  const auto state = LinearOAuthPKCE::makeState(draw);
  // Stops the test here if a value is absent, since the lines below dereference all three.
  ASSERT_TRUE(first && second && state);
  for (const QString& text : {first->verifier, first->challenge, second->verifier, second->challenge}) {
    // Verifier and challenge have the same length because a SHA-256 digest is 32 bytes, as is the
    // verifier's draw.
    EXPECT_EQ(text.size(), 43) << text.toStdString();
    EXPECT_TRUE(isBase64Url(text)) << text.toStdString();
  }
  EXPECT_EQ(state->size(), 32);
  EXPECT_TRUE(isBase64Url(*state));
  EXPECT_NE(first->verifier, second->verifier);
  // The challenge hashes the verifier's text, not the drawn bytes.
  EXPECT_EQ(first->challenge, LinearOAuthPKCE::challenge(first->verifier));
  QByteArray zeroToThirtyOne;
  for (int i = 0; i < 32; ++i) zeroToThirtyOne.append(char(i));
  // The first pair took bytes 0 to 31 from the counter, so its verifier can be rebuilt by hand.
  EXPECT_EQ(first->verifier, LinearOAuthPKCE::base64Url(zeroToThirtyOne));
}

TEST(LinearOAuthPKCE, ADrawOfTheWrongSizeBuildsNothing) {
  // One byte short: 31 for a pair and 23 for a state. The last case below passes an empty
  // function, which must be refused without being called.
  const LinearOAuthPKCE::Draw shortDraw = [](qsizetype count) { return QByteArray(count - 1, 'x'); };
  EXPECT_FALSE(LinearOAuthPKCE::makePair(shortDraw));
  EXPECT_FALSE(LinearOAuthPKCE::makeState(shortDraw));
  EXPECT_FALSE(LinearOAuthPKCE::makePair({}));
}

// Tries lengths 42, 128 and 129 around the bounds. The last two rows have a valid length of 43 and
// fail only through their final character.
TEST(LinearOAuthPKCE, VerifiersAreFortyThreeToOneHundredTwentyEightUnreservedCharacters) {
  const struct {
    QString text;
    bool valid;
  } cases[] = {
      {QStringLiteral("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"), true},
      {QString(42, u'a'), false},
      {QString(128, u'~'), true},
      {QString(129, u'.'), false},
      {QString(42, u'a') + u'+', false},
      {QString(42, u'a') + u'é', false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LinearOAuthPKCE::isValidVerifier(c.text), c.valid) << c.text.toStdString();
}

}  // namespace
