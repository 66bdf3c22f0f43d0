/*
 * Pins the exact bytes of the form encoding, first for single texts and then for whole bodies.
 */
#include "rules/linear/linear_oauth_form.h"

#include <gtest/gtest.h>

namespace {

// The percent sign is escaped too, so a text that already holds escapes is encoded a second time.
// "é" gives two escapes because its UTF-8 form has two bytes.
TEST(LinearOAuthForm, EscapesAllButLettersDigitsAndSixMarks) {
  const struct {
    QString text;
    const char* escaped;
  } cases[] = {
      {QStringLiteral("kelvara://linear/oauth/callback"), "kelvara%3A//linear/oauth/callback"},
      {QStringLiteral(" "), "%20"},
      {QStringLiteral("+"), "%2B"},
      {QStringLiteral("="), "%3D"},
      {QStringLiteral("&"), "%26"},
      {QStringLiteral("é"), "%C3%A9"},
      {QStringLiteral("-._~/?"), "-._~/?"},
      {QStringLiteral("AZaz09"), "AZaz09"},
      {QStringLiteral(":#[]@!$&'()*+,;="), "%3A%23%5B%5D%40%21%24%26%27%28%29%2A%2B%2C%3B%3D"},
      {QStringLiteral("%\n"), "%25%0A"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LinearOAuthForm::escape(c.text), QByteArray(c.escaped)) << c.text.toStdString();
}

// QMap sorts by key, so client_id comes first although it is listed second. Separators inside
// values are escaped: "r+t=" becomes "r%2Bt%3D".
TEST(LinearOAuthForm, WritesThePairsInKeyOrder) {
  const QMap<QString, QString> parameters{{QStringLiteral("grant_type"), QStringLiteral("refresh_token")},
                                          {QStringLiteral("client_id"), QStringLiteral("c d")},
                                          {QStringLiteral("refresh_token"), QStringLiteral("r+t=")}};
  EXPECT_EQ(LinearOAuthForm::encode(parameters),
            QByteArray("client_id=c%20d&grant_type=refresh_token&refresh_token=r%2Bt%3D"));
  // No parameters give an empty body, without a stray "&".
  EXPECT_EQ(LinearOAuthForm::encode({}), QByteArray());
}

}  // namespace
