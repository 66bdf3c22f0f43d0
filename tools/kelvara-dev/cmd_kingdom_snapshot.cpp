// kingdom-snapshot --now INSTANT --tz ZONE: the kingdom's realm snapshot of
// the sources given on standard input, as one JSON object.
//
// Input: one JSON object; every key may be left out, and so may every field
// of an item but its "id". Instants are ISO 8601 with an offset.
//   quests, allDayQuests: {id, title, startDate, durationMin, archetypeId, needsResponse}
//   dayEvents: {id, title, startDate, endDate, calendarID, organizerLabel, organizerEmail, attendees}
//   calendars: {id, title, colorHex}; pipelineCalendarSources: {id, title, provider, colorHex}
//   hiddenCalendarIDs, seenOfferIDs: lists of ids
//   reminders: {id, title, due}; vaultTasks: {id, title, due, sourceRel}
//   vaultProfiles: {id, name, role}; creditProfileID
//   todoistTasks: {id, title, due, assigneeId, assigneeName, projectName, sectionName, priority}
//   pipelineItems: {id, provider, kind, status, title, placements, assigneeName, startsAt, dueAt}
//   linearIssues, linearTeamIssues, recentDoneIssues:
//     {id, identifier, title, stateType, priority, assigneeID, assigneeName, creatorName, creatorEmail,
//     dueDate}
//   linearViewerName; overrides: {"overrides": [...]} as the overrides file holds them
//   guildMember; identity: {displayName, emailAliases, familyProfileID, linearMemberID}
// Output: spots (count and personalCount of each realm, in realm order),
// personalTotal, outsideTotal, questsByRealm (quest ids), inProgressTicketIDs,
// deadlineResolverQuests (quest ids), offerIDs, worldQuestCandidates and
// worldQuestPresent.
#include <QJsonArray>
#include <QJsonObject>

#include "data/quest_store.h"
#include "kingdom/core/kingdom_realm_snapshot.h"
#include "rules/core/json.h"
#include "tools/kelvara-dev/command.h"
#include "tools/kelvara-dev/day_event_input.h"
#include "tools/kelvara-dev/kingdom_source_input.h"
#include "tools/kelvara-dev/zone_instant.h"

