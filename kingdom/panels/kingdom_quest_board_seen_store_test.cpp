#include "kingdom/panels/kingdom_quest_board_seen_store.h"

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "platform/preferences/json_file_preferences.h"
#include "platform/preferences/memory_preferences.h"
#include "rules/kingdom/quest_offers.h"

namespace {

const QString kKey = QString::fromLatin1(KingdomQuestBoardSeenStore::kKey);

QList<QuestOffers::InviteCandidate> invites() {
  return {{QStringLiteral("a"), QStringLiteral("Dîner"), std::nullopt, std::nullopt, true},
          {QStringLiteral("b"), QStringLiteral("Réunion"), std::nullopt, std::nullopt, true}};
}

TEST(KingdomQuestBoardSeenStore, WritesTheSortedSetOnlyWhenItGrows) {
  MemoryPreferences prefs;
  KingdomQuestBoardSeenStore store(prefs);
  QSignalSpy writes(&prefs, &Preferences::changed);
  QSignalSpy told(&store, &KingdomQuestBoardSeenStore::seenChanged);
  for (const QuestOffers::Offer& offer : QuestOffers::pending(invites(), {}, store.seen())) {
    EXPECT_TRUE(offer.isNew) << offer.id.toStdString();
  }

  store.markSeen({QStringLiteral("linear:9"), QStringLiteral("invite:a"), QStringLiteral("linear:9")});
  EXPECT_EQ(writes.count(), 1);
  EXPECT_EQ(told.count(), 1);
  EXPECT_EQ(prefs.stringListValue(kKey), (QStringList{"invite:a", "linear:9"}));

  store.markSeen({QStringLiteral("invite:a")});
  store.markSeen({});
  EXPECT_EQ(writes.count(), 1);
  EXPECT_EQ(told.count(), 1);

  store.markSeen({QStringLiteral("invite:a"), QStringLiteral("invite:b")});
  EXPECT_EQ(writes.count(), 2);
  EXPECT_EQ(prefs.stringListValue(kKey), (QStringList{"invite:a", "invite:b", "linear:9"}));
}

TEST(KingdomQuestBoardSeenStore, AStoredValueOfAnotherKindReadsAsNothingSeen) {
  const QVariant stored[] = {QVariant(QStringLiteral("invite:a")),
                             QVariant(QVariantList{QStringLiteral("invite:a"), 3})};
  for (const QVariant& value : stored) {
    MemoryPreferences prefs;
    ASSERT_TRUE(prefs.set(kKey, value));
    KingdomQuestBoardSeenStore store(prefs);
    EXPECT_TRUE(store.seen().isEmpty());
    store.markSeen({QStringLiteral("invite:b")});
    EXPECT_EQ(prefs.stringListValue(kKey), QStringList{"invite:b"});
  }
}

TEST(KingdomQuestBoardSeenStore, AnOfferSeenBeforeARestartIsNoLongerNew) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("preferences.json"));
  {
    JsonFilePreferences prefs(path);
    KingdomQuestBoardSeenStore(prefs).markSeen({QStringLiteral("invite:a")});
  }
  JsonFilePreferences prefs(path);
  const KingdomQuestBoardSeenStore store(prefs);
  EXPECT_TRUE(store.isSeen(QStringLiteral("invite:a")));
  QHash<QString, bool> isNew;
  for (const QuestOffers::Offer& offer : QuestOffers::pending(invites(), {}, store.seen())) {
    isNew.insert(offer.id, offer.isNew);
  }
  EXPECT_EQ(isNew, (QHash<QString, bool>{{"invite:a", false}, {"invite:b", true}}));
}

}  // namespace
