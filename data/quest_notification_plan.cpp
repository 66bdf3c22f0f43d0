#include "data/quest_notification_plan.h"

#include <QHash>
#include <QJsonValue>
#include <QStringBuilder>
#include <algorithm>
#include <array>
#include <cmath>

#include "rules/core/format.h"
#include "rules/core/loc.h"
#include "rules/quest/quest_display_title.h"
#include "rules/quest/quest_flyby.h"

namespace QuestNotificationPlan {

namespace {

// The notifier's texts are keyed by their French form.
QString localized(const char* french) { return Loc::string(french, french); }

// The localized patterns, looked up and read once per pass, and the texts
// that many quests of a pass share (the same monster, the same stakes), each
// written once.
class Texts {
 public:
  QString reminderTitle(const QString& threat) { return remembered(reminderTitles_, threat, reminderTitle_); }
  QString combatTitle(const QString& threat) { return remembered(combatTitles_, threat, combatTitle_); }
  // The scenery and the stakes after a reminder's first sentence.
  QString tail(const std::optional<QString>& biome, qint64 xp) {
    auto stakes = stakesByXp_.constFind(xp);
    if (stakes == stakesByXp_.cend()) stakes = stakesByXp_.insert(xp, stakes_({xp}));
    if (!biome) return *stakes;
    return scenery_({*biome}) + *stakes;
  }
  QString reminderBody(qint64 minutes, const QString& rawTitle, const QString& tail) const {
    QString body;
    body.reserve(reminderBody_.literalSize() + rawTitle.size() + 20 + tail.size());
    reminderBody_.appendTo(body, {minutes, rawTitle});
    body.append(tail);
    return body;
  }
  // A reminder of a whole day: which day it is, from the day it rings.
  QString wholeDayBody(qint64 daysAhead, const QString& rawTitle, const QString& tail) const {
    QString body = daysAhead <= 0   ? today_({rawTitle})
                   : daysAhead == 1 ? tomorrow_({rawTitle})
                                    : inDays_({daysAhead, rawTitle});
    body.append(tail);
    return body;
  }
  // A reminder once the quest is under way (an alarm before its end, say):
  // how long until its end, or since.
  QString underWayBody(qint64 minutesToEnd, const QString& rawTitle, const QString& tail) const {
    QString body = minutesToEnd >= 0 ? endsIn_({minutesToEnd, rawTitle}) : ended_({-minutesToEnd, rawTitle});
    body.append(tail);
    return body;
  }
  QString combatBody(const QString& rawTitle) const { return combatBody_({kCombatLeadMinutes, rawTitle}); }
  bool isReminderBody(QStringView text, qint64 minutes, const QString& rawTitle, const QString& tail) const {
    return text.endsWith(tail) && reminderBody_.writes(text.chopped(tail.size()), {minutes, rawTitle});
  }
  bool isCombatBody(QStringView text, const QString& rawTitle) const {
    return combatBody_.writes(text, {kCombatLeadMinutes, rawTitle});
  }

 private:
  using Memo = QList<std::pair<QString, QString>>;
  // A pass meets a handful of monsters: a short list beats hashing each name.
  static QString remembered(Memo& memo, const QString& word, const Format::Template& pattern) {
    for (const auto& [known, text] : memo)
      if (known == word) return text;
    QString text = pattern({word});
    if (memo.size() < 32) memo.append({word, text});
    return text;
  }

