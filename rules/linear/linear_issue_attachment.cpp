/*
 * Decides whether an attachment is a picture and converts attachments to and from JSON. imageURL
 * looks at the title before the URL and asks titleLooksNonImageFile in between, so a telling title
 * overrides what the URL suggests.
 */
#include "rules/linear/linear_issue_attachment.h"

#include "rules/core/json_url.h"
#include "rules/core/text.h"
#include "rules/core/text_case.h"
#include "rules/linear/linear_json.h"
#include "rules/linear/linear_pictures.h"

namespace {

// The last path component's text after its last full stop.
QString pathExtension(QString path) {
  while (path.endsWith(QLatin1Char('/'))) path.chop(1);
  // Without a slash lastIndexOf gives -1, so mid starts at 0 and takes the whole title.
  // "docs/spec.pdf/" ends up as "pdf", and "notes." as an empty text.
  const QString last = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
  const qsizetype dot = last.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? QString() : last.mid(dot + 1);
}

}  // namespace

std::optional<QUrl> LinearIssueAttachment::imageURL() const {
  if (!url) return std::nullopt;
  if (title) {
    // Looked for anywhere in the case-folded title, so entries must be written in folded form.
    // "Image spec.pdf" counts as a picture through "image", before its extension is considered.
    static const QStringList markers{QStringLiteral("screenshot"), QStringLiteral("capture"),
                                     QStringLiteral("image"),      QStringLiteral(".png"),
                                     QStringLiteral(".jpg"),       QStringLiteral(".jpeg"),
                                     QStringLiteral(".gif"),       QStringLiteral(".webp")};
    const QString folded = Text::caseFolded(*title);
    for (const QString& marker : markers) {
      if (folded.contains(marker)) return url;
    }
  }
  if (!titleLooksNonImageFile() && LinearPictures::isLikelyImageResource(*url)) return url;
  return std::nullopt;
}

bool LinearIssueAttachment::titleLooksNonImageFile() const {
  if (!title) return false;
  const QString extension = Text::lowercased(pathExtension(*title));
  const int length = Text::graphemeCount(extension);
  // The lower bound keeps a version number from passing for an extension: "Release 1.2" leaves
  // "2", a single character.
  return length >= 2 && length <= 5 && !LinearPictures::imageExtensions().contains(extension);
}

QJsonValue toJson(const LinearIssueAttachment& attachment) {
  return Json::Writer()
      .set(QStringLiteral("id"), attachment.id)
      .setOptional(QStringLiteral("title"), attachment.title, LinearJson::text)
      .setOptional(QStringLiteral("url"), attachment.url, Json::fromUrl)
      .object();
}

template <>
LinearIssueAttachment fromJson<LinearIssueAttachment>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  return {r.string(QStringLiteral("id")), r.optString(QStringLiteral("title")),
          r.optDecode(QStringLiteral("url"), Json::toUrl)};
}
