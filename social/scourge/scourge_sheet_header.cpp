/*
 * Paints a bar by hand, with an icon tile on the left, two wrapped texts beside it and a child
 * button on the right. textWidth() and textHeight() tie layout and painting together:
 * heightForWidth() uses them to ask for room, and paintEvent() uses them again to centre the texts
 * in the room obtained. A font, gap or margin changed in the painting therefore has to change in
 * the measures as well. A click on the button and a call from the host both end in close().
 */
#include "social/scourge/scourge_sheet_header.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"
#include "rules/core/loc.h"

namespace {

// The gap between title and subtitle, counted in textHeight() and applied again in paintEvent().
constexpr qreal kTextGap = 1;

// Draws nothing but the icon and leaves clicks to QAbstractButton. It takes no focus, so Tab never
// stops on it.
class CloseButton : public QAbstractButton {
 public:
  explicit CloseButton(QWidget* parent) : QAbstractButton(parent) {
    setFixedSize(ScourgeSheetHeader::kCloseSize, ScourgeSheetHeader::kCloseSize);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setToolTip(Loc::text("Fermer"));
    setAccessibleName(Loc::text("Fermer"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    IconCatalogue::paint(painter, rect(), QStringLiteral("xmark.circle.fill"),
                         Theme::color(Theme::textFaint, this));
  }
};

}  // namespace

ScourgeSheetHeader::ScourgeSheetHeader(QString title, QString subtitle, std::function<void()> onClose,
                                       int iconSize, Icon icon, QWidget* parent)
    : QWidget(parent),
      title_(std::move(title)),
      subtitle_(std::move(subtitle)),
      onClose_(std::move(onClose)),
      iconSize_(iconSize),
      icon_(std::move(icon)),
      close_(new CloseButton(this)) {
  connect(close_, &QAbstractButton::clicked, this, [this] { close(); });
  // With a fixed vertical policy and height-for-width, a layout gives the bar the height that
  // heightForWidth() computes and does not stretch it.
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void ScourgeSheetHeader::setTitle(const QString& title) {
  if (title == title_) return;
  title_ = title;
  // A new title may wrap onto more or fewer lines, so the layout has to ask for the height again
  // before the repaint is right.
  updateGeometry();
  update();
}

// The tile's side stays iconSize_ whatever is drawn in it, so a repaint is enough. Two
// std::function values cannot be compared, hence no early return as in setTitle().
void ScourgeSheetHeader::setIcon(Icon icon) {
  icon_ = std::move(icon);
  update();
}

void ScourgeSheetHeader::close() const {
  // Without a close action this does nothing; calling an empty std::function would throw.
  if (onClose_) onClose_();
}

qreal ScourgeSheetHeader::textWidth(int width) const {
  // What remains after both margins, the tile, a gap on each side of the text and the button: 460
  // wide with a tile of 44 leaves 460 - 32 - 44 - 22 - 16 = 346. The floor of 1 keeps the width
  // positive on a very narrow bar.
  return std::max<qreal>(width - 2 * kPadding - iconSize_ - 2 * kSpacing - kCloseSize, 1);
}

qreal ScourgeSheetHeader::textHeight(qreal width) const {
  const QRectF bounds(0, 0, width, 10000);
  const qreal title =
      QFontMetricsF(Theme::display(17)).boundingRect(bounds, Qt::TextWordWrap, title_).height();
  const qreal subtitle =
      QFontMetricsF(Theme::body(11)).boundingRect(bounds, Qt::TextWordWrap, subtitle_).height();
  return title + kTextGap + subtitle;
}

int ScourgeSheetHeader::heightForWidth(int width) const {
  // The taller of tile and texts decides. Fractions round up so that the last line keeps its room:
  // texts of 47.2 beside a tile of 44 give 48 + 32 = 80.
  return int(std::ceil(std::max<qreal>(iconSize_, textHeight(textWidth(width))))) + 2 * kPadding;
}

QSize ScourgeSheetHeader::sizeHint() const { return {460, heightForWidth(460)}; }

void ScourgeSheetHeader::resizeEvent(QResizeEvent*) {
  // At 460 by 80 the button lands at x 460 - 16 - 16 = 428 and y (80 - 16) / 2 = 32.
  close_->move(width() - kPadding - kCloseSize, (height() - kCloseSize) / 2);
}

void ScourgeSheetHeader::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal inner = height() - 2 * kPadding;
  const QRectF tile(kPadding, kPadding + (inner - iconSize_) / 2, iconSize_, iconSize_);
  QPainterPath shape;
  shape.addRoundedRect(tile, 9, 9);
  painter.fillPath(shape, Theme::color(Theme::cardElevated, this));
  painter.strokePath(shape,
                     QPen(Theme::color(Theme::border, this), 1.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  // Neither clipped nor scaled: a larger picture overflows the tile.
  if (icon_) icon_(painter, tile);

  const qreal width = textWidth(this->width());
  const qreal left = tile.right() + kSpacing;
  const qreal top = kPadding + (inner - textHeight(width)) / 2;
  // Receives the title's real bounds, so the subtitle starts below however many lines the title
  // took.
  QRectF drawn;
  painter.setFont(Theme::display(17));
  painter.setPen(Theme::color(Theme::text, this));
  painter.drawText(QRectF(left, top, width, 10000), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, title_,
                   &drawn);
  painter.setFont(Theme::body(11));
  painter.setPen(Theme::color(Theme::textDim, this));
  painter.drawText(QRectF(left, drawn.bottom() + kTextGap, width, 10000),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, subtitle_);
}
