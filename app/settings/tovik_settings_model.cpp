/*
 * Answers from the character's payload, read afresh at each call, and hands edits to the two
 * editor callbacks. Nothing is cached and no edit signals by itself: views learn of a change when
 * the source reports a new payload. The getters have a fallback for a missing record, while the
 * setters do nothing without one.
 */
#include "app/settings/tovik_settings_model.h"

#include "app/ui/localized.h"
#include "rules/quest/tovik_sprites.h"
#include "rules/quest/vocations.h"

TovikSettingsModel::TovikSettingsModel(CharacterSource& character, Editor editor,
                                       std::function<RPGMode()> mode, QObject* parent)
    : QObject(parent), character_(character), editor_(std::move(editor)), mode_(std::move(mode)) {
  connect(&character_, &CharacterSource::payloadChanged, this, &TovikSettingsModel::changed);
}

const QList<TovikSettingsModel::Pronoun>& TovikSettingsModel::pronouns() {
  // The values are compared with the stored pronoun in pronounIndex(), so only the labels are
  // translated.
  static const QList<Pronoun> list{
      {QStringLiteral("héros"), localized("Le brave du quotidien")},
      {QStringLiteral("héroïne"), localized("La vaillante du foyer")},
  };
  return list;
}

std::optional<QString> TovikSettingsModel::spriteAssetName() const {
  const auto payload = character_.payload();
  if (!payload) return std::nullopt;
  return TovikSprites::assetName(mode_(), payload->vocation);
}

QString TovikSettingsModel::avatar() const {
  const auto payload = character_.payload();
  return payload ? payload->avatar : QString();
}

QString TovikSettingsModel::name() const {
  const auto payload = character_.payload();
  return payload ? payload->name : QString();
}

std::optional<QString> TovikSettingsModel::vocationLine() const {
  const auto payload = character_.payload();
  if (!payload || !payload->vocationName) return std::nullopt;
  return payload->vocationEmoji.value_or(QString()) + u' ' + *payload->vocationName;
}

QString TovikSettingsModel::nameFieldText() const { return name(); }

void TovikSettingsModel::commitName(const QString& text) {
  // An editor may come without this callback; calling an empty std::function would throw.
  if (hasRecord() && editor_.setName) editor_.setName(text);
}

QString TovikSettingsModel::pronoun() const {
  const auto payload = character_.payload();
  return payload && payload->pronoun ? *payload->pronoun : QStringLiteral("héros");
}

int TovikSettingsModel::pronounIndex() const {
  const QString value = pronoun();
  for (qsizetype i = 0; i < pronouns().size(); ++i) {
    if (pronouns().at(i).value == value) return int(i);
  }
  return -1;
}

void TovikSettingsModel::setPronoun(const QString& value) {
  const auto payload = character_.payload();
  if (!payload || !editor_.setIdentity) return;
  // The role goes through vocation(), so a record whose stored vocation is not a known role is
  // handed the first role along with the new pronoun.
  editor_.setIdentity(payload->name, value, vocation(), mode_());
}

QList<VocationRole> TovikSettingsModel::vocations() { return allCases<VocationRole>(); }

QString TovikSettingsModel::vocationName(VocationRole role) const {
  return Vocations::display(role, mode_()).name;
}

VocationRole TovikSettingsModel::vocation() const {
  const auto payload = character_.payload();
  const QString stored = payload ? payload->vocation.value_or(QString()) : QString();
  // Text that names no role falls back to the first one, so callers always get a role that is in
  // vocations().
  return fromString<VocationRole>(stored).value_or(vocations().first());
}

void TovikSettingsModel::setVocation(VocationRole role) {
  const auto payload = character_.payload();
  if (!payload || !editor_.setIdentity) return;
  // The pronoun is passed as stored, not through pronoun(): a record without one stays without,
  // instead of gaining the default "héros".
  editor_.setIdentity(payload->name, payload->pronoun, role, mode_());
}
