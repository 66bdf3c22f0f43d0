/*
 * Turns the vigil service's stage and room into what a sheet shows: an ordered list of sections,
 * their texts, the places around the fire, the pledges and the gold. Actions go the other way, to
 * the service, whose change signal is passed on as the model's own. A seeded room switches to a
 * demonstration: it replaces the service's room, counts as burning whatever the stage, and has its
 * ticks kept in the model. Gold is an estimate while the vigil burns; the result card starts from
 * the room's own figure.
 */
#include "social/vigil/vigil_sheet_model.h"

#include <QSet>
#include <algorithm>

#include "rules/core/format.h"
#include "rules/core/loc.h"
#include "rules/core/text.h"
#include "rules/kingdom/world_boss_vigil.h"
#include "rules/quest/tovik_sprites.h"

namespace {

using Kind = VigilService::Stage::Kind;

QString trimmed(const QString& text) { return Text::trimWhitespaceAndNewlines(text); }

constexpr qint64 kTitlesPerGroup = 6;
// These three only fill the rows of the result card. The total is checked against
// WorldBossVigil::reward, so a change of rates there must be made here too, or the rows stop
// adding up to the figure above them.
constexpr qint64 kBaseGold = 40;
constexpr qint64 kCompanionGold = 15;
constexpr qint64 kPledgeGold = 10;

}  // namespace

VigilSheetModel::VigilSheetModel(VigilService& service, const Clock& clock, Inputs inputs, QObject* parent)
    : QObject(parent), service_(service), clock_(clock), inputs_(std::move(inputs)) {
  // Listeners need one signal for both sources: the service's changes, and the demonstration ticks
  // that toggle() announces itself.
  connect(&service_, &VigilService::changed, this, &VigilSheetModel::changed);
}

void VigilSheetModel::appear() {
  if (inputs_.seedRoom) return;
  // The lines of the vigil the pledges belong to, not the ones held before.
  service_.reloadPledgeLines();
}

// Returned by value, so a caller's copy stays whole if the service changes its room meanwhile.
std::optional<VigilRoom> VigilSheetModel::shownRoom() const {
  return inputs_.seedRoom ? inputs_.seedRoom : service_.room();
}

// A seeded room burns whatever the stage, and isResolved() rules it out, so the two are never true
// together.
bool VigilSheetModel::isBurning() const { return inputs_.seedRoom || service_.stage().is(Kind::burning); }

bool VigilSheetModel::isResolved() const { return !inputs_.seedRoom && service_.stage().is(Kind::resolved); }

// One section stands alone when the user is not enlisted or a resolved room can be shown;
// otherwise cards follow the campfire in a fixed order. Idle gives campfire, lootStake, status,
// pledgeEditor, joinButton; a seeded room gives campfire, liveGold, sessionCard, status.
QList<VigilSheetModel::Section> VigilSheetModel::sections() const {
  if (!service_.isEnlisted() && !inputs_.seedRoom) return {Section::notEnlisted};
  // Resolved without a room has no result to draw, so it goes on to the campfire and the stake;
  // statusCard() is empty at that stage and adds nothing.
  if (isResolved() && shownRoom()) return {Section::resolved};
  QList<Section> sections{Section::campfire};
  if (isBurning()) {
    sections << Section::liveGold << Section::sessionCard;
  } else {
    sections << Section::lootStake;
  }
  if (statusCard()) sections << Section::status;
  if (pledgeEditorVisible()) sections << Section::pledgeEditor;
  if (!inputs_.seedRoom && service_.stage().is(Kind::idle)) sections << Section::joinButton;
  if (!inputs_.seedRoom && service_.lastError()) sections << Section::error;
  return sections;
}

void VigilSheetModel::close() const {
  if (inputs_.onClose) inputs_.onClose();
}

void VigilSheetModel::join() { service_.joinNext(); }

void VigilSheetModel::closeVigil() { service_.leave(); }

QString VigilSheetModel::title() { return Loc::text("La Veillée d'armes"); }

QString VigilSheetModel::subtitle() { return Loc::text("Veiller ensemble autour du feu, contre le Fléau"); }

