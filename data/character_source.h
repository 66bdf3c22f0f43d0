#pragma once
// What the screens read of the user's character, and the two edits they
// hand back, until the character store takes this place: the store will
// implement this interface (or replace it with its own record and level).

#include <QObject>
#include <QStringList>
#include <optional>

#include "rules/quest/level_info.h"

// The fields of the character's sync record that the screens read.
struct CharacterSnapshot {
  QString name;
  QString avatar;  // an emoji standing for the character
  qint64 gold = 0;
  qint64 streak = 0;  // days
  qint64 totalXp = 0;
  std::optional<QString> vocation;  // vocation identifier
  std::optional<QString> vocationName;
  std::optional<QString> vocationEmoji;
  std::optional<QString> pronoun;
  std::optional<QString> equippedTitleID;  // deed identifier of the title shown
  std::optional<QString> tagline;          // the motto
  QStringList unlockedTitleIDs;            // in stored order
  bool operator==(const CharacterSnapshot&) const = default;
};

class CharacterSource : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // Absent until a record is known.
  virtual std::optional<CharacterSnapshot> payload() const = 0;
  // From the record's total XP (a negative total counts as 0); absent without a record.
  std::optional<LevelInfo> level() const;

  // Nothing without a record. The identifier is kept as given (absent: the
  // level title).
  virtual void setEquippedTitle(const std::optional<QString>& deedId) = 0;
  // Blanks and line breaks trimmed at both ends; empty means no motto.
  virtual void setTagline(const std::optional<QString>& motto) = 0;

 signals:
  void payloadChanged();
};

// A record held in memory only: the newcomer the app shows until the
// character store exists. Nothing is written anywhere.
class InMemoryCharacterSource : public CharacterSource {
  Q_OBJECT

 public:
  explicit InMemoryCharacterSource(std::optional<CharacterSnapshot> payload, QObject* parent = nullptr);
  // Level 1, no gold, no vocation yet.
  static CharacterSnapshot newcomer();

  std::optional<CharacterSnapshot> payload() const override { return payload_; }
  void setPayload(const std::optional<CharacterSnapshot>& payload);
  void setEquippedTitle(const std::optional<QString>& deedId) override;
  void setTagline(const std::optional<QString>& motto) override;

 private:
  std::optional<CharacterSnapshot> payload_;
};
