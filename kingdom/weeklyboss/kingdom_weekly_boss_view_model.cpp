/*
 * Turns weekly boss records into ready-to-show texts, symbols and colours for the sheet. The
 * static builders depend only on their argument, the current language and the theme, so they can
 * be called without a store. The instance methods read the store afresh on each call and pass its
 * records to those builders; nothing is cached here. Changes travel one way: an action goes to the
 * store, the store signals, and changed() tells listeners to read again.
 */
#include "kingdom/weeklyboss/kingdom_weekly_boss_view_model.h"

#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "kingdom/panels/world_quests_palette.h"
#include "rules/core/format.h"
#include "rules/kingdom/world_quests_labels.h"

// The store may be null, and because it is held through a QPointer it may also be destroyed first.
// The instance methods therefore test it before use and then answer as for an empty store.
KingdomWeeklyBossViewModel::KingdomWeeklyBossViewModel(KingdomWeeklyBossStore* store, std::function<void()> onClose,
                                                       QObject* parent)
    : QObject(parent), store_(store), onClose_(std::move(onClose)) {
  if (store) {
    // Both store signals are relayed as the same changed(), so one store update that touches the
    // boss and the past weeks can raise it twice. Listeners should reread everything and must not
    // count the signals.
    connect(store, &KingdomWeeklyBossStore::bossChanged, this, &KingdomWeeklyBossViewModel::changed);
    connect(store, &KingdomWeeklyBossStore::chronicleChanged, this, &KingdomWeeklyBossViewModel::changed);
  }
}

QString KingdomWeeklyBossViewModel::title() { return localized("Boss de la semaine"); }
QString KingdomWeeklyBossViewModel::subtitle() { return localized("Une destination longue, sans punition"); }
QString KingdomWeeklyBossViewModel::closeLabel() { return localized("Fermer"); }
// Capitals are applied after the lookup, so the key and its translation stay in ordinary case.
QString KingdomWeeklyBossViewModel::objectivesHeader() { return localized("Objectifs de la semaine").toUpper(); }
QString KingdomWeeklyBossViewModel::footnote() {
  return localized("Chaque objectif ne compte qu'une fois. Rien n'est retiré si la semaine reste incomplète.");
}
QString KingdomWeeklyBossViewModel::calmTitle() { return localized("Semaine calme"); }
QString KingdomWeeklyBossViewModel::calmText() {
  return localized(
      "Aucune campagne en cours ni échéance criante cette semaine. Le repos est une étape légitime — lance une "
      "campagne quand tu veux relever un boss.");
}
QString KingdomWeeklyBossViewModel::chronicleHeader() { return localized("Semaines passées").toUpper(); }
QString KingdomWeeklyBossViewModel::newBadge() { return localized("Nouveau"); }

// The source kind picks the sentence and the realm fills it. A source of unknown kind leaves the
// switch and shows the realm name alone, for example "Rappels", so nothing is claimed about what
// backs the boss.
QString KingdomWeeklyBossViewModel::sourceLabel(const WeeklyBoss::Boss& boss) {
  const QString realm = WorldQuestsLabels::realmName(boss.realm);
  switch (boss.source.which()) {
    case WeeklyBoss::Source::Case::campaign:
      return Format::format(localized("Adossé à une campagne · %@"), {realm});
    case WeeklyBoss::Source::Case::risk:
      return Format::format(localized("Adossé aux risques réels · %@"), {realm});
    case WeeklyBoss::Source::Case::unknown:
      break;
  }
  return realm;
}

// The two figures fill the placeholders in order: 2 of 5 gives "En chemin · 2/5 objectifs
// avancés". A calm outcome has no figures and reuses the calm week's title.
QString KingdomWeeklyBossViewModel::bilanLabel(const WeeklyBoss::Summary& summary) {
  switch (summary.outcome) {
    case WeeklyBoss::Outcome::defeated:
      return Format::format(localized("Boss vaincu · %lld/%lld objectifs"),
                            {summary.objectivesDefeated, summary.objectivesTotal});
    case WeeklyBoss::Outcome::progressed:
      return Format::format(localized("En chemin · %lld/%lld objectifs avancés"),
                            {summary.objectivesDefeated, summary.objectivesTotal});
    case WeeklyBoss::Outcome::calm:
      break;
  }
  return calmTitle();
}

KingdomWeeklyBossViewModel::Badge KingdomWeeklyBossViewModel::stateBadge(const WeeklyBoss::Boss& boss) {
  if (boss.isDefeated()) return {localized("Vaincu"), Theme::amber};
  return {localized("En chemin"), WorldQuestsPalette::cyan};
}