  const Format::Template reminderTitle_{localized("%@ approche !")};
  const Format::Template reminderBody_{localized("Dans %lld min : %@.")};
  const Format::Template endsIn_{localized("Fin dans %lld min : %@.")};
  const Format::Template ended_{localized("Terminée depuis %lld min : %@.")};
  const Format::Template today_{localized("Aujourd'hui : %@.")};
  const Format::Template tomorrow_{localized("Demain : %@.")};
  const Format::Template inDays_{localized("Dans %lld jours : %@.")};
  const Format::Template scenery_{localized(" Décor : %@.")};
  const Format::Template stakes_{localized(" Prépare-toi, héros. +%lld XP en jeu.")};
  const Format::Template combatTitle_{localized("⚔️ Au combat ! %@")};
  const Format::Template combatBody_{localized("Le combat commence dans %lld min : %@. Dégaine, héros.")};
  Memo reminderTitles_;
  Memo combatTitles_;
  QHash<qint64, QString> stakesByXp_;
};

// The notice's headline under its title: the emoji and the name the quest
// goes by in the calendars.
QString subtitle(const Quest& quest, CalendarTitleMode mode) {
  return quest.emoji % u' ' % QuestDisplayTitles::leading(quest, mode);
}

bool isSubtitle(QStringView text, const Quest& quest, CalendarTitleMode mode) {
  const QString& name = QuestDisplayTitles::leading(quest, mode);
  return text.size() == quest.emoji.size() + 1 + name.size() && text.startsWith(quest.emoji) &&
         text.at(quest.emoji.size()) == u' ' && text.endsWith(name);
}

// Filling a copy of a ready object costs far less than building one key by
// key, and a pass builds hundreds.
QJsonObject payload(const Quest& quest) {
  static const QJsonObject shape{{QStringLiteral("questId"), QString()}, {QStringLiteral("startsAt"), 0.0}};
  QJsonObject p = shape;
  p[QLatin1String("questId")] = quest.id;
  p[QLatin1String("startsAt")] = quest.startDate.unixSeconds();
  return p;
}

// Whether text is the decimal form of value, as reminderId writes it.
bool isDecimal(QStringView text, qint64 value) {
  std::array<char16_t, 20> buffer;
  return text == Format::decimal(value, buffer);
}

// Whether a payload of that many keys names the quest at that start.
bool names(const QJsonObject& payload, qsizetype keys, const QString& questId, Instant start) {
  if (payload.size() != keys) return false;
  const QJsonValue at = payload.value(QLatin1StringView("startsAt"));
  const QJsonValue id = payload.value(QLatin1StringView("questId"));
  return at.isDouble() && at.toDouble() == start.unixSeconds() && id.isString() && id.toString() == questId;
}

// A pass mostly follows one over the same quests: their notices are still
// pending, in the order this pass writes them, under the identifiers and
// with the payloads it would write again. Those are taken over (a copy of a
// shared text or object costs next to nothing) rather than written anew;
// whatever does not line up is written anew.
class EarlierPass {
 public:
  static constexpr qsizetype kLookAhead = 4;

  explicit EarlierPass(const QList<NotificationRequest>& pending) : pending_(pending) {}

  // Lines up with the quest's first pending notice among the next few. The
  // stem is what its identifiers carry of it: its id, or its id and start.
  void startQuest(const QString& questId, const QString& stem) {
    questId_ = questId;
    stem_ = stem;
    const qsizetype end = std::min(next_ + kLookAhead, pending_.size());
    for (qsizetype k = next_; k < end; ++k) {
      if (belongs(pending_.at(k).identifier)) {
        next_ = k;
        break;
      }
    }
    first_ = next_;
  }
  // Past the quest's pending notices that this pass did not write again.
  void endQuest() {
    while (next_ < pending_.size() && belongs(pending_.at(next_).identifier)) ++next_;
  }

  // The pending reminder of this offset when it is next in line.
  const NotificationRequest* reminder(qint64 offset) {
    if (next_ < pending_.size() && isReminder(pending_.at(next_).identifier, offset))
      return &pending_.at(next_++);
    return nullptr;
  }
  // The pending combat alert when it is next in line.
  const NotificationRequest* combatAlert() {
    if (next_ < pending_.size() && isCombat(pending_.at(next_).identifier)) return &pending_.at(next_++);
    return nullptr;
  }
  // A pending reminder of the quest whose payload names it at the same start.
  const NotificationRequest* reminderNaming(Instant start) const {
    for (qsizetype k = first_; k < pending_.size() && belongs(pending_.at(k).identifier); ++k) {
      const NotificationRequest& earlier = pending_.at(k);
      if (isReminder(earlier.identifier, std::nullopt) && names(earlier.payload, 2, questId_, start))
        return &earlier;
    }
    return nullptr;
  }

