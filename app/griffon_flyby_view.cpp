#include "app/griffon_flyby_view.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/overlay_sprite.h"
#include "app/ui/pixel_sprite.h"
#include "rules/quest/tovik_sprites.h"

namespace {

constexpr double kBannerRoom = 320;  // the banner's widest, off the left edge at the start
constexpr double kBobAmplitude = 9;
constexpr double kBobPeriod = 1.7;
constexpr double kHeight = 0.22;
const QColor kRope = QColor::fromRgbF(0.27f, 0.14f, 0.20f);
const QString kMountEmoji = QStringLiteral("🦅");

QStringList existing(const QString& prefix, const GriffonFlybyView::ImageExists& exists) {
  QStringList found;
  for (int frame = 0; frame < 4; ++frame) {
    const QString name = prefix + QString::number(frame);
    if (exists(name)) found.append(name);
  }
  return found;
}

}  // namespace

QStringList GriffonFlybyView::mountFrames(RPGMode mode, const ImageExists& exists) {
  const ImageExists lookUp =
      exists ? exists : [](const QString& name) { return PixelSprite::load(name).has_value(); };
  const QStringList mount = existing(QStringLiteral("overlay_mount_%1_").arg(toString(mode)), lookUp);
  if (!mount.isEmpty()) return mount;
  const QStringList griffon = existing(QStringLiteral("overlay_griffon_fly_"), lookUp);
  if (griffon.size() > 1) return griffon;
  return {QStringLiteral("overlay_griffon_fly")};
}

double GriffonFlybyView::progress(double elapsed) { return std::clamp(elapsed / kDuration, 0.0, 1.0); }

QPointF GriffonFlybyView::rigOrigin(double progress, double t, QSizeF stage, double spriteSize) {
  const double x = (-kBannerRoom - spriteSize) + (stage.width() + 2.6 * spriteSize + kBannerRoom) * progress;
  const double y = kHeight * stage.height() + kBobAmplitude * std::sin(2 * std::numbers::pi * t / kBobPeriod);
  return {x, y};
}

int GriffonFlybyView::frameIndex(double t, qsizetype frameCount) {
  if (frameCount <= 0) return 0;
  const qint64 step = qint64(std::floor(t / kFramePeriod));
  return int(((step % frameCount) + frameCount) % frameCount);
}

GriffonFlybyView::Layout GriffonFlybyView::layout(QPointF origin, QSizeF bannerSize, bool hasRider,
                                                  double spriteSize) {
  const double height = std::max({bannerSize.height(), spriteSize, kRopeHeight});
  const double middle = origin.y() + height / 2;
  Layout out;
  out.banner = QRectF(QPointF(origin.x(), middle - bannerSize.height() / 2), bannerSize);
  out.rope = QRectF(out.banner.right(), middle - kRopeHeight / 2, kRopeWidth, kRopeHeight);
  out.mount = QRectF(out.rope.right(), middle - spriteSize / 2, spriteSize, spriteSize);
  if (hasRider) {
    const double side = 0.44 * spriteSize;
    QRectF rider(0, 0, side, side);
    rider.moveCenter(out.mount.center() + QPointF(-0.07 * spriteSize, -0.24 * spriteSize));
    out.rider = rider;
  }
  return out;
}

GriffonFlybyView::GriffonFlybyView(const QString& message, const std::optional<TovikSyncPayload>& rider,
                                   RPGMode mode, const QStringList& frames, qreal pixelRatio)
    : banner_(message, OverlayParchment::banner(), pixelRatio) {
  for (const QString& frame : frames)
    frames_.append(OverlaySprite::render(frame, kMountEmoji, kSpriteSize, pixelRatio));
  if (frames_.isEmpty())
    frames_.append(OverlaySprite::render(std::nullopt, kMountEmoji, kSpriteSize, pixelRatio));
  if (rider)
    rider_ = OverlaySprite::render(TovikSprites::assetName(mode, rider->vocation), rider->avatar,
                                   0.44 * kSpriteSize, pixelRatio);
}

GriffonFlybyView::Layout GriffonFlybyView::layoutAt(QSizeF stage, double elapsed, double t) const {
  return layout(rigOrigin(progress(elapsed), t, stage), banner_.size(), rider_.has_value());
}

void GriffonFlybyView::paint(QPainter& painter, QSizeF stage, double elapsed, double t) const {
  const Layout at = layoutAt(stage, elapsed, t);
  banner_.paint(painter, at.banner.topLeft());
  painter.fillRect(at.rope, kRope);
  if (at.rider) painter.drawImage(at.rider->topLeft(), *rider_);
  painter.drawImage(at.mount.topLeft(), frames_.at(frameIndex(t, frames_.size())));
}

QRectF GriffonFlybyView::paintedRect(QSizeF stage, double elapsed, double t) const {
  const Layout at = layoutAt(stage, elapsed, t);
  QRectF rect = banner_.paintedRect(at.banner.topLeft()) | at.rope | at.mount;
  if (at.rider) rect |= *at.rider;
  return rect;
}
