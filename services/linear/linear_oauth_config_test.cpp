/*
 * Checks the choice of client identifier, its storage and the authorization address against
 * in-memory preferences, without a network. The cases for the choice run from a padded preference
 * down to nothing set on either side, where the result is an empty string.
 */
#include "services/linear/linear_oauth_config.h"

#include <gtest/gtest.h>

#include <QUrlQuery>

#include "platform/preferences/memory_preferences.h"

namespace {

const QString kKey = QString::fromLatin1(LinearOAuthConfig::kClientIDKey);

TEST(LinearOAuthConfig, TheClientIdentifierIsThePreferenceElseTheBuildsTrimmed) {
  const struct {
    std::optional<QString> preference;
    QString builtIn;
    QString clientID;
  } cases[] = {
      {QStringLiteral("  abc\n"), QStringLiteral("built"), QStringLiteral("abc")},
      {QStringLiteral(" \t\n"), QStringLiteral(" built "), QStringLiteral("built")},
      {std::nullopt, QStringLiteral("built"), QStringLiteral("built")},
      {QStringLiteral("   "), QString(), QString()},
      {std::nullopt, QString(), QString()},
  };
  for (const auto& c : cases) {
    // Fresh preferences for each case keep a stored identifier from leaking into the next one.
    MemoryPreferences preferences;
    // A null preference is left unset rather than stored empty, so the table tells a missing key
    // from a blank one.
    if (c.preference) preferences.set(kKey, *c.preference);
    EXPECT_EQ(LinearOAuthConfig::clientID(preferences, c.builtIn), c.clientID)
        << c.preference.value_or(QStringLiteral("(none)")).toStdString();
  }
  // Nothing is built in unless a packaging build names it.
  EXPECT_EQ(LinearOAuthConfig::builtInClientID(), QString());
}

// The second call has to delete the "abc" left by the first. Looking at value() rather than
// stringValue() shows that no entry of any type remains under the key.
TEST(LinearOAuthConfig, SettingTheClientIdentifierStoresItTrimmedOrRemovesIt) {
  MemoryPreferences preferences;
  LinearOAuthConfig::setClientID(preferences, QStringLiteral("  abc "));
  EXPECT_EQ(preferences.stringValue(kKey), QStringLiteral("abc"));
  LinearOAuthConfig::setClientID(preferences, QStringLiteral(" \n "));
  EXPECT_FALSE(preferences.value(kKey));
}

TEST(LinearOAuthConfig, TheAuthorizationPageCarriesItsEightItemsInOrder) {
  // Default endpoints, so the scheme, host and path checked below also pin the address the app
  // uses when none is given.
  LinearEndpoints endpoints;
  // Holds the characters that have a meaning in a query: a bare "&" would start another item and a
  // bare "#" would end the query, so the list below would no longer match.
  const QString clientID = QStringLiteral("c&d=e+f #g");
  const QUrl url =
      LinearOAuthConfig::authorizationURL(endpoints, clientID, QStringLiteral("st"), QStringLiteral("ch"));
  EXPECT_EQ(url.scheme(), QStringLiteral("https"));
  EXPECT_EQ(url.host(), QStringLiteral("linear.app"));
  EXPECT_EQ(url.path(), QStringLiteral("/oauth/authorize"));
  // Compared as a list of decoded pairs, so a missing, extra or reordered item fails as well as a
  // wrong value.
  const QList<QPair<QString, QString>> items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
  const QList<QPair<QString, QString>> expected{
      {QStringLiteral("response_type"), QStringLiteral("code")},
      {QStringLiteral("client_id"), clientID},
      {QStringLiteral("redirect_uri"), QStringLiteral("kelvara://linear/oauth/callback")},
      {QStringLiteral("scope"), QStringLiteral("read,write")},
      {QStringLiteral("state"), QStringLiteral("st")},
      {QStringLiteral("code_challenge"), QStringLiteral("ch")},
      {QStringLiteral("code_challenge_method"), QStringLiteral("S256")},
      {QStringLiteral("prompt"), QStringLiteral("consent")}};
  EXPECT_EQ(items, expected) << url.toString(QUrl::FullyEncoded).toStdString();
}

}  // namespace
