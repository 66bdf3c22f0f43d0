/*
 * Fetches map tiles by a URL pattern and keeps them as files that carry their own expiry. A
 * request first turns the pattern into an address, which also decides whether the service is on,
 * then looks for an unexpired file and asks the server if there is none. A good answer is written
 * to disk and its file's modification time is set to the moment it expires, so no index is needed.
 * If the server fails, an expired file is used.
 */
#include "services/places/xyz_map_tiles.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>

#include "platform/paths/files.h"
#include "services/http/http_address.h"
#include "services/places/place_service_http.h"

namespace {

constexpr qint64 kShortestKeep = 7 * 24 * 3600;

// Fills in the numbers: zoom 15, x 16600, y 11273 turn "/{z}/{x}/{y}.png" into
// "/15/16600/11273.png". The pattern is taken by value because replace() changes it in place.
QString replaced(QString pattern, MapTileKey key) {
  return pattern.replace(QLatin1String("{z}"), QString::number(key.zoom))
      .replace(QLatin1String("{x}"), QString::number(key.x))
      .replace(QLatin1String("{y}"), QString::number(key.y));
}

}  // namespace

std::optional<QUrl> XyzMapTiles::address(const QString& pattern, MapTileKey key) {
  const QString text = pattern.trimmed();
  // A pattern lacking one of the three would give different tiles the same address.
  if (!key.isValid() || !text.contains(QLatin1String("{z}")) || !text.contains(QLatin1String("{x}")) ||
      !text.contains(QLatin1String("{y}"))) {
    return std::nullopt;
  }
  // Parsed after the numbers are in, since braces are not valid in a strict URL.
  const QUrl url(replaced(text, key), QUrl::StrictMode);
  if (!HttpAddress::isAllowed(url) || !url.userInfo().isEmpty()) return std::nullopt;
  return url;
}

QDateTime XyzMapTiles::keptUntil(const HttpAnswer& answer, const QDateTime& now) {
  std::optional<QDateTime> until;
  // The name must stand at the start or after a comma or space, so a longer name ending in
  // "max-age" does not match. Ten digits at most are captured, which fits a 64-bit number.
  static const QRegularExpression maxAge(QStringLiteral(R"re((?:^|[,\s])max-age\s*=\s*"?(\d{1,10})"?)re"),
                                         QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch age =
      maxAge.match(QString::fromLatin1(answer.header("cache-control").value_or(QByteArray())));
  if (age.hasMatch()) {
    until = now.addSecs(age.captured(1).toLongLong());
  } else if (const auto expires = answer.header("expires")) {
    // HTTP's date form: "Sat, 16 Jan 2027 08:00:00 GMT".
    QDateTime date = QLocale::c().toDateTime(QString::fromLatin1(*expires).trimmed(),
                                             QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"));
    if (date.isValid()) {
      // The text was read as local time because 'GMT' is a mere literal in the format. Setting the
      // zone keeps the clock reading, so 08:00 becomes 08:00 UTC.
      date.setTimeZone(QTimeZone::utc());
      until = date;
    }
  }
  const QDateTime shortest = now.addSecs(kShortestKeep);
  return until && *until > shortest ? *until : shortest;
}

// Goes by the bytes, not the Content-Type, so an HTML page sent with status 200 is refused. It
// checks files read back from the cache as well.
bool XyzMapTiles::isImage(const QByteArray& bytes) {
  return bytes.startsWith("\x89PNG\r\n\x1a\n") || bytes.startsWith("\xFF\xD8\xFF");
}

QString XyzMapTiles::cachePath(const QString& pattern, MapTileKey key) const {
  // One folder per server, so that another pattern never shows these tiles.
  const QByteArray server =
      QCryptographicHash::hash(pattern.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
  return QStringLiteral("%1/%2/%3/%4/%5.tile")
      .arg(cacheFolder_, QString::fromLatin1(server))
      .arg(key.zoom)
      .arg(key.x)
      .arg(key.y);
}

QCoro::Task<std::optional<QByteArray>> XyzMapTiles::tile(MapTileKey key) {
  const QString pattern =
      PlaceServiceHttp::configured(preferences_, QLatin1String(kPreference), QLatin1String(kDefault));
  const std::optional<QUrl> url = address(pattern, key);
  if (!url) co_return std::nullopt;

  const QString path = cachePath(pattern, key);
  // Taken once, before the request, so the keeping time counts from the asking and not from the
  // arrival.
  const QDateTime now = clock_.now();
  // A kept tile's modification time is the moment it expires.
  const FileRead kept = Files::read(cacheFolder_, path, PlaceServiceHttp::kMaxBodyBytes);
  const bool haveKept = kept.state == FileRead::State::Read && isImage(kept.bytes);
  if (haveKept && QFileInfo(path).lastModified().toUTC() > now) co_return kept.bytes;

  const std::optional<HttpAnswer> answer = co_await PlaceServiceHttp::get(transport_, *url);
  // The old file stays untouched with its past time, so the next request asks the server again.
  if (!answer || !isImage(answer->body)) {
    if (haveKept) co_return kept.bytes;
    co_return std::nullopt;
  }
  const QString folder = QFileInfo(path).absolutePath();
  // Keeping is optional: if the folder or the file cannot be written, the image is still returned.
  // The time is set after the write, which would otherwise replace it.
  if (Files::ensurePrivateDir(folder).ok() && Files::writeAtomically(path, answer->body).ok()) {
    QFile file(path);
    if (file.open(QIODevice::ReadWrite))
      file.setFileTime(keptUntil(*answer, now), QFileDevice::FileModificationTime);
  }
  co_return answer->body;
}
