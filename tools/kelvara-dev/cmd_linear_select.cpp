// linear-select --viewer ID --now ISO --tz ZONE: the issue nodes of Linear's
// GraphQL answers (a JSON array, in the order they were read) on stdin -> the
// ids of the three lists a refresh keeps.
#include <QJsonArray>
#include <QJsonObject>

#include "rules/core/json.h"
#include "rules/linear/linear_issue_selection.h"
#include "tools/kelvara-dev/command.h"
#include "tools/kelvara-dev/zone_instant.h"

namespace {

QJsonArray ids(const QList<LinearIssue>& issues) {
  QJsonArray out;
  for (const LinearIssue& issue : issues) out.append(issue.id);
  return out;
}

int runLinearSelect(kelvara_dev::Invocation& call) {
  const QString viewer = call.option(QStringLiteral("viewer"));
  const QDateTime now = kelvara_dev::instantOption(call, QStringLiteral("now"));
  const QTimeZone zone = kelvara_dev::zoneOption(call);
  const QJsonArray array = Json::toArray(Json::parse(call.readStdin().toUtf8()), QString());
  QList<LinearIssueNode> nodes;
  nodes.reserve(array.size());
  for (qsizetype i = 0; i < array.size(); ++i)
    nodes.append(LinearIssueNode::decode(array.at(i), Json::indexPath(QString(), i), zone));
  const LinearFetchResult result = LinearIssueSelection::select(nodes, viewer, std::nullopt, now);
  call.printJson(QJsonObject{{QStringLiteral("issues"), ids(result.issues)},
                             {QStringLiteral("recentDoneIssues"), ids(result.recentDoneIssues)},
                             {QStringLiteral("teamIssues"), ids(result.teamIssues)}});
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("linear-select", "linear-select --viewer ID --now ISO --tz ZONE  (issue nodes on stdin)",
                    runLinearSelect)