// A title, a detail and the instant to count down to. The demonstration has no such instant, and a
// resolved vigil has no card.
std::optional<VigilSheetModel::StatusCard> VigilSheetModel::statusCard() const {
  if (inputs_.seedRoom)
    return StatusCard{Loc::text("Veillée en cours"), Loc::text("Encore un moment à veiller ensemble."),
                      std::nullopt};
  const QTimeZone zone = clock_.timeZone();
  const VigilService::Stage& stage = service_.stage();
  switch (stage.kind) {
    case Kind::idle: {
      // Read once, so that the next slot and the fallback start from the same instant. The
      // fallback, half an hour on, covers a slot whose start cannot be worked out.
      const QDateTime now = clock_.now();
      const QDateTime start =
          WorldBossVigil::slotStart(WorldBossVigil::nextSlot(now)).value_or(now.addSecs(1800));
      return StatusCard{Format::format(Loc::text("Prochaine veillée à %@"), {localTime(start, zone)}),
                        Loc::text("Rejoins un feu d'inconnus et tiens 25 minutes avec eux."), start};
    }
    case Kind::arming: {
      // May be empty: localTime() then writes "--:--" and the card has nothing to count down to.
      const std::optional<QDateTime> opens = WorldBossVigil::lobbyOpens(stage.slot);
      return StatusCard{Loc::text("Ta bougie est prête"),
                        Format::format(Loc::text("Le rassemblement ouvre à %@."), {localTime(opens, zone)}), opens};
    }
    case Kind::lobby: {
      const std::optional<QDateTime> start = WorldBossVigil::slotStart(stage.slot);
      // Without a room the count is 0. Reaching the minimum exactly is enough for the second
      // wording.
      const std::optional<VigilRoom> room = shownRoom();
      const qint64 candles = room ? room->roster.size() : 0;
      const QString detail =
          candles < WorldBossVigil::minimum
              ? Format::format(Loc::text("%lld sur %lld veilleurs — on attend du monde."),
                               {candles, WorldBossVigil::minimum})
              : Format::format(Loc::text("%lld veilleurs prêts — le feu prendra à l'heure dite."), {candles});
      return StatusCard{Format::format(Loc::text("La veillée s'allume à %@"), {localTime(start, zone)}),
                        detail, start};
    }
    case Kind::burning:
      return StatusCard{Loc::text("Veillée en cours"),
                        Loc::text("Garde l'app ouverte : ta bougie brûle tant que tu veilles."),
                        WorldBossVigil::sessionEnd(stage.slot)};
    case Kind::resolved:
      return std::nullopt;
  }
  // Reached only by a kind outside the cases above.
  return std::nullopt;
}

// Minutes are not folded into hours, so 5400 s reads 90:00. Both parts are padded to two digits,
// and 1999 ms left reads 00:01.
QString VigilSheetModel::countdownString(const QDateTime& target, const QDateTime& now) {
  // Whole seconds, truncated towards zero; a target passed shows 00:00.
  const qint64 seconds = std::max<qint64>(now.msecsTo(target) / 1000, 0);
  return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QChar(u'0')).arg(seconds % 60, 2, 10, QChar(u'0'));
}

// The instant is moved to the given zone before its hour is read, so a slot kept in UTC shows that
// zone's time.
QString VigilSheetModel::localTime(const std::optional<QDateTime>& instant, const QTimeZone& zone) {
  if (!instant) return QStringLiteral("--:--");
  return instant->toTimeZone(zone).toString(QStringLiteral("HH:mm"));
}

// MARK: - The campfire

QString VigilSheetModel::fireCaption(qint64 level) {
  switch (level) {
    case 0:
      return Loc::text("Le feu couve — les premières bougies arrivent.");
    case 1:
      return Loc::text("Une flamme timide s'élève.");
    case 2:
      return Loc::text("Le feu prend — restez ensemble.");
    case 3:
      return Loc::text("Le feu crépite, le cercle tient bon.");
    default:
      return Loc::text("Le feu flambe ! Vous ébranlez le Fléau ensemble.");
  }
}

