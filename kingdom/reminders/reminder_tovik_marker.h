#pragma once
// The user's character on the tower: its sprite facing and walking as the
// screen says, riding the equipped mount when there is one (the rider
// keeps its legs still), a small shadow under its feet, and a sparkle at
// its upper right while a completion is celebrated. It only draws: the map
// paints it, so it takes no clicks.

#include <QObject>
#include <QPointF>
#include <functional>
#include <optional>

#include "app/ui/color_pair.h"
#include "app/ui/pixel_sprite_walk_direction.h"
#include "rules/kingdom/kingdom_cosmetics.h"
#include "rules/kingdom/tovik_sync_payload.h"
#include "rules/quest/rpg_mode.h"

class AnimationTick;
class DirectionalPixelSprite;
class EasedValue;
class MountedPixelSprite;
class MountWalkFrames;
class WalkSheetFrames;
class QPainter;

class ReminderTovikMarker : public QObject {
  Q_OBJECT

 public:
  static constexpr double kWidth = 70;
  static constexpr double kHeight = 76;

  struct Inputs {
    std::optional<TovikSyncPayload> payload;
    std::optional<QString> spriteAssetName;
    std::optional<QString> completedReminderID;
    PixelSpriteWalkDirection direction = PixelSpriteWalkDirection::down;
    bool walking = false;
    std::optional<KingdomCosmetics::Item> mount;
  };

  // The first that gives a name: the given sprite, the payload's vocation,
  // the stored record's vocation (read only when needed), then the
  // `gardien` of the mode.
  static QString resolvedSpriteAssetName(const std::optional<QString>& spriteAssetName,
                                         const std::optional<TovikSyncPayload>& payload,
                                         const std::function<std::optional<TovikSyncPayload>()>& storedPayload,
                                         RPGMode mode);
  // The payload's avatar, else "🧙".
  static QString fallbackEmoji(const std::optional<TovikSyncPayload>& payload);

  // `mode` is the narrative mode now; `storedPayload` reads the character's
  // stored record.
  // The sheets are the app's shared ones unless given.
  ReminderTovikMarker(AnimationTick& tick, std::function<RPGMode()> mode,
                      std::function<std::optional<TovikSyncPayload>()> storedPayload,
                      WalkSheetFrames* riderSheets = nullptr, MountWalkFrames* mountSheets = nullptr,
                      QObject* parent = nullptr);
  ~ReminderTovikMarker() override;

  void setInputs(Inputs inputs);
  const Inputs& inputs() const { return inputs_; }
  const QString& spriteAssetName() const { return assetName_; }
  bool ridesMount() const { return inputs_.mount.has_value(); }
  DirectionalPixelSprite* rider() const { return rider_; }
  // The sparkle's arrival: 1 while a completion is celebrated, 0 once gone;
  // it springs between, grown from 0.8 and faded as it comes and goes
  // (with motion on).
  double sparkleProgress() const;
  MountedPixelSprite* mountSprite() const { return mount_; }

  // Centred on `centre`, 70 × 76 points.
  void paint(QPainter& painter, const QPointF& centre, Appearance appearance);

 signals:
  void frameChanged();

 private:
  std::function<RPGMode()> mode_;
  std::function<std::optional<TovikSyncPayload>()> storedPayload_;
  Inputs inputs_;
  QString assetName_;
  DirectionalPixelSprite* rider_;
  MountedPixelSprite* mount_;
  EasedValue* sparkle_;
};
