// quest-reminders --now INSTANT --tz ZONE [--delivered ID,...]: lines
// {"quest":{"id","name","emoji","threatLabel","rawTitle","baseXp","startDate",
// "biome"?},"offsets":[minutes]?,"joinURL":text|null} on stdin -> one JSON
// line per notification request of the scheduling pass, in scheduling order:
// {"id","fireAt" (the minute it shows, in the zone; null: at once),"title",
// "subtitle","body","category"?,"payload"}.
#include <QJsonArray>
#include <QJsonDocument>

#include "data/quest_notification_plan.h"
#include "platform/notifications/desktop_notification_center.h"
#include "rules/core/calendar_time.h"
#include "rules/core/json.h"
#include "rules/core/numeric.h"
#include "tools/kelvara-dev/command.h"
#include "tools/kelvara-dev/day_event_input.h"

namespace {

// Wraps the value in a one-element array, because a QJsonDocument holds only an array or an object
// at its root, then cuts off the two brackets. The string q1 becomes ["q1"] and then "q1", quoted
// and escaped. This relies on the compact form, which adds no newline or spaces.
QString compact(const QJsonValue& value) {
  const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

// Members in the order given (QJsonObject would sort them).
QString ordered(const QList<std::pair<QString, QString>>& members) {
  // Only the key is encoded here; the text goes in as it stands, so callers must pass finished
  // JSON such as the result of compact() or the word null. An empty list gives {}.
  QStringList parts;
  for (const auto& [key, text] : members) parts.append(compact(key) + u':' + text);
  return u'{' + parts.join(u',') + u'}';
}

// Prints the payload's members in the fixed order of the key list below. A key that is not in that
// list does not appear in the output, so a new payload member has to be added there.
QString payloadText(const QJsonObject& payload) {
  QList<std::pair<QString, QString>> members;
  for (const char* key : {"questId", "joinURL", "inviteKey", "externalId", "startsAt"}) {
    const QJsonValue value = payload.value(QLatin1String(key));
    // A missing key reads as undefined and is left out, while a key that holds null is kept and
    // printed as null.
    if (value.isUndefined()) continue;
    // isDouble holds for every JSON number, whole ones too, so all numbers take their text from
    // Numeric::shortestText and the other values from compact().
    members.append({QString::fromLatin1(key),
                    value.isDouble() ? Numeric::shortestText(value.toDouble()) : compact(value)});
  }
  return ordered(members);
}

// Fills only the fields this command's input carries; the rest of the Quest keeps its defaults.
// Only biome is read as optional.
Quest questFromJson(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  Quest quest;
  quest.id = r.string(QStringLiteral("id"));
  quest.name = r.string(QStringLiteral("name"));
  quest.emoji = r.string(QStringLiteral("emoji"));
  quest.threat.label = r.string(QStringLiteral("threatLabel"));
  quest.rawTitle = r.string(QStringLiteral("rawTitle"));
  quest.baseXp = r.integer(QStringLiteral("baseXp"));
  quest.startDate = r.decode(QStringLiteral("startDate"), kelvara_dev::instantFromIso);
  quest.biome = r.optString(QStringLiteral("biome"));
  return quest;
}

// Gathers the options and every stdin line into one Input, then plans once over all quests, so the
// requests are printed in the plan's order and not grouped by input line. Nothing is printed until
// the whole input has been decoded.
int runQuestReminders(kelvara_dev::Invocation& call) {
  const QString zoneId = call.option(QStringLiteral("tz"));
  const auto zone = CalendarTime::zoneFromId(zoneId);
  if (!zone) throw kelvara_dev::UsageError(QStringLiteral("unknown time zone \"%1\"").arg(zoneId));
  const QDateTime now = QDateTime::fromString(call.option(QStringLiteral("now")), Qt::ISODateWithMs);
  if (!now.isValid()) throw kelvara_dev::UsageError(QStringLiteral("--now is not an ISO 8601 instant"));

  QuestNotificationPlan::Input input;
  // The plan gets its time in UTC and never sees --tz, which only decides how fireAt is written.
  input.now = now.toUTC();
  // SkipEmptyParts drops stray commas: "a,,b," gives the two ids a and b, and no empty id.
  if (const auto delivered = call.optionalOption(QStringLiteral("delivered")))
    for (const QString& id : delivered->split(u',', Qt::SkipEmptyParts)) input.delivered.insert(id);
  const QStringList lines = call.stdinLines();
  for (qsizetype i = 0; i < lines.size(); ++i) {
    // Counted from 1, so that an error names the line as an editor would show it.
    const QString path = QStringLiteral("line %1").arg(i + 1);
    const Json::Reader r(Json::parse(lines.at(i).toUtf8()), path);
    const Quest quest = r.decode(QStringLiteral("quest"), questFromJson);
    input.quests.append(quest);
    // Offsets and links are kept beside the quests, keyed by quest id. A quest without them gets
    // no entry, which leaves that case to the plan.
    if (const auto offsets = r.optList(QStringLiteral("offsets"), Json::toInteger))
      input.offsetsByQuest.insert(quest.id, *offsets);
    if (const auto link = r.optString(QStringLiteral("joinURL")))
      input.joinURLs.insert(quest.id, QUrl(*link));
  }

  for (const NotificationRequest& request : QuestNotificationPlan::plan(input).requests) {
    QList<std::pair<QString, QString>> members{{QStringLiteral("id"), compact(request.identifier)}};
    // The word null is passed as ready JSON, since compact() would quote it into a string. A set
    // time is first reduced to its trigger minute, then moved to the zone before formatting, so
    // the text shows local time.
    members.append({QStringLiteral("fireAt"),
                    request.fireAt ? compact(DesktopNotificationCenter::triggerMinute(*request.fireAt, *zone)
                                                 .toTimeZone(*zone)
                                                 .toString(Qt::ISODate))
                                   : QStringLiteral("null")});
    members.append({QStringLiteral("title"), compact(request.title)});
    members.append({QStringLiteral("subtitle"), compact(request.subtitle)});
    members.append({QStringLiteral("body"), compact(request.body)});
    // An empty category leaves the member out, whereas an empty title, subtitle or body is still
    // printed as "".
    if (!request.category.isEmpty()) members.append({QStringLiteral("category"), compact(request.category)});
    members.append({QStringLiteral("payload"), payloadText(request.payload)});
    call.out << ordered(members) << '\n';
  }
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("quest-reminders", "quest-reminders --now INSTANT --tz ZONE [--delivered ID,...]",
                    runQuestReminders)
