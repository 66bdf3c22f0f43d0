// deadlines --now INSTANT --tz ZONE: what falls due within the next day, as
// the deadlines realm lists it, for the sources given on standard input.
//
// Input: one JSON object; every key may be left out.
//   identity, vaultTasks, profiles, reminders, appointments[].quest: as
//     kingdom-snapshot reads them (kingdom_source_input.h)
//   creditProfileId, viewerName: texts
//   todoistTasks, pipelineItems, linearIssues, teams: the app's JSON forms
//     (the pipeline's task items among pipelineItems are kept, as the realm
//     snapshot keeps them)
//   appointments: {quest, dayEvent?, calendarTitle?}, dayEvent in the app's
//     DayEvent form
// Output: {"total":N,"sections":[{"kind","items":[{"id","title","source",
// "detail","dueDate","url"?,"action","questID"?,"questCalendarID"?}]}]},
// dates as ISO 8601 in the zone; action one of task, reminder, linear,
// openURL, none.
#include <QJsonArray>
#include <QJsonObject>

#include "kingdom/core/kingdom_productive_projection.h"
#include "kingdom/core/kingdom_realm_snapshot.h"
#include "kingdom/deadlines/kingdom_deadlines_resolver.h"
#include "kingdom/deadlines/kingdom_deadlines_snapshot.h"
#include "tools/kelvara-dev/day_event_input.h"
#include "tools/kelvara-dev/kingdom_source_input.h"
#include "tools/kelvara-dev/zone_instant.h"

namespace kelvara_dev {
namespace {

QString actionName(const KingdomDeadlineAction& action) {
  static const char* const names[] = {"task", "reminder", "linear", "openURL", "none"};
  return QString::fromLatin1(names[action.index()]);
}

QJsonObject itemJson(const KingdomDeadlineItem& item, const QTimeZone& zone) {
  QJsonObject out{{"id", item.id},
                  {"title", item.title},
                  {"source", item.source},
                  {"detail", item.detail},
                  {"dueDate", item.dueDate.toTimeZone(zone).toString(Qt::ISODate)},
                  {"action", actionName(item.action)}};
  if (item.url) out.insert("url", item.url->toString(QUrl::FullyEncoded));
  if (item.questID) out.insert("questID", *item.questID);
  if (item.questCalendarID) out.insert("questCalendarID", *item.questCalendarID);
  return out;
}

int runDeadlines(Invocation& call) {
  const QTimeZone zone = zoneOption(call);
  const QDateTime now = instantOption(call, QStringLiteral("now"));
  const Json::Reader input(Json::parse(call.readStdinBytes()), QString());
  const auto inZone = [&zone](auto decode) {
    return [decode, &zone](const QJsonValue& value, const QString& path) { return decode(value, path, zone); };
  };

  KingdomRealmSnapshot realm;
  realm.vaultQuests = listAt(input, "vaultTasks", vaultTaskInput);
  realm.todoistTasks = listAt(input, "todoistTasks", inZone(&TodoistTask::decode));
  realm.productiveTaskItems = KingdomProductiveProjection::taskZoneItems(
      listAt(input, "pipelineItems", inZone(&IntegrationPipelineItem::decode)));
  realm.reminders = listAt(input, "reminders", reminderInput);
  realm.linearIssues = listAt(input, "linearIssues", inZone(&LinearIssue::decode));
  const QList<LinearTeamContext> teams = listAt(input, "teams", fromJson<LinearTeamContext>);
  const auto appointment = [](const QJsonValue& value, const QString& path) {
    const Json::Reader a(value, path);
    return KingdomDeadlineAppointmentInput{a.decode(QStringLiteral("quest"), questInput),
                                           a.optDecode(QStringLiteral("dayEvent"), dayEventFromJson),
                                           a.optString(QStringLiteral("calendarTitle"))};
  };
  // Filed as the realm snapshot files them, under each occurrence's key.
  for (const KingdomDeadlineAppointmentInput& a : listAt(input, "appointments", appointment)) {
    realm.deadlineResolverQuests.append(a.quest);
    if (a.dayEvent) realm.dayEventsByQuestID.insert(a.quest, *a.dayEvent);
    if (a.calendarTitle) realm.calendarTitlesByQuestID.insert(a.quest, *a.calendarTitle);
  }

  const KingdomDeadlinesSnapshot deadlines = KingdomDeadlinesResolver::resolve(
      realm, listAt(input, "profiles", profileInput), input.optString("creditProfileId"), realm.linearIssues, teams,
      input.optString("viewerName"),
      input.optDecode(QStringLiteral("identity"), identityInput).value_or(KingdomActorIdentity{}), now,
      QLocale());

  QJsonArray sections;
  for (const KingdomDeadlineSection& section : deadlines.sections) {
    QJsonArray items;
    for (const KingdomDeadlineItem& item : section.items) items.append(itemJson(item, zone));
    sections.append(QJsonObject{{"kind", toString(section.kind)}, {"items", items}});
  }
  call.printJson(QJsonObject{{"total", qint64(deadlines.total())}, {"sections", sections}});
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("deadlines", "deadlines --now INSTANT --tz ZONE < sources.json", runDeadlines)

}  // namespace kelvara_dev
