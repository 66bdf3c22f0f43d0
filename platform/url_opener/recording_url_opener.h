#pragma once
// A URL opener for tests: keeps the rule, records what would have opened.

#include <QList>

#include "platform/url_opener/url_opener.h"

class RecordingUrlOpener : public UrlOpener {
 public:
  const QList<QUrl>& opened() const { return opened_; }

 protected:
  bool launch(const QUrl& url) override {
    opened_.append(url);
    return true;
  }

 private:
  QList<QUrl> opened_;
};
