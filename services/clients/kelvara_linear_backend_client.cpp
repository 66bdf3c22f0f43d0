/*
 * Turns the Linear operations into requests on the backend channel and decodes the JSON answers,
 * except for images, whose bytes are passed on untouched. A method builds its whole request first,
 * awaits the channel, and only then decodes; an identifier that cannot form a path therefore fails
 * before anything is sent. Reads carry the workspace in the query through readQuery() or
 * addWorkspace(), writes carry it in the body through withWorkspace(), and the two treat an empty
 * workspace differently. Issues and workspaces are decoded with the channel's time zone, which
 * their dates need.
 */
#include "services/clients/kelvara_linear_backend_client.h"

#include <QJsonObject>

namespace {

// Shared by the query, the bodies and the reading of the answer, so a change here affects all
// three.
const QString kWorkspaceKey = QStringLiteral("workspaceId");

// Adds key=value with the value arriving exactly as given: everything but
// letters, digits and "-._~" is percent-encoded ("%", "+", "&", "=", "#"
// included), so an image address with its own query stays one value.
void addItem(QUrlQuery& query, const QString& key, const QString& value) {
  // The encoding has to happen before addQueryItem(), which takes "%20" as already encoded and
  // leaves "+" alone. "w&1+2" goes out as "w%261%2B2". The encoded bytes are plain ASCII, so
  // fromLatin1() loses nothing.
  query.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
}

// The workspace when one is named and not empty.
void addWorkspace(QUrlQuery& query, const std::optional<QString>& workspaceID) {
  if (workspaceID && !workspaceID->isEmpty()) addItem(query, kWorkspaceKey, *workspaceID);
}

// "force=1" first when forced, then the workspace.
QUrlQuery readQuery(bool force, const std::optional<QString>& workspaceID) {
  QUrlQuery query;
  if (force) addItem(query, QStringLiteral("force"), QStringLiteral("1"));
  addWorkspace(query, workspaceID);
  return query;
}

// A body with the workspace when one is given, even an empty one.
QJsonObject withWorkspace(QJsonObject body, const std::optional<QString>& workspaceID) {
  if (workspaceID) body.insert(kWorkspaceKey, *workspaceID);
  return body;
}

// Throws BackendPathError on an empty identifier. Without that, an issue request would turn into
// one for the whole list.
BackendPath issuePath(const QString& issueID) {
  return BackendPath(u"api/linear/issues").identifier(issueID);
}

// The answer's "issue", its dates read by the Linear rule.
LinearIssue decodeIssue(const QByteArray& body, const QTimeZone& zone) {
  // The empty root path makes failures start at the answer's own members, as in "issue.dueDate". A
  // missing or null "issue" fails too.
  return Json::Reader(Json::parse(body), QString())
      .decode(QStringLiteral("issue"),
              [&zone](const QJsonValue& v, const QString& p) { return LinearIssue::decode(v, p, zone); });
}

}  // namespace

QCoro::Task<QList<LinearWorkspace>> KelvaraLinearBackendClient::workspaces() const {
  BackendChannel& channel = family_.channel();
  const QByteArray body = co_await family_.connections();
  // Taken after the await, so dates are read in the zone that holds when the answer arrives. One
  // copy serves the whole list.
  const QTimeZone zone = channel.timeZone();
  co_return Json::Reader(Json::parse(body), QString())
      .list(QStringLiteral("workspaces"),
            [&zone](const QJsonValue& v, const QString& p) { return LinearWorkspace::decode(v, p, zone); });
}

