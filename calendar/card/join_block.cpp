/*
 * Lays out one prominent button over two small ones, all acting on the same meeting address. The
 * link is stored in the block and read at each click; joining and sharing go through the opener,
 * while copying goes straight to the clipboard. The tooltip and the copied text use the same fully
 * encoded form.
 */
#include "calendar/card/join_block.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"
#include "calendar/card/filled_card_button.h"
#include "platform/url_opener/url_opener.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"

namespace {

// The parent must not be null: its theme colour and pixel ratio are used to render the icon, once,
// at this moment.
QPushButton* smallButton(const QString& title, const QString& symbol, const QString& name, QWidget* parent) {
  auto* button = new QPushButton(title, parent);
  button->setObjectName(name);
  button->setFont(Theme::body(11, true));
  button->setIcon(QIcon(
      IconCatalogue::pixmap(symbol, Theme::color(Theme::text, parent), 12, parent->devicePixelRatioF())));
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

}  // namespace

// The parameter is moved from here, so the body reads link_ instead.
JoinBlock::JoinBlock(MeetingLink link, UrlOpener& opener, QWidget* parent)
    : QWidget(parent), link_(std::move(link)) {
  setObjectName(QStringLiteral("questCard.join"));
  setToolTip(link_.url.toString(QUrl::FullyEncoded));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  join_ = new FilledCardButton(
      Format::format(Loc::string("questCard.join", "Rejoindre %@"), {label(link_.provider)}),
      QStringLiteral("video.fill"), QStringLiteral("arrow.up.right"), Theme::primary, this);
  join_->setObjectName(QStringLiteral("questCard.joinMeeting"));
  // The block is the connection's context, so the handler goes away with it and link_ is valid
  // whenever it runs.
  connect(join_, &QAbstractButton::clicked, this, [this, &opener] { opener.open(link_.url); });
  column->addWidget(join_);

  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  copy_ = smallButton(Loc::string("questCard.copyLink", "Copier le lien"), QStringLiteral("doc.on.doc"),
                      QStringLiteral("questCard.copyLink"), this);
  connect(copy_, &QAbstractButton::clicked, this, [this] {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(link_.url.toString(QUrl::FullyEncoded));
  });
  row->addWidget(copy_);
  share_ = smallButton(Loc::string("questCard.shareLink", "Partager"), QStringLiteral("square.and.arrow.up"),
                       QStringLiteral("questCard.shareLink"), this);
  connect(share_, &QAbstractButton::clicked, this, [this, &opener] { opener.open(shareMail(link_.url)); });
  row->addWidget(share_);
  row->addStretch(1);
  column->addLayout(row);
}

// The address is encoded a second time so that its own separators stay inside the body: "?a=1&b=2"
// becomes "%3Fa%3D1%26b%3D2", where a bare "&" would start another mail field. An existing "%20"
// becomes "%2520" and decodes back to "%20". The encoded bytes are plain ASCII, so fromLatin1
// loses nothing.
QUrl JoinBlock::shareMail(const QUrl& meeting) {
  return QUrl(QStringLiteral("mailto:?body=") +
                  QString::fromLatin1(QUrl::toPercentEncoding(meeting.toString(QUrl::FullyEncoded))),
              QUrl::StrictMode);
}
