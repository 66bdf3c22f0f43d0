#pragma once
// How the screens show and open links that come from outside data, made once
// by the application object: page titles read through the public-web
// fetcher, the URL opener, and the fetcher itself for pictures.

#include "platform/url_opener/url_opener.h"
#include "services/http/page_title_source.h"
#include "services/http/public_web_fetch.h"

struct LinkServices {
  PageTitleSource& pageTitles;
  UrlOpener& urlOpener;
  PublicWebFetch& publicWeb;
};
