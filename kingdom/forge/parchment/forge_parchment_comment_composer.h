#pragma once
// The field at the foot of the parchment that posts a comment on the ticket:
// plain text growing from one to five lines, then scrolling, and a send
// button, the only way to send (no key does it). The text sent is the draft
// without the blank space around it; the field empties when Linear took it
// and keeps the draft as typed when it did not. While a comment goes, the
// field is locked and the button turns. A composer belongs to one ticket:
// another ticket gets a fresh one, and a send under way still completes.

#include <QCoroTask>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>

#include "rules/linear/linear_issue.h"

class ForgeParchmentOwner;
class QAbstractButton;

class ForgeParchmentCommentComposer : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMostLines = 5;

  ForgeParchmentCommentComposer(LinearIssue issue, ForgeParchmentOwner* owner, QWidget* parent = nullptr);

  const LinearIssue& issue() const { return issue_; }
  QPlainTextEdit* field() const { return field_; }
  QAbstractButton* sendButton() const { return button_; }
  bool isSending() const { return sending_; }
  // The draft holds more than white space and line ends.
  bool hasText() const;
  // The lines the field shows at once.
  int shownLines() const;

  // Sends the trimmed draft unless it is blank or a send is under way;
  // returns at once.
  void send();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void updateLook();
  static QCoro::Task<> deliver(QPointer<ForgeParchmentCommentComposer> self, ForgeParchmentOwner* owner,
                               LinearIssue issue, QString text);

  LinearIssue issue_;
  ForgeParchmentOwner* owner_;
  QPlainTextEdit* field_ = nullptr;
  QAbstractButton* button_ = nullptr;
  bool sending_ = false;
};
