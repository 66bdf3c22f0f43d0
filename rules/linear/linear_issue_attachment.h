#pragma once
// One attachment of a Linear issue: a picture or any other file.

#include <QJsonValue>
#include <QString>
#include <QUrl>
#include <optional>

#include "rules/core/json.h"

struct LinearIssueAttachment {
  QString id;
  std::optional<QString> title;
  std::optional<QUrl> url;

  bool operator==(const LinearIssueAttachment&) const = default;

  // The url when the attachment is a picture: a title naming a picture
  // ("Screenshot", "capture", "x.png", ...) decides first; then a title that
  // names another kind of file ("spec.pdf") rules it out; then the URL decides.
  std::optional<QUrl> imageURL() const;
  // The title ends in a 2- to 5-character extension that is not a picture's.
  bool titleLooksNonImageFile() const;
};

QJsonValue toJson(const LinearIssueAttachment& attachment);
template <>
LinearIssueAttachment fromJson<LinearIssueAttachment>(const QJsonValue& value, const QString& path);
