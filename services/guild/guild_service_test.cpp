#include "services/guild/guild_service.h"

#include <gtest/gtest.h>
#include <QSignalSpy>

#include "services/testing/counting_keychain.h"

TEST(GuildService, APlayerIsAMemberWhileTheSecretStoreHoldsAGuildKey) {
  const struct {
    const char* name;
    std::optional<QString> key;
    bool member;
  } cases[] = {
      {"no key", std::nullopt, false},
      {"an empty key", QString(), false},
      {"a key", QStringLiteral("gk_123"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CountingKeychain keychain;
    if (c.key) keychain.set(*c.key, QStringLiteral("guild.apiKey"));
    const int setUp = keychain.onInterfaceThread;
    GuildService guild(keychain);
    QCoro::waitFor(guild.refreshMembership());
    EXPECT_EQ(guild.isMember(), c.member);
    // Read from a worker, never on the interface thread.
    EXPECT_EQ(keychain.onInterfaceThread, setUp);
    EXPECT_FALSE(guild.guildName());
    EXPECT_FALSE(guild.currentSeason());
  }

  // Joining later: the next read says so, once.
  CountingKeychain keychain;
  GuildService guild(keychain, SecretCalls::Run::inPlace);
  EXPECT_FALSE(guild.isMember());
  QSignalSpy changed(&guild, &GuildService::changed);
  keychain.set(QStringLiteral("gk_1"), QStringLiteral("guild.apiKey"));
  QCoro::waitFor(guild.refreshMembership());
  QCoro::waitFor(guild.refreshMembership());
  EXPECT_TRUE(guild.isMember());
  EXPECT_EQ(changed.size(), 1);
}
