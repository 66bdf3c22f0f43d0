#pragma once
// Pixel-art images of the application's sprites, named by asset name
// ("tovik_comic_gardien"), drawn without any smoothing so each pixel stays a
// crisp square; an emoji stands in when the name is absent or the image
// missing.

#include <QImage>
#include <QString>
#include <QWidget>
#include <optional>

class QPainter;

namespace PixelSprite {

// The image of an asset name, looked up once per name and remembered (a miss
// too): "<name>.png" in the sprites folder of the resources, then at their
// root. Absent for a miss.
std::optional<QImage> load(const QString& assetName);

// The image scaled to the square `rect` without interpolation, else the
// emoji in the system font at 0.82 of the side, centred.
void paint(QPainter& painter, const QRectF& rect, const std::optional<QImage>& image,
           const QString& fallbackEmoji);
void paint(QPainter& painter, const QRectF& rect, const std::optional<QString>& assetName,
           const QString& fallbackEmoji);

}  // namespace PixelSprite

class PixelSpriteView : public QWidget {
  Q_OBJECT

 public:
  PixelSpriteView(std::optional<QString> assetName, QString fallbackEmoji, int size,
                  QWidget* parent = nullptr);

  void setSprite(std::optional<QString> assetName, QString fallbackEmoji);
  QSize sizeHint() const override { return {size_, size_}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<QString> assetName_;
  QString fallbackEmoji_;
  int size_;
};
