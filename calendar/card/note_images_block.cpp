/*
 * Shows the pictures of a note as a column of cells and reads them through a small queue. The
 * block queues its cells and starts reads up to its limit; each cell ends its read in settle(),
 * whose phaseChanged signal frees a slot and lets readNext() start another. A cell has one height
 * rule per phase, so settling also makes the column lay itself out again. Failure never leaves a
 * cell as an exception: it arrives as an absent image and turns into a link.
 */
#include "calendar/card/note_images_block.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "rules/core/loc.h"

namespace {

constexpr int kLoadingHeight = 150;
constexpr qreal kRadius = 8;

// The picture, or nothing when it cannot be had: the cell says so itself.
QCoro::Task<std::optional<QImage>> readPicture(PublicWebFetch& web, PublicWebRequest request) {
  try {
    // Awaited inside the try block, so that an exception thrown by the fetch is caught here rather
    // than passed on to the cell.
    co_return co_await web.fetchImage(std::move(request), NoteImageCell::fit());
  } catch (const std::exception&) {
    // Refused, too large, unreachable or not a picture: the cell's link.
  }
  co_return std::nullopt;
}

// A picture's address behind a text with the photo symbol, drawn as a link
// and opened through the URL opener: "Screenshot indisponible" for a picture
// that could not be had, the address itself for one past the first eight.
class PictureLink : public QAbstractButton {
 public:
  PictureLink(const QString& objectName, const QString& text, const QUrl& url, UrlOpener& opener,
              QWidget* parent)
      : QAbstractButton(parent) {
    setObjectName(objectName);
    setText(text);
    // The text is elided when the link is narrow, so the tooltip keeps the full address readable.
    setToolTip(url.toString(QUrl::FullyEncoded));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The address is copied into the handler, but the opener is held by reference and must outlive
    // the link.
    connect(this, &QAbstractButton::clicked, this, [url, &opener] { opener.open(url); });
  }

  QSize sizeHint() const override {
    const QFontMetrics metrics(Theme::body(11, true));
    // The 14 + 6 on the left make up the 20 pixels at which paintEvent() starts the text; a change
    // to one needs the other.
    return {14 + 6 + metrics.horizontalAdvance(text()), qMax(metrics.height(), 14) + 4};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor color = Theme::color(Theme::textDim, this);
    const qreal mid = height() / 2.0;
    IconCatalogue::paint(p, QRectF(0, mid - 6, 12, 12), QStringLiteral("photo"), color);
    QFont font = Theme::body(11, true);
    font.setUnderline(underMouse());
    p.setFont(font);
    p.setPen(color);
    const QRectF line(20, 0, width() - 20, height());
    // Eliding in the middle keeps both the host and the file name of a long address in view.
    p.drawText(line, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(font).elidedText(text(), Qt::ElideMiddle, int(line.width())));
  }
};

}  // namespace

NoteImageCell::NoteImageCell(QUrl url, const LinkServices& services, QWidget* parent)
    : QWidget(parent), url_(std::move(url)), services_(services) {
  setObjectName(QStringLiteral("questCard.screenshot"));
  // No layout: the cell's own height for its width is the one that counts.
  QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  auto* bar = new QProgressBar(this);
  bar->setRange(0, 0);  // busy: no known end
  bar->setTextVisible(false);
  progress_ = bar;
}

PublicWebRequest NoteImageCell::request(const QUrl& url) {
  PublicWebRequest request;
  request.url = url;
  request.allowHttp = false;
  request.maxRedirects = 3;
  request.maxBytes = 10 * 1024 * 1024;
  request.timeout = std::chrono::seconds(15);
  return request;
}

void NoteImageCell::load() {
  // The cell is the context of this connection, so a read that ends after the cell is destroyed
  // calls nothing. The coroutine itself holds its own request and no pointer to the cell.
  QCoro::connect(readPicture(services_.publicWeb, request(url_)), this,
                 [this](std::optional<QImage> image) { settle(std::move(image)); });
}

void NoteImageCell::settle(std::optional<QImage> image) {
  // progress_ is a QPointer and becomes null here, which is how placeChildren() knows to skip the
  // bar afterwards.
  delete progress_;
  // A null image counts as a failure too, so the loaded phase always has something to draw.
  if (image && !image->isNull()) {
    image_ = *image;
    phase_ = Phase::loaded;
  } else {
    phase_ = Phase::failed;
    auto* link = new PictureLink(QStringLiteral("questCard.screenshotFailed"),
                                 Loc::string("questCard.screenshotUnavailable", "Screenshot indisponible"),
                                 url_, services_.urlOpener, this);
    failure_ = link;
    // No layout places the link, and a child created under a visible parent stays hidden until
    // shown: both steps are needed.
    placeChildren();
    link->show();
  }
  // The height rule has changed with the phase, for example from the fixed 150 to the picture's
  // own height, so the parent layout must ask again.
  updateGeometry();
  update();
  // Sent last, so that a listener finds the phase, the image and the link already in their final
  // state.
  emit phaseChanged(phase_);
}

