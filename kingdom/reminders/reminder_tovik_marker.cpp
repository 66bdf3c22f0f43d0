/*
 * Turns one set of inputs into a sprite name, the motion of two sprites and the target of a
 * sparkle, then paints them around a point. Everything is decided in setInputs; paint only reads
 * the result, so a change of mode or stored record shows after the next setInputs. The sprites and
 * the sparkle run on the same tick, and their changes come out as the single signal frameChanged.
 */
#include "kingdom/reminders/reminder_tovik_marker.h"

#include <QPainter>
#include <algorithm>

#include "app/ui/directional_pixel_sprite.h"
#include "app/ui/eased_value.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/mounted_pixel_sprite.h"
#include "app/ui/theme.h"
#include "kingdom/reminders/kingdom_reminders_map_model.h"
#include "platform/color_scheme/desktop_motion.h"
#include "rules/quest/tovik_sprites.h"

// A source that is present but yields no name does not end the search: a payload whose vocation
// has no sprite in this mode falls through to the stored record. The given name is returned as it
// is, even when empty.
QString ReminderTovikMarker::resolvedSpriteAssetName(
    const std::optional<QString>& spriteAssetName, const std::optional<TovikSyncPayload>& payload,
    const std::function<std::optional<TovikSyncPayload>()>& storedPayload, RPGMode mode) {
  if (spriteAssetName) return *spriteAssetName;
  if (payload)
    if (const auto name = TovikSprites::assetName(mode, payload->vocation)) return *name;
  if (storedPayload)
    if (const std::optional<TovikSyncPayload> stored = storedPayload())
      if (const auto name = TovikSprites::assetName(mode, stored->vocation)) return *name;
  return TovikSprites::assetName(mode, VocationRole::gardien);
}

QString ReminderTovikMarker::fallbackEmoji(const std::optional<TovikSyncPayload>& payload) {
  return payload ? payload->avatar : QStringLiteral("🧙");
}

ReminderTovikMarker::ReminderTovikMarker(AnimationTick& tick, std::function<RPGMode()> mode,
                                         std::function<std::optional<TovikSyncPayload>()> storedPayload,
                                         WalkSheetFrames* riderSheets, MountWalkFrames* mountSheets, QObject* parent)
    : QObject(parent),
      mode_(std::move(mode)),
      storedPayload_(std::move(storedPayload)),
      rider_(new DirectionalPixelSprite(tick, riderSheets ? *riderSheets : WalkSheetFrames::shared(), this)),
      mount_(new MountedPixelSprite(tick, mountSheets ? *mountSheets : MountWalkFrames::shared(), this)),
      sparkle_(new EasedValue(&tick, KingdomRemindersMapModel::kSpring, 0, this)) {
  connect(sparkle_, &EasedValue::moved, this, &ReminderTovikMarker::frameChanged);
  connect(rider_, &DirectionalPixelSprite::frameChanged, this, &ReminderTovikMarker::frameChanged);
  connect(mount_, &MountedPixelSprite::frameChanged, this, &ReminderTovikMarker::frameChanged);
  // Runs once all three children exist, since it drives each of them, and gives the rider a name
  // before the first paint.
  setInputs({});
}

ReminderTovikMarker::~ReminderTovikMarker() = default;

double ReminderTovikMarker::sparkleProgress() const { return sparkle_->value(); }

void ReminderTovikMarker::setInputs(Inputs inputs) {
  inputs_ = std::move(inputs);
  assetName_ = resolvedSpriteAssetName(inputs_.spriteAssetName, inputs_.payload, storedPayload_,
                                       mode_ ? mode_() : RPGMode::heroicPapa);
  const bool reduceMotion = !DesktopMotion::animationsEnabled();
  // Only the presence of an id counts: going from one completed reminder straight to another
  // leaves the target at 1 and does not replay the arrival.
  sparkle_->moveTo(inputs_.completedReminderID ? 1 : 0);
  rider_->setAssetName(assetName_, fallbackEmoji(inputs_.payload));
  rider_->setDirection(inputs_.direction);
  // On a mount the rider keeps its legs still; the mount walks.
  rider_->setMotion(inputs_.walking && !inputs_.mount, 10, reduceMotion);
  if (inputs_.mount) {
    mount_->setMount(inputs_.mount->spriteName, inputs_.mount->walkSheetName);
    mount_->setDirection(inputs_.direction);
    mount_->setMotion(inputs_.walking, reduceMotion);
  } else {
    // Stops the walk left from an earlier ride; the mount sprite outlives the dismount and is
    // merely no longer painted.
    mount_->setMotion(false, reduceMotion);
  }
}

void ReminderTovikMarker::paint(QPainter& painter, const QPointF& centre, Appearance appearance) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, int(0.28 * 255)));
  // A circle fitted into a 46 × 14 frame, 23 points down.
  painter.drawEllipse(QRectF(centre.x() - 7, centre.y() + 23 - 7, 14, 14));
  painter.restore();
  // The mount goes first so that the rider covers it. With centre y = 100 the mount spans 75 to
  // 137 and the rider 74 to 106, so the rider sits on its upper half; on foot the rider alone
  // takes 71 to 129.
  if (inputs_.mount) {
    mount_->paint(painter, QRectF(centre.x() - 31, centre.y() + 6 - 31, 62, 62));
    rider_->paint(painter, QRectF(centre.x() - 16, centre.y() - 10 - 16, 32, 32));
  } else {
    rider_->paint(painter, QRectF(centre.x() - 29, centre.y() - 29, 58, 58));
  }
  // Nothing is drawn at 0, nor if the spring dips below it. Halfway, the size is 14 × 0.9 = 12.6
  // at half opacity.
  if (const double shown = sparkleProgress(); shown > 0) {
    const double size = 14 * (0.8 + 0.2 * shown);
    painter.save();
    // Multiplied into the painter's own opacity, so a faded map fades the sparkle too. The cap
    // matters when the spring passes 1: the size may overshoot, an opacity may not.
    painter.setOpacity(painter.opacity() * std::min(shown, 1.0));
    IconCatalogue::paint(painter, QRectF(centre.x() + 24 - size / 2, centre.y() - 24 - size / 2, size, size),
                         QStringLiteral("sparkles"), Theme::amber.resolve(appearance));
    painter.restore();
  }
}
