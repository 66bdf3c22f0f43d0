#pragma once
// What the updater has to tell the user, shown by the update window.

#include <QString>

struct UpdatePrompt {
  enum class Kind {
    available,       // a newer version: download it, or later
    upToDate,        // a check the user asked for found nothing newer
    checkFailed,     // a check the user asked for failed: `error`
    downloading,     // the file is on its way
    downloaded,      // the verified file is at `path`
    downloadFailed,  // `error`; nothing was kept
  };
  Kind kind = Kind::upToDate;
  QString version;  // the offered version; the running one when up to date
  QString notes;    // available: the feed's notes, plain text
  QString path;     // downloaded
  QString error;    // checkFailed, downloadFailed: what failed

  bool operator==(const UpdatePrompt&) const = default;
};
