#pragma once
// The files attached to a ticket, one chip each under the other, each as
// wide as its name; an attachment without address takes no room.

#include <QList>
#include <QWidget>

#include "rules/linear/linear_issue_attachment.h"

class ForgeAttachmentFileChip;
class UrlOpener;

class ForgeParchmentFiles : public QWidget {
  Q_OBJECT

 public:
  ForgeParchmentFiles(const QList<LinearIssueAttachment>& attachments, UrlOpener* opener, QWidget* parent = nullptr);

  const QList<ForgeAttachmentFileChip*>& chips() const { return chips_; }

 private:
  QList<ForgeAttachmentFileChip*> chips_;
};