// Size and opacity grow in equal steps with the level held to 0 to 4: scale runs from 0.55 to
// 0.99, opacity from 0.8875 at 1 to 1.0 at 4. At 0 the saturation, opacity and breathing keep the
// defaults of Fire.
VigilSheetModel::Fire VigilSheetModel::fire(qint64 level) {
  Fire fire;
  fire.shownLevel = std::clamp<qint64>(level, 0, 4);
  fire.scale = 0.55 + 0.11 * qreal(fire.shownLevel);
  if (fire.shownLevel > 0) {
    fire.saturation = 1.0;
    fire.opacity = 0.85 + 0.0375 * qreal(fire.shownLevel);
    fire.breathes = true;
  }
  // The level as given, since fireCaption() gives its last text to anything above 3.
  fire.caption = fireCaption(level);
  fire.ember = level >= 3;
  fire.accessibility = Format::format(Loc::text("Feu de camp, intensité %lld sur 4"), {level});
  return fire;
}

// Returns exactly `capacity` places: members in roster order, then free ones. Members beyond the
// capacity are not shown.
QList<VigilSheetModel::Place> VigilSheetModel::places(const QDateTime& now) const {
  const std::optional<VigilRoom> room = shownRoom();
  QList<Place> places;
  for (qsizetype i = 0; i < WorldBossVigil::capacity; ++i) {
    if (!room || i >= room->roster.size()) {
      Place free;
      free.name = Loc::text("libre");
      free.accessibility = Loc::text("Place libre autour du feu");
      places.append(free);
      continue;
    }
    const VigilRoom::Candle& member = room->roster[i];
    Place place = memberPlace(member, mode_);
    // The cry shown over the candle: the service's toast, or in a
    // demonstration the member's first cry of the room.
    std::optional<WorldBossVigil::Cry> cry;
    if (const std::optional<VigilService::CryToast> toast = service_.activeToast(member.tovikName, now))
      cry = WorldBossVigil::cry(toast->key);
    if (!cry && inputs_.seedRoom) {
      for (const VigilRoom::CryEvent& event : inputs_.seedRoom->cries) {
        if (event.tovikName != member.tovikName) continue;
        cry = WorldBossVigil::cry(event.key);
        break;
      }
    }
    if (cry) place.bubble = Bubble{cry->emoji, cry->localizedMessage()};
    places.append(place);
  }
  return places;
}

VigilSheetModel::Place VigilSheetModel::memberPlace(const VigilRoom::Candle& member, RPGMode mode) {
  Place place;
  place.free = false;
  place.name = member.tovikName;
  // Compared with the literal name, not a translated one, so the answer is the same in each
  // language.
  place.you = member.tovikName == QLatin1String("Toi");
  // The member's own avatar comes first; only without one do the mode and the vocation choose the
  // sprite.
  place.spriteName = member.avatar ? member.avatar : TovikSprites::assetName(mode, member.vocation);
  const bool lit = member.candle == QLatin1String("lit");
  const bool flickering = member.candle == QLatin1String("flickering");
  // Anything other than lit or flickering takes the unlit picture and words, while `dimmed` asks
  // for exactly "out". An unknown state therefore looks unlit without being dimmed.
  place.flame = lit          ? QStringLiteral("vigil_candle_lit")
                : flickering ? QStringLiteral("vigil_candle_flicker")
                             : QStringLiteral("vigil_candle_out");
  place.flameOpacity = lit ? 1.0 : flickering ? 0.7 : 0.75;
  place.flickers = flickering;
  place.dimmed = member.candle == QLatin1String("out");
  // No badge without a pledge. The count shown is held to `pledged`: 5 done of 3 reads 3/3, in
  // amber.
  if (member.pledged >= 1) {
    place.badge =
        QStringLiteral("⚔️ %1/%2").arg(std::min(member.done, member.pledged)).arg(member.pledged);
    place.badgeAmber = member.done >= member.pledged;
  }
  const QString state = lit          ? Loc::text("bougie allumée")
                        : flickering ? Loc::text("bougie vacillante")
                                     : Loc::text("bougie éteinte");
  place.accessibility = member.tovikName + QStringLiteral(", ") + state;
  return place;
}

