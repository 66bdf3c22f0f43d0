#include "platform/url_opener/desktop_url_opener.h"

#include <QProcess>

bool DesktopUrlOpener::launch(const QUrl& url) {
  // An allowed link always starts with its scheme, never with "-".
  return QProcess::startDetached(QStringLiteral("xdg-open"), {QString::fromUtf8(url.toEncoded())});
}
