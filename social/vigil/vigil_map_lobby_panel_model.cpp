/*
 * Derives what the panel shows from the service's stage, its room and the host's inputs, without
 * keeping any state of its own. The getters compute their answer afresh at each call, so what is
 * on screen is only current if the view reads them again after `changed` or on its own tick. User
 * actions go the other way: they are handed to the service, or to the host's callback for the bot.
 * Three small derivations, `displayedRoom`, `sessionFinished` and `isBurning`, feed most of the
 * titles, countdowns and buttons, so a change to one of them shifts several texts together.
 */
#include "social/vigil/vigil_map_lobby_panel_model.h"

#include <algorithm>

#include "app/ui/theme.h"
#include "rules/core/format.h"
#include "rules/core/french_text.h"
#include "rules/core/loc.h"
#include "rules/kingdom/world_boss_vigil.h"
#include "rules/quest/tovik_sprites.h"
#include "services/vigil/vigil_service.h"

namespace {

using Kind = VigilService::Stage::Kind;

// Caps roster members only. The armed candle and the bot are added on top, so the list can reach
// six rows.
constexpr qsizetype kShownMembers = 4;

}  // namespace

// The service is held by reference and must outlive the model.
VigilMapLobbyPanelModel::VigilMapLobbyPanelModel(VigilService& service, Inputs inputs, QObject* parent)
    : QObject(parent), service_(service), inputs_(std::move(inputs)) {
  // Signal to signal: a change in the service reaches the view as the model's own `changed`, with
  // no slot in between.
  connect(&service_, &VigilService::changed, this, &VigilMapLobbyPanelModel::changed);
}

void VigilMapLobbyPanelModel::appear() { service_.reloadPledgeLines(); }

std::optional<VigilRoom> VigilMapLobbyPanelModel::displayedRoom() const { return service_.room(); }

// Decided by the clock, not by the room's phase. An idle stage, or a slot whose end can't be
// worked out, counts as not finished; the end instant itself already counts as finished.
bool VigilMapLobbyPanelModel::sessionFinished() const {
  const VigilService::Stage& stage = service_.stage();
  if (stage.is(Kind::idle)) return false;
  const std::optional<QDateTime> end = WorldBossVigil::sessionEnd(stage.slot);
  return end && service_.clock().now() >= *end;
}

// The stage, the room's phase and the clock must all agree. A room still marked "burning" stops
// counting once the slot's end has passed, even if no newer room has arrived.
bool VigilMapLobbyPanelModel::isBurning() const {
  const std::optional<VigilRoom> room = displayedRoom();
  return !service_.stage().is(Kind::idle) && room && room->phase == QLatin1String("burning") &&
         !sessionFinished();
}

// Exists only in the arming stage, built from the local record since the user may not be in a
// roster yet. The callback is tested first because calling an empty `std::function` throws.
std::optional<VigilRoom::Candle> VigilMapLobbyPanelModel::armedMember() const {
  if (!service_.stage().is(Kind::arming) || !inputs_.record) return std::nullopt;
  const std::optional<TovikSyncPayload> record = inputs_.record();
  if (!record) return std::nullopt;
  VigilRoom::Candle candle;
  candle.tovikName = record->name;
  candle.avatar = TovikSprites::assetName(inputs_.mode, record->vocation);
  candle.vocation = record->vocation;
  candle.candle = QStringLiteral("flickering");
  return candle;
}

namespace {

// The vigil is over and the server has not settled it yet.
bool resolving(bool finished, const std::optional<VigilRoom>& room) {
  return finished && (!room || !room->result);
}

}  // namespace

// Resolution comes first, so a finished vigil without a result never reads as an open gathering.
// Once the result is in, the title falls through to the room's phase or the next vigil.
QString VigilMapLobbyPanelModel::statusTitle(const QDateTime&) const {
  const std::optional<VigilRoom> room = displayedRoom();
  if (resolving(sessionFinished(), room)) return Loc::text("Résolution du butin");
  if (isBurning()) return Loc::text("Le feu est allumé");
  if (room && room->phase == QLatin1String("lobby")) return Loc::text("Rassemblement ouvert");
  return Loc::text("Prochaine veillée");
}

namespace {

QString untilStart(qint64 seconds) {
  if (seconds <= 0) return Loc::text("dans un instant");
  return Format::format(Loc::text("dans %@"), {VigilMapLobbyPanelModel::durationText(seconds)});
}

}  // namespace

