#pragma once
// Turns a host name into its addresses for the public-web fetcher. The
// fetcher checks every address it gets and connects to one of those very
// addresses, so a name cannot be resolved again behind its back. Tests pass a
// fake that names the addresses.

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class HostResolver {
 public:
  virtual ~HostResolver() = default;

  using Done = std::function<void(QList<QHostAddress> addresses)>;

  // Looks `host` (an ASCII name) up and calls `done` once, later, on the
  // thread of `context`, with its addresses (none when unknown); never
  // when `context` is gone first.
  virtual void resolve(const QString& host, QObject* context, Done done) = 0;
};

// The system's resolver (QHostInfo: the name service of the machine).
class SystemHostResolver : public HostResolver {
 public:
  void resolve(const QString& host, QObject* context, Done done) override;
};
