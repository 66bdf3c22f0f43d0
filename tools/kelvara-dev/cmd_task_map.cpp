// task-map --now INSTANT --tz ZONE [--size WxH]: the household task map of
// {tasks, profiles, lists, events, creditProfileId, completed} on stdin
// (dates ISO 8601 with an offset): the members in their order with their
// zone, tasks, sprite and speech, the zones' tasks, the unclaimed tasks and
// the total; with --size, each member's point on a map of that size.
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

#include "kingdom/taskmap/kingdom_task_map_model.h"
#include "kingdom/taskmap/kingdom_task_map_placement.h"
#include "rules/core/calendar_time.h"
#include "rules/core/json.h"
#include "tools/kelvara-dev/command.h"
#include "tools/kelvara-dev/zone_instant.h"

namespace kelvara_dev {
namespace {

// Builds the household task map from JSON and prints it as JSON. The decode functions turn each
// entry into the vault's own types and report a bad value with its path; the command gathers them
// into one inputs object, and the model is built from that in a single step. All the output is
// then read from the model, and the points are computed from its profiles when a size was given.
QDateTime instant(const QString& text, const QString& path) {
  const auto parsed = CalendarTime::parseIso8601(text);
  if (!parsed) throw DecodingError(path, QStringLiteral("not an ISO 8601 date-time with an offset"));
  return *parsed;
}

// Only id and title are required. A missing xp or gold becomes 0 and a missing sourceRel an empty
// string, while a missing due leaves the task without a date.
VaultSideQuest decodeTask(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  VaultSideQuest task;
  task.id = r.string(QStringLiteral("id"));
  task.title = r.string(QStringLiteral("title"));
  task.sourceRel = r.optString(QStringLiteral("sourceRel")).value_or(QString());
  // The path of the key is passed along, so that a malformed date is reported at "due" and not at
  // the whole task.
  if (const auto due = r.optString(QStringLiteral("due"))) task.due = instant(*due, r.pathOf(QStringLiteral("due")));
  task.xp = r.optInteger(QStringLiteral("xp")).value_or(0);
  task.gold = r.optInteger(QStringLiteral("gold")).value_or(0);
  return task;
}

VaultProfile decodeProfile(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  // The values are matched to the fields by position, so their order here must follow the order of
  // the fields in VaultProfile.
  return {r.string(QStringLiteral("id")), r.string(QStringLiteral("name")),
          r.optString(QStringLiteral("role")).value_or(QString())};
}

VaultTaskList decodeList(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  return {r.string(QStringLiteral("sourceRel")), r.string(QStringLiteral("title"))};
}

VaultActivityEvent decodeEvent(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  // Also filled by position. A missing profileID stays absent, whereas a missing title becomes an
  // empty string.
  return {r.string(QStringLiteral("id")),
          r.optString(QStringLiteral("profileID")),
          r.enumValue<VaultActivityKind>(QStringLiteral("kind")),
          r.optString(QStringLiteral("title")).value_or(QString()),
          r.string(QStringLiteral("message")),
          instant(r.string(QStringLiteral("createdAt")), r.pathOf(QStringLiteral("createdAt")))};
}

template <class T, class F>
QList<T> optionalList(const Json::Reader& r, const QString& key, F decoder) {
  // An absent key gives an empty list. A key that is present goes through the reader, so a wrong
  // type there is not mistaken for an absent list.
  if (!r.has(key)) return {};
  return r.list(key, decoder);
}

// Keeps the order of the tasks; members, zones and the unclaimed tasks all print their lists
// through this.
QJsonArray taskIDs(const QList<VaultSideQuest>& tasks) {
  QJsonArray ids;
  for (const VaultSideQuest& task : tasks) ids.append(task.id);
  return ids;
}

QSizeF sizeOption(const QString& text) {
  // Static, so the pattern is built once. It takes one to five digits on each side of a small x:
  // "1000x800" gives 1000 by 800, while "100000x800", "1000X800" and "10.5x8" are refused.
  static const QRegularExpression form(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$"));
  const QRegularExpressionMatch match = form.match(text);
  if (!match.hasMatch()) throw UsageError(QStringLiteral("--size takes WxH in points (1000x800)"));
  return {match.captured(1).toDouble(), match.captured(2).toDouble()};
}

int runTaskMap(kelvara_dev::Invocation& call) {
  kelvara_dev::instantOption(call, QStringLiteral("now"));
  kelvara_dev::zoneOption(call);
  std::optional<QSizeF> size;
  // The size is checked before standard input is read, so a malformed one fails without waiting
  // for the data.
  if (const auto text = call.optionalOption(QStringLiteral("size"))) size = sizeOption(*text);

  KingdomTaskMapInputs in;
  // A fixed locale keeps the result independent of the settings of the machine.
  in.locale = QLocale(QLocale::French);
  try {
    const Json::Reader r(Json::parse(call.readStdin().toUtf8()), QString());
    in.tasks = optionalList<VaultSideQuest>(r, QStringLiteral("tasks"), decodeTask);
    in.profiles = optionalList<VaultProfile>(r, QStringLiteral("profiles"), decodeProfile);
    in.taskLists = optionalList<VaultTaskList>(r, QStringLiteral("lists"), decodeList);
    in.activityEvents = optionalList<VaultActivityEvent>(r, QStringLiteral("events"), decodeEvent);
    in.creditProfileId = r.optString(QStringLiteral("creditProfileId"));
    if (r.has(QStringLiteral("completed"))) {
      // A second reader with its own path lets an error name the profile inside "completed". Each
      // key is a profile id and each value its count: {"ana":3} stores 3 under "ana".
      const Json::Reader completed(r.value(QStringLiteral("completed")), r.pathOf(QStringLiteral("completed")));
      for (const QString& id : completed.object().keys()) in.completedByProfileID.insert(id, int(completed.integer(id)));
    }
  } catch (const DecodingError& error) {
    // Every decoding failure, from a syntax error to a bad date deep in an event, leaves through
    // here as a usage error.
    throw UsageError(QString::fromUtf8(error.what()));
  }

  const KingdomTaskMapModel model(in);
  QJsonArray profiles;
  for (const KingdomTaskProfile& profile : model.profiles) {
    QJsonObject entry{{QStringLiteral("id"), profile.id},
                      {QStringLiteral("zoneID"), profile.zoneID},
                      {QStringLiteral("taskIDs"), taskIDs(profile.tasks)},
                      {QStringLiteral("spriteAssetName"), profile.spriteAssetName},
                      {QStringLiteral("isCurrentUser"), profile.isCurrentUser}};
    // Written only for a member who has a speech; the key is absent otherwise.
    if (profile.speechID) entry.insert(QStringLiteral("speechID"), *profile.speechID);
    profiles.append(entry);
  }
  QJsonArray zones;
  for (const KingdomTaskZoneSummary& summary : model.zones) {
    zones.append(QJsonObject{{QStringLiteral("zone"), summary.id()}, {QStringLiteral("taskIDs"), taskIDs(summary.tasks)}});
  }
  QJsonObject out{{QStringLiteral("profiles"), profiles},
                  {QStringLiteral("zones"), zones},
                  {QStringLiteral("unassigned"), taskIDs(model.unassignedTasks)},
                  {QStringLiteral("taskTotal"), model.taskTotal}};
  if (size) {
    QJsonObject points;
    // Placement works on the profiles of the finished model, so it has to come after the model is
    // built.
    const QHash<QString, QPointF> placed = KingdomTaskMapPlacement::spacedProfilePoints(model.profiles, *size);
    // QHash has no fixed order, but QJsonObject sorts its keys, so the printed points come out in
    // a steady order.
    for (auto it = placed.cbegin(); it != placed.cend(); ++it) {
      points.insert(it.key(), QJsonArray{Json::fromDouble(it->x()), Json::fromDouble(it->y())});
    }
    out.insert(QStringLiteral("points"), points);
  }
  call.printJson(out);
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("task-map",
                    "task-map --now INSTANT --tz ZONE [--size WxH] < {tasks,profiles,lists,events,...}",
                    runTaskMap)

}  // namespace kelvara_dev
