#include "platform/share/image_share.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include "platform/share/recording_image_share.h"

namespace {

QImage card() {
  QImage image(1080, 1920, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(0x21, 0x18, 0x42));
  return image;
}

TEST(ImageShare, TheProposedNameIsOnePlainFileName) {
  const struct {
    const char* title;
    const char* name;
  } cases[] = {
      {"Ma légende — Héros", "Ma légende — Héros.png"},
      {"Ma légende — ../../etc/passwd", "Ma légende — .-.-etc-passwd.png"},
      {"Ma légende — a/b\\c", "Ma légende — a-b-c.png"},
      {"..", "Kelvara.png"},
      {"../x", "x.png"},
      {"  .cache  ", "cache.png"},
      {"Ligne\nsuivante\t!", "Ligne-suivante-!.png"},
      {"", "Kelvara.png"},
      {"nom.", "nom.png"},
  };
  for (const auto& c : cases) {
    const QString name = ImageShare::proposedFileName(QString::fromUtf8(c.title));
    EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.title;
    EXPECT_FALSE(name.contains(u'/')) << c.title;
    EXPECT_FALSE(name.contains(QStringLiteral(".."))) << c.title;
  }
  // A long name is cut before the extension, never inside a surrogate pair.
  const QString longName = ImageShare::proposedFileName(QString(119, u'a') + QString::fromUtf8("🔥🔥"));
  EXPECT_EQ(longName, QString(119, u'a') + QStringLiteral(".png"));
}

TEST(ImageShare, SavingWritesAPngThatDecodesAtItsSize) {
  QTemporaryDir dir;
  RecordingImageShare share;
  share.savePath = dir.filePath(QStringLiteral("carte.png"));
  const ImageShare::Outcome outcome = share.save(card(), QStringLiteral("Ma légende — Héros"));
  EXPECT_EQ(outcome.kind, ImageShare::Outcome::Kind::saved);
  EXPECT_EQ(outcome.path, *share.savePath);
  EXPECT_EQ(share.proposedNames(), QStringList{QStringLiteral("Ma légende — Héros.png")});
  QImageReader reader(*share.savePath);
  EXPECT_EQ(reader.format(), QByteArray("png"));
  const QImage back = reader.read();
  EXPECT_EQ(back.size(), QSize(1080, 1920));
  EXPECT_EQ(back.pixelColor(500, 900), QColor(0x21, 0x18, 0x42));
}

TEST(ImageShare, AFailedWriteLeavesNoFileAndSaysSo) {
  QTemporaryDir dir;
  // A folder stands where the file would go: nothing can replace it.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("carte.png")));
  const struct {
    const char* name;
    QString path;
  } cases[] = {
      {"missing folder", dir.filePath(QStringLiteral("absent/carte.png"))},
      {"folder in the way", dir.filePath(QStringLiteral("carte.png"))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingImageShare share;
    share.savePath = c.path;
    const ImageShare::Outcome outcome = share.save(card(), QStringLiteral("Ma légende — Héros"));
    EXPECT_EQ(outcome.kind, ImageShare::Outcome::Kind::failed);
    EXPECT_FALSE(outcome.error.isEmpty());
    // Nothing but the folder in the way: no temporary or partial file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("carte.png")});
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("carte.png"))).isDir());
  }
}

TEST(ImageShare, ANullImageIsNeitherSavedNorCopied) {
  QTemporaryDir dir;
  RecordingImageShare share;
  share.savePath = dir.filePath(QStringLiteral("carte.png"));
  EXPECT_EQ(share.save(QImage(), QStringLiteral("x")).kind, ImageShare::Outcome::Kind::failed);
  EXPECT_FALSE(QFile::exists(*share.savePath));
  EXPECT_EQ(share.copy(QImage(), QStringLiteral("x")).kind, ImageShare::Outcome::Kind::failed);
}

TEST(ImageShare, CancellingWritesNothingAndCopyingFillsTheClipboard) {
  RecordingImageShare share;
  EXPECT_EQ(share.save(card(), QStringLiteral("Ma légende — Héros")).kind,
            ImageShare::Outcome::Kind::cancelled);

  const ImageShare::Outcome copied =
      share.copy(card(), QStringLiteral("Forge ta légende sur kelvara.example"));
  EXPECT_EQ(copied.kind, ImageShare::Outcome::Kind::copied);
  EXPECT_EQ(share.clipboardImage().size(), QSize(1080, 1920));
  EXPECT_EQ(share.clipboardText(), QStringLiteral("Forge ta légende sur kelvara.example"));

  share.clipboardAvailable = false;
  const ImageShare::Outcome refused = share.copy(card(), QStringLiteral("x"));
  EXPECT_EQ(refused.kind, ImageShare::Outcome::Kind::failed);
  EXPECT_FALSE(refused.error.isEmpty());
}

}  // namespace
