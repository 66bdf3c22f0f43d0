/*
 * Checks the picture rules at three levels: a single URL, the addresses found in a text, and a
 * whole issue with its attachments, description and comments. The issue tests show how those rules
 * combine with attachment titles, and that an issue drops the repeats which text extraction keeps.
 */
#include "rules/linear/linear_pictures.h"

#include <gtest/gtest.h>

#include "rules/linear/linear_issue.h"

namespace {

// Lets the tables write an absent text as nullptr.
std::optional<QString> opt(const char* text) {
  return text ? std::optional(QString::fromUtf8(text)) : std::nullopt;
}

QUrl url(const char* text) { return QUrl(QString::fromUtf8(text), QUrl::StrictMode); }

// Compares addresses in encoded form, so a failure prints them as plain text.
QStringList texts(const QList<QUrl>& urls) {
  QStringList out;
  for (const QUrl& u : urls) out.append(u.toString(QUrl::FullyEncoded));
  return out;
}

// An attachment is a picture, a file or, without a URL, neither. The title is weighed before the
// address: "spec.pdf" on the upload host is a file, while "plan.sketch" there is a picture because
// six letters do not count as a document extension. A title such as "photo.HEIC" does not make a
// picture by itself; the same title passes once the address ends in ".heic".
TEST(LinearPictures, TellsAPictureAttachmentFromAFile) {
  enum Kind { none, picture, file };
  const struct {
    const char* title;  // nullptr: absent
    const char* url;    // nullptr: absent
    Kind kind;
  } cases[] = {
      {"Screenshot", nullptr, none},
      // A marker in the title, any case, wins over a document extension.
      {"CAPTURE du bug.pdf", "https://files.example/a", picture},
      {"Image jointe.docx", "https://files.example/a", picture},
      {"mockup.JPEG", "https://files.example/a", picture},
      {"plan.heic", "https://files.example/a", file},  // ".heic" is not a title marker
      // A document name wins over the upload host.
      {"spec.pdf", "https://uploads.linear.app/x/y", file},
      {"notes.markd", "https://uploads.linear.app/x/y", file},
      // No title, no extension, one letter or six: the URL decides.
      {nullptr, "https://uploads.linear.app/x/y", picture},
      {"Plan", "https://eu.uploads.linear.app/x/y", picture},
      {"plan.r", "https://uploads.linear.app/x/y", picture},
      {"plan.sketch", "https://uploads.linear.app/x/y", picture},
      {"plan.sketch", "https://files.example/a", file},
      {"photo.HEIC", "https://files.example/photo", file},
      {"photo.HEIC", "https://files.example/photo.heic", picture},
      {"Plan", "https://notuploads.linear.app/x", file},
      {"dossier/rapport.v2/", "https://uploads.linear.app/x", file},
  };
  for (const auto& c : cases) {
    const LinearIssueAttachment attachment{QStringLiteral("a"), opt(c.title),
                                           c.url ? std::optional(url(c.url)) : std::nullopt};
    // The issue holds this one attachment, so each list has one entry or none, and the two lists
    // must not both claim it.
    const LinearIssue issue{.attachments = {attachment}};
    const auto label = QString::fromUtf8(c.title ? c.title : "(none)") + QLatin1Char(' ') + c.url;
    EXPECT_EQ(attachment.imageURL().has_value(), c.kind == picture) << qPrintable(label);
    EXPECT_EQ(issue.imageURLs().size(), c.kind == picture ? 1 : 0) << qPrintable(label);
    EXPECT_EQ(issue.fileAttachments().size(), c.kind == file ? 1 : 0) << qPrintable(label);
  }
}

// An extension counts at the end of the path, not in its middle: "shot.png/view" fails. In a query
// it needs "filename=" beside it, while an image content type is enough alone. The upload host
// matches in any case and with any subdomain, but not as the beginning of a longer host name.
TEST(LinearPictures, RecognisesImageResourcesByPathQueryAndHost) {
  const struct {
    const char* url;
    bool image;
  } cases[] = {
      {"https://cdn.example/shot.PNG", true},
      {"https://cdn.example/a%20b.webp?x=1", true},
      {"https://cdn.example/shot.png/view", false},
      {"https://cdn.example/get?filename=report", false},
      {"https://cdn.example/get?filename=report.gif&x=1", true},
      {"https://cdn.example/get?filename=report&content-type=image/png", true},
      {"https://cdn.example/get?contentType=IMAGE/png", true},
      {"https://cdn.example/get?type=image%2Fjpeg", true},
      {"https://UPLOADS.linear.app/abc", true},
      {"https://a.b.uploads.linear.app/abc", true},
      {"https://uploads.linear.app.evil.example/abc", false},
      {"notes/readme", false},
  };
  for (const auto& c : cases) EXPECT_EQ(LinearPictures::isLikelyImageResource(url(c.url)), c.image) << c.url;
}

TEST(LinearPictures, FindsImagesAndPictureLinksInText) {
  const struct {
    const char* text;
    QStringList found;
  } cases[] = {
      // Markdown and HTML images are kept whatever they point to; the bare
      // address only when it looks like a picture.
      {"voir ![spec](https://d.example/spec.pdf \"titre\") et https://d.example/spec.pdf",
       {"https://d.example/spec.pdf"}},
      {"<IMG alt='x' SRC='https://d.example/page'> puis https://d.example/page", {"https://d.example/page"}},
      {"![a](<https://d.example/a.png>) https://d.example/a.png.",
       {"https://d.example/a.png", "https://d.example/a.png", "https://d.example/a.png"}},
      {"https://d.example/b.gif?x=1&amp;y=2, https://d.example/c.jpg; \"https://d.example/d.jpeg\"",
       {"https://d.example/b.gif?x=1&y=2", "https://d.example/c.jpg", "https://d.example/d.jpeg"}},
      {"the shot (https://uploads.linear.app/z/1) and ![](relative/pic.png)",
       {"relative/pic.png", "https://uploads.linear.app/z/1"}},
      {"![broken](https://d.example/a b.png) ![empty](<>)", {}},
      {"rien ici", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(texts(LinearPictures::extractImageURLs(QString::fromUtf8(c.text))), c.found) << c.text;
  }
}

// The order is attachments, then the description, then comments. The second comment repeats the
// attached shot, so it adds nothing.
TEST(LinearPictures, IssuePicturesComeOnceWhereTheyFirstCame) {
  const QUrl shot = url("https://uploads.linear.app/s/shot");
  LinearIssue issue{
      .attachments = {{QStringLiteral("f"), QStringLiteral("spec.pdf"), url("https://d.example/spec")},
                      {QStringLiteral("p"), QStringLiteral("Screenshot"), shot},
                      {QStringLiteral("n"), QStringLiteral("lien"), std::nullopt}},
      .comments = {
          {QStringLiteral("c1"), QStringLiteral("![](https://d.example/c.png)"), {}, {}},
          {QStringLiteral("c2"), QStringLiteral("encore ![](https://uploads.linear.app/s/shot)"), {}, {}}}};
  EXPECT_EQ(texts(issue.imageURLs()),
            (QStringList{"https://uploads.linear.app/s/shot", "https://d.example/c.png"}));
  // The description's new picture lands between the attachment and the comment, and its repeated
  // shot keeps its first place.
  issue.description = QStringLiteral("![d](https://d.example/d.png) ![](https://uploads.linear.app/s/shot)");
  EXPECT_EQ(texts(issue.imageURLs()), (QStringList{"https://uploads.linear.app/s/shot",
                                                   "https://d.example/d.png", "https://d.example/c.png"}));
  // The attachment without a URL counts as neither picture nor file, which leaves only "f". The
  // assertion guards the call to first() below.
  ASSERT_EQ(issue.fileAttachments().size(), 1);
  EXPECT_EQ(issue.fileAttachments().first().id, QStringLiteral("f"));
}

}  // namespace
