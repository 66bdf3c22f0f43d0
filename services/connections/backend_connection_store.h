#pragma once
// What every store of a service linked through the maker's backend shares
// (Notion, Asana, Microsoft, Google Calendar, Todoist): the French status
// line, the loading and connection flags, the preference that remembers the
// link across launches, and the browser flow that links it.
//
// The flow: the backend gives the service's authorization page, the page
// opens in the user's browser through the URL opener, and the browser comes
// back on a "kelvara:" URL. Any page or program can open such a URL, and the
// backend's flow carries nothing the app could check, so a store takes its
// callback only while a flow it started waits for one: from an opened page
// until the callback arrives or 15 minutes pass. Any other URL, its own
// included, changes nothing at all.
//
// Everything runs on the main thread; operations never throw and end in the
// status line. The preferences, the clock and the opener must outlive the
// store.

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUrl>
#include <chrono>
#include <exception>
#include <optional>

#include "platform/clock/clock.h"
#include "platform/preferences/preferences.h"
#include "platform/url_opener/url_opener.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"

class BackendConnectionStore : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString statusLine READ statusLine NOTIFY statusLineChanged)
  Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
  Q_PROPERTY(bool isConnected READ isConnected NOTIFY isConnectedChanged)

 public:
  struct Services {
    Preferences& preferences;
    const Clock& clock;
    UrlOpener& urlOpener;
  };

  // How long an opened authorization page may take to come back.
  static constexpr std::chrono::minutes kFlowLifetime{15};

  const QString& statusLine() const { return statusLine_; }
  // True while the store waits for the backend's status (or sync).
  bool isLoading() const { return isLoading_; }
  // Whether a linked account is believed present.
  bool isConnected() const { return isConnected_; }
  // "<key>.backend.oauth.connected": true, false, or removed when unlinked.
  const QString& flagKey() const { return flagKey_; }

  // Asks the backend for the service's authorization page and opens it in
  // the browser; the status line tells the outcome.
  virtual QCoro::Task<> beginOAuth() = 0;
  // Ends the flow when the URL is this store's callback and a flow waits;
  // any other URL changes nothing at all.
  virtual QCoro::Task<> handleOAuthCallback(QUrl url) = 0;
  // Unlinks on the backend and forgets the link here whatever the backend
  // answered.
  virtual QCoro::Task<> disconnect() = 0;

 signals:
  void statusLineChanged();
  void isLoadingChanged();
  void isConnectedChanged();

 protected:
  // `key` names the service on the backend and in its callback ("notion");
  // `name` is how the texts call it ("Notion"). Starts as believed connected
  // when the flag says so ("<name> connecté via Backend Kelvara"), else "<name>
  // non connecté"; nothing is asked of the network.
  BackendConnectionStore(Services services, const QString& key, QString name, QObject* parent);

  // How the store answered a callback URL.
  enum class Callback {
    notOurs,    // not its URL, or no flow waits: nothing changed
    connected,  // flag true, connected, "<name> connecté via Backend Kelvara."
    refused,    // "OAuth <name> refusé : <message>", nothing else changed
  };
  // Ends the waiting flow when `addressedHere` (the URL is this store's own)
  // and one waits; then reads the outcome and applies it as above.
  Callback takeCallback(const QUrl& url, bool addressedHere);

  // Awaits the backend's authorization page, opens it in the browser and
  // starts the wait for its callback. None when it opened, else the
  // failure's description; nothing else is touched either way.
  QCoro::Task<std::optional<QString>> openAuthorization(QCoro::Task<QUrl> page);

  const QString& name() const { return name_; }
  const Clock& clock() const { return clock_; }
  void setStatusLine(const QString& line);
  void setLoading(bool loading);
  void setConnected(bool connected);
  void storeFlag(bool connected);
  void removeFlag();

  // The texts every service words the same way.
  QString notConnectedText() const { return Format::format(Loc::text("%@ non connecté"), {name_}); }
  QString connectedToText(const QString& account) const {
    return Format::format(Loc::text("%@ connecté : %@"), {name_, account});
  }
  QString notConfiguredText() const {
    return Format::format(Loc::text("Backend %@ non configuré."), {name_});
  }
  QString openedText() const {
    return Format::format(Loc::text("OAuth %@ ouvert via Backend Kelvara."), {name_});
  }
  QString failureText(const QString& description) const {
    return Format::format(Loc::text("%@ : %@"), {name_, description});
  }
  QString disconnectedText() const { return Format::format(Loc::text("%@ déconnecté"), {name_}); }

  // What a failure of the backend says of itself: for an HTTP failure, the
  // server's message and the status in parentheses.
  static QString describe(const std::exception& failure);
  // The backend's answer, or none with the failure's description in
  // `failure` (which must outlive the task).
  template <class T>
  static QCoro::Task<std::optional<T>> answerOf(QCoro::Task<T> call, QString& failure) {
    try {
      co_return co_await call;
    } catch (const std::exception& e) {
      failure = describe(e);
    }
    co_return std::nullopt;
  }

 private:
  Preferences& preferences_;
  const Clock& clock_;
  UrlOpener& urlOpener_;
  QString flagKey_;
  QString name_;
  QString statusLine_;
  bool isLoading_ = false;
  bool isConnected_ = false;
  std::optional<QDateTime> flowStartedAt_;  // none: no flow waits
};
