#pragma once
// Everything the legend card shows, worked out from the character's record,
// the chosen exploit, the narrative mode and today's date: the header's
// level, the stage's vocation, sprite and chips, the identity, the XP bar,
// the exploit banner, the three loot tiles and the footer. Numbers are
// written in plain decimal, without grouping; names, titles, mottos and
// items are shown as they are.

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "rules/kingdom/tovik_sync_payload.h"
#include "rules/quest/level_info.h"
#include "rules/quest/rpg_mode.h"
#include "social/sharecard/share_exploit.h"

class ShareCardModel {
 public:
  // The card's fixed size in points, whatever it shows.
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 640;

  // `now` in `zone` is the footer's day, written in `locale`.
  ShareCardModel(TovikSyncPayload payload, ShareExploit exploit, RPGMode mode, QDateTime now, QTimeZone zone,
                 QLocale locale);

  const TovikSyncPayload& payload() const { return payload_; }
  const ShareExploit& exploit() const { return exploit_; }

  // --- Header ---
  // The level curve's level of the record (a negative total counts as 0).
  LevelInfo level() const;
  QString levelText() const;
  QString subtitle() const;  // the mode's card subtitle

  // --- Stage ---
  // The vocation shown: the record's name (with its emoji, else "🎽") when
  // it has one, even empty; else the card's table entry for its identifier.
  std::optional<VocationMini::Entry> voc() const;
  QString vocationEmoji() const;  // voc's, else "🧭"
  QString vocationLine() const;   // voc's name, else "Aventurier·ère", upper-cased
  // "tovik_<mode>_<role>"; absent for no vocation or an unknown one (the
  // avatar emoji stands in).
  std::optional<QString> spriteAssetName() const;
  const QString& avatar() const { return payload_.avatar; }
  std::optional<QString> streakChip() const;  // "12 j", absent below 1
  QString goldChip() const;

  // --- Identity ---
  const QString& name() const { return payload_.name; }
  // The worn deed title when it is unlocked and in the deeds table, else the
  // level's title.
  QString cardTitle() const;
  // « motto », absent without a motto or with an empty one.
  std::optional<QString> taglineText() const;

  // --- XP bar ---
  QString xpText() const;  // "119 / 120 XP"
  // The fill's width on a bar `barWidth` wide: the share of the level done,
  // at least a 6-point sliver, at most the whole bar.
  qreal fillWidth(qreal barWidth) const;

  // --- Exploit banner ---
  QString leadText() const;  // upper-cased
  QString verbText() const;  // "  →  TRIOMPHÉ", or "" without a verb
  const QStringList& tags() const { return exploit_.tags; }

  // --- Loot ---
  struct LootTile {
    Slot slot;
    QString emoji;                 // the item's, or "—"
    QString label;                 // the slot's label, upper-cased
    QString name;                  // the item's, or "—"
    std::optional<Rarity> rarity;  // absent for the empty tile
    bool operator==(const LootTile&) const = default;
  };
  // One tile per slot in display order: the first worn item of that slot.
  QList<LootTile> lootTiles() const;

  // --- Footer ---
  QString todayLabel() const;  // "5 mars" in French
  QString dateLine() const;    // "Épopée du 5 mars"
  static QString inviteLine();
  // The product's web site (the build setting KELVARA_WEBSITE).
  static QString website();
  // The text that goes with a shared image: "Forge ta légende sur <site>".
  static QString shareMessage();
  // "Ma légende — <name>": the image's title, and its proposed file name.
  QString previewTitle() const;

 private:
  TovikSyncPayload payload_;
  ShareExploit exploit_;
  RPGMode mode_;
  QDateTime now_;
  QTimeZone zone_;
  QLocale locale_;
};
