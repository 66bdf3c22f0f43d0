#include "data/character_source.h"

#include "data/tovik_store.h"
#include "rules/core/text.h"
#include "rules/quest/xp.h"

std::optional<LevelInfo> CharacterSource::level() const {
  const auto record = payload();
  if (!record) return std::nullopt;
  return Xp::levelFromTotalXp(qMax<qint64>(0, record->totalXp));
}

InMemoryCharacterSource::InMemoryCharacterSource(std::optional<CharacterSnapshot> payload, QObject* parent)
    : CharacterSource(parent), payload_(std::move(payload)) {}

CharacterSnapshot InMemoryCharacterSource::newcomer() { return TovikStore::newCharacter(); }

void InMemoryCharacterSource::setPayload(const std::optional<CharacterSnapshot>& payload) {
  if (payload == payload_) return;
  payload_ = payload;
  emit payloadChanged();
}

void InMemoryCharacterSource::setEquippedTitle(const std::optional<QString>& deedId) {
  if (!payload_) return;
  payload_->equippedTitleID = deedId;
  emit payloadChanged();
}

void InMemoryCharacterSource::setTagline(const std::optional<QString>& motto) {
  if (!payload_) return;
  const QString trimmed = motto ? Text::trimWhitespaceAndNewlines(*motto) : QString();
  payload_->tagline = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
  emit payloadChanged();
}

// Its meta-object compiled here: kelvara-dev links this class without the
// library's other QObjects.
#include "moc_character_source.cpp"
