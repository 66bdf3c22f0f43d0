#pragma once
// The app's updater: it reads the update feed of the build through the one
// transport and offers the greatest version the build's key signed, when it
// is newer than the running one (an item whose signature does not cover its
// version, build and digest is ignored, whatever version it claims); on the
// user's word it downloads the file to a private temporary file and keeps
// it, in the user's download folder, only when it has the announced length
// and the key signed its digest for that version and build. It never runs,
// unpacks or installs anything: the user installs the file as they
// installed Kelvara.
//
// Feed and download follow https -> https redirects (they carry no key).
// What the user should see is published as prompt(): a newer version found
// by any check; "up to date" or a failure only after a check the user asked
// for (a failed daily check is logged only); the download and its outcome.

#include <QCoroTask>
#include <optional>
#include <stop_token>

#include "app/updates/update_build_settings.h"
#include "app/updates/update_prompt.h"
#include "platform/updater/appcast.h"
#include "platform/updater/downloaded_update.h"
#include "platform/updater/updater.h"
#include "services/http/http_transport.h"

class FeedUpdater : public Updater {
  Q_OBJECT

 public:
  struct Folders {
    QString downloads;  // where a verified file goes
    QString work;       // private (0700): where a download waits until verified
  };

  static constexpr qint64 kLargestFeed = 4 * 1024 * 1024;
  // What a download is named while it is verified in the work folder: one of
  // the app's temporaries, removed by a start once a kill left it there.
  static constexpr char kDownloadTemplate[] = ".download.kelvara-XXXXXX.part";

  FeedUpdater(Services services, HttpTransport& transport, UpdateBuildSettings settings, Folders folders,
              QObject* parent = nullptr);

  const std::optional<UpdatePrompt>& prompt() const { return prompt_; }
  const UpdateBuildSettings& settings() const { return settings_; }

  // The offered version's file; nothing when none is offered or the updater
  // is busy.
  QCoro::Task<> download();
  // Abandons the running download; its partial file is deleted.
  void cancelDownload();
  // Closes the prompt ("Plus tard", "OK", "Fermer"); not during a download.
  void dismiss();

 signals:
  void promptChanged();

 protected:
  void runCheck(CheckTrigger trigger) override;

 private:
  QCoro::Task<> check(CheckTrigger trigger);
  void show(std::optional<UpdatePrompt> prompt);
  QString downloadFailure(const DownloadedUpdate::Outcome& outcome, const AppcastItem& item) const;

  HttpTransport& transport_;
  UpdateBuildSettings settings_;
  Folders folders_;
  std::optional<UpdatePrompt> prompt_;
  std::optional<AppcastItem> offered_;
  std::optional<std::stop_source> downloadStop_;
};
