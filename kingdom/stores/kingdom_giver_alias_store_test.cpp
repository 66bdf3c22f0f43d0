#include "kingdom/stores/kingdom_giver_alias_store.h"

#include <gtest/gtest.h>
#include <QSignalSpy>

#include "platform/preferences/memory_preferences.h"

namespace {

const QString kAliasKey = QString::fromLatin1(KingdomGiverAliasStore::kKey);

QuestOffers::Offer offerFrom(std::optional<QString> giver, std::optional<QString> email) {
  QuestOffers::Offer offer;
  offer.id = QStringLiteral("invite:x");
  offer.giver = std::move(giver);
  offer.giverEmail = std::move(email);
  return offer;
}

TEST(KingdomGiverAliasStore, LinksBothKeysOfAGiverAndMatchesOtherOffersByEither) {
  MemoryPreferences prefs;
  KingdomGiverAliasStore store(prefs);
  QSignalSpy told(&store, &KingdomGiverAliasStore::aliasesChanged);
  store.link(offerFrom(QStringLiteral("Zoé  Martin"), QStringLiteral(" Zoe@Example.org\n")), QStringLiteral("a1"));
  const QHash<QString, QString> both{{"email:zoe@example.org", "a1"}, {"name:zoe martin", "a1"}};
  EXPECT_EQ(store.aliases(), both);
  EXPECT_EQ(told.count(), 1);
  EXPECT_EQ(prefs.mapValue(kAliasKey), (QVariantMap{{"email:zoe@example.org", "a1"}, {"name:zoe martin", "a1"}}));

  struct Case {
    const char* name;
    QuestOffers::Offer offer;
    bool linked;
  };
  const Case cases[] = {
      {"the name in other case, accents and spaces", offerFrom(QStringLiteral(" ZOE   martin "), std::nullopt), true},
      {"the address in other case", offerFrom(std::nullopt, QStringLiteral("ZOE@example.org")), true},
      {"another giver", offerFrom(QStringLiteral("Léa"), QStringLiteral("lea@example.org")), false},
      {"no giver at all", offerFrom(std::nullopt, QStringLiteral("  ")), false},
  };
  for (const Case& c : cases) EXPECT_EQ(store.hasAlias(c.offer), c.linked) << c.name;

  // Linked again elsewhere: both entries follow.
  store.link(offerFrom(QStringLiteral("Zoé Martin"), QStringLiteral("zoe@example.org")), QStringLiteral("b2"));
  EXPECT_EQ(store.aliases(), (QHash<QString, QString>{{"email:zoe@example.org", "b2"}, {"name:zoe martin", "b2"}}));

  // A giver without keys changes and writes nothing.
  QSignalSpy writes(&prefs, &Preferences::changed);
  store.link(offerFrom(QStringLiteral(" "), std::nullopt), QStringLiteral("c3"));
  EXPECT_EQ(writes.count(), 0);
  EXPECT_EQ(told.count(), 2);
}

TEST(KingdomGiverAliasStore, UnlinksEveryKeyOfTheOfferAndWritesNothingWhenNoneWasThere) {
  MemoryPreferences prefs;
  ASSERT_TRUE(prefs.set(kAliasKey, QVariantMap{{"name:zoe martin", "a1"}, {"name:leo", "a2"}}));
  KingdomGiverAliasStore store(prefs);
  QSignalSpy writes(&prefs, &Preferences::changed);

  store.unlink(offerFrom(QStringLiteral("Inconnu"), QStringLiteral("x@example.org")));
  EXPECT_EQ(writes.count(), 0);

  // Only the name was linked: the address goes too, and the other giver stays.
  const QuestOffers::Offer zoe = offerFrom(QStringLiteral("Zoé Martin"), QStringLiteral("zoe@example.org"));
  store.link(zoe, QStringLiteral("a1"));
  store.unlink(zoe);
  EXPECT_EQ(store.aliases(), (QHash<QString, QString>{{"name:leo", "a2"}}));
  EXPECT_EQ(prefs.mapValue(kAliasKey), (QVariantMap{{"name:leo", "a2"}}));
  EXPECT_FALSE(store.hasAlias(zoe));
}

TEST(KingdomGiverAliasStore, AStoredValueOfAnotherShapeStartsEmpty) {
  const QVariant stored[] = {QVariant(QVariantMap{{"name:zoe", "a1"}, {"name:leo", qint64(3)}}),
                             QVariant(QStringList{"name:zoe"}), QVariant(QStringLiteral("a1"))};
  for (const QVariant& value : stored) {
    MemoryPreferences prefs;
    ASSERT_TRUE(prefs.set(kAliasKey, value));
    KingdomGiverAliasStore store(prefs);
    EXPECT_TRUE(store.aliases().isEmpty()) << value.toString().toStdString();
  }
  MemoryPreferences prefs;
  ASSERT_TRUE(prefs.set(kAliasKey, QVariantMap{{"name:zoe", "a1"}}));
  EXPECT_EQ(KingdomGiverAliasStore(prefs).aliases(), (QHash<QString, QString>{{"name:zoe", "a1"}}));
}

}  // namespace
