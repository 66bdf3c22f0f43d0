#pragma once
// What the kingdom sidebar shows, derived from its inputs at every paint:
// the player's level and progress, one row per realm of the snapshot in its
// order (none sorted out, a count of 0 kept), and the column's widths.

#include <QList>
#include <QString>
#include <optional>

#include "kingdom/core/kingdom_realm_spot.h"
#include "rules/kingdom/tovik_sync_payload.h"
#include "rules/quest/rpg_mode.h"

namespace KingdomSidebarModel {

inline constexpr int kExpandedWidth = 218;
inline constexpr int kCompactWidth = 62;
inline constexpr int kCompactWidthWithWindowControls = 78;
inline constexpr double kMinimumBarFill = 3;

struct Progress {
  qint64 level = 1;
  qint64 xp = 0;      // into the level
  qint64 needed = 0;  // for the next one
  double fraction = 0;
  bool operator==(const Progress&) const = default;
};

struct Row {
  KingdomRealmID realm = KingdomRealmID::family;
  QString symbol;
  QString title;
  QString count;
  bool selected = false;
  bool demo = false;  // the realm holds the demo day's quests
  bool operator==(const Row&) const = default;
};

// A negative total counts as 0.
Progress progress(const std::optional<TovikSyncPayload>& tovik);
double barFill(double barWidth, double fraction);
QList<Row> rows(const QList<KingdomRealmSpot>& spots, KingdomRealmID selected,
                const QList<KingdomRealmID>& demoRealms = {});
// The badge of a row in the expanded column: its count, "6 démo" for a
// demo row; the tooltip of a row in the compact column: its title, said to
// be a demo when it is one.
QString countLabel(const Row& row);
QString compactHelp(const Row& row);
// The value of the "Vie perso" card: its total, "9 démo" while the demo
// day's quests are among what it counts (they belong to the personal realm).
QString personalTotalLabel(qint64 total, const QList<KingdomRealmID>& demoRealms);
int compactWidth(bool reservesWindowControls);

// The player's sprite: the vocation's in the narrative mode, or the emoji.
std::optional<QString> spriteAsset(const std::optional<TovikSyncPayload>& tovik, RPGMode mode);
QString spriteEmoji(const std::optional<TovikSyncPayload>& tovik);

// The card's texts: the name (or "Héros"), the level line, the XP line,
// the gold and its spoken label; the compact badge and its tooltip (none
// without a record).
QString name(const std::optional<TovikSyncPayload>& tovik);
QString levelText(const Progress& progress);
QString xpText(const Progress& progress);
QString goldText(const TovikSyncPayload& tovik);
QString goldLabel(const TovikSyncPayload& tovik);
QString compactLevel(const std::optional<TovikSyncPayload>& tovik);
QString compactLevelHelp(const std::optional<TovikSyncPayload>& tovik);

}  // namespace KingdomSidebarModel
