#pragma once
// What the screens read of the user's character, and the two edits they
// hand back. The character store (TovikStore) is the one the app runs on; the
// in-memory source stands in for it where screens are tried without files.

#include <QObject>
#include <QStringList>
#include <optional>

#include "rules/kingdom/tovik_sync_payload.h"
#include "rules/quest/level_info.h"

// What the screens read of the user's character: the whole sync record.
using CharacterSnapshot = TovikSyncPayload;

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

// A record held in memory only, for screens tried without the store.
// Nothing is written anywhere.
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