namespace kelvara_dev {
namespace {

// Adapts instantFromIso to the decoder form that optDecode takes, with a QDateTime as its result.
QDateTime isoDate(const QJsonValue& value, const QString& path) {
  return instantFromIso(value, path).toDateTime();
}

// A missing field and an empty one both come out as "". Use it for fields that are plain strings;
// where absence matters, the decoders below call optString and keep the optional.
QString text(const Json::Reader& r, const char* key) {
  return r.optString(QString::fromLatin1(key)).value_or(QString());
}

// A missing date stays an empty optional, so each caller chooses its own fallback: dayEvent fills
// one in, while tasks, pipeline items and issues keep "no date".
std::optional<QDateTime> date(const Json::Reader& r, const char* key) {
  return r.optDecode(QString::fromLatin1(key), isoDate);
}

// Only the id is required. The two dates cannot be absent in the event, so they get fallbacks, and
// the end depends on the start, which must be set first.
DayEvent dayEvent(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  DayEvent e;
  e.id = r.string("id");
  e.title = text(r, "title");
  // A missing start becomes 1970-01-01T00:00 UTC, a fixed value, so the same input gives the same
  // event on each run.
  e.startDate = Instant::fromDateTime(
      date(r, "startDate").value_or(QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc())));
  // With no end date the event ends when it starts and lasts zero time. This reads e.startDate, so
  // it must stay below the line that sets it.
  e.endDate = date(r, "endDate") ? Instant::fromDateTime(*date(r, "endDate")) : e.startDate;
  e.calendarID = r.optString("calendarID");
  e.organizerLabel = r.optString("organizerLabel");
  e.organizerEmail = r.optString("organizerEmail");
  e.attendees = r.optInteger("attendees").value_or(0);
  return e;
}

// The colour stays optional for a calendar, while calendarSource below turns a missing colour into
// an empty string.
StoreCalendar calendar(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  StoreCalendar c;
  c.id = r.string("id");
  c.title = text(r, "title");
  c.colorHex = r.optString("colorHex");
  return c;
}

// The values fill the struct by position, not by name. All four are texts, so swapping two of
// them, or reordering the struct's fields, would still compile and put a title where a provider
// belongs.
IntegrationCalendarSource calendarSource(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  return {r.string("id"), text(r, "title"), text(r, "provider"), text(r, "colorHex")};
}

// Missing people, project and section names stay optional, and a missing priority becomes 0.
TodoistTask todoistTask(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  TodoistTask t;
  t.id = r.string("id");
  t.title = text(r, "title");
  t.due = date(r, "due");
  t.assigneeId = r.optString("assigneeId");
  t.assigneeName = r.optString("assigneeName");
  t.projectName = r.optString("projectName");
  t.sectionName = r.optString("sectionName");
  t.priority = r.optInteger("priority").value_or(0);
  // The input has no status field, so each task given counts as open. To leave a finished task out
  // of the snapshot, leave it out of the input.
  t.status = QStringLiteral("open");
  return t;
}

// Provider, kind and status become empty strings when missing, so an item given with just its id
// matches none of their named values.
IntegrationPipelineItem pipelineItem(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  IntegrationPipelineItem item;
  item.id = r.string("id");
  item.provider = text(r, "provider");
  item.kind = text(r, "kind");
  item.status = text(r, "status");
  item.title = text(r, "title");
  // A missing list and an empty one give the same result, an item with no placements.
  item.placements = r.optDecode(QStringLiteral("placements"), stringList).value_or(QStringList());
  item.assigneeName = r.optString("assigneeName");
  item.startsAt = date(r, "startsAt");
  item.dueAt = date(r, "dueAt");
  return item;
}

// Used for the three issue lists, so a field added here is read for all of them. The state type
// stays optional, so an issue with no state differs from one whose state is an empty text.
LinearIssue linearIssue(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  LinearIssue issue;
  issue.id = r.string("id");
  issue.identifier = text(r, "identifier");
  issue.title = text(r, "title");
  issue.stateType = r.optString("stateType");
  issue.priority = r.optInteger("priority").value_or(0);
  issue.assigneeID = r.optString("assigneeID");
  issue.assigneeName = r.optString("assigneeName");
  issue.creatorName = r.optString("creatorName");
  issue.creatorEmail = r.optString("creatorEmail");
  issue.dueDate = date(r, "dueDate");
  return issue;
}

// Decodes the whole document into the one struct that the snapshot is built from. The reader
// starts with an empty path, so errors name the keys from the top. Fields are decoded in the order
// written, which decides which error is reported when several are wrong.
KingdomSnapshotSources sourcesOf(const QJsonValue& value, const QDateTime& now, const QTimeZone& zone) {
  const Json::Reader input(value, QString());
  KingdomSnapshotSources s;
  s.quests = listAt(input, "quests", questInput);
  s.allDayQuests = listAt(input, "allDayQuests", questInput);
  // Events are stored under a key made from both id and start, so the start matters as well as the
  // id. An event with no startDate gets the key of its 1970 fallback.
  for (const DayEvent& event : listAt(input, "dayEvents", dayEvent))
    s.dayEvents.insert(QuestStore::occurrenceKey(event.id, event.startDate), event);
  s.eventCalendars = listAt(input, "calendars", calendar);
  s.pipelineCalendarSources = listAt(input, "pipelineCalendarSources", calendarSource);
  const QStringList hidden =
      input.optDecode(QStringLiteral("hiddenCalendarIDs"), stringList).value_or(QStringList());
  // The set drops duplicates and forgets the order of the list, so ["a", "a"] hides one calendar.
  s.hiddenCalendarIDs = QSet<QString>(hidden.begin(), hidden.end());
  s.reminders = listAt(input, "reminders", reminderInput);
  s.vaultTasks = listAt(input, "vaultTasks", vaultTaskInput);
  s.vaultProfiles = listAt(input, "vaultProfiles", profileInput);
  s.vaultCreditProfileID = input.optString("creditProfileID");
  s.todoistTasks = listAt(input, "todoistTasks", todoistTask);
  s.pipelineItems = listAt(input, "pipelineItems", pipelineItem);
  s.linearIssues = listAt(input, "linearIssues", linearIssue);
  s.linearTeamIssues = listAt(input, "linearTeamIssues", linearIssue);
  // The input key is shorter than the field it fills, so a search for the field name alone does
  // not find the key.
  s.linearRecentDoneIssues = listAt(input, "recentDoneIssues", linearIssue);
  s.linearViewerName = input.optString("linearViewerName");
  // Without this key the snapshot gets a default-built TerritoryOverrides, the same as passing no
  // overrides.
  s.overrides = input.opt<TerritoryOverrides>(QStringLiteral("overrides")).value_or(TerritoryOverrides{});
  const QStringList seen =
      input.optDecode(QStringLiteral("seenOfferIDs"), stringList).value_or(QStringList());
  s.seenOfferIDs = QSet<QString>(seen.begin(), seen.end());
  s.guildMember = input.optBoolean("guildMember").value_or(false);
  s.identity = input.optDecode(QStringLiteral("identity"), identityInput).value_or(KingdomActorIdentity{});
  // The time and zone come from the command line and not from the document or the clock, so a run
  // can be repeated with the same sources and the same "now".
  s.now = now;
  s.zone = zone;
  return s;
}

// Keeps the order of the selection, so a change in how quests are ranked shows up in the printed
// ids. An empty selection gives [].
QJsonArray idsOf(const KingdomQuestSelection& quests) {
  QJsonArray ids;
  for (const Quest& q : quests) ids.append(q.id);
  return ids;
}

// Both options are checked before stdin is read. The sources are decoded and the snapshot built in
// one step, and what follows only copies it into JSON, so a figure that looks wrong comes from the
// sources or from build.
int runKingdomSnapshot(Invocation& call) {
  const QTimeZone zone = zoneOption(call);
  const QDateTime now = instantOption(call, QStringLiteral("now"));
  const KingdomRealmSnapshot snap =
      KingdomRealmSnapshot::build(sourcesOf(Json::parse(call.readStdinBytes()), now, zone));

  QJsonArray spots;
  // An array keeps the order of snap.spots, which an object keyed by realm would lose.
  for (const KingdomRealmSpot& spot : snap.spots)
    spots.append(
        QJsonObject{{"id", toString(spot.id)}, {"count", spot.count}, {"personalCount", spot.personalCount}});
  // As an object this one is sorted by realm name, so its order can differ from that of the spots.
  // Realms that are not in the map have no key here.
  QJsonObject realms;
  for (auto it = snap.questsByRealm.cbegin(); it != snap.questsByRealm.cend(); ++it)
    realms.insert(toString(it.key()), idsOf(it.value()));
  QJsonArray offers;
  for (const QuestOffers::Offer& offer : snap.questOffers) offers.append(offer.id);
  // These references only shorten the names below. They point into snap, which lives until the
  // function returns, and c feeds both the top-level inProgressTicketIDs and the one inside
  // worldQuestCandidates, so those two lists are always equal.
  const WorldQuests::Candidates& c = snap.worldQuestCandidates;
  const WorldQuestsStore::PresentState& p = snap.worldQuestPresent;
  call.printJson(QJsonObject{
      {"spots", spots},
      {"personalTotal", snap.personalTotal},
      {"outsideTotal", snap.outsideTotal},
      {"questsByRealm", realms},
      {"inProgressTicketIDs", QJsonArray::fromStringList(c.inProgressTicketIDs)},
      {"deadlineResolverQuests", idsOf(snap.deadlineResolverQuests)},
      {"offerIDs", offers},
      {"worldQuestCandidates",
       QJsonObject{{"pendingInviteIDs", QJsonArray::fromStringList(c.pendingInviteIDs)},
                   {"backlogTicketIDs", QJsonArray::fromStringList(c.backlogTicketIDs)},
                   {"inProgressTicketIDs", QJsonArray::fromStringList(c.inProgressTicketIDs)},
                   {"dueTodayReminderIDs", QJsonArray::fromStringList(c.dueTodayReminderIDs)},
                   {"vaultTaskIDs", QJsonArray::fromStringList(c.vaultTaskIDs)},
                   {"overdueReminderCount", c.overdueReminderCount},
                   {"overdueDeadlineCount", c.overdueDeadlineCount}}},
      {"worldQuestPresent", QJsonObject{{"pendingInviteIDs", QJsonArray::fromStringList(p.pendingInviteIDs)},
                                        {"backlogTicketIDs", QJsonArray::fromStringList(p.backlogTicketIDs)},
                                        {"doneTicketIDs", QJsonArray::fromStringList(p.doneTicketIDs)},
                                        {"openReminderIDs", QJsonArray::fromStringList(p.openReminderIDs)},
                                        {"openVaultTaskIDs", QJsonArray::fromStringList(p.openVaultTaskIDs)},
                                        {"overdueReminderCount", p.overdueReminderCount},
                                        {"overdueDeadlineCount", p.overdueDeadlineCount}}},
  });
  return 0;
}

}  // namespace

// The usage text names the two options that the command reads; keep it in step with
// runKingdomSnapshot when an option is added.
KELVARA_DEV_COMMAND("kingdom-snapshot", "kingdom-snapshot --now INSTANT --tz ZONE < SOURCES.json",
                    runKingdomSnapshot)

}  // namespace kelvara_dev
