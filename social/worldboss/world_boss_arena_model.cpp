/*
 * Turns the boss's board and the vigil's room into plain values that a view can draw, worked out
 * again at each call from the seeds, the two services and the size passed in. What the model keeps
 * for itself is its flags and the showing it is in. Both services' change signals and every real
 * change of a flag come out as the one signal changed, after which a reader asks for the values
 * again. Showing the arena starts a coroutine that loads the board and then the vigil, and a
 * generation counter tells it when its showing is over.
 */
#include "social/worldboss/world_boss_arena_model.h"

#include <QPointer>
#include <algorithm>

#include "rules/core/format.h"
#include "rules/core/loc.h"
#include "rules/core/saturating.h"
#include "rules/core/text.h"
#include "rules/kingdom/world_boss_vigil.h"
#include "rules/quest/tovik_sprites.h"
#include "services/vigil/vigil_service.h"
#include "services/worldboss/world_boss_service.h"

namespace ArenaPlace = WorldBossArenaPlacement;

// Both services are held by reference, so they must outlive the model. The inputs are moved in and
// kept for its whole life.
WorldBossArenaModel::WorldBossArenaModel(WorldBossService& service, VigilService& vigil, Inputs inputs,
                                         QObject* parent)
    : QObject(parent), service_(service), vigil_(vigil), inputs_(std::move(inputs)) {
  // The services' signals are passed on even when a seed hides their data, since the hover labels,
  // the damage of today and the cries are still read from them.
  connect(&service_, &WorldBossService::changed, this, &WorldBossArenaModel::changed);
  connect(&vigil_, &VigilService::changed, this, &WorldBossArenaModel::changed);
}

std::optional<WorldBossBoard> WorldBossArenaModel::board() const {
  return inputs_.seedBoard ? inputs_.seedBoard : service_.latestBoard();
}

bool WorldBossArenaModel::alive(const WorldBossBoard::Boss& boss) { return !boss.slain(); }

WorldBossArenaModel::Layers WorldBossArenaModel::layers() const {
  // One copy of the board decides all the layers, so they cannot disagree within a call.
  const std::optional<WorldBossBoard> current = board();
  const bool standing = current && alive(current->boss);
  Layers layers;
  layers.boss = layers.contribution = layers.ranking = standing;
  // With no board yet, the banner is the one marker left on the map; with a slain boss it goes
  // too, along with the other two.
  layers.banner = !current || standing;
  return layers;
}

std::optional<WorldBossArenaModel::BossMarker> WorldBossArenaModel::bossMarker() const {
  const std::optional<WorldBossBoard> current = board();
  if (!current || !alive(current->boss)) return std::nullopt;
  return bossMarker(current->boss, inputs_.language);
}

WorldBossArenaModel::BossMarker WorldBossArenaModel::bossMarker(const WorldBossBoard::Boss& boss,
                                                                const QString& language) {
  BossMarker marker;
  marker.assetName = QStringLiteral("world_boss_") + boss.key;
  marker.emoji = boss.emoji;
  marker.name = boss.name(language);
  // Damage beyond the boss's health shows as zero: 1000 hp with 1250 dealt gives -250, raised to
  // 0.
  marker.remaining = std::max<qint64>(Numeric::saturatingSub(boss.hp, boss.dealt), 0);
  marker.hp = boss.hp;
  // An hp of zero or less gives an empty bar instead of a division by zero. With 1000 hp and 250
  // dealt, 750 remain and the fraction is 0.75. The clamp matters when dealt is negative: -100
  // leaves 1100, which would overfill the bar at 1.1.
  marker.fraction = boss.hp < 1 ? 0.0 : std::clamp(double(marker.remaining) / double(boss.hp), 0.0, 1.0);
  marker.points = Format::format(Loc::text("%lld PV"), {marker.remaining});
  marker.barLabel = Format::format(Loc::text("%lld / %lld PV"), {marker.remaining, boss.hp});
  marker.accessibility = Format::format(Loc::text("%@, %lld PV restants"), {marker.name, marker.remaining});
  return marker;
}

// On a bar 200 wide, a fraction of 0.01 would give 2 and is raised to 8; a fraction of 0 gives 8
// as well.
double WorldBossArenaModel::fillWidth(double fraction, double barWidth) {
  return std::max(fraction * barWidth, 8.0);
}

// The product is taken in floating point before the division, so nothing is truncated: separator 4
// on a bar 160 wide is at 3 + 80 = 83.
double WorldBossArenaModel::separatorX(int i, double barWidth) { return 3 + barWidth * i / 8; }

void WorldBossArenaModel::openDetails() const {
  // Calling an empty std::function throws, so a host that gave no callback makes this a no-op.
  if (inputs_.onOpenDetails) inputs_.onOpenDetails();
}