// Builds the banner's label, figures, bar fraction and colour together so that they agree. With 3
// damage on 10 points the figures read "7/10" while the bar is at 0.3: the text counts what is
// left, the bar what was dealt.
KingdomWeeklyBossViewModel::HitPoints KingdomWeeklyBossViewModel::hitPoints(const WeeklyBoss::Boss& boss) {
  const bool defeated = boss.isDefeated();
  const qint64 whole = boss.maxHP();
  // A defeated boss shows its whole instead of what remains, so 5 points read "5/5" beside the
  // full bar and not "0/5".
  const qint64 left = defeated ? whole : boss.remainingHP();
  // The test on the whole avoids a division by zero for a boss without objectives. The result is
  // then kept from going below 0, but it is not capped at 1 here.
  const double fraction = whole >= 1 ? double(boss.damage()) / double(whole) : 0.0;
  return {defeated ? localized("Boss vaincu") : localized("Points de vie"),
          Format::format(localized("%lld/%lld"), {left, whole}), fraction > 0 ? fraction : 0.0,
          defeated ? Theme::amber : Theme::ember};
}

KingdomWeeklyBossViewModel::Reward KingdomWeeklyBossViewModel::reward(const WeeklyBoss::Boss& boss) {
  const bool defeated = boss.isDefeated();
  return {defeated ? QStringLiteral("crown.fill") : QStringLiteral("gift.fill"),
          (defeated ? localized("Récompense obtenue") : localized("Récompense à la victoire")).toUpper(),
          Format::format(localized("Titre de mémoire · +%lld XP · +%lld or"), {boss.rewardXP, boss.rewardGold})};
}

KingdomWeeklyBossViewModel::ObjectiveRow KingdomWeeklyBossViewModel::objectiveRow(
    const WeeklyBoss::Objective& objective) {
  const bool done = objective.completed;
  // The values are matched to the fields of ObjectiveRow by position. Bold and struck are both
  // bool and opposite, so reordering the struct without this list would still compile and swap the
  // styles. The accessible name says in words what the symbol, colour and strike show.
  return {objective.id,
          objective.title,
          done,
          done ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"),
          done ? WorldQuestsPalette::cyan : Theme::textFaint,
          !done,
          done ? Theme::textDim : Theme::text,
          done,
          Format::format(done ? localized("Objectif accompli : %@") : localized("Objectif à accomplir : %@"),
                         {objective.title})};
}

KingdomWeeklyBossViewModel::BossBlock KingdomWeeklyBossViewModel::bossBlock(const WeeklyBoss::Boss& boss) {
  // The three empty values are the objectives and the two spoken names. They are filled below
  // because the names are joined from the finished hit points and reward.
  BossBlock block{boss.title, stateBadge(boss), sourceLabel(boss), hitPoints(boss), reward(boss), {}, {}, {}};
  for (const WeeklyBoss::Objective& objective : boss.objectives) block.objectives.append(objectiveRow(objective));
  const QString joiner = QStringLiteral(", ");
  block.hitPointsName = block.hitPoints.label + joiner + block.hitPoints.figures;
  // The heading is shown in capitals; it is read as written.
  const QString heading =
      boss.isDefeated() ? localized("Récompense obtenue") : localized("Récompense à la victoire");
  block.rewardName = heading + joiner + block.reward.line;
  return block;
}

KingdomWeeklyBossViewModel::ChronicleRow KingdomWeeklyBossViewModel::chronicleRow(
    const WeeklyBossChronicleEntry& entry) {
  const WeeklyBoss::Summary summary = WeeklyBoss::summary(entry.boss);
  const bool defeated = summary.outcome == WeeklyBoss::Outcome::defeated;
  // Computed once and used for both the visible line and the accessible name, so the two can't
  // differ.
  const QString bilan = bilanLabel(summary);
  // The id is what markSeen() expects back when the row is pressed. Values go by position here
  // too, and the two bools, defeated and new, must keep their places.
  return {entry.id(),
          entry.boss.title,
          bilan,
          defeated,
          defeated ? QStringLiteral("crown.fill") : QStringLiteral("figure.walk"),
          defeated ? Theme::amber : Theme::textDim,
          !entry.seen,
          Format::format(localized("Semaine %@ : %@"), {entry.boss.title, bilan})};
}

std::optional<KingdomWeeklyBossViewModel::BossBlock> KingdomWeeklyBossViewModel::currentBoss() const {
  // The store is tested before its boss, since the second test would dereference a null pointer.
  // The block returned is built from the boss as it is now and does not follow later changes.
  if (!store_ || !store_->boss()) return std::nullopt;
  return bossBlock(*store_->boss());
}

QList<KingdomWeeklyBossViewModel::ChronicleRow> KingdomWeeklyBossViewModel::chronicle() const {
  QList<ChronicleRow> rows;
  if (!store_) return rows;
  for (const WeeklyBossChronicleEntry& entry : store_->chronicle()) rows.append(chronicleRow(entry));
  return rows;
}

void KingdomWeeklyBossViewModel::markSeen(const QString& id) {
  // No signal is raised here: listeners hear of the mark through the store's chronicleChanged,
  // relayed as changed().
  if (store_) store_->markSeen(id);
}

void KingdomWeeklyBossViewModel::close() {
  // Calling an empty std::function throws, so a model built without a callback ignores the close.
  if (onClose_) onClose_();
}