 private:
  // "quest_" + the stem + "#" + the offset (any offset when none is given).
  bool isReminder(QStringView identifier, std::optional<qint64> offset) const {
    const qsizetype head = 6 + stem_.size() + 1;
    if (identifier.size() <= head || identifier.first(6) != u"quest_" ||
        identifier.sliced(6, stem_.size()) != stem_ || identifier.at(head - 1) != u'#')
      return false;
    const QStringView number = identifier.sliced(head);
    if (offset) return isDecimal(number, *offset);
    return std::all_of(number.begin() + (number.front() == u'-' ? 1 : 0), number.end(),
                       [](QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; });
  }
  bool isCombat(QStringView identifier) const {
    return identifier.size() == 7 + stem_.size() && identifier.first(7) == u"combat_" &&
           identifier.sliced(7) == stem_;
  }
  bool belongs(QStringView identifier) const {
    return isReminder(identifier, std::nullopt) || isCombat(identifier);
  }

  const QList<NotificationRequest>& pending_;
  QString questId_;
  QString stem_;
  qsizetype first_ = 0;
  qsizetype next_ = 0;
};

bool isQuestNotice(const QString& id) {
  return id.startsWith(QStringLiteral("quest_")) || id.startsWith(QStringLiteral("combat_"));
}

bool withdrawn(const NotificationRequest& request, const std::optional<DateInterval>& coverage) {
  if (!isQuestNotice(request.identifier)) return false;
  if (!coverage) return true;
  const QJsonValue startsAt = request.payload.value(QLatin1StringView("startsAt"));
  if (!startsAt.isDouble()) return true;
  const Instant start = Instant::fromUnixSeconds(startsAt.toDouble());
  return coverage->start <= start && start <= coverage->end;  // both ends included
}

}  // namespace

QString reminderId(const QString& questId, qint64 offsetMinutes) {
  std::array<char16_t, 20> digits;
  return QStringLiteral("quest_") % questId % u'#' % Format::decimal(offsetMinutes, digits);
}

QString combatId(const QString& questId) { return QStringLiteral("combat_") % questId; }

namespace {

// The part of a quest's identifiers that names it: its id, and its start
// when the pass holds other occurrences of it.
QString stemOf(const Quest& quest, bool ofOccurrence) {
  if (!ofOccurrence) return quest.id;
  std::array<char16_t, 20> digits;
  return quest.id % u'@' % Format::decimal(qint64(std::trunc(quest.startDate.unixSeconds())), digits);
}

}  // namespace

QString reminderId(const Quest& occurrence, qint64 offsetMinutes) {
  return reminderId(stemOf(occurrence, true), offsetMinutes);
}

QString combatId(const Quest& occurrence) { return combatId(stemOf(occurrence, true)); }

QString occurrenceKey(const Quest& quest) {
  std::array<char16_t, 20> digits;
  return quest.id % u'|' % Format::decimal(qint64(std::trunc(quest.startDate.unixSeconds())), digits);
}

const QList<qint64>* offsetsOf(const QHash<QString, QList<qint64>>& offsetsByQuest, const Quest& quest,
                               bool byOccurrence) {
  auto found = offsetsByQuest.cend();
  if (byOccurrence) found = offsetsByQuest.constFind(occurrenceKey(quest));
  if (found == offsetsByQuest.cend()) found = offsetsByQuest.constFind(quest.id);
  return found != offsetsByQuest.cend() ? &*found : nullptr;
}

QString deliveryKey(const QString& questId, Instant start, qint64 offsetMinutes) {
  std::array<char16_t, 20> seconds;
  std::array<char16_t, 20> offset;
  return questId % u'|' % Format::decimal(qint64(std::trunc(start.unixSeconds())), seconds) % u'#' %
         Format::decimal(offsetMinutes, offset);
}

std::optional<QString> deliveryKeyOf(const NotificationRequest& notice) {
  if (!notice.identifier.startsWith(QStringLiteral("quest_"))) return std::nullopt;
  const QJsonValue questId = notice.payload.value(QLatin1StringView("questId"));
  const QJsonValue startsAt = notice.payload.value(QLatin1StringView("startsAt"));
  const qsizetype hash = notice.identifier.lastIndexOf(u'#');
  bool ok = false;
  const qint64 offset = hash < 0 ? 0 : QStringView(notice.identifier).sliced(hash + 1).toLongLong(&ok);
  if (!ok || !questId.isString() || !startsAt.isDouble()) return std::nullopt;
  return deliveryKey(questId.toString(), Instant::fromUnixSeconds(startsAt.toDouble()), offset);
}

namespace {

// What the notices of one quest share (implicitly shared copies, built once).
struct QuestNotice {
  QString subtitle;
  QString tail;  // the scenery and the stakes after a reminder's first sentence
  QJsonObject payload;

