#pragma once
// A ticket's comments on the parchment, one card each (author, date, text in
// light Markdown) in the ticket's order. Up to five are laid out in full;
// more get a scroll area of their own, at most 622 points high, whose
// indicator always shows.

#include <QDateTime>
#include <QList>
#include <QTimeZone>
#include <QWidget>

#include "rules/linear/linear_issue_comment.h"

class QScrollArea;
class UrlOpener;

class ForgeParchmentComments : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kScrollFrom = 6;
  static constexpr int kMostScrollHeight = 622;

  ForgeParchmentComments(const QList<LinearIssueComment>& comments, UrlOpener* opener, QWidget* parent = nullptr);

  // The one way a comment's date is written: short date and short time in
  // the app's language, on the wall clock of `zone`.
  static QString dateText(const QDateTime& createdAt, const QTimeZone& zone);
  // The author shown: the name Linear gave, else "Linear".
  static QString authorText(const LinearIssueComment& comment);

  // The scroll area holding the cards; none while they are laid out in full.
  QScrollArea* scrollArea() const { return scrollArea_; }
  QList<QWidget*> cards() const { return cards_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QScrollArea* scrollArea_ = nullptr;
  QList<QWidget*> cards_;
};
