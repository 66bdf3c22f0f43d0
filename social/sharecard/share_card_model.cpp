/*
 * Works out the texts and sizes of a card on demand from values fixed at construction. Nothing is
 * cached or changed afterwards, so the getters can be called in any order. level() feeds the level
 * text, the fallback title and the XP bar, and voc() feeds both vocation getters, which keeps
 * those parts in step. Wording is looked up at each call, whereas locale_ shapes only the date.
 */
#include "social/sharecard/share_card_model.h"

#include <algorithm>

#include "app/ui/localized.h"
#include "rules/core/date_skeleton.h"
#include "rules/core/format.h"
#include "rules/core/text.h"
#include "rules/progression/achievements.h"
#include "rules/progression/equipment.h"
#include "rules/quest/tovik_sprites.h"
#include "rules/quest/vocations.h"
#include "rules/quest/xp.h"

#ifndef KELVARA_WEBSITE
// Applies only when the build defines no value. It has to be a string literal, because website()
// wraps it in QStringLiteral.
#define KELVARA_WEBSITE "kelvara.example"
#endif

namespace {

// The thinnest fill the bar shows, so a level just begun still shows.
constexpr qreal kFillSliver = 6;

// The key is translated first and filled in afterwards, so the placeholders have to survive in the
// translation.
QString formatted(const char* key, const QList<Format::Arg>& args) {
  return Format::format(localized(key), args);
}

}  // namespace

ShareCardModel::ShareCardModel(TovikSyncPayload payload, ShareExploit exploit, RPGMode mode, QDateTime now,
                               QTimeZone zone, QLocale locale)
    : payload_(std::move(payload)),
      exploit_(std::move(exploit)),
      mode_(mode),
      now_(std::move(now)),
      zone_(std::move(zone)),
      locale_(std::move(locale)) {}

LevelInfo ShareCardModel::level() const { return Xp::levelFromTotalXp(payload_.totalXp); }

QString ShareCardModel::levelText() const { return formatted("%lld", {level().level}); }

QString ShareCardModel::subtitle() const { return cardSubtitle(mode_); }

// A record with a name tries the catalogue first, then its own name and emoji. A record without
// one goes straight to the card's table, so the identifier "rodeur" alone gives that table's entry
// and not the catalogue's.
std::optional<VocationMini::Entry> ShareCardModel::voc() const {
  // The record's name was the vocation's name in the language of the day it
  // was chosen: a vocation the catalogue knows is named again in the
  // language shown now.
  if (payload_.vocationName)
    if (const auto display = Vocations::display(payload_.vocation, mode_))
      return VocationMini::Entry{display->emoji, display->name};
  if (payload_.vocationName)
    return VocationMini::Entry{payload_.vocationEmoji.value_or(QStringLiteral("🎽")), *payload_.vocationName};
  return VocationMini::find(payload_.vocation);
}

QString ShareCardModel::vocationEmoji() const {
  const auto v = voc();
  return v ? v->emoji : QStringLiteral("🧭");
}

QString ShareCardModel::vocationLine() const {
  const auto v = voc();
  return Text::uppercased(v ? v->name : localized("Aventurier·ère"));
}

std::optional<QString> ShareCardModel::spriteAssetName() const {
  return TovikSprites::assetName(mode_, payload_.vocation);
}

std::optional<QString> ShareCardModel::streakChip() const {
  // Zero and negative streaks both give no chip.
  if (payload_.streak < 1) return std::nullopt;
  return QString::number(payload_.streak) + QStringLiteral(" j");
}

QString ShareCardModel::goldChip() const { return QString::number(payload_.gold); }

// The worn title needs to be set, unlocked and known to the deeds table; failing any of these, the
// title of the current level takes over.
QString ShareCardModel::cardTitle() const {
  const auto& worn = payload_.equippedTitleID;
  if (worn && payload_.unlockedTitleIDs.contains(*worn)) {
    if (const auto label = Achievements::titleLabel(*worn, mode_)) return *label;
  }
  return Xp::titleForLevel(level().level, mode_);
}

std::optional<QString> ShareCardModel::taglineText() const {
  // Only a truly empty motto is dropped; one made of spaces is still shown between the guillemets.
  if (!payload_.tagline || payload_.tagline->isEmpty()) return std::nullopt;
  return formatted("« %@ »", {*payload_.tagline});
}

QString ShareCardModel::xpText() const {
  const LevelInfo info = level();
  return formatted("%lld / %lld XP", {info.xpIntoLevel, info.xpForNext});
}

qreal ShareCardModel::fillWidth(qreal barWidth) const {
  const LevelInfo info = level();
  // The casts come before the division, as integers would give 0 until the level is full. A level
  // that needs no XP counts as share 0, which avoids dividing by zero.
  const double share =
      info.xpForNext > 0 ? std::clamp(double(info.xpIntoLevel) / double(info.xpForNext), 0.0, 1.0) : 0.0;
  // On a bar of 308, 60 of 120 XP fill 154, while 1 of 120 would fill about 2.6 and is raised to
  // 6.
  return std::max(barWidth * share, kFillSliver);
}

QString ShareCardModel::leadText() const { return Text::uppercased(exploit_.lead); }

QString ShareCardModel::verbText() const {
  if (!exploit_.verb) return {};
  // The spaces and the arrow belong to the key, so the result can be appended directly to the lead
  // text.
  return formatted("  →  %@", {Text::uppercased(*exploit_.verb)});
}

QList<ShareCardModel::LootTile> ShareCardModel::lootTiles() const {
  QList<LootTile> tiles;
  // The slots drive the loop and not the items, so the number and order of the tiles stay the same
  // whatever is worn. An item without a slot matches none and is left out.
  for (const Slot slot : Equipment::SLOTS()) {
    const QString label = Text::uppercased(Equipment::localizedSlotLabel(slot));
    // With two items in one slot the earlier one in the record wins, whatever its rarity.
    const auto item = std::find_if(payload_.equipped.cbegin(), payload_.equipped.cend(),
                                   [slot](const LootItem& i) { return i.slot == slot; });
    if (item == payload_.equipped.cend())
      tiles.append({slot, QStringLiteral("—"), label, QStringLiteral("—"), std::nullopt});
    else
      tiles.append({slot, item->emoji, label, item->name, item->rarity});
  }
  return tiles;
}

QString ShareCardModel::todayLabel() const {
  // The zone decides the day: 23:30 UTC on 4 March is already 5 March in Paris.
  return DateSkeleton::format(now_, zone_, QStringLiteral("dMMMM"), locale_.name());
}

QString ShareCardModel::dateLine() const { return formatted("Épopée du %@", {todayLabel()}); }

QString ShareCardModel::inviteLine() { return localized("· Forge ta légende sur Kelvara ·"); }

QString ShareCardModel::website() { return QStringLiteral(KELVARA_WEBSITE); }

QString ShareCardModel::shareMessage() { return formatted("Forge ta légende sur %@", {website()}); }

QString ShareCardModel::previewTitle() const { return formatted("Ma légende — %@", {payload_.name}); }