// With a seeded room canCry() is not asked, which leaves the pause after a cry as the only limit.
// At the very instant the pause ends, crying is possible again.
bool VigilSheetModel::cryEnabled() const {
  if (!inputs_.seedRoom) return service_.canCry();
  const std::optional<QDateTime>& until = service_.cryCooldownUntil();
  return !until || clock_.now() >= *until;
}

// Goes to the service in a demonstration too, where cryEnabled() reads the pause from the same
// service.
void VigilSheetModel::cry(const QString& key) { service_.sendCry(key); }

// MARK: - Pledges

bool VigilSheetModel::pledgeEditorVisible() const {
  // Pledges can be edited only before the gathering: from the lobby on, the editor is gone.
  const VigilService::Stage& stage = service_.stage();
  return service_.isEnlisted() && !inputs_.seedRoom && (stage.is(Kind::idle) || stage.is(Kind::arming));
}

void VigilSheetModel::setPledge(qsizetype line, const QString& text) { service_.setPledge(line, text); }

QList<VigilSuggestionGroup> VigilSheetModel::menuSuggestions(qsizetype excludingLine) const {
  return menuSuggestions(service_.pledgeLines(), inputs_.suggestionGroups, excludingLine);
}

QList<VigilSuggestionGroup> VigilSheetModel::menuSuggestions(const QStringList& lines,
                                                             const QList<VigilSuggestionGroup>& groups,
                                                             qsizetype excludingLine) {
  QSet<QString> taken;
  for (qsizetype i = 0; i < lines.size(); ++i)
    if (i != excludingLine) taken.insert(trimmed(lines[i]));
  QList<VigilSuggestionGroup> offered;
  for (const VigilSuggestionGroup& group : groups) {
    QStringList kept;
    for (const QString& title : group.titles) {
      const QString candidate = trimmed(title);
      // Once six are kept, a further title is dropped without being marked as taken, so a later
      // group that holds it can still offer it.
      if (candidate.isEmpty() || taken.contains(candidate) || kept.size() >= kTitlesPerGroup) continue;
      kept.append(candidate);
      // Offered under the first group that holds it only.
      taken.insert(candidate);
    }
    if (!kept.isEmpty()) offered.append({group.label, kept});
  }
  return offered;
}

// MARK: - The burning vigil

QStringList VigilSheetModel::sessionPledgeLabels() const {
  // Blank lines are dropped; the others keep their text untrimmed.
  QStringList labels;
  for (const QString& line : service_.sessionPledgeLines())
    if (!trimmed(line).isEmpty()) labels.append(line);
  return labels;
}

QList<bool> VigilSheetModel::sessionChecks() const {
  return inputs_.seedRoom ? demoChecks_ : service_.doneChecks();
}

qint64 VigilSheetModel::questsDoneNow() const { return sessionChecks().count(true); }

std::optional<VigilSheetModel::Checklist> VigilSheetModel::checklist() const {
  const QStringList labels = sessionPledgeLabels();
  if (labels.isEmpty()) return std::nullopt;
  const QList<bool> checks = sessionChecks();
  Checklist list;
  list.labels = labels;
  // Checks may be fewer than labels. A missing one counts as unticked, so `ticked` has the same
  // length as `labels`.
  for (qsizetype i = 0; i < labels.size(); ++i) list.ticked.append(i < checks.size() && checks[i]);
  // Counted from `ticked` rather than from the raw checks, so surplus checks cannot push the badge
  // past its total.
  list.done = list.ticked.count(true);
  list.badge = QStringLiteral("⚔️ %1/%2").arg(list.done).arg(labels.size());
  list.complete = list.done >= labels.size();
  return list;
}

// The service announces its own changes, which the constructor forwards; the demonstration path
// has to emit the signal itself. There, an index outside the list is ignored without a signal.
void VigilSheetModel::toggle(qsizetype index) {
  if (!inputs_.seedRoom) {
    service_.toggleDone(index);
    return;
  }
  if (index < 0 || index >= demoChecks_.size()) return;
  demoChecks_[index] = !demoChecks_[index];
  emit changed();
}

