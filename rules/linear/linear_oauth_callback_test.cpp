/*
 * Checks, table by table, how return addresses are classified and what is read from their queries.
 * The rows are mostly near misses: a changed scheme or host, a trailing slash, a repeated item, an
 * item without a value. Each failure prints the URL or query of its row.
 */
#include "rules/linear/linear_oauth_callback.h"

#include <gtest/gtest.h>

namespace {

using Kind = LinearOAuthCallback::Kind;

// The path must match to its end, so "/backend/callback/" and "/oauth/callbackx" are both refused.
// The query plays no part: the local address counts as local even without one.
TEST(LinearOAuthCallback, OnlyTheTwoLinearAddressesAreCallbacks) {
  const struct {
    const char* url;
    Kind kind;
  } cases[] = {
      {"kelvara://linear/backend/callback?connected=1", Kind::backend},
      {"kelvara://linear/oauth/callback?code=c&state=s", Kind::local},
      {"kelvara://linear/oauth/callback", Kind::local},
      {"kelvara://todoist/backend/callback?connected=1", Kind::other},
      {"kelvara://linear/backend/callback/?connected=1", Kind::other},
      {"kelvara://linear/oauth/callbackx", Kind::other},
      {"kelvara://linear", Kind::other},
      {"https://linear/oauth/callback?code=c", Kind::other},
      {"olvo://linear/backend/callback?connected=1", Kind::other},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LinearOAuthCallback::kind(QUrl(QString::fromLatin1(c.url))), c.kind) << c.url;
}

// The first item of a name decides, so "connected=0&connected=1" is a refusal. The query is split
// before its values are decoded: %26 becomes a "&" inside the error text, while a "+" stays a plus
// and is not turned into a space.
TEST(LinearOAuthCallback, ABackendReturnConnectsOnlyWithConnectedExactlyOne) {
  const struct {
    const char* query;
    bool connected;
    // The optional keeps "workspaceId=" (present and empty) apart from no item at all. The refusal
    // column has no such distinction, because a null QString equals an empty one.
    std::optional<QString> workspaceID;
    QString refusal;
  } cases[] = {
      {"connected=1", true, std::nullopt, QString()},
      {"connected=1&workspaceId=w%2F2", true, QStringLiteral("w/2"), QString()},
      {"connected=1&workspaceId=", true, QString(""), QString()},
      {"connected=1&error=x", true, std::nullopt, QString()},
      {"connected=true", false, std::nullopt, QStringLiteral("OAuth refusé")},
      {"connected=0&connected=1", false, std::nullopt, QStringLiteral("OAuth refusé")},
      {"connected&error&state=s1", false, std::nullopt, QStringLiteral("OAuth refusé")},
      {"error=acc%C3%A8s+refus%C3%A9%26&state=s1", false, std::nullopt, QStringLiteral("accès+refusé&")},
      {"connected=2&error=&state=s1", false, std::nullopt, QString("")},
      {"", false, std::nullopt, QStringLiteral("OAuth refusé")},
      // Its text only with the flow's own state.
      {"error=Appelle+le+support", false, std::nullopt, QStringLiteral("OAuth refusé")},
      {"error=Appelle+le+support&state=S1", false, std::nullopt, QStringLiteral("OAuth refusé")},
      {"error=Appelle+le+support&state=", false, std::nullopt, QStringLiteral("OAuth refusé")},
  };
  for (const auto& c : cases) {
    // Each row is read against the pending state "s1", so the error text comes through only in
    // rows that carry exactly "state=s1"; "S1" differs by case and gives the default text.
    const LinearOAuthCallback::BackendReturn read = LinearOAuthCallback::readBackend(
        QUrl(QStringLiteral("kelvara://linear/backend/callback?") + QString::fromLatin1(c.query)),
        QStringLiteral("s1"));
    EXPECT_EQ(read.connected, c.connected) << c.query;
    EXPECT_EQ(read.workspaceID, c.workspaceID) << c.query;
    EXPECT_EQ(read.refusal, c.refusal) << c.query;
  }
  // A page without a state: no return can show its text.
  const QUrl page(QStringLiteral("https://backend.example/oauth/linear?state="));
  // The empty state has to become an absent one here. Kept as an empty text, it would equal the
  // "state=" of the return below, and "x" would be shown.
  EXPECT_EQ(LinearOAuthCallback::stateOf(page), std::nullopt);
  EXPECT_EQ(LinearOAuthCallback::readBackend(
                QUrl(QStringLiteral("kelvara://linear/backend/callback?error=x&state=")),
                LinearOAuthCallback::stateOf(page))
                .refusal,
            QStringLiteral("OAuth refusé"));
  // The state is compared in decoded form: %2B in the page's address is a "+" in the value.
  EXPECT_EQ(
      LinearOAuthCallback::stateOf(QUrl(QStringLiteral("https://linear.example/authorize?state=a%2Bb"))),
      QStringLiteral("a+b"));
}

// "error" without "=" is absent while "error=" is an empty text, yet both make hasItems true. A
// bare "?" holds no items and reads like an address without a query. With "code=a%2Bb&code=x" the
// first code, decoded to "a+b", is the one kept.
TEST(LinearOAuthCallback, ALocalReturnTellsAnItemWithoutValueFromAnEmptyOne) {
  const struct {
    const char* url;
    bool hasItems;
    std::optional<QString> error;
    std::optional<QString> code;
    std::optional<QString> state;
  } cases[] = {
      {"kelvara://linear/oauth/callback", false, std::nullopt, std::nullopt, std::nullopt},
      {"kelvara://linear/oauth/callback?", false, std::nullopt, std::nullopt, std::nullopt},
      {"kelvara://linear/oauth/callback?error&code=c&state=s", true, std::nullopt, QStringLiteral("c"),
       QStringLiteral("s")},
      {"kelvara://linear/oauth/callback?error=&code=c", true, QString(""), QStringLiteral("c"), std::nullopt},
      {"kelvara://linear/oauth/callback?code=a%2Bb&code=x&state", true, std::nullopt, QStringLiteral("a+b"),
       std::nullopt},
  };
  for (const auto& c : cases) {
    const LinearOAuthCallback::LocalReturn read =
        LinearOAuthCallback::readLocal(QUrl(QString::fromLatin1(c.url)));
    EXPECT_EQ(read.hasItems, c.hasItems) << c.url;
    EXPECT_EQ(read.error, c.error) << c.url;
    EXPECT_EQ(read.code, c.code) << c.url;
    EXPECT_EQ(read.state, c.state) << c.url;
  }
}

}  // namespace
