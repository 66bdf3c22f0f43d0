// guild-identity-keys: addresses on stdin, one a line; the first stands for
// the guild address, the others for the user's own aliases as written. Prints
// the JSON array of the identity keys a stats line would carry.
#include <QJsonArray>

#include "data/kingdom_actor_identity.h"
#include "services/guild/guild_identity.h"
#include "tools/kelvara-dev/command.h"

namespace {

int runGuildIdentityKeys(kelvara_dev::Invocation& call) {
  QStringList lines = call.stdinLines();
  QStringList candidates;
  if (!lines.isEmpty()) candidates.append(lines.takeFirst());
  candidates.append(KingdomActorIdentity::emailAliasList(lines.join(u'\n')));
  call.printJson(QJsonArray::fromStringList(GuildIdentity::keys(candidates)));
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("guild-identity-keys", "guild-identity-keys < ADDRESSES", runGuildIdentityKeys)
