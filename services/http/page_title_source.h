#pragma once
// Where a link chip gets the title of the page it shows.

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <optional>

class PageTitleSource {
 public:
  virtual ~PageTitleSource() = default;

  // The page's title, trimmed; absent when the page cannot be read safely,
  // names none, or anything fails: never an error. Takes the URL by value:
  // the caller's copy may change while this waits.
  virtual QCoro::Task<std::optional<QString>> title(QUrl url) = 0;
};
