#pragma once
// Why the public-web fetcher gave nothing. Its text never holds the address,
// a header or the body: callers show their own words ("Screenshot
// indisponible") or nothing at all.

#include <QString>
#include <stdexcept>

class PublicWebFetchError : public std::runtime_error {
 public:
  enum class Kind {
    refused,        // never sent: a scheme, an address or a credential the rules forbid
    redirect,       // a redirect past the limit, without a usable target, or to a refused scheme
    status,         // an answer other than 200 (or a redirect)
    contentType,    // a media type the caller does not take
    tooLarge,       // a body over the caller's limit
    timedOut,       // the whole read took longer than allowed
    unreachable,    // no connection to any checked address
    tls,            // the certificate does not vouch for the host
    malformed,      // not an HTTP/1.1 answer this client reads (or an encoded body)
    imageTooLarge,  // an image over 8192 pixels a side: never decoded
    notAnImage,     // bytes that are no PNG, JPEG, GIF or WebP image
    cancelled,      // the fetcher went away first
  };

  explicit PublicWebFetchError(Kind kind, int status = 0);
  Kind kind() const { return kind_; }
  // The HTTP status of a `status` failure, else 0.
  int status() const { return status_; }

 private:
  Kind kind_;
  int status_;
};
