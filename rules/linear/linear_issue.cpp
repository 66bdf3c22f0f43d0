/*
 * Reads and writes the JSON form of an issue and derives from its fields a quest title, its
 * pictures and its other files. decode and toJson use the same keys, so a new field has to be
 * added to both as well as to the struct. imageURLs and fileAttachments both rest on
 * LinearIssueAttachment::imageURL, so a change to that test moves attachments from one result to
 * the other. Nothing is cached: the results are worked out from the fields on each call.
 */
#include "rules/linear/linear_issue.h"

#include <QSet>

#include "rules/core/instant.h"
#include "rules/core/json.h"
#include "rules/core/json_url.h"
#include "rules/linear/linear_date.h"
#include "rules/linear/linear_json.h"
#include "rules/linear/linear_pictures.h"

QuestDisplayTitle LinearIssue::questDisplayTitle(RPGMode mode, const QDateTime& now,
                                                 const QTimeZone& zone) const {
  constexpr qint64 kDurationMin = 60;
  // For id "i", identifier "E-1" and title "t" the quest is "linear:i", titled "E-1 t". now is
  // used only when there is no due date, so an overdue issue keeps its past date.
  return QuestDisplayTitles::make(QStringLiteral("linear:") + id, identifier + QLatin1Char(' ') + title,
                                  Instant::fromDateTime(dueDate.value_or(now)), kDurationMin, std::nullopt,
                                  mode, zone);
}

// Gathers every candidate first and removes repeats afterwards, so the gathering order decides
// where a repeated URL appears. Attachments A and B, a description with B and C and a comment with
// A give A, B, C.
QList<QUrl> LinearIssue::imageURLs() const {
  QList<QUrl> candidates;
  for (const LinearIssueAttachment& attachment : attachments) {
    if (auto url = attachment.imageURL()) candidates.append(*url);
  }
  candidates.append(LinearPictures::extractImageURLs(description.value_or(QString())));
  for (const LinearIssueComment& comment : comments)
    candidates.append(LinearPictures::extractImageURLs(comment.body));

  QList<QUrl> unique;
  // A QSet has no order of its own, so it only answers whether a URL was met before; the list
  // keeps the order.
  QSet<QUrl> seen;
  for (const QUrl& url : candidates) {
    if (seen.contains(url)) continue;
    seen.insert(url);
    unique.append(url);
  }
  return unique;
}

QList<LinearIssueAttachment> LinearIssue::fileAttachments() const {
  QList<LinearIssueAttachment> files;
  for (const LinearIssueAttachment& attachment : attachments) {
    // An attachment with a URL counts either here or in imageURLs, by the same test; one without a
    // URL appears in neither.
    if (attachment.url && !attachment.imageURL()) files.append(attachment);
  }
  return files;
}

LinearIssue LinearIssue::decode(const QJsonValue& value, const QString& path, const QTimeZone& zone) {
  const Json::Reader r(value, path);
  // The reader calls back with a value and its path only, so both lambdas bring the zone along.
  // They capture by reference and must not outlive this call.
  const auto date = [&](const QJsonValue& v, const QString& p) {
    return LinearDate::decodeBackend(v, p, zone);
  };
  const auto comment = [&](const QJsonValue& v, const QString& p) {
    return LinearIssueComment::decode(v, p, zone);
  };
  // Values are matched to the fields of LinearIssue by position. Swapping two neighbours of the
  // same type, such as teamID and teamName, would still compile and quietly mix them up. Braces
  // also evaluate from left to right, so the keys are read in this order.
  return {r.string(QStringLiteral("id")),
          r.string(QStringLiteral("identifier")),
          r.string(QStringLiteral("title")),
          r.optString(QStringLiteral("description")),
          r.optDecode(QStringLiteral("url"), Json::toUrl),
          r.optString(QStringLiteral("teamID")),
          r.optString(QStringLiteral("teamName")),
          r.optString(QStringLiteral("stateID")),
          r.optString(QStringLiteral("stateName")),
          r.optString(QStringLiteral("stateType")),
          r.integer(QStringLiteral("priority")),
          r.optString(QStringLiteral("assigneeID")),
          r.optString(QStringLiteral("assigneeName")),
          r.optString(QStringLiteral("creatorName")),
          r.optString(QStringLiteral("creatorEmail")),
          r.optString(QStringLiteral("projectName")),
          r.optString(QStringLiteral("cycleName")),
          r.listOf<LinearIssueLabel>(QStringLiteral("labels")),
          r.listOf<LinearIssueAttachment>(QStringLiteral("attachments")),
          r.list(QStringLiteral("comments"), comment),
          r.listOf<LinearWorkflowState>(QStringLiteral("workflowStates")),
          r.listOf<LinearTeamMember>(QStringLiteral("teamMembers")),
          r.optDecode(QStringLiteral("updatedAt"), date),
          r.optDecode(QStringLiteral("dueDate"), date)};
}

// Dates are written by LinearDate::encode and read back by LinearDate::decodeBackend in decode, so
// those two formats have to agree.
QJsonValue toJson(const LinearIssue& issue) {
  return Json::Writer()
      .set(QStringLiteral("id"), issue.id)
      .set(QStringLiteral("identifier"), issue.identifier)
      .set(QStringLiteral("title"), issue.title)
      .setOptional(QStringLiteral("description"), issue.description, LinearJson::text)
      .setOptional(QStringLiteral("url"), issue.url, Json::fromUrl)
      .setOptional(QStringLiteral("teamID"), issue.teamID, LinearJson::text)
      .setOptional(QStringLiteral("teamName"), issue.teamName, LinearJson::text)
      .setOptional(QStringLiteral("stateID"), issue.stateID, LinearJson::text)
      .setOptional(QStringLiteral("stateName"), issue.stateName, LinearJson::text)
      .setOptional(QStringLiteral("stateType"), issue.stateType, LinearJson::text)
      .set(QStringLiteral("priority"), issue.priority)
      .setOptional(QStringLiteral("assigneeID"), issue.assigneeID, LinearJson::text)
      .setOptional(QStringLiteral("assigneeName"), issue.assigneeName, LinearJson::text)
      .setOptional(QStringLiteral("creatorName"), issue.creatorName, LinearJson::text)
      .setOptional(QStringLiteral("creatorEmail"), issue.creatorEmail, LinearJson::text)
      .setOptional(QStringLiteral("projectName"), issue.projectName, LinearJson::text)
      .setOptional(QStringLiteral("cycleName"), issue.cycleName, LinearJson::text)
      .setList(QStringLiteral("labels"), issue.labels, LinearJson::record)
      .setList(QStringLiteral("attachments"), issue.attachments, LinearJson::record)
      .setList(QStringLiteral("comments"), issue.comments, LinearJson::record)
      .setList(QStringLiteral("workflowStates"), issue.workflowStates, LinearJson::record)
      .setList(QStringLiteral("teamMembers"), issue.teamMembers, LinearJson::record)
      .setOptional(QStringLiteral("updatedAt"), issue.updatedAt, LinearDate::encode)
      .setOptional(QStringLiteral("dueDate"), issue.dueDate, LinearDate::encode)
      .object();
}
