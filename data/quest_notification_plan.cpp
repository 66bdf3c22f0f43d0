#include "data/quest_notification_plan.h"

#include <QJsonValue>

#include "rules/core/format.h"
#include "rules/core/loc.h"
#include "rules/quest/quest_flyby.h"

namespace QuestNotificationPlan {

namespace {

// The notifier's texts are keyed by their French form.
QString localized(const char* french) { return Loc::string(french, french); }

// The localized patterns, looked up once per pass.
struct Texts {
  QString reminderTitle = localized("%@ approche !");
  QString reminderBody = localized("Dans %lld min : %@.");
  QString scenery = localized(" Décor : %@.");
  QString stakes = localized(" Prépare-toi, héros. +%lld XP en jeu.");
  QString combatTitle = localized("⚔️ Au combat ! %@");
  QString combatBody = localized("Le combat commence dans %lld min : %@. Dégaine, héros.");
};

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

namespace {

// What the notices of one quest share (implicitly shared copies, built once).
struct QuestNotice {
  QString reminderTitle;
  QString subtitle;
  QString tail;  // the scenery and the stakes after a reminder's first sentence
  QJsonObject payload;

  QuestNotice(const Texts& texts, const Quest& quest)
      : reminderTitle(Format::format(texts.reminderTitle, {quest.threat.label})),
        subtitle(QuestNotificationPlan::subtitle(quest)),
        payload(QuestNotificationPlan::payload(quest)) {
    if (quest.biome) tail = Format::format(texts.scenery, {*quest.biome});
    tail += Format::format(texts.stakes, {quest.baseXp});
  }
};

NotificationRequest reminder(const Texts& texts, const QuestNotice& notice, const Quest& quest,
                             const QString& identifier, std::optional<QDateTime> fireAt, qint64 minutes) {
  NotificationRequest r;
  r.identifier = identifier;
  r.title = notice.reminderTitle;
  r.subtitle = notice.subtitle;
  r.body = Format::format(texts.reminderBody, {minutes, quest.rawTitle}) + notice.tail;
  r.payload = notice.payload;
  r.fireAt = std::move(fireAt);
  return r;
}

NotificationRequest combatAlert(const Texts& texts, const QuestNotice& notice, const Quest& quest,
                                const QUrl& joinURL, const QDateTime& fireAt) {
  NotificationRequest r;
  r.identifier = combatId(quest.id);
  r.title = Format::format(texts.combatTitle, {quest.threat.label});
  r.subtitle = notice.subtitle;
  r.body = Format::format(texts.combatBody, {kCombatLeadMinutes, quest.rawTitle});
  r.category = kCombatCategory;
  r.payload = notice.payload;
  r.payload.insert(QStringLiteral("joinURL"), joinURL.toString(QUrl::FullyEncoded));
  r.fireAt = fireAt;
  return r;
}

}  // namespace

NotificationRequest reminder(const Quest& quest, const QString& identifier, std::optional<QDateTime> fireAt,
                             qint64 minutes) {
  const Texts texts;
  return reminder(texts, QuestNotice(texts, quest), quest, identifier, std::move(fireAt), minutes);
}

NotificationRequest combatAlert(const Quest& quest, const QUrl& joinURL, const QDateTime& fireAt) {
  const Texts texts;
  return combatAlert(texts, QuestNotice(texts, quest), quest, joinURL, fireAt);
}

Pass plan(const Input& input) {
  const Texts texts;
  Pass pass;
  for (const NotificationRequest& request : input.pending)
    if (withdrawn(request, input.coverage)) pass.withdrawn.append(request.identifier);

  const QList<qint64> fallback{kDefaultOffsetMinutes};
  QSet<QString> caughtUp = input.catchUpDone;
  for (const Quest& quest : input.quests) {
    const QDateTime start = quest.startDate.toDateTime();
    std::optional<QuestNotice> shared;
    const auto notice = [&]() -> const QuestNotice& {
      if (!shared) shared.emplace(texts, quest);
      return *shared;
    };
    const auto offsets = input.offsetsByQuest.constFind(quest.id);
    for (const qint64 offset : offsets != input.offsetsByQuest.cend() ? *offsets : fallback) {
      const QString id = reminderId(quest.id, offset);
      if (!input.flown.isEmpty() && input.flown.contains(QuestFlyby::key(quest.id, quest.startDate, offset)))
        continue;
      const QDateTime fire = start.addSecs(-offset * 60);
      if (fire > input.now) {
        pass.requests.append(reminder(texts, notice(), quest, id, fire, offset));
        continue;
      }
      const qint64 untilStart = input.now.msecsTo(start);
      if (untilStart > kCatchUpMarginSeconds * 1000 && !input.delivered.contains(id) &&
          !caughtUp.contains(id)) {
        caughtUp.insert(id);
        pass.caughtUp.append(id);
        pass.requests.append(
            reminder(texts, notice(), quest, id, std::nullopt, std::max<qint64>(1, untilStart / 60'000)));
      }
    }
    if (const auto link = input.joinURLs.constFind(quest.id); link != input.joinURLs.cend()) {
      const QDateTime fire = start.addSecs(-kCombatLeadMinutes * 60);
      if (fire > input.now) pass.requests.append(combatAlert(texts, notice(), quest, *link, fire));
    }
  }
  return pass;
}

}  // namespace QuestNotificationPlan
