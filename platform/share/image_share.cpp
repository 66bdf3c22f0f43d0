#include "platform/share/image_share.h"

#include <QBuffer>

#include "platform/paths/files.h"
#include "rules/core/loc.h"

namespace {

constexpr int kLongestName = 120;

bool forbiddenInName(QChar c) {
  static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
  return c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
         c == QChar::ParagraphSeparator || forbidden.contains(c);
}

}  // namespace

ImageShare::Outcome ImageShare::save(const QImage& image, const QString& title) {
  const auto path = chooseSavePath(proposedFileName(title));
  if (!path || path->isEmpty()) return {Outcome::Kind::cancelled, {}, {}};
  const QString error = writePng(image, *path);
  if (!error.isEmpty()) return {Outcome::Kind::failed, {}, error};
  return {Outcome::Kind::saved, *path, {}};
}

ImageShare::Outcome ImageShare::copy(const QImage& image, const QString& message) {
  if (image.isNull() || !putOnClipboard(image, message))
    return {
        Outcome::Kind::failed, {}, Loc::string("Presse-papiers indisponible", "Presse-papiers indisponible")};
  return {Outcome::Kind::copied, {}, {}};
}

QString ImageShare::proposedFileName(const QString& title) {
  QString name;
  name.reserve(title.size());
  for (const QChar c : title) name.append(forbiddenInName(c) ? QChar(u'-') : c);
  // ".." anywhere would read as the parent folder to a careless reader.
  while (name.contains(QStringLiteral(".."))) name.replace(QStringLiteral(".."), QStringLiteral("."));
  name = name.trimmed();
  while (name.startsWith(u'.') || name.startsWith(u'-')) name.remove(0, 1);
  if (name.size() > kLongestName) {
    int cut = kLongestName;
    if (name.at(cut - 1).isHighSurrogate()) --cut;
    name.truncate(cut);
  }
  name = name.trimmed();
  if (name.endsWith(u'.')) name.chop(1);
  if (name.isEmpty()) name = QStringLiteral("Kelvara");
  return name + QStringLiteral(".png");
}

QString ImageShare::writePng(const QImage& image, const QString& path) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
    return Loc::string("L'image n'a pas pu être encodée en PNG", "L'image n'a pas pu être encodée en PNG");
  buffer.close();
  const FileStatus status = Files::writeAtomically(
      path, bytes, Files::kPrivateFile | QFileDevice::ReadGroup | QFileDevice::ReadOther);
  return status.error;
}
