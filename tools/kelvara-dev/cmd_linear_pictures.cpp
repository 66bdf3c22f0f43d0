// linear-pictures: a Linear issue (its JSON form) on stdin -> its pictures
// and the ids of its other file attachments.
#include <QJsonArray>

#include "rules/core/json.h"
#include "rules/linear/linear_issue.h"
#include "tools/kelvara-dev/command.h"

namespace {

int runLinearPictures(kelvara_dev::Invocation& call) {
  // Dates play no part in the pictures: a bare day may be read in any zone.
  const LinearIssue issue =
      LinearIssue::decode(Json::parse(call.readStdin().toUtf8()), QString(), QTimeZone::utc());
  QJsonArray images;
  for (const QUrl& url : issue.imageURLs()) images.append(url.toString(QUrl::FullyEncoded));
  QJsonArray files;
  for (const LinearIssueAttachment& attachment : issue.fileAttachments()) files.append(attachment.id);
  // Written by hand to keep the members in this order.
  call.out << "{\"imageURLs\":" << QString::fromUtf8(Json::serialize(images))
           << ",\"fileAttachments\":" << QString::fromUtf8(Json::serialize(files)) << "}\n";
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("linear-pictures", "linear-pictures  (a LinearIssue JSON on stdin)", runLinearPictures)
