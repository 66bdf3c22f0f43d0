/*
 * Indexes one board, then resolves addresses to member profiles through that index. The
 * constructor gathers the identity keys and counts the folded names in one pass. Lookups fold
 * names with the same GuildIdentity function, so both sides agree. profile() sees a single entry,
 * so memberProfile() sets the ambiguity mark afterwards.
 */
#include "services/guild/guild_directory.h"

#include "rules/core/text.h"
#include "rules/quest/rpg_mode.h"
#include "rules/quest/tovik_sprites.h"
#include "rules/quest/xp.h"
#include "services/guild/guild_identity.h"

GuildDirectory::GuildDirectory(const GuildBoard& board) {
  QHash<QString, int> names;
  for (const GuildBoard::Entry& entry : board.board) {
    const QString name = GuildIdentity::pseudonymKey(entry.tovikName);
    if (!name.isEmpty()) ++names[name];
    if (!entry.identityKeys) continue;
    for (const QString& key : *entry.identityKeys) {
      // insert() would replace an existing value, so this check is what lets the first entry keep
      // a shared key.
      if (!index_.contains(key)) index_.insert(key, entry);
    }
  }
  for (auto it = names.cbegin(); it != names.cend(); ++it) {
    if (it.value() > 1) ambiguous_.insert(it.key());
  }
}

std::optional<GuildMemberProfile> GuildDirectory::memberProfile(const QStringList& emails) const {
  if (index_.isEmpty()) return std::nullopt;
  for (const QString& email : emails) {
    const QString key = GuildIdentity::key(email);
    if (key.isEmpty()) continue;
    const auto it = index_.constFind(key);
    // An unknown address does not end the search; the next one is tried.
    if (it == index_.cend()) continue;
    GuildMemberProfile found = profile(*it);
    const QString name = GuildIdentity::pseudonymKey(it->tovikName);
    found.isPseudonymAmbiguous = !name.isEmpty() && ambiguous_.contains(name);
    return found;
  }
  return std::nullopt;
}

GuildMemberProfile GuildDirectory::profile(const GuildBoard::Entry& entry) {
  GuildMemberProfile p;
  p.tovikName = entry.tovikName;
  if (entry.avatar && !Text::trimWhitespaceAndNewlines(*entry.avatar).isEmpty()) {
    // Trimming serves the blank test only; the name is kept with its spaces.
    p.spriteAssetName = *entry.avatar;
  } else {
    const RPGMode mode = fromString<RPGMode>(entry.mode).value_or(RPGMode::heroicPapa);
    const std::optional<QString> vocation =
        entry.vocation.isEmpty() ? std::nullopt : std::optional<QString>(entry.vocation);
    p.spriteAssetName = TovikSprites::assetName(mode, vocation);
  }
  if (entry.level) {
    p.level = entry.level;
  } else if (entry.totalXp) {
    p.level = Xp::levelFromTotalXp(*entry.totalXp).level;
  }
  p.totalXp = entry.totalXp;
  return p;
}