WorldBossArenaModel::MarkerLook WorldBossArenaModel::look(Marker marker) {
  switch (marker) {
    case Marker::contribution:
      return {"world_boss_damage", "⚡", "worldboss-arena-contribution"};
    case Marker::ranking:
      return {"world_boss_ranking", "🏆", "worldboss-arena-ranking"};
    // The banner leaves the switch for the final return, which gives the function a value on every
    // path. With no default label, compilers can warn when a marker is added and not handled here.
    case Marker::banner:
      break;
  }
  return {"world_boss_banner", "🚩", "worldboss-arena-banner"};
}

QPointF WorldBossArenaModel::mapPoint(Marker marker) {
  switch (marker) {
    case Marker::contribution:
      return ArenaPlace::kContributionPoint;
    case Marker::ranking:
      return ArenaPlace::kRankingPoint;
    case Marker::banner:
      break;
  }
  return ArenaPlace::kBannerPoint;
}

bool WorldBossArenaModel::shows(Marker marker) const {
  const Layers shown = layers();
  switch (marker) {
    case Marker::contribution:
      return shown.contribution;
    case Marker::ranking:
      return shown.ranking;
    case Marker::banner:
      break;
  }
  return shown.banner;
}

QRectF WorldBossArenaModel::iconFrame(Marker marker, QSizeF size) {
  return ArenaPlace::square(ArenaPlace::point(mapPoint(marker), size), ArenaPlace::kMarkerIcon * ArenaPlace::scale(size));
}

QPointF WorldBossArenaModel::hoverLabelCentre(Marker marker, QSizeF size) {
  // y grows downwards in Qt, so subtracting the lift puts the label above the marker's point.
  return ArenaPlace::point(mapPoint(marker), size) - QPointF(0, ArenaPlace::kHoverLabelLift * ArenaPlace::scale(size));
}

WorldBossArenaModel::HoverLabel WorldBossArenaModel::hoverLabel(Marker marker) const {
  switch (marker) {
    case Marker::contribution:
      // Today's damage as the Mac knows it, the figure the sheet it opens
      // shows: the banner roster's figure is the week's ranking.
      return {Loc::text("Tes dégâts"),
              Format::format(Loc::text("%lld PV aujourd'hui"), {service_.myDealtToday()})};
    case Marker::ranking:
      return {Loc::text("Classement du Fléau"), std::nullopt};
    case Marker::banner:
      break;
  }
  // Read each time: the label changes once the user enlists.
  return {service_.isEnlisted() ? Loc::text("Ta bannière") : Loc::text("Hisser sa bannière"), std::nullopt};
}

void WorldBossArenaModel::click(Marker marker) {
  switch (marker) {
    case Marker::contribution:
      setShowContribution(true);
      return;
    case Marker::ranking:
      setShowRanking(true);
      return;
    case Marker::banner:
      // Both conditions are needed: an enlisted user for whom no board has arrived still gets the
      // banner flag, not the ranking.
      if (service_.isEnlisted() && board())
        setShowRanking(true);
      else
        setShowBanner(true);
      return;
  }
}

void WorldBossArenaModel::setHovered(Marker marker, bool hovered) {
  switch (marker) {
    case Marker::contribution:
      set(isContributionHovered_, hovered);
      return;
    case Marker::ranking:
      set(isRankingHovered_, hovered);
      return;
    case Marker::banner:
      set(isBannerHovered_, hovered);
      return;
  }
}

bool WorldBossArenaModel::hovered(Marker marker) const {
  switch (marker) {
    case Marker::contribution:
      return isContributionHovered_;
    case Marker::ranking:
      return isRankingHovered_;
    case Marker::banner:
      break;
  }
  return isBannerHovered_;
}

std::optional<WorldBossArenaModel::MapToast> WorldBossArenaModel::mapToast(const VigilRoom::Candle& member,
                                                                           const QDateTime& now) const {
  // A toast whose key matches no known cry does not end the search; the seed room is tried next.
  if (const std::optional<VigilService::CryToast> toast = vigil_.activeToast(member.tovikName, now)) {
    if (const std::optional<WorldBossVigil::Cry> cry = WorldBossVigil::cry(toast->key))
      return MapToast{cry->emoji, cry->localizedMessage()};
  }
  if (inputs_.vigilSeedRoom) {
    for (const VigilRoom::CryEvent& event : inputs_.vigilSeedRoom->cries) {
      if (event.tovikName != member.tovikName) continue;
      if (const std::optional<WorldBossVigil::Cry> cry = WorldBossVigil::cry(event.key))
        return MapToast{cry->emoji, cry->localizedMessage()};
      // Only the member's first cry in the seed room counts: if its key is unknown, later ones by
      // the same member are not tried and no bubble shows.
      break;
    }
  }
  return std::nullopt;
}

std::optional<VigilRoom> WorldBossArenaModel::vigilRoom() const {
  return inputs_.vigilSeedRoom ? inputs_.vigilSeedRoom : vigil_.room();
}

QPointF WorldBossArenaModel::vigilCentre(QSizeF size) const { return ArenaPlace::point(ArenaPlace::kVigilPoint, size); }

