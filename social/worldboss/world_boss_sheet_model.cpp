#include "social/worldboss/world_boss_sheet_model.h"

#include <QPointer>
#include <algorithm>

#include "rules/core/capitalized_words.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"
#include "rules/core/saturating.h"
#include "rules/core/text.h"
#include "rules/quest/tovik_sprites.h"
#include "services/worldboss/world_boss_error.h"
#include "services/worldboss/world_boss_service.h"

WorldBossSheetModel::WorldBossSheetModel(WorldBossService& service, Inputs inputs, QObject* parent)
    : QObject(parent), service_(service), inputs_(std::move(inputs)) {
  connect(&service_, &WorldBossService::changed, this, &WorldBossSheetModel::changed);
}

std::optional<WorldBossBoard> WorldBossSheetModel::displayedBoard() const {
  return inputs_.seedBoard ? inputs_.seedBoard : service_.latestBoard();
}

WorldBossSheetModel::Layout WorldBossSheetModel::layout() const {
  if (!inputs_.seedBoard && !service_.isEnlisted()) return Layout::enlisting;
  return displayedBoard() ? Layout::fight : Layout::loading;
}

std::optional<QString> WorldBossSheetModel::storeStatus() const { return service_.storeStatus(); }

QString WorldBossSheetModel::title() const {
  const std::optional<WorldBossBoard> board = displayedBoard();
  return board ? board->boss.name(inputs_.language) : Loc::text("Le Fléau");
}

QString WorldBossSheetModel::subtitle() {
  return Loc::text("Un colosse que tout le Royaume affronte, cette semaine");
}

QString WorldBossSheetModel::spriteName() const {
  const std::optional<WorldBossBoard> board = displayedBoard();
  return QStringLiteral("world_boss_") + (board ? board->boss.key : QString());
}

QString WorldBossSheetModel::fallbackEmoji() const {
  const std::optional<WorldBossBoard> board = displayedBoard();
  return board ? board->boss.emoji : QStringLiteral("☄️");
}

void WorldBossSheetModel::close() const {
  if (inputs_.onClose) inputs_.onClose();
}

WorldBossSheetModel::HitPoints WorldBossSheetModel::hitPoints(const WorldBossBoard::Boss& boss) {
  HitPoints hp;
  hp.slain = boss.slain();
  hp.title = hp.slain ? Loc::text("Fléau terrassé") : Loc::text("Points de vie du monde");
  // Once slain the figure shows the whole total over itself, not 0 over it.
  const qint64 shown = hp.slain ? boss.hp : Numeric::saturatingSub(boss.hp, boss.dealt);
  hp.figure = QString::number(shown) + u'/' + QString::number(boss.hp);
  hp.fraction = boss.hp < 1 ? 0.0 : std::clamp(double(boss.dealt) / double(boss.hp), 0.0, 1.0);
  hp.heroes = Format::format(Loc::plural("worldBoss.heroes", boss.enlisted, "%lld héros au front", "%lld héros au front"), {boss.enlisted});
  return hp;
}

WorldBossSheetModel::Rage WorldBossSheetModel::rage(const WorldBossBoard::Boss& boss) {
  Rage rage;
  rage.figure = QString::number(boss.rage) + QStringLiteral(" %");
  rage.hot = boss.rage >= 75;
  for (const qint64 threshold : {25, 50, 75, 100}) rage.litSegments += boss.rage >= threshold ? 1 : 0;
  rage.accessibility = Format::format(Loc::text("Rage du Fléau : %lld sur 100"), {boss.rage});
  return rage;
}

QString WorldBossSheetModel::rageNote() {
  return Loc::text("Quand personne ne pousse, le Fléau saccage le décor — jamais les joueurs.");
}

qint64 WorldBossSheetModel::myDealtToday() const {
  // The day's damage as the Mac pushed it (or the phone did): a board's
  // roster ranks the banner by the week's damage, another figure.
  return service_.myDealtToday();
}

QString WorldBossSheetModel::myDamageText() const {
  return Format::format(Loc::plural("worldBoss.myDamage", myDealtToday(), "%lld point porté au Fléau", "%lld points portés au Fléau"), {myDealtToday()});
}

QList<WorldBossBoard::RosterMember> WorldBossSheetModel::roster() const {
  const std::optional<WorldBossBoard> board = displayedBoard();
  if (!board || !board->banner) return {};
  QList<WorldBossBoard::RosterMember> sorted = board->banner->roster;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.dealt > b.dealt; });
  return sorted;
}

