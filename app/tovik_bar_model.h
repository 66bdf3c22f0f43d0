#pragma once
// What the character bar shows, worked out from the character's record and
// level: every text, the fallbacks, the title menu and the XP bar's fill.
// The bar only reads; changes leave through the host's callbacks.

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "data/character_source.h"
#include "rules/quest/level_info.h"
#include "rules/quest/rpg_mode.h"

// The label of a deed's title in a mode ("🏅 Titre"), absent for an
// identifier the deeds table does not hold.
using DeedTitleLabel = std::function<std::optional<QString>(const QString& deedId, RPGMode mode)>;

class TovikBarModel {
 public:
  struct Options {
    bool canShare = false;       // a share action was given
    bool canPickTitle = false;   // a title action was given
    bool canSetTagline = false;  // a motto action was given
  };

  TovikBarModel(CharacterSnapshot payload, LevelInfo level, RPGMode mode, DeedTitleLabel titleLabel,
                Options options);

  const CharacterSnapshot& payload() const { return payload_; }
  const Options& options() const { return options_; }

  std::optional<QString> avatarAssetName() const;
  const QString& avatarFallback() const { return payload_.avatar; }

  // The vocation button's face: the vocation's emoji, else the stored one, else "🧭".
  QString classButtonEmoji() const;
  // The popover: the vocation's emoji else "🧭" (never the stored one), its
  // name else the stored name else "Aventurier·ère", and its tagline when
  // the vocation is known and the tagline not empty.
  QString classPopoverEmoji() const;
  QString vocationName() const;
  std::optional<QString> vocationTagline() const;

  // The equipped title when it is unlocked and labelled, else the level's title.
  QString displayedTitle() const;
  struct TitleEntry {
    enum class Kind { levelTitle, divider, deed, none } kind;
    QString label;
    std::optional<QString> deedId;  // what the entry hands to the callback
    bool enabled = true;
  };
  QList<TitleEntry> titleMenu() const;

  // A motto is present when set and not empty.
  bool hasTagline() const;
  QString taglineText() const;  // « motto »
  enum class TaglineFace { none, motto, placeholder };
  TaglineFace taglineFace() const;
  // The editor opens on the stored motto, never on an abandoned draft.
  QString taglineDraftOnOpen() const { return payload_.tagline.value_or(QString()); }

  QString levelText() const;  // NIV. 3
  QString xpText() const;     // 40 / 260 XP
  QString experienceValue() const;
  // At least a 3-point sliver, at most the whole bar.
  qreal xpFillWidth(qreal barWidth) const;

  QString goldText() const;
  QString goldAccessibility() const;
  std::optional<QString> streakText() const;  // absent below 1
  QString streakAccessibility() const;

 private:
  CharacterSnapshot payload_;
  LevelInfo level_;
  RPGMode mode_;
  DeedTitleLabel titleLabel_;
  Options options_;
};
