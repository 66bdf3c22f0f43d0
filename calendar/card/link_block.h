#pragma once
// The quest card's "LIEN" block: the link chip of a web page, clipped and
// outlined, at most 220 points high; a click opens the link through the URL
// opener, and its tooltip is the whole address.

#include <QAbstractButton>
#include <QUrl>

#include "app/link_services.h"

class LinkPreviewView;

class LinkBlock : public QWidget {
  Q_OBJECT

 public:
  // The services must outlive the block.
  LinkBlock(const QUrl& url, const LinkServices& services, QWidget* parent = nullptr);

  LinkPreviewView* chip() const { return chip_; }
  QAbstractButton* opener() const { return button_; }

 private:
  LinkPreviewView* chip_;
  QAbstractButton* button_;
};
