#pragma once
// The six districts of the household task map, and the district a task lies
// in by its words. Zones travel between the screens by raw value, matched
// exactly ("Home" is no zone).

#include <QList>
#include <QString>

#include "rules/core/enum_coding.h"
#include "rules/integrations/vault_side_quest.h"

enum class KingdomTaskZone { home, errands, admin, routine, focus, board };

template <>
struct EnumTable<KingdomTaskZone> {
  static constexpr EnumCase<KingdomTaskZone> cases[] = {
      {KingdomTaskZone::home, "home"},   {KingdomTaskZone::errands, "errands"},
      {KingdomTaskZone::admin, "admin"}, {KingdomTaskZone::routine, "routine"},
      {KingdomTaskZone::focus, "focus"}, {KingdomTaskZone::board, "board"},
  };
};

namespace KingdomTaskZones {

// The zone's name as the map writes it.
QString title(KingdomTaskZone zone);
QString symbolName(KingdomTaskZone zone);

// The zone of the task's title and path together, trimmed and folded: the
// first keyword contained anywhere in it, the lists taken in the order
// errands, admin, routine, focus, home; board when none is. Substrings count
// ("besoin" holds "soin"), and a path word as much as a title word.
KingdomTaskZone classify(const VaultSideQuest& task);
// The same, for a task whose title and path are each already trimmed and
// folded: no keyword holds a space, so folding the two apart or joined
// finds the same keywords, and a caller that folded them once for other
// rules need not fold them again.
KingdomTaskZone classifyFolded(const QString& foldedTitle, const QString& foldedPath);
// The zone of a text already trimmed and folded.
KingdomTaskZone classifyFoldedText(const QString& text);

}  // namespace KingdomTaskZones
