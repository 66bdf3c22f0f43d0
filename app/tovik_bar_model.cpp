#include "app/tovik_bar_model.h"

#include "app/ui/localized.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"
#include "rules/quest/tovik_sprites.h"
#include "rules/quest/vocations.h"
#include "rules/quest/xp.h"

namespace {

QString formatted(const char* key, const QList<Format::Arg>& args) {
  return Format::format(localized(key), args);
}

}  // namespace

TovikBarModel::TovikBarModel(CharacterSnapshot payload, LevelInfo level, RPGMode mode,
                             DeedTitleLabel titleLabel, Options options)
    : payload_(std::move(payload)),
      level_(level),
      mode_(mode),
      titleLabel_(std::move(titleLabel)),
      options_(options) {}

std::optional<QString> TovikBarModel::avatarAssetName() const {
  return TovikSprites::assetName(mode_, payload_.vocation);
}

QString TovikBarModel::classButtonEmoji() const {
  if (const auto display = Vocations::display(payload_.vocation, mode_)) return display->emoji;
  return payload_.vocationEmoji.value_or(QStringLiteral("🧭"));
}

QString TovikBarModel::classPopoverEmoji() const {
  if (const auto display = Vocations::display(payload_.vocation, mode_)) return display->emoji;
  return QStringLiteral("🧭");
}

QString TovikBarModel::vocationName() const {
  if (const auto display = Vocations::display(payload_.vocation, mode_)) return display->name;
  return payload_.vocationName.value_or(localized("Aventurier·ère"));
}

std::optional<QString> TovikBarModel::vocationTagline() const {
  const auto display = Vocations::display(payload_.vocation, mode_);
  if (!display || display->tagline.isEmpty()) return std::nullopt;
  return display->tagline;
}

QString TovikBarModel::displayedTitle() const {
  const auto& equipped = payload_.equippedTitleID;
  if (equipped && payload_.unlockedTitleIDs.contains(*equipped) && titleLabel_) {
    if (const auto label = titleLabel_(*equipped, mode_)) return *label;
  }
  return Xp::titleForLevel(level_.level, mode_);
}

QList<TovikBarModel::TitleEntry> TovikBarModel::titleMenu() const {
  using Kind = TitleEntry::Kind;
  QList<TitleEntry> entries;
  entries.append({Kind::levelTitle, localized("Titre de niveau"), std::nullopt, true});
  entries.append({Kind::divider, {}, std::nullopt, false});
  if (payload_.unlockedTitleIDs.isEmpty()) {
    entries.append({Kind::none, localized("Aucun haut fait débloqué"), std::nullopt, false});
    return entries;
  }
  for (const QString& id : payload_.unlockedTitleIDs) {
    const auto label = titleLabel_ ? titleLabel_(id, mode_) : std::nullopt;
    if (label) entries.append({Kind::deed, *label, id, true});
  }
  return entries;
}

bool TovikBarModel::hasTagline() const { return payload_.tagline && !payload_.tagline->isEmpty(); }

QString TovikBarModel::taglineText() const {
  return formatted("« %@ »", {payload_.tagline.value_or(QString())});
}

TovikBarModel::TaglineFace TovikBarModel::taglineFace() const {
  if (hasTagline()) return TaglineFace::motto;
  return options_.canSetTagline ? TaglineFace::placeholder : TaglineFace::none;
}

QString TovikBarModel::levelText() const { return formatted("NIV. %lld", {level_.level}); }

QString TovikBarModel::xpText() const {
  return formatted("%lld / %lld XP", {level_.xpIntoLevel, level_.xpForNext});
}

QString TovikBarModel::experienceValue() const {
  return formatted("Niveau %lld, %lld sur %lld points", {level_.level, level_.xpIntoLevel, level_.xpForNext});
}

qreal TovikBarModel::xpFillWidth(qreal barWidth) const {
  return qMin(barWidth, qMax(barWidth * level_.progress, 3.0));
}

QString TovikBarModel::goldText() const { return formatted("%lld", {payload_.gold}); }

QString TovikBarModel::goldAccessibility() const { return formatted("%lld pièces d'or", {payload_.gold}); }

std::optional<QString> TovikBarModel::streakText() const {
  if (payload_.streak < 1) return std::nullopt;
  return formatted("%lld", {payload_.streak});
}

QString TovikBarModel::streakAccessibility() const {
  return Format::format(
      Loc::plural("tovikBar.streak", payload_.streak, "Série de %lld jour", "Série de %lld jours"),
      {payload_.streak});
}
