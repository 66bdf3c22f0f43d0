/*
 * Turns realm spots and the optional synced hero into the texts, rows and sizes that the sidebar
 * shows. The functions keep no state, so callers ask again when the data changes. Level texts
 * start from progress(), which splits total XP into a level and a remainder, and a missing hero
 * gets placeholder values.
 */
#include "kingdom/shell/kingdom_sidebar_model.h"

#include <algorithm>

#include "app/ui/localized.h"
#include "kingdom/map/kingdom_map_building_hotspot.h"
#include "rules/core/format.h"
#include "rules/quest/tovik_sprites.h"
#include "rules/quest/xp.h"

namespace KingdomSidebarModel {

namespace {

// The key is translated first and filled in afterwards, so a translation must keep placeholders
// that fit the arguments.
QString formatted(const char* key, const QList<Format::Arg>& args) { return Format::format(localized(key), args); }

}  // namespace

// Pays for levels one by one out of the total. If levels 1 and 2 cost 100 and 150, a total of 120
// gives level 2 with 20 of 150, and exactly 100 gives level 2 with 0. Negative or missing XP
// counts as 0. Each level's cost must be positive, for the loop to end and the division to hold.
Progress progress(const std::optional<TovikSyncPayload>& tovik) {
  qint64 xp = std::max<qint64>(0, tovik ? tovik->totalXp : 0);
  qint64 level = 1;
  while (xp >= Xp::xpForLevel(level)) {
    xp -= Xp::xpForLevel(level);
    ++level;
  }
  const qint64 needed = Xp::xpForLevel(level);
  return {level, xp, needed, double(xp) / double(needed)};
}

// Keeps a visible stub at a fraction of 0.
double barFill(double barWidth, double fraction) { return std::max(kMinimumBarFill, barWidth * fraction); }

// Rows keep the order of the spots.
QList<Row> rows(const QList<KingdomRealmSpot>& spots, KingdomRealmID selected,
                const QList<KingdomRealmID>& demoRealms) {
  QList<Row> rows;
  for (const KingdomRealmSpot& spot : spots) {
    rows.append({spot.id, KingdomMapBuildingHotspot::symbol(spot.id),
                 localized(KingdomMapBuildingHotspot::title(spot.id)), formatted("%lld", {spot.count}),
                 spot.id == selected, demoRealms.contains(spot.id)});
  }
  return rows;
}

QString countLabel(const Row& row) { return row.demo ? row.count + u' ' + localized("démo") : row.count; }

QString personalTotalLabel(qint64 total, const QList<KingdomRealmID>& demoRealms) {
  const QString count = formatted("%lld", {total});
  return demoRealms.contains(KingdomRealmID::personal) ? count + u' ' + localized("démo") : count;
}

QString compactHelp(const Row& row) {
  return row.demo ? row.title + QStringLiteral(" · ") + localized("démo") : row.title;
}

int compactWidth(bool reservesWindowControls) {
  return reservesWindowControls ? kCompactWidthWithWindowControls : kCompactWidth;
}

std::optional<QString> spriteAsset(const std::optional<TovikSyncPayload>& tovik, RPGMode mode) {
  if (!tovik) return std::nullopt;
  return TovikSprites::assetName(mode, tovik->vocation);
}

QString spriteEmoji(const std::optional<TovikSyncPayload>& tovik) {
  return tovik ? tovik->avatar : QStringLiteral("🧙");
}

QString name(const std::optional<TovikSyncPayload>& tovik) { return tovik ? tovik->name : localized("Héros"); }

QString levelText(const Progress& progress) { return formatted("NIV. %lld", {progress.level}); }

QString xpText(const Progress& progress) { return formatted("%lld / %lld XP", {progress.xp, progress.needed}); }

QString goldText(const TovikSyncPayload& tovik) { return formatted("%lld", {tovik.gold}); }

QString goldLabel(const TovikSyncPayload& tovik) { return formatted("%lld pièces d'or", {tovik.gold}); }

QString compactLevel(const std::optional<TovikSyncPayload>& tovik) {
  if (!tovik) return localized("N1");
  return formatted("N%lld", {progress(tovik).level});
}

// Empty without a hero, whereas compactLevel() still shows a level.
QString compactLevelHelp(const std::optional<TovikSyncPayload>& tovik) {
  if (!tovik) return {};
  return formatted("Niveau %lld", {progress(tovik).level});
}

}  // namespace KingdomSidebarModel
