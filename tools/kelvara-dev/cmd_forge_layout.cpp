// forge-layout --size WxH: where the ticket forge puts things in a view of
// that size, for the people on standard input
// ([{"id","forgeColumnID","issues":[{"stateName"?,"stateType"?}]}]):
// {"stations":{"backlog":[x,y],…},"exclusions":[[x,y,w,h],…],"people":{id:[x,y]}}.
//
// forge-route --from COLUMN --to COLUMN: the seven map points a ticket card
// flies through, as [[x,y],…].
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "kingdom/forge/forge_placement.h"
#include "tools/kelvara-dev/command.h"

namespace kelvara_dev {
namespace {

// The anchored pattern wants digits on both sides of a lower-case x, with an optional decimal
// part: "800x600.5" gives 800 by 600.5, while "800X600", "-5x3" and ".5x1" are usage errors. Zero
// is accepted as a width or a height.
QSizeF sizeOption(const Invocation& call) {
  static const QRegularExpression pattern(QStringLiteral("^(\\d+(?:\\.\\d+)?)x(\\d+(?:\\.\\d+)?)$"));
  const QRegularExpressionMatch match = pattern.match(call.option(QStringLiteral("size")));
  if (!match.hasMatch()) throw UsageError(QStringLiteral("--size takes WIDTHxHEIGHT"));
  return {match.captured(1).toDouble(), match.captured(2).toDouble()};
}

// A missing key and an explicit null both come back as nullopt; a value of another type, such as a
// number, is an error and never turned into text. The caller's path goes into the message, as in
// "people[0].issues[2].stateName is not a string".
std::optional<QString> optionalText(const QJsonObject& object, const char* key, const QString& where) {
  const QJsonValue value = object.value(QLatin1String(key));
  if (value.isUndefined() || value.isNull()) return std::nullopt;
  if (!value.isString()) throw UsageError(where + QLatin1Char('.') + QLatin1String(key) + QStringLiteral(" is not a string"));
  return value.toString();
}

// Empty input fails as a parse error and a top-level object is refused, but an empty array is
// valid and gives an empty list. The first bad entry throws, so the caller gets the whole list or
// none of it.
QList<KingdomLivePerson> readPeople(const QByteArray& input) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(input, &error);
  if (error.error != QJsonParseError::NoError || !document.isArray())
    throw UsageError(QStringLiteral("stdin: a JSON array of people"));
  QList<KingdomLivePerson> people;
  int at = 0;
  for (const QJsonValue& entry : document.array()) {
    // The post-increment numbers the entries from 0, as JSON paths do: the second person is
    // "people[1]".
    const QString where = QStringLiteral("people[%1]").arg(at++);
    if (!entry.isObject()) throw UsageError(where + QStringLiteral(" is not an object"));
    const QJsonObject object = entry.toObject();
    KingdomLivePerson person;
    person.id = optionalText(object, "id", where).value_or(QString());
    person.forgeColumnID = optionalText(object, "forgeColumnID", where).value_or(QString());
    int ticket = 0;
    // toArray() gives an empty array when the key is missing, so a person without "issues" simply
    // has no tickets.
    for (const QJsonValue& issueValue : object.value(QStringLiteral("issues")).toArray()) {
      const QString issueWhere = where + QStringLiteral(".issues[%1]").arg(ticket++);
      if (!issueValue.isObject()) throw UsageError(issueWhere + QStringLiteral(" is not an object"));
      LinearIssue issue;
      // The state fields stay optional here, unlike the id and column above, which fall back to an
      // empty string. The placement code can therefore tell an absent state from an empty one.
      issue.stateName = optionalText(issueValue.toObject(), "stateName", issueWhere);
      issue.stateType = optionalText(issueValue.toObject(), "stateType", issueWhere);
      person.issues.append(issue);
    }
    people.append(person);
  }
  return people;
}

QJsonArray pair(QPointF point) { return {point.x(), point.y()}; }

// The size is checked before stdin is read. The same size then goes to the three placement calls,
// so stations, exclusions and people share one coordinate space; changing it for one of them would
// make the printed points impossible to compare.
int runForgeLayout(Invocation& call) {
  const QSizeF size = sizeOption(call);
  const QList<KingdomLivePerson> people = readPeople(call.readStdinBytes());
  QJsonObject stations;
  for (const ForgeTicketColumn column : allCases<ForgeTicketColumn>())
    stations.insert(toString(column), pair(ForgePlacement::projected(ForgePlacement::station(column), size)));
  QJsonArray exclusions;
  for (const QRectF& rect : ForgePlacement::ticketStackExclusionRects(people, size))
    exclusions.append(QJsonArray{rect.x(), rect.y(), rect.width(), rect.height()});
  QJsonObject points;
  const QHash<QString, QPointF> spaced = ForgePlacement::spacedPersonPoints(people, size);
  // QHash iterates in no fixed order, but QJsonObject keeps its keys sorted, so the printed order
  // of people does not depend on the hash.
  for (auto it = spaced.constBegin(); it != spaced.constEnd(); ++it) points.insert(it.key(), pair(*it));
  call.printJson(QJsonObject{{"stations", stations}, {"exclusions", exclusions}, {"people", points}});
  return 0;
}

// A name that fromString does not know gives an empty optional, reported with both the option and
// the text received, so it is clear which end of the route was wrong.
ForgeTicketColumn columnOption(const Invocation& call, const QString& name) {
  const QString raw = call.option(name);
  const std::optional<ForgeTicketColumn> column = fromString<ForgeTicketColumn>(raw);
  if (!column) throw UsageError(QStringLiteral("--%1: backlog, active, review or done, not %2").arg(name, raw));
  return *column;
}

// Points are appended in the order the route gives them, which is the order of flight. An array is
// used because a JSON object would sort its members by key.
int runForgeRoute(Invocation& call) {
  QJsonArray points;
  for (const QPointF& point :
       ForgeTicketFlight::route(columnOption(call, QStringLiteral("from")), columnOption(call, QStringLiteral("to"))))
    points.append(pair(point));
  call.printJson(points);
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("forge-layout", "forge-layout --size WxH < people JSON", runForgeLayout)
KELVARA_DEV_COMMAND("forge-route", "forge-route --from COLUMN --to COLUMN", runForgeRoute)

}  // namespace kelvara_dev