// A flickering candle does not count. The user's is taken off only when lit: four lit with the
// user among them give 3, four lit while the user's is out give 4.
qint64 VigilSheetModel::othersLitNow(const std::optional<VigilRoom>& room) {
  if (!room) return 0;
  const qint64 lit = std::count_if(room->roster.begin(), room->roster.end(), [](const VigilRoom::Candle& c) {
    return c.candle == QLatin1String("lit");
  });
  const bool youLit = room->you && room->you->candle == QStringLiteral("lit");
  // `you` and the roster are separate data: if only `you` says lit, 0 - 1 is held at 0.
  return std::max<qint64>(lit - (youLit ? 1 : 0), 0);
}

qint64 VigilSheetModel::liveEstimate() const {
  // As if the user holds: the server's verdict may differ.
  return WorldBossVigil::reward(true, othersLitNow(shownRoom()), questsDoneNow());
}

QString VigilSheetModel::liveGoldAccessibility(qint64 estimate) {
  return Format::format(Loc::text("Or en jeu : %lld, estimation"), {estimate});
}

// MARK: - The result

VigilSheetModel::Resolved VigilSheetModel::resolved(const VigilRoom& room) {
  Resolved block;
  const std::optional<VigilRoom::You>& you = room.you;
  // `held` may be missing; only an explicit true counts.
  block.held = you && you->held == true;
  const qint64 gold = you ? you->reward.value_or(0) : 0;
  const qint64 done = you ? you->done.value_or(0) : 0;
  // With a result, its fire level serves as the number of lit candles; without one, the roster is
  // counted.
  const qint64 lit =
      room.result ? room.result->fireLevel
                  : std::count_if(room.roster.begin(), room.roster.end(), [](const VigilRoom::Candle& c) {
                      return c.candle == QLatin1String("lit");
                    });
  block.fireLevel = room.result ? room.result->fireLevel : room.fireLevel;
  block.outcome = block.held ? Loc::text("Tu as tenu la veillée.") : Loc::text("La veillée est passée.");
  block.gold = resolvedGoldCard(block.held, gold, done, lit);
  block.belfry = room.result && room.result->belfry;
  return block;
}

// Held with 105 gold, 2 pledges done and 4 lit: the companions are 3 and the rows read 40, 45 and
// 20, which add up to 105.
VigilSheetModel::GoldCard VigilSheetModel::resolvedGoldCard(bool held, qint64 gold, qint64 questsDone,
                                                            qint64 lit) {
  GoldCard card;
  card.held = held;
  // Not held shows 0 whatever `gold` says, and stops before any row.
  if (!held) {
    card.figure = QStringLiteral("0");
    card.note = Loc::text("Pas d'or cette fois — reviens au prochain feu");
    return card;
  }
  card.figure = QStringLiteral("+") + QString::number(gold);
  // lit counts the user's own candle.
  const qint64 companions = std::max<qint64>(lit - 1, 0);
  // Held to the maximum before the check, so reward() is asked about the same number that the row
  // prints.
  const qint64 pledges = std::clamp<qint64>(questsDone, 0, WorldBossVigil::maxPledged);
  // The rows only when they account for the server's figure.
  if (gold < 1 || gold != WorldBossVigil::reward(true, companions, pledges)) {
    // The figure stays as it was given; only its breakdown is withheld.
    card.note = Loc::text("Butin scellé par la veillée.");
    return card;
  }
  card.rows.append({Loc::text("Socle garanti"), kBaseGold});
  // A row worth nothing is left out, here and for the pledges.
  if (companions >= 1)
    card.rows.append(
        {Format::format(Loc::text("Compagnons tenus (%lld)"), {companions}), kCompanionGold * companions});
  if (pledges >= 1)
    card.rows.append(
        {Format::format(Loc::text("Engagements tenus (%lld)"), {pledges}), kPledgeGold * pledges});
  return card;
}
