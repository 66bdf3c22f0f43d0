#pragma once
// The only way the app opens a link in another program: the browser, the
// mail program, a meeting app. Links come from outside data (events, notes,
// answers of services), so only allow-listed schemes go out: http, https,
// mailto, and the meeting schemes MeetingDetector knows. Any other link
// (file:, javascript:, smb:, a custom handler) does nothing.

#include <QUrl>

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;

  // True when the link was allowed and handed to the desktop. An allowed link
  // is passed on unchanged.
  bool open(const QUrl& url);

  // http and https need a host; mailto needs a recipient or a query (a mail
  // with only its body); the meeting schemes need a path.
  static bool isAllowed(const QUrl& url);

 protected:
  // Hands an allowed link to the desktop; false when that failed.
  virtual bool launch(const QUrl& url) = 0;
};
