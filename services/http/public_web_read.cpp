/*
 * Reads one web resource by HTTP GET over its own socket and reports a single outcome, an answer
 * or an error, through a callback. Each hop checks its URL, gets the host's addresses, refuses
 * non-public ones unless the origin is allowed, and connects to a checked address. Socket signals
 * then fill a shared buffer, from which the head and after it the body are taken; a redirect
 * starts the next hop through the same checks. The stage field says which step is under way, and
 * handlers that find another stage do nothing. Every ending goes through end(), which closes the
 * socket and schedules the object's deletion.
 */
#include "services/http/public_web_read.h"

#include <QNetworkProxy>
#include <QSslConfiguration>
#include <QSslSocket>
#include <algorithm>
#include <tuple>
#include <utility>

#include "services/http/host_resolver.h"
#include "services/http/http_address.h"
#include "services/http/public_address.h"

namespace {

using Kind = PublicWebFetchError::Kind;

// These bound what a server can make the read do or hold before the request's own body limit
// applies. A request may ask for fewer redirects than this, not for more.
constexpr int kMostRedirects = 3;
constexpr qsizetype kMostHeadBytes = 32 * 1024;
constexpr qsizetype kMostHeaders = 100;
constexpr qsizetype kMostChunkLine = 1024;

// Other 3xx answers, such as 300 and 304, are not followed and end as a status failure.
bool isRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// A line break inside a header value would end the header early and turn the rest into lines of
// its own.
bool headerSafe(const QByteArray& value) {
  return !value.contains('\r') && !value.contains('\n') && !value.contains('\0');
}

int effectivePort(const QUrl& url) { return url.port(url.scheme() == QLatin1String("https") ? 443 : 80); }

// The Host header: the ASCII host, in brackets for IPv6, with its port
// when it is not the scheme's own.
QByteArray hostHeader(const QUrl& url) {
  // EncodeUnicode gives an international name in its ASCII form, so toLatin1() loses nothing.
  QByteArray host = url.host(QUrl::EncodeUnicode).toLatin1();
  if (host.contains(':')) host = '[' + host + ']';
  const int defaultPort = url.scheme() == QLatin1String("https") ? 443 : 80;
  if (url.port() != -1 && url.port() != defaultPort) host += ':' + QByteArray::number(url.port());
  return host;
}

// The path and query as sent on the request line: an empty path with the query x=1 gives "/?x=1".
QByteArray requestTarget(const QUrl& url) {
  QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
  if (target.isEmpty()) target = "/";
  if (url.hasQuery()) target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
  return target;
}

// "text/html; charset=UTF-8" -> {"text/html", "utf-8"}.
std::pair<QByteArray, QByteArray> mediaType(const QByteArray& value) {
  const QList<QByteArray> parts = value.split(';');
  const QByteArray type = parts.value(0).trimmed().toLower();
  QByteArray charset;
  // If charset is given more than once, the last one wins; other parameters are skipped.
  for (qsizetype i = 1; i < parts.size(); ++i) {
    const QByteArray parameter = parts.at(i).trimmed();
    const qsizetype equals = parameter.indexOf('=');
    if (equals < 0 || parameter.left(equals).trimmed().toLower() != "charset") continue;
    charset = parameter.mid(equals + 1).trimmed().toLower();
    if (charset.size() >= 2 && charset.startsWith('"') && charset.endsWith('"'))
      charset = charset.mid(1, charset.size() - 2);
  }
  return {type, charset};
}

std::optional<qint64> decimal(const QByteArray& text) {
  // Eighteen digits stay below the largest qint64, about 9.2 × 10^18, so the sum below cannot
  // overflow. A sign or a blank is refused as a non-digit.
  if (text.isEmpty() || text.size() > 18) return std::nullopt;
  qint64 value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::optional<qint64> hexadecimal(const QByteArray& text) {
  // Fifteen hexadecimal digits are 60 bits, which fit a qint64. The signs are tested apart from
  // the value because "-0" would otherwise pass as zero, the size that ends a chunked body.
  if (text.isEmpty() || text.size() > 15) return std::nullopt;
  bool ok = false;
  const qint64 value = text.toLongLong(&ok, 16);
  if (!ok || value < 0 || text.startsWith('+') || text.startsWith('-')) return std::nullopt;
  return value;
}

}  // namespace

PublicWebRead::PublicWebRead(PublicWebRequest request, Settings settings, Finish finish, QObject* parent)
    : QObject(parent),
      request_(std::move(request)),
      settings_(std::move(settings)),
      finish_(std::move(finish)) {
  // One timer covers the whole read: it is started in start() and not again for a redirect or
  // another address.
  deadline_.setSingleShot(true);
  connect(&deadline_, &QTimer::timeout, this, [this] { fail(Kind::timedOut); });
}

// Destroying the read before it has ended drops the connection without calling finish_.
PublicWebRead::~PublicWebRead() { closeSocket(); }

// A second call does nothing. The outcome can be reported before this returns, for example when
// the URL is refused at once.
void PublicWebRead::start() {
  if (stage_ != Stage::idle) return;
  if (request_.authorization && !headerSafe(request_.authorization->value)) return fail(Kind::refused);
  // A negative timeout counts as zero and runs out as soon as the event loop gets to it.
  deadline_.start(std::max(request_.timeout, std::chrono::milliseconds(0)));
  beginHop(request_.url);
}

// Runs for the first URL and for every redirect target, so a redirect cannot lead where the
// request itself could not go.
void PublicWebRead::beginHop(const QUrl& url) {
  url_ = url;
  url_.setFragment(QString());
  // A URL with a user name or password carries a credential: refused.
  if (!url_.isValid() || url_.isRelative() || url_.host().isEmpty() || !url_.userInfo().isEmpty() ||
      !request_.allowsScheme(url_, previous_)) {
    return fail(Kind::refused);
  }
  // Worked out anew for each hop: an allowed origin that redirects elsewhere does not pass its
  // exemption on.
  originAllowed_ = std::any_of(settings_.allowedOrigins.cbegin(), settings_.allowedOrigins.cend(),
                               [this](const QUrl& origin) { return HttpAddress::sameOrigin(origin, url_); });
  // Set before any address is handed over, since resolved() ignores answers in another stage; a
  // literal address reaches it within this very call.
  stage_ = Stage::resolving;
  QHostAddress literal;
  if (literal.setAddress(url_.host())) return resolved({literal});
  if (!settings_.resolver) return fail(Kind::unreachable);
  settings_.resolver->resolve(url_.host(QUrl::EncodeUnicode), this,
                              [this](QList<QHostAddress> addresses) { resolved(std::move(addresses)); });
}

void PublicWebRead::resolved(QList<QHostAddress> addresses) {
  // An answer that comes after the deadline has ended the read is dropped here.
  if (stage_ != Stage::resolving) return;
  if (addresses.isEmpty()) return fail(Kind::unreachable);
  // Every address of the name, not only the one tried first: a name that
  // also points inside is refused whole.
  if (!originAllowed_ && !std::all_of(addresses.cbegin(), addresses.cend(), PublicAddress::isPublic)) {
    return fail(Kind::refused);
  }
  addresses_ = std::move(addresses);
  nextAddress_ = 0;
  connectNext();
}

// Tries the addresses in order, one socket at a time. socketError() comes back here when a
// connection attempt fails, until the list runs out.
void PublicWebRead::connectNext() {
  closeSocket();
  if (nextAddress_ >= addresses_.size()) return fail(Kind::unreachable);
  const QHostAddress address = addresses_.at(nextAddress_++);
  stage_ = Stage::connecting;
  socket_ = new QSslSocket(this);
  // Through a proxy the connection would go to the proxy's address, not to the one that was
  // checked.
  socket_->setProxy(QNetworkProxy::NoProxy);
  if (url_.scheme() == QLatin1String("https")) {
    // The extra certificates are added to the default ones and do not replace them.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    if (!settings_.extraTrustedCertificates.isEmpty())
      tls.addCaCertificates(settings_.extraTrustedCertificates);
    socket_->setSslConfiguration(tls);
    socket_->setPeerVerifyMode(QSslSocket::VerifyPeer);
    // The socket is given a bare address to connect to, so the name the certificate must match has
    // to be set by hand.
    socket_->setPeerVerifyName(url_.host(QUrl::EncodeUnicode));
  }
  connect(socket_, &QSslSocket::connected, this, &PublicWebRead::connected);
  connect(socket_, &QSslSocket::encrypted, this, &PublicWebRead::sendRequest);
  connect(socket_, &QSslSocket::readyRead, this, &PublicWebRead::readAvailable);
  connect(socket_, &QSslSocket::errorOccurred, this, &PublicWebRead::socketError);
  connect(socket_, &QSslSocket::disconnected, this, &PublicWebRead::disconnected);
  // The checked address itself: nothing resolves the name again.
  socket_->connectToHost(address, quint16(effectivePort(url_)));
}

void PublicWebRead::connected() {
  if (stage_ != Stage::connecting) return;
  if (url_.scheme() != QLatin1String("https")) return sendRequest();
  // From this stage on an error counts as a TLS failure and no further address is tried. The
  // encrypted signal leads on to sendRequest().
  stage_ = Stage::handshake;
  socket_->startClientEncryption();
}

// Reached from connected() for plain HTTP and from the encrypted signal for HTTPS, hence the two
// stages let through.
void PublicWebRead::sendRequest() {
  if (stage_ != Stage::connecting && stage_ != Stage::handshake) return;
  stage_ = Stage::head;
  // Bytes left over from the previous hop's answer must not be read as the start of this one.
  buffer_.clear();
  const QByteArray accept = request_.contentTypes.isEmpty() ? QByteArray("*/*") : request_.contentTypes.join(", ");
  QByteArray head = "GET " + requestTarget(url_) + " HTTP/1.1\r\n";
  head += "Host: " + hostHeader(url_) + "\r\n";
  head += "User-Agent: Kelvara\r\n";
  head += "Accept: " + accept + "\r\n";
  // Nothing here decompresses a body, and answerHead() refuses any coding but identity. Asking for
  // the connection to be closed fits the one request made per socket.
  head += "Accept-Encoding: identity\r\n";
  head += "Connection: close\r\n";
  // Asked again on every hop, with its URL and number, so a redirect does not carry the credential
  // along by itself. start() has already checked the value for line breaks.
  if (request_.sendsAuthorizationTo(url_, hop_))
    head += "Authorization: " + request_.authorization->value + "\r\n";
  head += "\r\n";
  socket_->write(head);
}

// One read may hold the end of the head and the start of the body. takeHead() leaves the rest in
// buffer_, and the same call goes on with it.
void PublicWebRead::readAvailable() {
  if (!socket_ || (stage_ != Stage::head && stage_ != Stage::body)) return;
  buffer_ += socket_->readAll();
  if (stage_ == Stage::head && !takeHead()) return;
  if (stage_ == Stage::body) takeBody();
}

void PublicWebRead::socketError() {
  if (!socket_) return;
  // Taken before the switch, because connectNext() replaces the socket.
  const QAbstractSocket::SocketError error = socket_->error();
  switch (stage_) {
    case Stage::connecting:
      return connectNext();  // the next checked address, if any
    case Stage::handshake:
      return fail(Kind::tls);
    case Stage::head:
    case Stage::body:
      // A server that closes when it is done ends a body "until close";
      // disconnected() judges what came.
      if (error == QAbstractSocket::RemoteHostClosedError) return;
      return fail(error == QAbstractSocket::SslHandshakeFailedError ? Kind::tls : Kind::unreachable);
    default:
      return;
  }
}

void PublicWebRead::disconnected() {
  if (!socket_ || (stage_ != Stage::head && stage_ != Stage::body)) return;
  // Bytes may still wait in the socket when it closes, so they are taken in before the answer is
  // judged.
  buffer_ += socket_->readAll();
  if (stage_ == Stage::head && !takeHead()) {
    // Closed before a whole head came (a head that led elsewhere has moved
    // the read on).
    if (stage_ == Stage::head) fail(Kind::malformed);
    return;
  }
  if (stage_ == Stage::body) takeBody();
  // takeBody() ends the read itself once a counted or chunked body is complete. If the stage is
  // still body, either the close marks the end or something is missing.
  if (stage_ != Stage::body) return;
  if (bodyMode_ == BodyMode::untilClose) return succeed(true);
  fail(Kind::malformed);  // cut short
}

// Returns true only when a body is to be read next. False means that more bytes are needed, that
// the read has ended or that a redirect has begun.
bool PublicWebRead::takeHead() {
  for (;;) {
    qsizetype end = buffer_.indexOf("\r\n\r\n");
    qsizetype skip = 4;
    // A head may end with bare line feeds too; whichever blank line comes first counts.
    const qsizetype bare = buffer_.indexOf("\n\n");
    if (bare >= 0 && (end < 0 || bare < end)) {
      end = bare;
      skip = 2;
    }
    if (end < 0) {
      if (buffer_.size() > kMostHeadBytes) fail(Kind::malformed);
      return false;
    }
    // Needed beside the check above: an oversized head can arrive together with its blank line in
    // a single read.
    if (end > kMostHeadBytes) {
      fail(Kind::malformed);
      return false;
    }
    const QList<QByteArray> lines = buffer_.left(end).split('\n');
    buffer_.remove(0, end + skip);
    // The extra one is the status line.
    if (lines.size() > kMostHeaders + 1) {
      fail(Kind::malformed);
      return false;
    }
    // "HTTP/1.1 200 OK"
    const QByteArray statusLine = lines.first().trimmed();
    // The code sits at positions 9 to 11, between a space at 8 and a space or the line's end at
    // 12. The length is tested before at(8) is read; mid() on a shorter line just gives less text.
    const std::optional<qint64> status = decimal(statusLine.mid(9, 3));
    if (!statusLine.startsWith("HTTP/1.") || statusLine.size() < 12 || statusLine.at(8) != ' ' || !status ||
        (statusLine.size() > 12 && statusLine.at(12) != ' ')) {
      fail(Kind::malformed);
      return false;
    }
    QList<std::pair<QByteArray, QByteArray>> headers;
    for (qsizetype i = 1; i < lines.size(); ++i) {
      QByteArray line = lines.at(i);
      if (line.endsWith('\r')) line.chop(1);
      const qsizetype colon = line.indexOf(':');
      // A folded line (starting with a blank) or a line without a name.
      if (colon <= 0 || line.startsWith(' ') || line.startsWith('\t')) {
        fail(Kind::malformed);
        return false;
      }
      // Names are lower-cased here so that answerHead() can compare them directly.
      headers.append({line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed()});
    }
    // An interim answer (100, 103): the real one follows.
    if (*status >= 100 && *status < 200 && *status != 101) continue;
    answerHead(int(*status), headers);
    // The stage tells what answerHead() did: a redirect, a failure or an empty body has already
    // moved it away from body.
    return stage_ == Stage::body;
  }
}

void PublicWebRead::answerHead(int status, const QList<std::pair<QByteArray, QByteArray>>& headers) {
  auto values = [&headers](const char* name) {
    QList<QByteArray> found;
    for (const auto& [key, value] : headers) {
      if (key == name) found.append(value);
    }
    return found;
  };
  if (isRedirect(status)) {
    const QList<QByteArray> location = values("location");
    // A missing or repeated Location becomes an empty one, which redirect() refuses.
    return redirect(location.size() == 1 ? location.first() : QByteArray());
  }
  if (status != 200) return fail(Kind::status, status);

  const QList<QByteArray> type = values("content-type");
  // Without a Content-Type both fields are empty, so a request that lists its types refuses the
  // answer unless the list holds an empty one.
  std::tie(contentType_, charset_) = mediaType(type.value(0));
  if (!request_.contentTypes.isEmpty() && !request_.contentTypes.contains(contentType_)) {
    return fail(Kind::contentType);
  }
  for (const QByteArray& coding : values("content-encoding")) {
    if (coding.toLower() != "identity") return fail(Kind::malformed);
  }
  const QList<QByteArray> transfer = values("transfer-encoding");
  const QList<QByteArray> length = values("content-length");
  body_.clear();
  // Chunked coding takes precedence: a Content-Length beside it is not looked at.
  if (!transfer.isEmpty()) {
    if (transfer.size() != 1 || transfer.first().toLower() != "chunked") return fail(Kind::malformed);
    bodyMode_ = BodyMode::chunked;
    chunkStage_ = ChunkStage::size;
  } else if (!length.isEmpty()) {
    const std::optional<qint64> size = decimal(length.first());
    // Repeated lengths must agree to the letter: "5" twice passes, "5" with "05" does not.
    if (!size || std::any_of(length.cbegin(), length.cend(),
                             [&](const QByteArray& v) { return v != length.first(); })) {
      return fail(Kind::malformed);
    }
    // Refused before any of the body is read. When cutting is allowed, appendBody() stops at the
    // limit instead.
    if (*size > request_.maxBytes && !request_.cutAtMaxBytes) return fail(Kind::tooLarge);
    bodyMode_ = BodyMode::length;
    remaining_ = *size;
  } else {
    bodyMode_ = BodyMode::untilClose;
  }
  stage_ = Stage::body;
  // takeBody() does nothing on an empty buffer, so a body of no bytes has to be ended here.
  if (bodyMode_ == BodyMode::length && remaining_ == 0) succeed(true);
}

// Uses up buffer_ until it is empty, more bytes are needed or the read has ended. The state of a
// half-read body stays in remaining_ and chunkStage_ between calls.
void PublicWebRead::takeBody() {
  while (stage_ == Stage::body && !buffer_.isEmpty()) {
    switch (bodyMode_) {
      case BodyMode::untilClose: {
        const QByteArray bytes = std::exchange(buffer_, QByteArray());
        if (!appendBody(bytes)) return;
        break;
      }
      case BodyMode::length: {
        // With 10 bytes remaining and 14 in the buffer, 10 are taken and the read ends; the other
        // 4 are never used.
        const qsizetype take = qsizetype(std::min<qint64>(remaining_, buffer_.size()));
        const QByteArray bytes = buffer_.left(take);
        buffer_.remove(0, take);
        remaining_ -= take;
        if (!appendBody(bytes)) return;
        if (remaining_ == 0) return succeed(true);
        break;
      }
      case BodyMode::chunked:
        // For "5;x=1\r\nhello\r\n0\r\n" the size stage drops the extension and reads 5, the data
        // stage takes "hello", dataEnd takes the line break, and the next size, 0, ends the body.
        switch (chunkStage_) {
          case ChunkStage::size: {
            const qsizetype end = buffer_.indexOf('\n');
            if (end < 0) {
              if (buffer_.size() > kMostChunkLine) return fail(Kind::malformed);
              return;
            }
            QByteArray line = buffer_.left(end).trimmed();
            buffer_.remove(0, end + 1);
            const qsizetype extension = line.indexOf(';');
            if (extension >= 0) line = line.left(extension).trimmed();
            const std::optional<qint64> size = hexadecimal(line);
            if (!size) return fail(Kind::malformed);
            if (*size == 0) return succeed(true);  // trailers, if any, are not read
            // Compared with the room left, before the chunk's data arrives: with a limit of 100
            // and 80 bytes held, a chunk of 21 is too large.
            if (*size > request_.maxBytes - body_.size() && !request_.cutAtMaxBytes)
              return fail(Kind::tooLarge);
            remaining_ = *size;
            chunkStage_ = ChunkStage::data;
            break;
          }
          case ChunkStage::data: {
            const qsizetype take = qsizetype(std::min<qint64>(remaining_, buffer_.size()));
            const QByteArray bytes = buffer_.left(take);
            buffer_.remove(0, take);
            remaining_ -= take;
            if (!appendBody(bytes)) return;
            // A chunk may be spread over several reads; the stage changes only once all of it is
            // in.
            if (remaining_ == 0) chunkStage_ = ChunkStage::dataEnd;
            break;
          }
          case ChunkStage::dataEnd: {
            const qsizetype end = buffer_.indexOf('\n');
            if (end < 0) {
              // Up to two bytes without a line feed may still be the start of the line break, such
              // as a lone "\r", so the read waits for more.
              if (buffer_.size() > 2) return fail(Kind::malformed);
              return;
            }
            if (!buffer_.left(end).trimmed().isEmpty()) return fail(Kind::malformed);
            buffer_.remove(0, end + 1);
            chunkStage_ = ChunkStage::size;
            break;
          }
        }
        break;
    }
  }
}

// False means the read has ended, and the caller must return at once. A body of exactly maxBytes
// is still whole; with a limit of 100, 90 bytes held and 20 more, the first 10 are kept and the
// answer is marked incomplete.
bool PublicWebRead::appendBody(QByteArrayView bytes) {
  if (body_.size() + bytes.size() > request_.maxBytes) {
    if (!request_.cutAtMaxBytes) {
      fail(Kind::tooLarge);
      return false;
    }
    body_.append(bytes.first(qsizetype(request_.maxBytes - body_.size())));
    succeed(false);
    return false;
  }
  body_.append(bytes);
  // The callback sees the whole body so far after every piece, and can end the read early.
  if (request_.enough && request_.enough(body_)) {
    succeed(false);
    return false;
  }
  return true;
}

void PublicWebRead::redirect(const QByteArray& location) {
  if (hop_ >= std::min(request_.maxRedirects, kMostRedirects) || location.isEmpty()) {
    return fail(Kind::redirect);
  }
  // A relative location is taken against the current URL, so "/b" stays on the same host.
  const QUrl target = url_.resolved(QUrl::fromEncoded(location));
  closeSocket();
  // Must come before beginHop(), which overwrites url_ and checks the new scheme against
  // previous_.
  previous_ = url_;
  ++hop_;
  beginHop(target);
}

void PublicWebRead::closeSocket() {
  if (!socket_) return;
  QSslSocket* socket = std::exchange(socket_, nullptr);
  // Signals are cut before abort(), which could otherwise call disconnected() on this object.
  // Deletion is put off because this often runs inside one of the socket's own signals.
  socket->disconnect(this);
  socket->abort();
  socket->deleteLater();
}

void PublicWebRead::succeed(bool complete) {
  PublicWebAnswer answer;
  // The URL of the last hop, not the one first asked for.
  answer.url = url_;
  answer.contentType = contentType_;
  answer.charset = charset_;
  answer.body = body_;
  answer.complete = complete;
  end(std::move(answer));
}

void PublicWebRead::fail(Kind kind, int status) { end(PublicWebFetchError(kind, status)); }

// The first outcome wins; later calls return at once. The stage is set and finish_ emptied before
// the callback runs, so it cannot be called twice. deleteLater() keeps the object alive while
// callers such as takeHead() still look at stage_ after a failure, but whoever holds a pointer
// must not use it after the callback.
void PublicWebRead::end(Outcome outcome) {
  if (stage_ == Stage::done) return;
  stage_ = Stage::done;
  deadline_.stop();
  closeSocket();
  if (finish_) std::exchange(finish_, nullptr)(std::move(outcome));
  deleteLater();
}
