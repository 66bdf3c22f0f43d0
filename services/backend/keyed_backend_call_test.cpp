/*
 * Checks a held key without any transport: it is read from an item, asked which roots it may go
 * to, then written back and read again. A second part binds a plain key and checks that the
 * binding stays.
 */
#include "services/backend/keyed_backend_call.h"

#include <gtest/gtest.h>

namespace {

using KeyedBackendCall::HeldKey;

TEST(KeyedBackendCall, AHeldKeyIsReadFromEitherFormAndGoesOnlyWhereItIsBound) {
  const QUrl issuer(QStringLiteral("https://b.example/base"));
  const QString record = BackendKey::issuedBy(QStringLiteral("k1"), issuer).encode();
  const struct {
    const char* name;
    std::optional<QString> item;
    std::optional<HeldKey> held;
    bool toIssuer;
    bool elsewhere;
  } cases[] = {
      {"no item", std::nullopt, std::nullopt, false, false},
      {"an empty item", QString(), std::nullopt, false, false},
      {"a record", record, HeldKey{"k1", QUrl("https://b.example")}, true, false},
      {"a record with an empty key", BackendKey{QString(), QUrl("https://b.example")}.encode(), std::nullopt,
       false, false},
      // Not "not bound yet": that would bind it to whatever root comes first.
      {"a record of an origin that is no root", BackendKey{"k1", QUrl("ftp://b.example")}.encode(),
       HeldKey{"k1", QUrl()}, false, false},
      {"a plain key kept before keys were bound", QStringLiteral("k1"), HeldKey{"k1", std::nullopt}, true,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<HeldKey> held = HeldKey::fromItem(c.item);
    EXPECT_EQ(held, c.held);
    if (!held) continue;
    EXPECT_EQ(held->mayGoTo(QUrl("https://B.example:443/other")), c.toIssuer);
    // Only the unbound plain key may go to a foreign root.
    EXPECT_EQ(held->mayGoTo(QUrl("https://elsewhere.example")), c.elsewhere);
    // The item written back reads the same.
    EXPECT_EQ(HeldKey::fromItem(held->item()), held);
  }

  // Bound once, bound for good.
  const HeldKey bound = HeldKey{"k1", std::nullopt}.boundTo(issuer);
  // Binding again to another root must return the key unchanged.
  EXPECT_EQ(bound.boundTo(QUrl("https://elsewhere.example")), bound);
  EXPECT_FALSE(bound.mayGoTo(QUrl("https://elsewhere.example")));
  // The item is now a record and no longer the plain text "k1".
  EXPECT_EQ(BackendKey::decode(bound.item()), (BackendKey{"k1", QUrl("https://b.example")}));
}

}  // namespace