QCoro::Task<LinearFetchResult> KelvaraLinearBackendClient::assignedIssues(
    bool force, std::optional<QString> workspaceID) const {
  BackendChannel& channel = family_.channel();
  // No timeout is named, so the request's default applies; imageData() is the one that asks for
  // another.
  BackendRequest read{"GET", BackendPath(u"api/linear/issues"), readQuery(force, workspaceID)};
  const QByteArray body = co_await channel.perform(std::move(read));
  const QTimeZone zone = channel.timeZone();
  const Json::Reader r(Json::parse(body), QString());
  const auto issues = [&](const QString& key) {
    return r.list(key,
                  [&zone](const QJsonValue& v, const QString& p) { return LinearIssue::decode(v, p, zone); });
  };
  // Checks for the member first, because list() fails on a missing one. Absent or null, the list
  // comes back empty.
  const auto listOrEmpty = [&](const QString& key) {
    return r.has(key) ? issues(key) : QList<LinearIssue>();
  };
  LinearFetchResult result;
  result.viewerName = r.optString(QStringLiteral("viewerName"));
  result.workspaceID = r.optString(kWorkspaceKey);
  result.workspaceName = r.optString(QStringLiteral("workspaceName"));
  // The only list that is required: without "issues" the call fails, even when the other two are
  // present.
  result.issues = issues(QStringLiteral("issues"));
  result.recentDoneIssues = listOrEmpty(QStringLiteral("recentDoneIssues"));
  result.teamIssues = listOrEmpty(QStringLiteral("teamIssues"));
  co_return result;
}

QCoro::Task<QList<LinearTeamContext>> KelvaraLinearBackendClient::teamContexts(
    bool force, std::optional<QString> workspaceID) const {
  BackendChannel& channel = family_.channel();
  BackendRequest read{"GET", BackendPath(u"api/linear/teams"), readQuery(force, workspaceID)};
  const QByteArray body = co_await channel.perform(std::move(read));
  // Decoded without a time zone, unlike issues and workspaces.
  co_return Json::Reader(Json::parse(body), QString()).listOf<LinearTeamContext>(QStringLiteral("teams"));
}

QCoro::Task<LinearIssue> KelvaraLinearBackendClient::issueDetail(QString issueID, bool force,
                                                                 std::optional<QString> workspaceID) const {
  BackendChannel& channel = family_.channel();
  BackendRequest read{"GET", issuePath(issueID), readQuery(force, workspaceID)};
  const QByteArray body = co_await channel.perform(std::move(read));
  co_return decodeIssue(body, channel.timeZone());
}

QCoro::Task<LinearIssue> KelvaraLinearBackendClient::updateIssue(QString issueID, LinearIssueInput input,
                                                                 std::optional<QString> workspaceID) const {
  BackendChannel& channel = family_.channel();
  QJsonObject fields;
  // A key without a value is sent as an explicit null instead of being skipped: assigneeId with
  // nullopt gives {"input":{"assigneeId":null}}. Skipping it would make it look like a field the
  // caller never mentioned.
  for (auto it = input.cbegin(); it != input.cend(); ++it)
    fields.insert(it.key(), it.value() ? QJsonValue(*it.value()) : QJsonValue(QJsonValue::Null));
  // The empty braces are the query; for writes the workspace goes into the body instead.
  BackendRequest update{
      "PATCH", issuePath(issueID), {}, withWorkspace({{QStringLiteral("input"), fields}}, workspaceID)};
  const QByteArray body = co_await channel.perform(std::move(update));
  co_return decodeIssue(body, channel.timeZone());
}

QCoro::Task<> KelvaraLinearBackendClient::addComment(QString issueID, QString body,
                                                     std::optional<QString> workspaceID) const {
  BackendChannel& channel = family_.channel();
  BackendRequest comment{"POST",
                         issuePath(issueID).fixed(u"comments"),
                         {},
                         withWorkspace({{QStringLiteral("body"), body}}, workspaceID)};
  // Awaited only for its failure; a 201 with a body and a 204 without one both end normally.
  co_await channel.perform(std::move(comment));
}

QCoro::Task<QByteArray> KelvaraLinearBackendClient::imageData(QUrl url,
                                                              std::optional<QString> workspaceID) const {
  BackendChannel& channel = family_.channel();
  BackendRequest image{"GET", BackendPath(u"api/linear/image"), {}, {}, BackendTimeout::sync};
  // The address is encoded twice on purpose of the transport: once as a URL and once more as a
  // query value. "a%20b" is sent as "a%2520b", so decoding the query once gives back the exact
  // address, its own "&" and "+" included.
  addItem(image.query, QStringLiteral("url"), url.toString(QUrl::FullyEncoded));
  addWorkspace(image.query, workspaceID);
  co_return co_await channel.perform(std::move(image));
}