// Must test resolution first, as `statusTitle` does, so that title and countdown speak of the same
// moment. The room's own seconds win over the computed slot; `now` serves only that last fallback.
QString VigilMapLobbyPanelModel::timerLabel(const QDateTime& now) const {
  const std::optional<VigilRoom> room = displayedRoom();
  if (resolving(sessionFinished(), room)) return Loc::text("bientôt");
  if (room && room->endsInSec && isBurning()) {
    if (*room->endsInSec <= 0) return Loc::text("s'achève");
    return Format::format(Loc::text("encore %@"), {durationText(*room->endsInSec)});
  }
  if (room && room->startsInSec) return untilStart(*room->startsInSec);
  // Without a usable slot start, the target becomes half an hour from `now`, so a countdown is
  // still shown.
  const std::optional<QDateTime> start = WorldBossVigil::slotStart(WorldBossVigil::nextSlot(now));
  const QDateTime target = start ? *start : now.addSecs(1800);
  // Integer division drops the partial second: 90,999 ms left gives 90 s, shown as 1 min 30 s, and
  // less than a second gives "dans un instant".
  return untilStart(now.msecsTo(target) / 1000);
}

// Shows at most two units and leaves out a zero second one. 5400 gives 1 h 30 min; 3605 gives just
// 1 h, because seconds are dropped once there are hours.
QString VigilMapLobbyPanelModel::durationText(qint64 seconds) {
  const qint64 shown = std::max<qint64>(seconds, 0);
  const qint64 hours = shown / 3600, minutes = shown % 3600 / 60, rest = shown % 60;
  const auto with = [](const QString& first, qint64 count, QStringView unit) {
    return count > 0 ? first + u' ' + FrenchText::quantity(count, unit) : first;
  };
  if (hours > 0) return with(FrenchText::quantity(hours, u"h"), minutes, u"min");
  if (minutes > 0) return with(FrenchText::quantity(minutes, u"min"), rest, u"s");
  return FrenchText::quantity(rest, u"s");
}

// The reward is checked before the clock, since a settled vigil is normally finished too and would
// otherwise stay on the resolution card.
VigilMapLobbyPanelModel::LootCard VigilMapLobbyPanelModel::lootCard() const {
  if (finalReward()) return LootCard::final;
  if (sessionFinished()) return LootCard::resolution;
  return LootCard::stake;
}

std::optional<qint64> VigilMapLobbyPanelModel::finalReward() const {
  const std::optional<VigilRoom> room = displayedRoom();
  if (!room || !room->result || !room->you || !room->you->reward) return std::nullopt;
  return room->you->reward;
}

qint64 VigilMapLobbyPanelModel::stake() const { return stake(displayedRoom(), service_.doneChecks()); }

// With three lit candles and two ticks, the reward is computed for two others and two tasks. No
// room, or no lit candle, gives zero others, never minus one.
qint64 VigilMapLobbyPanelModel::stake(const std::optional<VigilRoom>& room, const QList<bool>& checks) {
  qint64 lit = 0;
  if (room)
    lit = std::count_if(room->roster.begin(), room->roster.end(),
                        [](const VigilRoom::Candle& c) { return c.candle == QLatin1String("lit"); });
  // The one taken off is the user's own candle, whatever it shows.
  const qint64 others = std::max<qint64>(lit - 1, 0);
  const qint64 done = std::count(checks.begin(), checks.end(), true);
  return WorldBossVigil::reward(true, others, done);
}

QString VigilMapLobbyPanelModel::stakeText(qint64 gold) {
  return QStringLiteral("🪙 ") + Format::format(Loc::text("%lld or"), {gold});
}
QString VigilMapLobbyPanelModel::capText() { return QStringLiteral("max ") + QString::number(kStakeCap); }
QString VigilMapLobbyPanelModel::finalText(qint64 gold) {
  return Format::format(Loc::text("+%lld or"), {gold});
}

QString VigilMapLobbyPanelModel::joinTitle() const {
  if (isBurning()) return Loc::text("Veillée en cours");
  if (service_.stage().is(Kind::lobby)) return Loc::text("Rassemblement rejoint");
  if (service_.stage().is(Kind::arming)) return Loc::text("Bougie armée · en attente du rassemblement");
  return Loc::text("Rejoindre la prochaine veillée");
}

VigilMapLobbyPanelModel::Button VigilMapLobbyPanelModel::botButton() const {
  if (inputs_.botJoined && inputs_.botJoined())
    return {Loc::text("Bot présent dans le cercle"), QStringLiteral("checkmark.circle.fill"), false,
            Theme::amber};
  return {Loc::text("Inviter un bot veilleur"), QStringLiteral("person.crop.circle.badge.plus"), true,
          Theme::primary};
}

VigilMapLobbyPanelModel::Button VigilMapLobbyPanelModel::pledgeButton() const {
  return {Loc::text("Préparer mes engagements"), QStringLiteral("checklist"), true, Theme::primary};
}

// Offered only to an enlisted user who is not already arming, in the lobby or burning.
VigilMapLobbyPanelModel::Button VigilMapLobbyPanelModel::joinButton() const {
  const VigilService::Stage& stage = service_.stage();
  const bool engaged = stage.is(Kind::arming) || stage.is(Kind::lobby) || stage.is(Kind::burning);
  const bool burning = isBurning();
  return {joinTitle(), burning ? QStringLiteral("flame.fill") : QStringLiteral("person.badge.plus"),
          service_.isEnlisted() && !burning && !engaged, Theme::ember};
}

