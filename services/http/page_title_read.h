#pragma once
// The title of a linked page, read through the public-web fetcher: https or
// http (an https page never leads to http), public hosts only, at most three
// redirects, an HTML answer only, its first 512 KiB at most and no further
// than the end of its head. The HTML is only scanned for its title
// (PageTitleScan), never rendered: nothing else of the page is loaded or run.

#include <chrono>

#include "services/http/page_title_source.h"
#include "services/http/public_web_fetch.h"

class PageTitleRead : public PageTitleSource {
 public:
  static constexpr qint64 kMostBytes = 512 * 1024;

  explicit PageTitleRead(PublicWebFetch& fetch, std::chrono::milliseconds timeout = std::chrono::seconds(10));

  QCoro::Task<std::optional<QString>> title(QUrl url) override;

 private:
  PublicWebFetch& fetch_;
  std::chrono::milliseconds timeout_;
};
