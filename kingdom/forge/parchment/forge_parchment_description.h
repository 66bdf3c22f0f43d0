#pragma once
// The ticket's description on the parchment: its text without the blank
// lines around it, in light Markdown; while the detail is on its way and
// nothing readable is known, a loading line; else a sentence saying Linear
// has no description.

#include <QString>
#include <QWidget>

#include "rules/linear/linear_issue.h"

class UrlOpener;

class ForgeParchmentDescription : public QWidget {
  Q_OBJECT

 public:
  enum class Look { text, empty, loading };
  struct Content {
    Look look = Look::empty;
    QString text;  // the trimmed description, for Look::text
    bool operator==(const Content&) const = default;
  };
  static Content content(const LinearIssue& issue, bool isLoadingDetail);

  ForgeParchmentDescription(const LinearIssue& issue, bool isLoadingDetail, UrlOpener* opener,
                            QWidget* parent = nullptr);

  const Content& shown() const { return content_; }

 private:
  Content content_;
};
