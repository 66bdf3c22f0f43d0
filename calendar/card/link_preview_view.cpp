#include "calendar/card/link_preview_view.h"

#include <QCoroTask>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QShowEvent>

#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"
#include "app/ui/title_text.h"
#include "rules/calendar/link_display.h"
#include "services/http/page_title_source.h"

namespace {

constexpr int kPadX = 12;
constexpr int kPadY = 10;
constexpr int kBadge = 42;
constexpr int kGap = 10;
constexpr int kArrowColumn = 14;
constexpr int kLineGap = 3;

QFont titleFont() { return Theme::body(12, true); }
QFont hostFont() { return Theme::body(11); }

}  // namespace

LinkPreviewView::LinkPreviewView(QUrl url, PageTitleSource& titles, QWidget* parent)
    : QWidget(parent), url_(std::move(url)), titles_(titles) {
  setObjectName(QStringLiteral("linkPreview"));
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void LinkPreviewView::setUrl(const QUrl& url) {
  if (url == url_) return;
  url_ = url;
  metadataTitle_.reset();
  updateGeometry();
  update();
  if (isVisible()) loadMetadataTitle();
}

QString LinkPreviewView::displayTitle() const { return LinkDisplay::displayTitle(url_, metadataTitle_); }
QString LinkPreviewView::hostLabel() const { return LinkDisplay::hostLabel(url_); }
QString LinkPreviewView::badgeLetter() const { return LinkDisplay::badgeLetter(url_); }

void LinkPreviewView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Shown again by the screen (not a window coming back from the task bar):
  // the title is read again.
  if (!event->spontaneous()) loadMetadataTitle();
}

void LinkPreviewView::loadMetadataTitle() {
  // The derived title shows while the page is read.
  if (metadataTitle_) {
    metadataTitle_.reset();
    updateGeometry();
    update();
  }
  const QUrl requested = url_;
  QCoro::connect(titles_.title(requested), this, [this, requested](std::optional<QString> title) {
    if (url_ != requested) return;  // the chip shows another link now
    metadataTitle_ = title ? LinkDisplay::pageTitle(*title) : std::nullopt;
    updateGeometry();
    update();
    emit titleRead();
  });
}

int LinkPreviewView::textWidth(int width) const {
  return qMax(1, width - 2 * kPadX - kBadge - kGap - kGap - kArrowColumn);
}

QStringList LinkPreviewView::titleLines(int width) const {
  const double column = textWidth(width);
  return TitleText::lines(displayTitle(), titleFont(), column, column, 2);
}

QString LinkPreviewView::hostLine(int width) const {
  return QFontMetrics(hostFont()).elidedText(hostLabel(), Qt::ElideMiddle, textWidth(width));
}

int LinkPreviewView::heightForWidth(int width) const {
  const int lines = int(qMax<qsizetype>(1, titleLines(width).size()));
  const int text = lines * QFontMetrics(titleFont()).height() + kLineGap + QFontMetrics(hostFont()).height();
  return 2 * kPadY + qMax(kBadge, text);
}

QSize LinkPreviewView::sizeHint() const {
  const int width = 300;
  return {width, heightForWidth(width)};
}

QSize LinkPreviewView::minimumSizeHint() const {
  return {2 * kPadX + kBadge + 2 * kGap + kArrowColumn + 40, heightForWidth(width())};
}

void LinkPreviewView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(Theme::color(Theme::raised, this));
  p.drawRoundedRect(QRectF(rect()), 8, 8);

  const QRect content = rect().adjusted(kPadX, kPadY, -kPadX, -kPadY);
  // The badge: its letter on the elevated card colour, a faint outline.
  const QRectF badge(content.left(), content.center().y() - kBadge / 2.0 + 0.5, kBadge, kBadge);
  p.setBrush(Theme::color(Theme::cardElevated, this));
  p.drawRoundedRect(badge, 8, 8);
  QColor outline = Theme::color(Theme::border, this);
  outline.setAlphaF(0.45);
  p.setPen(QPen(outline, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(badge.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
  p.setPen(Theme::color(Theme::primary, this));
  p.setFont(Theme::body(18, true));
  p.drawText(badge, Qt::AlignCenter, badgeLetter());

  // The title's lines and the host under them, centred as a block.
  const int column = textWidth(width());
  const QStringList lines = titleLines(width());
  const QFontMetrics titleMetrics(titleFont());
  const QFontMetrics hostMetrics(hostFont());
  const int blockHeight =
      int(qMax<qsizetype>(1, lines.size())) * titleMetrics.height() + kLineGap + hostMetrics.height();
  const double x = content.left() + kBadge + kGap;
  double y = content.top() + (content.height() - blockHeight) / 2.0;
  p.setPen(Theme::color(Theme::text, this));
  for (const QString& line : lines) {
    TitleText::drawLine(p, QPointF(x, y), line, titleFont());
    y += titleMetrics.height();
  }
  y += kLineGap;
  p.setPen(Theme::color(Theme::textDim, this));
  p.setFont(hostFont());
  p.drawText(QRectF(x, y, column, hostMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, hostLine(width()));

  const QRectF arrow(content.right() + 1 - kArrowColumn, content.center().y() - 5 + 0.5, kArrowColumn, 10);
  IconCatalogue::paint(p, arrow, QStringLiteral("arrow.up.right"), Theme::color(Theme::textFaint, this));
}