void NoteImageCell::resizeEvent(QResizeEvent*) { placeChildren(); }

void NoteImageCell::placeChildren() {
  if (progress_) {
    // The bar is at most 120 wide and centred: in a cell 300 wide it starts at (300 - 120) / 2 =
    // 90.
    const int barWidth = qMin(width(), 120);
    progress_->setGeometry((width() - barWidth) / 2, (height() - progress_->sizeHint().height()) / 2,
                           barWidth, progress_->sizeHint().height());
  }
  if (failure_)
    failure_->setGeometry(0, 0, qMin(width(), failure_->sizeHint().width()), failure_->sizeHint().height());
}

int NoteImageCell::heightForWidth(int width) const {
  switch (phase_) {
    case Phase::loading:
      return kLoadingHeight;
    case Phase::loaded:
      // Rounded up, so the last row of the picture is not cut: 2048 x 1000 shown 300 wide is
      // 146.48 high and takes 147. The test for zero width guards the division.
      return image_.width() > 0 ? int(std::ceil(double(width) * image_.height() / image_.width())) : 0;
    case Phase::failed:
      return failure_ ? failure_->sizeHint().height() : 0;
  }
  return 0;
}

QSize NoteImageCell::sizeHint() const {
  // Its width is the column's (the policy ignores this one).
  const int width = phase_ == Phase::loaded ? qMin(image_.width(), 300) : 300;
  return {width, heightForWidth(width)};
}

// The zero width lets the column shrink freely. Passing 0 to heightForWidth() is fine while
// loading or failed, as neither height depends on the width.
QSize NoteImageCell::minimumSizeHint() const { return {0, phase_ == Phase::loaded ? 0 : heightForWidth(0)}; }

void NoteImageCell::paintEvent(QPaintEvent*) {
  if (phase_ != Phase::loaded) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // The height comes from the width, not from height(), so the picture keeps its proportions if
  // the layout gives the cell more room. The half-pixel inset keeps the one-pixel border inside
  // the widget.
  const QRectF box = QRectF(0, 0, width(), heightForWidth(width())).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath clip;
  clip.addRoundedRect(box, kRadius, kRadius);
  p.save();
  p.setClipPath(clip);
  p.drawImage(box, image_);
  // The clip is lifted before the border is drawn; otherwise it would cut away the outer half of
  // the stroke.
  p.restore();
  QColor stroke = Theme::color(Theme::border, this);
  stroke.setAlphaF(0.5);
  p.setPen(QPen(stroke, 1));
  p.setBrush(Qt::NoBrush);
  p.drawPath(clip);
}

NoteImagesBlock::NoteImagesBlock(const QList<QUrl>& urls, const LinkServices& services, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("questCard.screenshots"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(new ThemedText(Loc::string("questCard.screenshotsHeader", "SCREENSHOTS"),
                                   Theme::display(11), Theme::textFaint, this));
  for (qsizetype i = 0; i < urls.size(); ++i) {
    if (i < kMostPictures) {
      auto* cell = new NoteImageCell(urls[i], services, this);
      // A cell reports once, when its read ends, so each decrement answers one increment in
      // readNext().
      connect(cell, &NoteImageCell::phaseChanged, this, [this] {
        --reading_;
        readNext();
      });
      waiting_.append(cell);
      column->addWidget(cell);
    } else {
      column->addWidget(new PictureLink(QStringLiteral("questCard.screenshotLink"),
                                        urls[i].toString(QUrl::FullyEncoded), urls[i], services.urlOpener,
                                        this));
    }
  }
  // Called once the whole queue is built, so the first reads start from the top of the column.
  readNext();
}

void NoteImagesBlock::readNext() {
  while (reading_ < kMostReadsAtOnce && !waiting_.isEmpty()) {
    QPointer<NoteImageCell> cell = waiting_.takeFirst();
    // A cell destroyed while waiting leaves a null pointer behind; it is passed over without
    // taking a slot.
    if (!cell) continue;
    // Counted before load(), so the slot is already taken whenever the cell reports back.
    ++reading_;
    cell->load();
  }
}

QList<NoteImageCell*> NoteImagesBlock::cells() const {
  return findChildren<NoteImageCell*>(Qt::FindDirectChildrenOnly);
}

QList<QAbstractButton*> NoteImagesBlock::links() const {
  QList<QAbstractButton*> links;
  // Direct children only: the link of a failed cell belongs to that cell and is not found here.
  // The name then keeps just the links past the limit.
  for (QAbstractButton* link : findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
    if (link->objectName() == QLatin1String("questCard.screenshotLink")) links.append(link);
  }
  return links;
}
