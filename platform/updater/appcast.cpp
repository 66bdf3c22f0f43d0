#include "platform/updater/appcast.h"

#include <QHostAddress>
#include <QXmlStreamReader>
#include <cctype>

#include "platform/updater/update_version.h"

namespace Appcast {

namespace {

// Decimal digits only: no sign, no blank, no exponent.
std::optional<qint64> length(QStringView text) {
  if (text.isEmpty() || text.size() > 10) return std::nullopt;
  for (const QChar c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
  }
  const qint64 bytes = text.toLongLong();
  if (bytes < 1 || bytes > kLargestDownload) return std::nullopt;
  return bytes;
}

std::optional<QByteArray> signature(QStringView text) {
  // A signature wrapped over several lines (as `base64` writes it) arrives
  // with blanks in it.
  QByteArray base64 = text.toLatin1();
  base64.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
  const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded || decoded.decoded.size() != 64) return std::nullopt;
  return decoded.decoded;
}

// A build as the build names itself: letters, digits, '.', '_' and '-', and
// never a line end, since the statement gives it a line of its own.
bool isBuild(QStringView text) {
  if (text.isEmpty() || text.size() > 64) return false;
  for (const QChar c : text) {
    const char ascii = c.toLatin1();
    if (c.unicode() > 0x7f ||
        !(std::isalnum(static_cast<unsigned char>(ascii)) || ascii == '.' || ascii == '_' || ascii == '-'))
      return false;
  }
  return true;
}

// 64 hexadecimal digits, either case.
std::optional<QByteArray> digest(QStringView text) {
  if (text.size() != 64) return std::nullopt;
  for (const QChar c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c.toLatin1()))) return std::nullopt;
  }
  return QByteArray::fromHex(text.toLatin1());
}

// The first attribute of that local name, whatever its namespace: feeds made
// by other tools put the version and the signature in namespaces of their
// own.
QStringView anyNamespace(const QXmlStreamAttributes& attributes, QLatin1StringView name) {
  for (const QXmlStreamAttribute& attribute : attributes) {
    if (attribute.name() == name) return attribute.value();
  }
  return {};
}

// Fills the download's fields from an enclosure; false when one is missing
// or invalid.
bool readEnclosure(const QXmlStreamAttributes& attributes, AppcastItem& item) {
  item.version = anyNamespace(attributes, QLatin1StringView("version")).trimmed().toString();
  item.build = anyNamespace(attributes, QLatin1StringView("build")).trimmed().toString();
  item.url = QUrl(attributes.value(QStringLiteral("url")).trimmed().toString(), QUrl::StrictMode);
  const auto bytes = length(attributes.value(QStringLiteral("length")).trimmed());
  const auto sha256 = digest(anyNamespace(attributes, QLatin1StringView("sha256")).trimmed());
  const auto signed_ = signature(anyNamespace(attributes, QLatin1StringView("edSignature")));
  if (!UpdateVersion::isValid(item.version) || !isBuild(item.build) || !isAllowedUrl(item.url) || !bytes ||
      !sha256 || !signed_)
    return false;
  item.length = *bytes;
  item.sha256 = *sha256;
  item.signature = *signed_;
  return true;
}

// Reads one <item> up to its end tag; none when it announces nothing usable.
std::optional<AppcastItem> readItem(QXmlStreamReader& xml) {
  AppcastItem item;
  bool hasEnclosure = false;
  bool valid = false;
  while (xml.readNextStartElement()) {
    if (xml.namespaceUri().isEmpty() && xml.name() == QLatin1String("title")) {
      item.title = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    } else if (xml.namespaceUri().isEmpty() && xml.name() == QLatin1String("description")) {
      item.notes = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    } else if (xml.namespaceUri().isEmpty() && xml.name() == QLatin1String("enclosure") && !hasEnclosure) {
      hasEnclosure = true;
      valid = readEnclosure(xml.attributes(), item);
      xml.skipCurrentElement();
    } else {
      xml.skipCurrentElement();
    }
  }
  if (!valid) return std::nullopt;
  return item;
}

}  // namespace

QList<AppcastItem> read(const QByteArray& bytes) {
  QXmlStreamReader xml(bytes);
  QList<AppcastItem> items;
  if (!xml.readNextStartElement() || xml.name() != QLatin1String("rss")) {
    if (xml.hasError()) throw AppcastError(xml.errorString().toStdString());
    throw AppcastError("not an RSS document");
  }
  while (xml.readNextStartElement()) {
    if (xml.name() != QLatin1String("channel")) {
      xml.skipCurrentElement();
      continue;
    }
    while (xml.readNextStartElement()) {
      if (xml.name() != QLatin1String("item")) {
        xml.skipCurrentElement();
        continue;
      }
      if (std::optional<AppcastItem> item = readItem(xml)) items.append(std::move(*item));
    }
  }
  // Whatever follows the root must be well-formed too.
  while (!xml.atEnd()) xml.readNext();
  if (xml.hasError()) throw AppcastError(xml.errorString().toStdString());
  return items;
}

std::optional<AppcastItem> newest(const QList<AppcastItem>& items) {
  std::optional<AppcastItem> best;
  for (const AppcastItem& item : items) {
    if (!best || UpdateVersion::compare(item.version, best->version) > 0) best = item;
  }
  return best;
}

bool isAllowedUrl(const QUrl& url) {
  if (!url.isValid() || url.isRelative() || url.host().isEmpty()) return false;
  if (url.scheme() == QLatin1String("https")) return true;
  if (url.scheme() != QLatin1String("http")) return false;
  if (url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
  QHostAddress address;
  return address.setAddress(url.host()) && address.isLoopback();
}

}  // namespace Appcast
