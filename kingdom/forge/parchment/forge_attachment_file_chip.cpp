/*
 * Lays out and paints a one-line chip, with a document icon, the file's name and a download mark,
 * and opens the URL on a click. The name gets whatever width the fixed parts leave, and sizing,
 * shortening and painting share the same helpers so that they agree. The URL and title are set
 * only in the constructor, which is why the tooltip and accessible name can be computed there
 * once.
 */
#include "kingdom/forge/parchment/forge_attachment_file_chip.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"
#include "kingdom/forge/parchment/forge_parchment_paint.h"
#include "platform/url_opener/url_opener.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"
#include "rules/core/text.h"

namespace {

constexpr qreal kChipPadH = 9;
constexpr qreal kChipPadV = 6;
constexpr qreal kChipIconGap = 6;
constexpr qreal kChipSymbol = 10;
constexpr qreal kMinNameWidth = 40;

QFont nameFont() { return Theme::body(11, true); }

// The name starts at 9 + 10 + 6 = 25; with the gap, mark and padding on the right, the fixed parts
// take 50 in all.
qreal nameLeft() { return kChipPadH + kChipSymbol + kChipIconGap; }
qreal chromeWidth() { return nameLeft() + kChipIconGap + kChipSymbol + kChipPadH; }

}  // namespace

ForgeAttachmentFileChip::ForgeAttachmentFileChip(QUrl url, std::optional<QString> title, UrlOpener* opener,
                                                 QWidget* parent)
    : QAbstractButton(parent), url_(std::move(url)), title_(std::move(title)) {
  setCursor(Qt::PointingHandCursor);
  // Maximum makes the hint the widest the chip should get, while a layout may still squeeze it
  // down to minimumSizeHint.
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  const QString name = displayName();
  setAccessibleName(name);
  setToolTip(Format::format(Loc::text("Télécharger « %@ »"), {name}));
  // The opener is held as a plain pointer: it must outlive the chip's last click. With a null one
  // a click does nothing.
  connect(this, &QAbstractButton::clicked, this, [this, opener] {
    if (opener) opener->open(url_);
  });
}

QString ForgeAttachmentFileChip::displayName(const QUrl& url, const std::optional<QString>& title) {
  // Trimming serves the test alone; a title with spaces around it is returned with them.
  if (title && !Text::trimWhitespaceAndNewlines(*title).isEmpty()) return *title;
  // A path ending in "plan%20v2.pdf" gives "plan v2.pdf"; one ending in a slash or in a part
  // without a dot falls through to the fixed text.
  const QString last = url.fileName(QUrl::FullyDecoded);
  if (last.contains(u'.')) return last;
  return QStringLiteral("Pièce jointe");
}

QString ForgeAttachmentFileChip::shownName() const {
  // A chip 150 wide leaves 100 for the name; below 50 the clamp gives zero instead of a negative
  // width.
  return QFontMetricsF(nameFont()).elidedText(displayName(), Qt::ElideMiddle, std::max(0.0, width() - chromeWidth()));
}

QSize ForgeAttachmentFileChip::sizeHint() const {
  const QFontMetricsF metrics(nameFont());
  // Rounded up, so that a chip at its hinted width does not shorten the name for want of a
  // fraction of a pixel.
  return QSize(int(std::ceil(chromeWidth() + metrics.horizontalAdvance(displayName()))),
               int(std::ceil(kChipPadV * 2 + std::max(kChipSymbol, metrics.height()))));
}

QSize ForgeAttachmentFileChip::minimumSizeHint() const {
  // 50 for the fixed parts plus 40 for the name: 90 wide, however long the name is.
  return QSize(int(std::ceil(chromeWidth() + kMinNameWidth)), sizeHint().height());
}

void ForgeAttachmentFileChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  ForgeParchmentPaint::card(painter, rect(), 7, ForgeParchmentPaint::faded(Theme::card, this, 0.84),
                            ForgeParchmentPaint::faded(Theme::border, this, 0.22));
  const qreal midY = height() / 2.0;
  // The bundled icons have no plain document or hollow download mark: the
  // nearest ones stand for them.
  IconCatalogue::paint(painter, QRectF(kChipPadH, midY - kChipSymbol / 2, kChipSymbol, kChipSymbol),
                       QStringLiteral("doc.richtext.fill"), Theme::color(Theme::primaryBright, this));
  painter.setFont(nameFont());
  painter.setPen(Theme::color(Theme::text, this));
  painter.drawText(QRectF(nameLeft(), 0, std::max(0.0, width() - chromeWidth()), height()),
                   Qt::AlignLeft | Qt::AlignVCenter, shownName());
  // Placed from the right edge, so it stays put when the name is shortened: at width 150 it spans
  // 131 to 141.
  IconCatalogue::paint(
      painter, QRectF(width() - kChipPadH - kChipSymbol, midY - kChipSymbol / 2, kChipSymbol, kChipSymbol),
      QStringLiteral("arrow.down.circle.fill"), Theme::color(Theme::textDim, this));
}
