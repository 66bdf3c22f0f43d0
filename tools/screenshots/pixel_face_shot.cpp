// The pixel face at each size the titles draw it, three times as large,
// pixel for pixel: on the left the bundled face as drawn unsmoothed at that
// size, on the right the face fitted to the size's pixels that the app draws.
// Usage: pixel-face-shot light|dark OUT.png

#include <QPainter>

#include "tools/screenshots/shot_setup.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (!takeLook(args, 3, "pixel-face-shot light|dark OUT.png")) return 2;
  const QStringList lines = {QStringLiteral("Aline · Brise · Prochaine veillée · Lobby ouvert"),
                             QStringLiteral("Maître Âne Été Où Noël Ça · naïf dîner île · âàáä êèéë îïi")};
  const int sizes[] = {11, 14, 16, 20, 24, 28};
  const QColor ink = Theme::text.resolve(Appearance::light), paper = Theme::card.resolve(Appearance::light);

  const auto drawnAt = [&](const QFont& font) {
    const QFontMetrics metrics(font);
    int width = 0;
    for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
    QImage image(width + 8, int(lines.size()) * metrics.height() + 4, QImage::Format_RGB32);
    image.fill(paper);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(ink);
    for (qsizetype i = 0; i < lines.size(); ++i)
      p.drawText(QPointF(4, 2 + metrics.ascent() + i * metrics.height()), lines[i]);
    return image;
  };
  QList<std::pair<QImage, QImage>> rows;
  int width = 0, height = 0;
  for (const int size : sizes) {
    QFont bundled(QStringLiteral("Pixelify Sans"));
    bundled.setWeight(QFont::Bold);
    bundled.setPixelSize(size);
    bundled.setStyleStrategy(QFont::NoAntialias);
    bundled.setHintingPreference(QFont::PreferNoHinting);
    const QImage before = drawnAt(bundled), after = drawnAt(Theme::display(size));
    rows.append({before, after});
    width = std::max(width, std::max(before.width(), after.width()));
    height += std::max(before.height(), after.height()) + 18;
  }
  constexpr int kScale = 3;
  QImage sheet((2 * width + 12) * kScale, (height + 4) * kScale, QImage::Format_RGB32);
  sheet.fill(Qt::white);
  QPainter p(&sheet);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const QFont label = Theme::body(11 * kScale);
  p.setFont(label);
  int y = 0;
  for (qsizetype i = 0; i < rows.size(); ++i) {
    p.setPen(Qt::darkGray);
    p.drawText(QPointF(4, (y + 13) * kScale), QStringLiteral("%1 px: before").arg(sizes[i]));
    p.drawText(QPointF((width + 12) * kScale + 4, (y + 13) * kScale),
               QStringLiteral("%1 px: after").arg(sizes[i]));
    y += 18;
    const auto& [before, after] = rows[i];
    p.drawImage(QRect(0, y * kScale, before.width() * kScale, before.height() * kScale), before);
    p.drawImage(QRect((width + 12) * kScale, y * kScale, after.width() * kScale, after.height() * kScale),
                after);
    y += std::max(before.height(), after.height());
  }
  p.end();
  return sheet.save(args.at(2)) ? 0 : 1;
}