// `changed` is emitted here because the bot's flag lives with the host and the service doesn't
// report it. An already invited bot is not set again.
void VigilMapLobbyPanelModel::inviteBot() {
  if (inputs_.setBotJoined && !(inputs_.botJoined && inputs_.botJoined())) inputs_.setBotJoined(true);
  emit changed();
}

// Rechecks the button's own rule, so a press that arrives while it is disabled does nothing.
void VigilMapLobbyPanelModel::join() {
  if (joinButton().enabled) service_.joinNext();
}

VigilMapLobbyPanelModel::Participants VigilMapLobbyPanelModel::participants() const {
  return participants(displayedRoom(), armedMember(), inputs_.botJoined && inputs_.botJoined());
}

VigilMapLobbyPanelModel::Participants VigilMapLobbyPanelModel::participants(
    const std::optional<VigilRoom>& room, const std::optional<VigilRoom::Candle>& armed, bool bot) {
  const QList<VigilRoom::Candle> roster = room ? room->roster : QList<VigilRoom::Candle>();
  const QString wizard = QStringLiteral("🧙");
  Participants out;
  // With nobody seated or armed, no row is made, not even for the bot; an invited bot then shows
  // through `sentinel` alone.
  if (roster.isEmpty() && !armed) {
    out.waiting = true;
  } else {
    for (qsizetype i = 0; i < roster.size() && i < kShownMembers; ++i) {
      const VigilRoom::Candle& member = roster.at(i);
      const bool lit = member.candle == QLatin1String("lit");
      out.rows.append({Participant::Kind::member, member.avatar, wizard, 28, member.tovikName,
                       member.tovikName == QLatin1String("Toi"),
                       lit ? Loc::text("veille") : Loc::text("arrive"), lit ? Theme::amber : Theme::textDim});
    }
    // Searches the whole roster, not just the four shown, so a user seated fifth doesn't reappear
    // as an armed candle. The match is by name.
    const bool seated =
        armed && std::any_of(roster.begin(), roster.end(), [&](const VigilRoom::Candle& member) {
          return member.tovikName == armed->tovikName;
        });
    if (armed && !seated)
      out.rows.append({Participant::Kind::armed, armed->avatar, wizard, 34, armed->tovikName, true,
                       Loc::text("bougie armée"), Theme::amber});
    if (bot)
      out.rows.append({Participant::Kind::bot, QStringLiteral("vigil_bot_sentinel"), QStringLiteral("🤖"),
                       42, Loc::text("Sentinelle du feu"), true, Loc::text("veille et coche ses tâches"),
                       Theme::textDim});
  }
  out.sentinel = bot && roster.isEmpty();
  return out;
}

QList<VigilMapLobbyPanelModel::CheckRow> VigilMapLobbyPanelModel::checklist() const {
  return checklist(service_.sessionPledgeLines(), service_.doneChecks());
}

// Blank lines are skipped but the others keep their original index: "A", "", "C" yields rows 0 and
// 2, and `toggleDone` needs that index. A line with no matching check counts as unticked.
QList<VigilMapLobbyPanelModel::CheckRow> VigilMapLobbyPanelModel::checklist(const QStringList& lines,
                                                                            const QList<bool>& checks) {
  QList<CheckRow> rows;
  for (qsizetype i = 0; i < lines.size(); ++i)
    if (!lines.at(i).isEmpty()) rows.append({i, lines.at(i), checks.value(i, false)});
  return rows;
}

void VigilMapLobbyPanelModel::toggleDone(qsizetype index) { service_.toggleDone(index); }

QList<VigilMapLobbyPanelModel::CryButton> VigilMapLobbyPanelModel::cryButtons() const {
  // Asked once, so all the cries are enabled or dimmed together.
  const bool enabled = service_.canCry();
  QList<CryButton> buttons;
  for (const WorldBossVigil::Cry& cry : WorldBossVigil::cries())
    buttons.append({cry.key, cry.emoji, cry.localizedMessage(), enabled, enabled ? 1.0 : 0.4});
  return buttons;
}

void VigilMapLobbyPanelModel::cry(const QString& key) { service_.sendCry(key); }

QStringList VigilMapLobbyPanelModel::pledgeLines() const { return service_.pledgeLines(); }

QString VigilMapLobbyPanelModel::placeholder(qsizetype line) {
  return Format::format(Loc::text("Tâche %lld"), {qint64(line + 1)});
}

// Edits a copy of the buffer and hands the whole list back; an index outside it is ignored.
void VigilMapLobbyPanelModel::typePledge(qsizetype line, const QString& text) {
  QStringList lines = service_.pledgeLines();
  if (line < 0 || line >= lines.size()) return;
  lines[line] = text;
  service_.setPledgeLines(lines);
}

void VigilMapLobbyPanelModel::pickSuggestion(qsizetype line, const QString& title) {
  service_.setPledge(line, title);
}

void VigilMapLobbyPanelModel::savePledges() { service_.savePledgeLines(); }
