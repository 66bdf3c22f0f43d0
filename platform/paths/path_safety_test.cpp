/*
 * Runs the PathSafety functions on tables of inputs beside their expected results. The segment and
 * name tests need only strings. The resolveUnder test builds real folders and links in a temporary
 * folder, since its results depend on what is on disk.
 */
#include "platform/paths/path_safety.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

TEST(PathSafety, SegmentEscapesWhatCouldEscapeOrHide) {
  // In "../../etc/passwd" only the first dot is escaped: once the slashes are gone, the later dots
  // are ordinary characters.
  const QList<std::pair<QString, QString>> cases = {
      {"abc-123@example.com.ics", "abc-123@example.com.ics"},
      {"Réunion d'équipe 🐉", "Réunion d'équipe 🐉"},
      {"../../etc/passwd", "%2E.%2F..%2Fetc%2Fpasswd"},
      {".", "%2E"},
      {"..", "%2E."},
      {".hidden", "%2Ehidden"},
      {"a\\b", "a%5Cb"},
      {"50%", "50%25"},
      {"~user", "%7Euser"},
      {"line\nbreak\t\x7f", "line%0Abreak%09%7F"},
      {QString(u'\0') + "x", "%00x"},
      {"", "%"},
      {QString(QChar(0xD800)), "%UD800"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(PathSafety::segment(in), out) << in.toStdString();
}

TEST(PathSafety, SegmentsOfDistinctTextsStayDistinct) {
  const QString longText = QString(300, u'é');
  // Near misses: "a/b" gives "a%2Fb", while the literal "a%2Fb" gives "a%252Fb". The 400 and 401
  // slashes keep the same 61 escapes when cut, so only their hashes differ. The 199 "z" and a
  // slash make 202 bytes once escaped, just over the limit.
  const QStringList texts = {"a/b",
                             "a%2Fb",
                             "a_b",
                             "",
                             "%",
                             "%25",
                             longText,
                             longText + "x",
                             QString(199, u'z') + "/",
                             "~",
                             QString(400, u'/'),
                             QString(401, u'/')};
  QSet<QString> seen;
  for (const QString& text : texts) {
    const QString segment = PathSafety::segment(text);
    EXPECT_LE(segment.toUtf8().size(), 200) << text.left(20).toStdString();
    EXPECT_FALSE(segment.contains(u'/'));
    seen.insert(segment);
  }
  // The set drops duplicates, so two equal segments would leave it smaller than the list.
  EXPECT_EQ(seen.size(), texts.size());
}

TEST(PathSafety, SingleSegments) {
  for (const QString& name : {QStringLiteral("Léa"), QStringLiteral(".cache"), QStringLiteral("a..b")})
    EXPECT_TRUE(PathSafety::isSingleSegment(name)) << name.toStdString();
  for (const QString& name :
       {QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("../../etc"),
        QStringLiteral("a/b"), QStringLiteral("a\\b"), QStringLiteral("a") + QChar(0)})
    EXPECT_FALSE(PathSafety::isSingleSegment(name)) << name.toStdString();
}

TEST(PathSafety, ResolveUnderFollowsDotsAndLinks) {
  QTemporaryDir tmp;
  // Results come back with links resolved, so the temporary folder's own path must be resolved
  // before expected paths are built on it.
  const QString root = QDir(tmp.path()).canonicalPath() + "/calendars";
  const QString outside = QDir(tmp.path()).canonicalPath() + "/outside";
  QDir().mkpath(root + "/work");
  QDir().mkpath(outside);
  QFile::link(outside, root + "/escape");
  QFile::link(root + "/work", root + "/alias");
  // "nowhere" is never created, so this link has no target to resolve.
  QFile::link(root + "/nowhere", root + "/dangling");

  // "escape/../calendars/work" goes to outside, up to the temporary folder, then down into the
  // root again; removing "escape/.." as plain text would give root + "/calendars/work" instead.
  const QList<std::pair<QString, std::optional<QString>>> cases = {
      {"work/event.ics", root + "/work/event.ics"},
      {root + "/work/event.ics", root + "/work/event.ics"},
      {"", root},
      {"new/sub/../event.ics", root + "/new/event.ics"},
      {"alias/event.ics", root + "/work/event.ics"},
      {"../outside/x", std::nullopt},
      {"work/../../outside", std::nullopt},
      {"escape/event.ics", std::nullopt},
      {"escape/../calendars/work", root + "/work"},  // the link is followed before ".."
      {"dangling", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {root + "-sibling/x", std::nullopt},
  };
  for (const auto& [path, expected] : cases)
    EXPECT_EQ(PathSafety::resolveUnder(root, path), expected) << path.toStdString();
  // A root that does not exist gives no result, whatever the path.
  EXPECT_FALSE(PathSafety::staysUnder(root + "/missing-root", "x"));
}
