#include "data/quest_notification_plan.h"

#include <QJsonValue>

#include "rules/core/format.h"
#include "rules/core/loc.h"
#include "rules/quest/quest_flyby.h"

namespace QuestNotificationPlan {

namespace {

// The notifier's texts are keyed by their French form.
QString localized(const char* french) { return Loc::string(french, french); }

QString subtitle(const Quest& quest) { return quest.emoji + u' ' + quest.name; }

QJsonObject payload(const Quest& quest) {
  return {{QStringLiteral("questId"), quest.id}, {QStringLiteral("startsAt"), quest.startDate.unixSeconds()}};
}

bool isQuestNotice(const QString& id) {
  return id.startsWith(QStringLiteral("quest_")) || id.startsWith(QStringLiteral("combat_"));
}

bool withdrawn(const NotificationRequest& request, const std::optional<DateInterval>& coverage) {
  if (!isQuestNotice(request.identifier)) return false;
  if (!coverage) return true;
  const QJsonValue startsAt = request.payload.value(QStringLiteral("startsAt"));
  if (!startsAt.isDouble()) return true;
  const Instant start = Instant::fromUnixSeconds(startsAt.toDouble());
  return coverage->start <= start && start <= coverage->end;  // both ends included
}

}  // namespace

QString reminderId(const QString& questId, qint64 offsetMinutes) {
  return QStringLiteral("quest_") + questId + u'#' + QString::number(offsetMinutes);
}

QString combatId(const QString& questId) { return QStringLiteral("combat_") + questId; }

NotificationRequest reminder(const Quest& quest, const QString& identifier, std::optional<QDateTime> fireAt,
                             qint64 minutes) {
  NotificationRequest r;
  r.identifier = identifier;
  r.title = Format::format(localized("%@ approche !"), {quest.threat.label});
  r.subtitle = subtitle(quest);
  r.body = Format::format(localized("Dans %lld min : %@."), {minutes, quest.rawTitle});
  if (quest.biome) r.body += Format::format(localized(" Décor : %@."), {*quest.biome});
  r.body += Format::format(localized(" Prépare-toi, héros. +%lld XP en jeu."), {quest.baseXp});
  r.payload = payload(quest);
  r.fireAt = std::move(fireAt);
  return r;
}

NotificationRequest combatAlert(const Quest& quest, const QUrl& joinURL, const QDateTime& fireAt) {
  NotificationRequest r;
  r.identifier = combatId(quest.id);
  r.title = Format::format(localized("⚔️ Au combat ! %@"), {quest.threat.label});
  r.subtitle = subtitle(quest);
  r.body = Format::format(localized("Le combat commence dans %lld min : %@. Dégaine, héros."),
                          {kCombatLeadMinutes, quest.rawTitle});
  r.category = kCombatCategory;
  r.payload = payload(quest);
  r.payload.insert(QStringLiteral("joinURL"), joinURL.toString(QUrl::FullyEncoded));
  r.fireAt = fireAt;
  return r;
}

Pass plan(const Input& input) {
  Pass pass;
  for (const NotificationRequest& request : input.pending)
    if (withdrawn(request, input.coverage)) pass.withdrawn.append(request.identifier);

  const QList<qint64> fallback{kDefaultOffsetMinutes};
  QSet<QString> caughtUp = input.catchUpDone;
  for (const Quest& quest : input.quests) {
    const QDateTime start = quest.startDate.toDateTime();
    const auto offsets = input.offsetsByQuest.constFind(quest.id);
    for (const qint64 offset : offsets != input.offsetsByQuest.cend() ? *offsets : fallback) {
      const QString id = reminderId(quest.id, offset);
      if (!input.flown.isEmpty() && input.flown.contains(QuestFlyby::key(quest.id, quest.startDate, offset)))
        continue;
      const QDateTime fire = start.addSecs(-offset * 60);
      if (fire > input.now) {
        pass.requests.append(reminder(quest, id, fire, offset));
        continue;
      }
      const qint64 untilStart = input.now.msecsTo(start);
      if (untilStart > kCatchUpMarginSeconds * 1000 && !input.delivered.contains(id) &&
          !caughtUp.contains(id)) {
        caughtUp.insert(id);
        pass.caughtUp.append(id);
        pass.requests.append(reminder(quest, id, std::nullopt, std::max<qint64>(1, untilStart / 60'000)));
      }
    }
    if (const auto link = input.joinURLs.constFind(quest.id); link != input.joinURLs.cend()) {
      const QDateTime fire = start.addSecs(-kCombatLeadMinutes * 60);
      if (fire > input.now) pass.requests.append(combatAlert(quest, *link, fire));
    }
  }
  return pass;
}

}  // namespace QuestNotificationPlan