WorldBossArenaModel::VigilMarker WorldBossArenaModel::vigilMarker(QSizeF size, const QDateTime& now) const {
  const double s = ArenaPlace::scale(size);
  const QPointF centre = vigilCentre(size);
  const std::optional<VigilRoom> room = vigilRoom();
  const QList<VigilRoom::Candle> roster = room ? room->roster : QList<VigilRoom::Candle>();
  VigilMarker marker;
  // The offsets table sets the limit: a roster of six yields four candles, in roster order.
  for (qsizetype i = 0; i < roster.size() && i < qsizetype(std::size(kVigilCandleOffsets)); ++i) {
    const VigilRoom::Candle& member = roster.at(i);
    marker.candles.append({member, mapToast(member, now),
                           ArenaPlace::square(centre + kVigilCandleOffsets[i] * s, kVigilCandle * s)});
  }
  if (const std::optional<TovikSyncPayload> record = service_.currentPayload()) {
    // Canonically equal spellings of a name are one name; letter case is not.
    const QString name = Text::nfc(record->name);
    // The whole roster is searched, not just the members drawn with a candle.
    const bool seated = std::any_of(roster.begin(), roster.end(), [&](const VigilRoom::Candle& member) {
      return Text::nfc(member.tovikName) == name;
    });
    if (!seated)
      marker.figure = VigilFigure{TovikSprites::assetName(inputs_.mode, record->vocation),
                                  record->avatar,
                                  record->name,
                                  centre + kVigilFigureOffset * s,
                                  kVigilFigureWidth * s,
                                  kVigilFigureSprite * s};
  }
  if (vigilBotJoined_)
    marker.bot = VigilBot{centre + kVigilBotOffset * s, kVigilFigureWidth * s, kVigilBotSprite * s};
  // Without a room the fire still burns, at level 1.
  marker.fireLevel = room ? room->fireLevel : 1;
  marker.fire = ArenaPlace::square(centre, kVigilFire * s);
  if (isFireHovered_) marker.hoverLabelCentre = centre - QPointF(0, kVigilHoverLift * s);
  return marker;
}

std::optional<QDateTime> WorldBossArenaModel::nextCryChange(const QDateTime& now) const {
  const std::optional<VigilRoom> room = vigilRoom();
  if (!room) return std::nullopt;
  std::optional<QDateTime> next;
  // Same bound as in vigilMarker, so the cry of a member without a candle never sets a time.
  for (qsizetype i = 0; i < room->roster.size() && i < qsizetype(std::size(kVigilCandleOffsets)); ++i) {
    const std::optional<VigilService::CryToast> toast = vigil_.activeToast(room->roster.at(i).tovikName, now);
    if (!toast) continue;
    // Shown up to 4.5 s after it came, gone the millisecond after.
    const QDateTime gone = toast->receivedAt.addMSecs(VigilService::kTransientCryMs + 1);
    // The earliest end wins: cries received at 12:00:00 and 12:00:02 give 12:00:04.501, and a call
    // made then finds the second.
    if (!next || gone < *next) next = gone;
  }
  return next;
}

QString WorldBossArenaModel::vigilHoverLabel() const {
  const std::optional<VigilRoom> room = vigilRoom();
  if (room && room->phase == QLatin1String("burning"))
    return Loc::text("Veillée en cours · clique pour rejoindre le cercle");
  if (room && room->phase == QLatin1String("lobby"))
    return Loc::text("Rassemblement ouvert · rejoins les héros autour du feu");
  // Reached with no room and in any other phase, such as "resolved".
  return Loc::text("Prochaine veillée · clique pour voir le rassemblement");
}

void WorldBossArenaModel::setShown(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  // Counted on hiding as well as on showing, so a task still waiting finds its number out of date
  // in both cases.
  ++generation_;
  if (shown) appear(generation_);
}

QCoro::Task<> WorldBossArenaModel::appear(quint64 generation) {
  // The model may be destroyed while the coroutine is suspended. The pointer lives in the
  // coroutine's frame and turns null then, so it must be tested after each wait, before any member
  // is touched.
  QPointer<WorldBossArenaModel> self(this);
  if (!inputs_.seedBoard) {
    QCoro::Task<> refreshing = service_.refreshBoardIfStale();
    co_await refreshing;
    if (!self) co_return;
  }
  // Show, hide, show makes generations 1, 2 and 3: the first task wakes to find 3 and skips the
  // restore, leaving it to the third.
  if (generation == generation_ && !inputs_.vigilSeedRoom) {
    QCoro::Task<> restoring = vigil_.restoreActiveSession();
    co_await restoring;
    if (!self) co_return;
  }
  emit appearEnded();
}

void WorldBossArenaModel::set(bool& flag, bool value) {
  if (flag == value) return;
  flag = value;
  // Emitted after the write, so a slot that reads the flag sees its new value. Repeated hover
  // events with the same value stop above and cause no redraw.
  emit changed();
}
