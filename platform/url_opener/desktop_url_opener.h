#pragma once
// Opens allowed links with the desktop's handler: xdg-open, started detached
// with the link as its one argument (no shell).

#include "platform/url_opener/url_opener.h"

class DesktopUrlOpener : public UrlOpener {
 protected:
  bool launch(const QUrl& url) override;
};
