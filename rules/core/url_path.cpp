#include "rules/core/url_path.h"

#include <QUrl>

namespace UrlPath {

QString encodedSegment(const QString& text) {
  static const QByteArray literal = QByteArrayLiteral("!$&'()*+,;=:@-._~");
  return QString::fromLatin1(QUrl::toPercentEncoding(text, literal));
}

}  // namespace UrlPath
