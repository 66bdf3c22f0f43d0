#pragma once
// The public-web fetcher the app runs: every read on the fetcher's own
// thread (PublicWebRead), its answer handed back to the caller's thread.
//
// Why its own HTTP client rather than QNetworkAccessManager: the manager
// resolves the host itself when it connects, so an address checked before
// the request could differ from the one reached (a name that answers a
// public address, then a private one, "DNS rebinding"), and it cannot be
// told which address to use. Here the name is resolved once, every address
// is checked, the socket connects to a checked address, and TLS verifies
// the certificate against the host name.
//
// The app makes one with no options. Only tests name a resolver, origins
// reached whatever their addresses, or certificates to trust: nothing in
// the preferences or the environment reaches them.

#include <QList>
#include <QSslCertificate>
#include <QThread>
#include <QUrl>
#include <memory>

#include "services/http/host_resolver.h"
#include "services/http/public_web_fetch.h"

class DirectPublicWebFetch : public PublicWebFetch {
 public:
  struct Options {
    // None: the system's resolver.
    std::shared_ptr<HostResolver> resolver;
    // Exact origins (scheme, host, port) whose addresses are not checked:
    // a test's own loopback server.
    QList<QUrl> allowedOrigins;
    QList<QSslCertificate> extraTrustedCertificates;
  };

  DirectPublicWebFetch();
  explicit DirectPublicWebFetch(Options options);
  // Reads still running end as `cancelled`.
  ~DirectPublicWebFetch() override;

  QCoro::Task<PublicWebAnswer> fetch(PublicWebRequest request) override;

 private:
  std::shared_ptr<HostResolver> resolver_;
  QList<QUrl> allowedOrigins_;
  QList<QSslCertificate> extraTrustedCertificates_;
  QThread thread_;
  QObject* home_;  // lives on thread_; the parent of the running reads
};
