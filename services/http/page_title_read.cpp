#include "services/http/page_title_read.h"

#include "rules/calendar/page_title_scan.h"

PageTitleRead::PageTitleRead(PublicWebFetch& fetch, std::chrono::milliseconds timeout)
    : fetch_(fetch), timeout_(timeout) {}

QCoro::Task<std::optional<QString>> PageTitleRead::title(QUrl url) {
  PublicWebRequest request;
  request.url = std::move(url);
  request.allowHttp = true;
  request.maxRedirects = 3;
  request.maxBytes = kMostBytes;
  request.cutAtMaxBytes = true;
  request.timeout = timeout_;
  request.contentTypes = {"text/html", "application/xhtml+xml"};
  request.enough = &PageTitleScan::headEnded;
  try {
    const PublicWebAnswer page = co_await fetch_.fetch(std::move(request));
    co_return PageTitleScan::title(page.body, page.charset);
  } catch (const PublicWebFetchError&) {
    // No title: the chip keeps the one it derives from the link.
  }
  co_return std::nullopt;
}
