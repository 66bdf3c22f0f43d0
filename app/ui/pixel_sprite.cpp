/*
 * Looks up sprite images through a cache shared by the whole process and draws them into a
 * rectangle, or draws an emoji when there is no image. The name-taking paint resolves its name
 * with load and passes the result to the image-taking one, where the drawing happens. The widget
 * holds just a name, an emoji and a side and takes the same path at each repaint, so later
 * repaints of a name cost a hash lookup, not a file read.
 */
#include "app/ui/pixel_sprite.h"

#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <QPainter>

#include "app/ui/sprite_resources.h"
#include "app/ui/title_text.h"

namespace PixelSprite {

std::optional<QImage> load(const QString& assetName) {
  // A miss is remembered as a null image. Locked: the kingdom map's still
  // layers are drawn on the worker pool; decoded outside the lock.
  static QHash<QString, QImage> cache;
  static QMutex lock;
  {
    const QMutexLocker locker(&lock);
    if (const auto it = cache.constFind(assetName); it != cache.constEnd()) {
      if (it->isNull()) return std::nullopt;
      return *it;
    }
  }
  QImage image;
  if (const auto path = SpriteResources::find(assetName, SpriteResources::spriteFolders())) image.load(*path);
  {
    const QMutexLocker locker(&lock);
    // Two threads that miss together both decode, and the later insert replaces the earlier entry.
    // The copy is taken under the lock, as another insert could move the entry.
    image = *cache.insert(assetName, image);
  }
  if (image.isNull()) return std::nullopt;
  return image;
}

void paint(QPainter& painter, const QRectF& rect, const std::optional<QImage>& image,
           const QString& fallbackEmoji) {
  painter.save();
  if (image && !image->isNull()) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect, *image, QRectF(image->rect()));
  } else {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // A side of 34 gives 27.88, so 28 pixels. The floor of 1 matters for tiny rectangles, as a
    // font refuses a pixel size of 0.
    font.setPixelSize(qMax(1, qRound(rect.height() * 0.82)));
    // In the colour emoji face alone, so that "⚔️" is one colour picture.
    painter.setFont(TitleText::isEmoji(fallbackEmoji) ? TitleText::emojiFont(font).value_or(font) : font);
    painter.drawText(rect, Qt::AlignCenter, fallbackEmoji);
  }
  painter.restore();
}

void paint(QPainter& painter, const QRectF& rect, const std::optional<QString>& assetName,
           const QString& fallbackEmoji) {
  paint(painter, rect, assetName ? load(*assetName) : std::nullopt, fallbackEmoji);
}

}  // namespace PixelSprite

PixelSpriteView::PixelSpriteView(std::optional<QString> assetName, QString fallbackEmoji, int size,
                                 QWidget* parent)
    : QWidget(parent),
      assetName_(std::move(assetName)),
      fallbackEmoji_(std::move(fallbackEmoji)),
      size_(size) {
  setFixedSize(size_, size_);
}

void PixelSpriteView::setSprite(std::optional<QString> assetName, QString fallbackEmoji) {
  assetName_ = std::move(assetName);
  fallbackEmoji_ = std::move(fallbackEmoji);
  update();
}

void PixelSpriteView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PixelSprite::paint(p, QRectF(0, 0, size_, size_), assetName_, fallbackEmoji_);
}
