// note-links, run as a separate program.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "tools/kelvara-dev/dev_run.h"

namespace {

// A failed run is recorded but does not stop the caller. Output that is not a JSON object then
// parses to an empty object, so a check that a key is absent would still pass on it.
QJsonObject links(const QStringList& options, const QByteArray& notes) {
  const dev_run::Outcome got = dev_run::run(QStringList{QStringLiteral("note-links")} + options, notes);
  EXPECT_EQ(got.status, 0) << got.err.toStdString();
  return QJsonDocument::fromJson(got.out).object();
}

}  // namespace

TEST(NoteLinksCommand, AScreenshotAlone) {
  const QJsonObject out = links({}, "![s](https://uploads.linear.app/a/b.png)\n");
  EXPECT_EQ(out.value(QStringLiteral("images")).toArray(),
            QJsonArray{QStringLiteral("https://uploads.linear.app/a/b.png")});
  // toString gives an empty string for a missing key too, so this accepts either form.
  EXPECT_EQ(out.value(QStringLiteral("shownNotes")).toString(), QString());
  // The image is not offered as a preview, and its linear.app upload host does not make it a
  // ticket link.
  EXPECT_FALSE(out.contains(QStringLiteral("previewURL")));
  EXPECT_FALSE(out.contains(QStringLiteral("linearURL")));
}

TEST(NoteLinksCommand, ThePreviewAndTheTicket) {
  const QJsonObject out =
      links({QStringLiteral("--ek-url"), QStringLiteral("https://linear.app/kelvara/issue/KEL-7"),
             QStringLiteral("--event-url"), QStringLiteral("https://meet.google.com/abc-defg-hij")},
            "Ordre du jour\nScreenshots:\nhttps://a.example/s.png\n\nDoc : https://docs.example.org/d/1.\n");
  // The heading, the image address and the blank line are cut. The ordinary link stays in the text
  // with its full stop.
  EXPECT_EQ(out.value(QStringLiteral("shownNotes")).toString(),
            QStringLiteral("Ordre du jour\nDoc : https://docs.example.org/d/1."));
  EXPECT_EQ(out.value(QStringLiteral("images")).toArray(),
            QJsonArray{QStringLiteral("https://a.example/s.png")});
  // The ticket is a web page too, and comes first.
  EXPECT_EQ(out.value(QStringLiteral("previewURL")).toString(),
            QStringLiteral("https://linear.app/kelvara/issue/KEL-7"));
  EXPECT_EQ(out.value(QStringLiteral("linearURL")).toString(),
            QStringLiteral("https://linear.app/kelvara/issue/KEL-7"));

  // The space makes "a b" unusable as an address, so the command fails and leaves standard output
  // empty.
  const dev_run::Outcome bad =
      dev_run::run({QStringLiteral("note-links"), QStringLiteral("--ek-url"), QStringLiteral("a b")}, "");
  EXPECT_EQ(bad.status, 1);
  EXPECT_TRUE(bad.out.isEmpty());
}