QString WorldBossSheetModel::bannerTitle() const {
  const std::optional<WorldBossBoard> board = displayedBoard();
  if (board && board->banner) {
    if (const std::optional<QString> name = board->banner->localizedName(inputs_.language)) return *name;
  }
  return Loc::text("Ta Bannière");
}

void WorldBossSheetModel::toggleRoster() {
  if (!bannerHeaderEnabled()) return;
  rosterExpanded_ = !rosterExpanded_;
  emit changed();
}

QString WorldBossSheetModel::rosterToggleLabel() const {
  return rosterExpanded_ ? Loc::text("Replier le classement de la Bannière")
                         : Loc::text("Déplier le classement de la Bannière");
}

WorldBossSheetModel::Row WorldBossSheetModel::row(qint64 rank,
                                                  const WorldBossBoard::RosterMember& member) const {
  Row row;
  row.rank = rank;
  row.member = member;
  row.assetName = member.avatar ? member.avatar : TovikSprites::assetName(inputs_.mode, member.vocation);
  if (member.vocation && !member.vocation->isEmpty())
    row.vocationLine = Text::capitalizedWords(*member.vocation);
  row.damage = Format::format(Loc::text("%lld dégâts"), {member.dealt});
  row.accessibility =
      Format::format(Loc::text("%lld. %@, %lld dégâts"), {rank, member.tovikName, member.dealt});
  return row;
}

QList<WorldBossSheetModel::Row> WorldBossSheetModel::visibleRows() const {
  const QList<WorldBossBoard::RosterMember> members = roster();
  QList<Row> rows;
  for (qsizetype i = 0; i < members.size(); ++i) {
    if (rosterExpanded_) {
      rows.append(row(i + 1, members.at(i)));
    } else if (members.at(i).isYou) {
      rows.append(row(i + 1, members.at(i)));
      break;
    }
  }
  return rows;
}

QString WorldBossSheetModel::emptyRosterText() {
  return Loc::text("Ta Bannière se remplit d'inconnus au fil de la semaine.");
}

QStringList WorldBossSheetModel::chronicle() const {
  QStringList messages;
  if (const std::optional<WorldBossBoard> board = displayedBoard()) {
    for (const WorldBossBoard::ChronicleEntry& entry : board->chronicle)
      messages.append(entry.localizedMessage(inputs_.language));
  }
  return messages;
}

void WorldBossSheetModel::setPseudo(const QString& pseudo) {
  if (pseudo == pseudo_) return;
  pseudo_ = pseudo;
  emit changed();
}

bool WorldBossSheetModel::canEnlist() const {
  return !enlisting_ && service_.hasBackend() && Text::graphemeCount(Text::trimSpacesAndTabs(pseudo_)) >= 2;
}

std::optional<QString> WorldBossSheetModel::noBackendLine() const {
  if (service_.hasBackend()) return std::nullopt;
  return BackendSettings::requiredLine();
}

QString WorldBossSheetModel::vigilLineTitle() { return Loc::text("Veillée d'armes"); }
QString WorldBossSheetModel::vigilLineAction() { return Loc::text("Voir la veillée"); }

void WorldBossSheetModel::openVigil() const {
  if (inputs_.onOpenVigil) inputs_.onOpenVigil();
}

QString WorldBossSheetModel::enlistFailure(const std::exception& failure) {
  const auto* error = dynamic_cast<const WorldBossError*>(&failure);
  if (error && error->err() == WorldBossErr::notConfigured) return BackendSettings::requiredLine();
  return QString::fromUtf8(failure.what());
}

QCoro::Task<> WorldBossSheetModel::enlist() {
  if (!canEnlist()) co_return;
  enlisting_ = true;
  errorMessage_.reset();
  emit changed();
  QPointer<WorldBossSheetModel> self(this);
  std::optional<QString> failure;
  try {
    QCoro::Task<> enlisting = service_.enlist(pseudo_);
    co_await enlisting;
  } catch (const std::exception& e) {
    failure = enlistFailure(e);
  }
  if (!self) co_return;
  errorMessage_ = failure;
  enlisting_ = false;
  emit changed();
}

QCoro::Task<> WorldBossSheetModel::appear() {
  const std::optional<TovikSyncPayload> payload = service_.currentPayload();
  setPseudo(payload ? payload->name : QString());
  if (inputs_.seedBoard) co_return;
  QCoro::Task<> refreshing = service_.refreshBoardIfStale();
  co_await refreshing;
}
