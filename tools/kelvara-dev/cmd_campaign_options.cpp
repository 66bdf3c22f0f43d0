// campaign-options --now INSTANT --tz ZONE: the containers a new campaign can
// follow, each with the chapters it would be cut into at that moment.
//
// Input: one JSON object; every key may be left out, and so may every field
// of an item but its "id". Instants are ISO 8601 with an offset.
//   linearIssues: {id, projectName, stateType}
//   calendars: {id, title} (the calendars shown)
//   upcomingEvents: {"<calendar id>": [{id, start}, ...], ...}
//   vaultTasks: {id, sourceRel}
// Output: a JSON array, one object per option in order: id, displayName,
// openCount, chapters ({id, title, targetCount, isManual}) and uncovered.
#include <QJsonArray>
#include <QJsonObject>

#include "rules/core/json.h"
#include "rules/kingdom/kingdom_campaign_creation.h"
#include "tools/kelvara-dev/command.h"
#include "tools/kelvara-dev/day_event_input.h"
#include "tools/kelvara-dev/zone_instant.h"

namespace kelvara_dev {
namespace {

QString text(const Json::Reader& r, const char* key) {
  return r.optString(QString::fromLatin1(key)).value_or(QString());
}

template <class F>
auto listAt(const Json::Reader& input, const char* key, F&& decoder) {
  return input.optList(QString::fromLatin1(key), decoder).value_or(decltype(input.list(key, decoder))());
}

LinearIssue linearIssue(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  LinearIssue issue;
  issue.id = r.string("id");
  issue.projectName = r.optString("projectName");
  issue.stateType = r.optString("stateType");
  return issue;
}

KingdomCampaignCreation::CalendarRef calendar(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  return {r.string("id"), text(r, "title")};
}

KingdomCampaignCreation::UpcomingEvent upcoming(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  return {r.string("id"), r.decode(QStringLiteral("start"), instantFromIso).toDateTime()};
}

KingdomCampaignCreation::VaultTaskRef vaultTask(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  return {r.string("id"), text(r, "sourceRel")};
}

int runCampaignOptions(Invocation& call) {
  const QTimeZone zone = zoneOption(call);
  const QDateTime now = instantOption(call, QStringLiteral("now"));
  const Json::Reader input(Json::parse(call.readStdinBytes()), QString());

  QHash<QString, QList<KingdomCampaignCreation::UpcomingEvent>> upcomingEvents;
  if (input.has(QStringLiteral("upcomingEvents"))) {
    const Json::Reader byCalendar(input.value(QStringLiteral("upcomingEvents")),
                                  input.pathOf(QStringLiteral("upcomingEvents")));
    for (const QString& id : byCalendar.object().keys())
      upcomingEvents.insert(id, byCalendar.list(id, upcoming));
  }
  const QList<KingdomCampaignCreation::AnchorOption> options = KingdomCampaignCreation::anchorOptions(
      listAt(input, "linearIssues", linearIssue), listAt(input, "calendars", calendar), upcomingEvents,
      listAt(input, "vaultTasks", vaultTask));

  QJsonArray out;
  for (const KingdomCampaignCreation::AnchorOption& option : options) {
    const KingdomCampaignCreation::AutoChapters cut =
        KingdomCampaignCreation::autoChapters(option, now, zone);
    QJsonArray chapters;
    for (const KingdomCampaignCreation::DraftChapter& draft : cut.chapters) {
      chapters.append(QJsonObject{{"id", draft.id},
                                  {"title", draft.title},
                                  {"targetCount", draft.targetCount},
                                  {"isManual", draft.isManual}});
    }
    out.append(QJsonObject{{"id", option.id},
                           {"displayName", option.displayName},
                           {"openCount", option.openCount},
                           {"chapters", chapters},
                           {"uncovered", cut.uncovered}});
  }
  call.printJson(out);
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("campaign-options", "campaign-options --now INSTANT --tz ZONE < SOURCES.json",
                    runCampaignOptions)

}  // namespace kelvara_dev
