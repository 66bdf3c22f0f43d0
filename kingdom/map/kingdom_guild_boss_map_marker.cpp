#include "kingdom/map/kingdom_guild_boss_map_marker.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

#include "app/ui/animated_boss_sprite.h"
#include "app/ui/eased_value.h"
#include "app/ui/localized.h"
#include "platform/color_scheme/desktop_motion.h"
#include "rules/core/format.h"

namespace {

constexpr double kSpriteSize = 94;
const QColor kImpactTint = QColor::fromRgbF(1.0, 0.58, 0.5);

QString spriteName(const GuildBoard::Season& season) { return QStringLiteral("guild_boss_") + season.boss.key; }

}  // namespace

KingdomGuildBossMapMarker::Look KingdomGuildBossMapMarker::look(bool impact, bool reduceMotion) {
  Look l;
  l.tinted = impact;
  if (impact && !reduceMotion) {
    l.scale = 1.08;
    l.rotation = -4;
    l.shift = -4;
  }
  return l;
}

KingdomGuildBossMapMarker::Look KingdomGuildBossMapMarker::lookAt(double share, bool reduceMotion) {
  const Look full = look(true, reduceMotion);
  Look l;
  l.scale = 1 + (full.scale - 1) * share;
  l.rotation = full.rotation * share;
  l.shift = full.shift * share;
  l.tinted = share > 0;
  return l;
}

QString KingdomGuildBossMapMarker::accessibleText(const GuildBoard::Season& season, const QString& language) {
  return Format::format(localized("%@, %lld PV restants sur %lld"),
                        {season.boss.name(language), season.boss.hpLeft, season.boss.hp});
}

KingdomGuildBossMapMarker::KingdomGuildBossMapMarker(const GuildBoard::Season& season, Scheduler& scheduler,
                                                     AnimationTick* tick, QWidget* parent)
    : QWidget(parent),
      season_(season),
      scheduler_(scheduler),
      sprite_(new AnimatedBossSprite(spriteName(season), season.boss.emoji, tick, [this] { update(); }, this)),
      lastDealt_(season.dealt),
      spring_(new EasedValue(tick, kSpring, 0, this)),
      reduceMotion_(!DesktopMotion::animationsEnabled()) {
  connect(spring_, &EasedValue::moved, this, qOverload<>(&QWidget::update));
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  resize(kSize);
  setAccessibleName(accessibleText(season_, language_));
}

void KingdomGuildBossMapMarker::setSeason(const GuildBoard::Season& season) {
  if (season == season_ && lastDealt_) return;
  const bool hit = lastDealt_ && season.dealt > *lastDealt_;
  const bool sameBoss = season.boss.key == season_.boss.key && season.boss.emoji == season_.boss.emoji;
  season_ = season;
  lastDealt_ = season.dealt;
  if (!sameBoss) sprite_->setAsset(spriteName(season_), season_.boss.emoji);
  setAccessibleName(accessibleText(season_, language_));
  if (hit) triggerImpact();
  update();
}

void KingdomGuildBossMapMarker::setLanguage(const QString& language) {
  language_ = language;
  setAccessibleName(accessibleText(season_, language_));
}

void KingdomGuildBossMapMarker::setReduceMotion(bool reduce) {
  reduceMotion_ = reduce;
  if (reduce) spring_->jumpTo(impact_ ? 1 : 0);
  update();
}

double KingdomGuildBossMapMarker::share() const { return spring_->value(); }

double KingdomGuildBossMapMarker::tintShare() const { return std::clamp(share(), 0.0, 1.0); }

bool KingdomGuildBossMapMarker::isMoving() const { return spring_->moving(); }

void KingdomGuildBossMapMarker::setImpact(bool impact) {
  impact_ = impact;
  if (reduceMotion_)
    spring_->jumpTo(impact ? 1 : 0);
  else
    spring_->moveTo(impact ? 1 : 0);
  update();
}

void KingdomGuildBossMapMarker::triggerImpact() {
  setImpact(true);
  // Each hit schedules its own reset, so a second hit within the flinch is
  // ended by the first one's reset. The scheduler drops the reset with the
  // marker.
  scheduler_.after(kImpact, this, [this] { setImpact(false); });
}

void KingdomGuildBossMapMarker::paintEvent(QPaintEvent*) {
  const Look l = currentLook();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF centre = QRectF(rect()).center();
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 61));
  painter.drawEllipse(QRectF(centre.x() - 43, centre.y() + 37 - 9, 86, 18));

  const QRectF spriteRect(-kSpriteSize / 2, -kSpriteSize / 2, kSpriteSize, kSpriteSize);
  painter.save();
  painter.translate(centre.x() + l.shift, centre.y());
  painter.rotate(l.rotation);
  painter.scale(l.scale, l.scale);
  if (!l.tinted) {
    sprite_->paint(painter, spriteRect);
  } else {
    // The tint multiplies the sprite's colours and keeps its transparency.
    const double t = tintShare();
    const QColor tint = QColor::fromRgbF(float(1 + (kImpactTint.redF() - 1) * t),
                                         float(1 + (kImpactTint.greenF() - 1) * t),
                                         float(1 + (kImpactTint.blueF() - 1) * t));
    const QSize pixels = QSizeF(kSpriteSize, kSpriteSize).toSize() * devicePixelRatioF();
    QImage frame{pixels, QImage::Format_ARGB32_Premultiplied};
    frame.setDevicePixelRatio(devicePixelRatioF());
    frame.fill(Qt::transparent);
    {
      QPainter framePainter(&frame);
      sprite_->paint(framePainter, QRectF(0, 0, kSpriteSize, kSpriteSize));
      framePainter.setCompositionMode(QPainter::CompositionMode_Multiply);
      framePainter.fillRect(QRectF(0, 0, kSpriteSize, kSpriteSize), tint);
      framePainter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
      sprite_->paint(framePainter, QRectF(0, 0, kSpriteSize, kSpriteSize));
    }
    painter.drawImage(spriteRect, frame);
  }
  painter.restore();
}
