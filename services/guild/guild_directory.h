#pragma once
// Who among the people the kingdom knows is a guild colleague: the members
// of a board who share their identity, found by the keys of their addresses.
// Pure over one board; a directory built once per board answers every
// question about it (the service keeps one for its latest board).

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

#include "services/guild/guild_board.h"
#include "services/guild/guild_member_profile.h"

class GuildDirectory {
 public:
  GuildDirectory() = default;  // no board: nobody is a colleague
  explicit GuildDirectory(const GuildBoard& board);

  // Identity key -> the first entry of the board that publishes it. Keys
  // are taken as the board spells them: upper-case hexadecimal never matches.
  const QHash<QString, GuildBoard::Entry>& identityIndex() const { return index_; }
  // The pseudonym keys worn by two entries or more.
  const QSet<QString>& ambiguousTovikNameKeys() const { return ambiguous_; }
  // The colleague of the first address (in list order) whose key the board
  // knows; blank addresses are skipped.
  std::optional<GuildMemberProfile> memberProfile(const QStringList& emails) const;

  // The entry as a profile, not ambiguous: its avatar when not blank, else
  // the sprite of its mode (the family mode for an unknown one) and vocation;
  // its level, else the level of its total XP (a negative total counts as 0).
  static GuildMemberProfile profile(const GuildBoard::Entry& entry);

 private:
  QHash<QString, GuildBoard::Entry> index_;
  QSet<QString> ambiguous_;
};