  // What an earlier pass wrote for the quest is taken over where it is the same.
  QuestNotice(Texts& texts, const Quest& quest, CalendarTitleMode mode,
              const NotificationRequest* earlier = nullptr)
      : subtitle(earlier && isSubtitle(earlier->subtitle, quest, mode)
                     ? earlier->subtitle
                     : QuestNotificationPlan::subtitle(quest, mode)),
        tail(texts.tail(quest.biome, quest.baseXp)),
        payload(earlier ? earlier->payload : QuestNotificationPlan::payload(quest)) {}
};

// The days from the one a whole day's reminder rings on to the day itself.
struct WholeDay {
  QDateTime rings;  // its moment (now for a catch-up)
  QTimeZone zone;
};

NotificationRequest reminder(Texts& texts, const QuestNotice& notice, const Quest& quest,
                             const QString& identifier, std::optional<QDateTime> fireAt, qint64 minutes,
                             const NotificationRequest* earlier = nullptr,
                             const std::optional<WholeDay>& wholeDay = std::nullopt) {
  NotificationRequest r;
  r.identifier = identifier;
  r.title = texts.reminderTitle(quest.threat.label);
  r.subtitle = notice.subtitle;
  if (wholeDay)
    r.body = texts.wholeDayBody(wholeDay->rings.toTimeZone(wholeDay->zone)
                                    .date()
                                    .daysTo(quest.startDate.toDateTime().toTimeZone(wholeDay->zone).date()),
                                quest.rawTitle, notice.tail);
  else if (minutes < 0)
    r.body = texts.underWayBody(quest.durationMin + minutes, quest.rawTitle, notice.tail);
  else
    r.body = earlier && texts.isReminderBody(earlier->body, minutes, quest.rawTitle, notice.tail)
                 ? earlier->body
                 : texts.reminderBody(minutes, quest.rawTitle, notice.tail);
  r.payload = notice.payload;
  r.fireAt = std::move(fireAt);
  return r;
}

NotificationRequest combatAlert(Texts& texts, const QuestNotice& notice, const Quest& quest,
                                QString identifier, const QUrl& joinURL, const QDateTime& fireAt,
                                const NotificationRequest* earlier = nullptr) {
  NotificationRequest r;
  r.identifier = std::move(identifier);
  r.title = texts.combatTitle(quest.threat.label);
  r.subtitle = notice.subtitle;
  r.body = earlier && texts.isCombatBody(earlier->body, quest.rawTitle) ? earlier->body
                                                                        : texts.combatBody(quest.rawTitle);
  r.category = kCombatCategory;
  const QString link = joinURL.toString(QUrl::FullyEncoded);
  if (earlier && names(earlier->payload, 3, quest.id, quest.startDate) &&
      earlier->payload.value(QLatin1StringView("joinURL")) == QJsonValue(link)) {
    r.payload = earlier->payload;
  } else {
    r.payload = notice.payload;
    r.payload.insert(QLatin1StringView("joinURL"), link);
  }
  r.fireAt = fireAt;
  return r;
}

}  // namespace

NotificationRequest reminder(const Quest& quest, const QString& identifier, std::optional<QDateTime> fireAt,
                             qint64 minutes, CalendarTitleMode titleMode) {
  Texts texts;
  return reminder(texts, QuestNotice(texts, quest, titleMode), quest, identifier, std::move(fireAt), minutes);
}

NotificationRequest combatAlert(const Quest& quest, const QUrl& joinURL, const QDateTime& fireAt,
                                CalendarTitleMode titleMode) {
  Texts texts;
  return combatAlert(texts, QuestNotice(texts, quest, titleMode), quest, combatId(quest.id), joinURL, fireAt);
}

QStringList withdrawnFrom(const QList<NotificationRequest>& pending,
                          const std::optional<DateInterval>& coverage) {
  QStringList out;
  for (const NotificationRequest& request : pending)
    if (withdrawn(request, coverage)) out.append(request.identifier);
  return out;
}

Pass plan(const Input& input) {
  Texts texts;
  Pass pass;
  pass.requests.reserve(input.quests.size() * 2 + input.joinURLs.size());
  pass.withdrawn = withdrawnFrom(input.pending, input.coverage);

  const QList<qint64> fallback{kDefaultOffsetMinutes};
  QSet<QString> caughtUp = input.catchUpDone;
  EarlierPass earlier(input.pending);
  // Whether any occurrence has offsets of its own: a key is made for each
  // quest only then.
  const auto& keys = input.offsetsByQuest;
  const bool byOccurrence =
      std::any_of(keys.keyBegin(), keys.keyEnd(), [](const QString& key) { return key.contains(u'|'); });
  // The quests with a whole day among their occurrences: only theirs need
  // their occurrence's key made.
  QSet<QStringView> wholeDayIds;
  for (const QString& key : input.wholeDays)
    if (const qsizetype bar = key.lastIndexOf(u'|'); bar >= 0)
      wholeDayIds.insert(QStringView(key).first(bar));
  // How many occurrences of each quest the pass holds.
  QHash<QString, qsizetype> occurrences;
  occurrences.reserve(input.quests.size());
  for (const Quest& quest : input.quests) ++occurrences[quest.id];
  for (const Quest& quest : input.quests) {
    const QDateTime start = quest.startDate.toDateTime();
    const QString stem = stemOf(quest, occurrences.value(quest.id) > 1);
    earlier.startQuest(quest.id, stem);
    std::optional<QuestNotice> shared;
    const auto notice = [&]() -> const QuestNotice& {
      if (!shared) shared.emplace(texts, quest, input.titleMode, earlier.reminderNaming(quest.startDate));
      return *shared;
    };
    const QList<qint64>* offsets = offsetsOf(input.offsetsByQuest, quest, byOccurrence);
    const bool wholeDay = wholeDayIds.contains(quest.id) && input.wholeDays.contains(occurrenceKey(quest));
    const auto dayOf = [&](const QDateTime& rings) {
      return wholeDay ? std::optional(WholeDay{rings, input.zone}) : std::nullopt;
    };
    for (const qint64 offset : offsets ? *offsets : fallback) {
      const NotificationRequest* before = earlier.reminder(offset);
      const QString id = before ? before->identifier : reminderId(stem, offset);
      if (!input.flown.isEmpty() && input.flown.contains(QuestFlyby::key(quest.id, quest.startDate, offset)))
        continue;
      if (!input.rung.isEmpty() && input.rung.contains(deliveryKey(quest.id, quest.startDate, offset)))
        continue;
      const QDateTime fire = start.addSecs(-offset * 60);
      if (fire > input.now) {
        pass.requests.append(reminder(texts, notice(), quest, id, fire, offset, before, dayOf(fire)));
        continue;
      }
      const qint64 untilStart = input.now.msecsTo(start);
      if (untilStart > kCatchUpMarginSeconds * 1000 && !input.delivered.contains(id) &&
          !caughtUp.contains(id)) {
        caughtUp.insert(id);
        pass.caughtUp.append(id);
        pass.requests.append(reminder(texts, notice(), quest, id, std::nullopt,
                                      std::max<qint64>(1, untilStart / 60'000), before, dayOf(input.now)));
      }
    }
    if (const auto link = input.joinURLs.constFind(quest.id); link != input.joinURLs.cend()) {
      const QDateTime fire = start.addSecs(-kCombatLeadMinutes * 60);
      const NotificationRequest* before = earlier.combatAlert();
      if (fire > input.now)
        pass.requests.append(combatAlert(texts, notice(), quest, before ? before->identifier : combatId(stem),
                                         *link, fire, before));
    }
    earlier.endQuest();
  }
  return pass;
}

}  // namespace QuestNotificationPlan
