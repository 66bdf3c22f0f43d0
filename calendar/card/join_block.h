#pragma once
// The quest card's join block: "Rejoindre <service>" opening the meeting,
// then "Copier le lien" (the address on the clipboard, as plain text) and
// "Partager" (a new mail whose body is the address). The meeting address is
// the block's tooltip. Links leave through the URL opener.

#include <QWidget>

#include "rules/calendar/meeting_link.h"

class QAbstractButton;
class UrlOpener;

class JoinBlock : public QWidget {
  Q_OBJECT

 public:
  // The opener must outlive the block.
  JoinBlock(MeetingLink link, UrlOpener& opener, QWidget* parent = nullptr);

  QAbstractButton* joinButton() const { return join_; }
  QAbstractButton* copyButton() const { return copy_; }
  QAbstractButton* shareButton() const { return share_; }

  // The mail "Partager" opens: no recipient, the address as its body.
  static QUrl shareMail(const QUrl& meeting);

 private:
  MeetingLink link_;
  QAbstractButton* join_;
  QAbstractButton* copy_;
  QAbstractButton* share_;
};
