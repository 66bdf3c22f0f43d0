// kingdom-actors --mode MODE < SOURCES: the people of the sources as map
// actors. SOURCES is a JSON object whose members may be missing:
//   linearPeople    [{id, name, issueCount, inProgressCount, email, spriteAssetName,
//                     isCurrentUser, speechID, speechText}]
//   familyProfiles  [{id, name, taskCount, completedCount, spriteAssetName,
//                     isCurrentUser, speechID, speechText}]
//   todoistTasks    [{id, projectName, sectionName, labels, assigneeId, assigneeName}]
//   identity        {displayName, emailAliases: [text], familyProfileID, linearMemberID}
// Prints the actors as a JSON array, in the resolver's order, each with
// id, displayName, spriteAssetName, homeRealm, homePoint [x, y], activities
// [{kind, count, activeCount}] and signalKeys sorted in code-point order.
#include <QJsonArray>
#include <QJsonObject>

#include "kingdom/actors/kingdom_map_actor_resolver.h"
#include "rules/core/json.h"
#include "rules/core/text.h"
#include "tools/kelvara-dev/command.h"
#include "tools/kelvara-dev/mode_option.h"

namespace kelvara_dev {
namespace {

// T appears only in the return type, so a call must name it, as in optionalList<QString>(r, key,
// text); F is deduced from the decoder. A missing key gives an empty list, while a key that is
// present goes through Reader::list with the decoder.
template <class T, class F>
QList<T> optionalList(const Json::Reader& r, const QString& key, F&& decoder) {
  if (!r.has(key)) return {};
  return r.list(key, decoder);
}

// Only id and name are required. Missing counts become 0 and a missing isCurrentUser becomes
// false, while email, sprite and speech stay optional so that the resolver can see they were not
// given.
KingdomLivePerson linearPerson(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  KingdomLivePerson person;
  person.id = r.string(QStringLiteral("id"));
  person.name = r.string(QStringLiteral("name"));
  person.issueCount = r.optInteger(QStringLiteral("issueCount")).value_or(0);
  person.inProgressCount = r.optInteger(QStringLiteral("inProgressCount")).value_or(0);
  person.email = r.optString(QStringLiteral("email"));
  person.spriteAssetName = r.optString(QStringLiteral("spriteAssetName"));
  person.isCurrentUser = r.optBoolean(QStringLiteral("isCurrentUser")).value_or(false);
  person.speechID = r.optString(QStringLiteral("speechID"));
  person.speechText = r.optString(QStringLiteral("speechText"));
  return person;
}

// Follows the same rules as linearPerson, except for the sprite name.
KingdomLiveFamilyProfile familyProfile(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  KingdomLiveFamilyProfile profile;
  profile.id = r.string(QStringLiteral("id"));
  profile.name = r.string(QStringLiteral("name"));
  profile.taskCount = r.optInteger(QStringLiteral("taskCount")).value_or(0);
  profile.completedCount = r.optInteger(QStringLiteral("completedCount")).value_or(0);
  // This field is a plain string here, so a missing sprite becomes an empty string, where a linear
  // person keeps an empty optional.
  profile.spriteAssetName = r.optString(QStringLiteral("spriteAssetName")).value_or(QString());
  profile.isCurrentUser = r.optBoolean(QStringLiteral("isCurrentUser")).value_or(false);
  profile.speechID = r.optString(QStringLiteral("speechID"));
  profile.speechText = r.optString(QStringLiteral("speechText"));
  return profile;
}

// Adapts Json::toString to the value-and-path call that optionalList makes for each element.
QString text(const QJsonValue& value, const QString& path) { return Json::toString(value, path); }

// Only the id is required. Missing labels become an empty list, and the other fields stay as empty
// optionals.
TodoistTask todoistTask(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  TodoistTask task;
  task.id = r.string(QStringLiteral("id"));
  task.projectName = r.optString(QStringLiteral("projectName"));
  task.sectionName = r.optString(QStringLiteral("sectionName"));
  task.labels = optionalList<QString>(r, QStringLiteral("labels"), text);
  task.assigneeId = r.optString(QStringLiteral("assigneeId"));
  task.assigneeName = r.optString(QStringLiteral("assigneeName"));
  return task;
}

// Without the "identity" member the default-built identity is returned, so the other sources can
// be resolved with no user described. The local variable hides the function's own name inside the
// body.
KingdomActorIdentity identity(const Json::Reader& sources) {
  KingdomActorIdentity identity;
  if (!sources.has(QStringLiteral("identity"))) return identity;
  // pathOf carries the parent path into the nested reader, so an error in a member is reported
  // under "identity" and not as a top-level field.
  const Json::Reader r(sources.value(QStringLiteral("identity")), sources.pathOf(QStringLiteral("identity")));
  identity.displayName = r.optString(QStringLiteral("displayName")).value_or(QString());
  const QStringList aliases = optionalList<QString>(r, QStringLiteral("emailAliases"), text);
  // parseEmailAliases takes one text, so the list is joined with a line break between aliases.
  // Input ["a", "b"] reaches it as two lines, the form a multi-line field would have.
  identity.emailAliases = KingdomActorIdentity::parseEmailAliases(aliases.join(u'\n'));
  identity.familyProfileID = r.optString(QStringLiteral("familyProfileID"));
  identity.linearMemberID = r.optString(QStringLiteral("linearMemberID"));
  return identity;
}

// Turns one resolved actor into JSON. Activities keep the order the resolver gave them, while the
// signal keys are sorted here, because their container's order is not meant to show in the output.
QJsonObject actorJson(const KingdomMapActor& actor) {
  QJsonArray activities;
  for (const KingdomMapActivity& activity : actor.activities) {
    activities.append(QJsonObject{{QStringLiteral("kind"), toString(activity.kind)},
                                  {QStringLiteral("count"), activity.count},
                                  {QStringLiteral("activeCount"), activity.activeCount}});
  }
  QStringList keys = actor.signalKeys.values();
  // Plain QString comparison works on UTF-16 units and can differ from code-point order: U+1F600
  // is stored starting with D83D, so it would sort before U+FB01 although its code point is
  // higher. Text::scalarLess is passed to keep the documented order.
  std::sort(keys.begin(), keys.end(), Text::scalarLess);
  QJsonObject object{{QStringLiteral("id"), actor.id},
                     {QStringLiteral("displayName"), actor.displayName},
                     {QStringLiteral("homeRealm"), toString(actor.homeRealm)},
                     {QStringLiteral("homePoint"), QJsonArray{actor.homePoint.x(), actor.homePoint.y()}},
                     {QStringLiteral("activities"), activities},
                     {QStringLiteral("signalKeys"), QJsonArray::fromStringList(keys)}};
  // The key is left out when there is no sprite, so a reader must test for its presence and not
  // expect null.
  if (actor.spriteAssetName) object.insert(QStringLiteral("spriteAssetName"), *actor.spriteAssetName);
  return object;
}

// The mode option is checked before stdin is read. The four sources are then decoded into one
// Input, and the resolver runs once they are all filled, so a malformed source stops the command
// before an actor is printed.
int runKingdomActors(Invocation& call) {
  KingdomMapActorResolver::Input input;
  input.mode = modeOption(call);
  const Json::Reader sources(Json::parse(call.readStdinBytes()), QString());
  input.linearPeople = optionalList<KingdomLivePerson>(sources, QStringLiteral("linearPeople"), linearPerson);
  input.familyProfiles =
      optionalList<KingdomLiveFamilyProfile>(sources, QStringLiteral("familyProfiles"), familyProfile);
  input.todoistTasks = optionalList<TodoistTask>(sources, QStringLiteral("todoistTasks"), todoistTask);
  input.identity = identity(sources);
  QJsonArray actors;
  // The array keeps the resolver's order; sorting here would hide a change in that order from
  // whoever compares outputs.
  for (const KingdomMapActor& actor : KingdomMapActorResolver::resolve(input)) actors.append(actorJson(actor));
  call.printJson(actors);
  return 0;
}

}  // namespace

// Registered outside the unnamed namespace but still able to name the function, since its members
// are visible in the enclosing namespace of the same source file.
KELVARA_DEV_COMMAND("kingdom-actors", "kingdom-actors --mode MODE < SOURCES", runKingdomActors)

}  // namespace kelvara_dev
