/*
 * A button drawn by hand as a rounded pill with a flag and a caption. setCampaign() stores the
 * values, then renews the accessible name, the size and the picture from them. sizeHint() and
 * paintEvent() share the same paddings, font and text(), so a change to one of them has to suit
 * both, or the caption no longer fits its pill.
 */
#include "kingdom/map/kingdom_campaign_map_banner.h"

#include <QPainter>
#include <QPainterPath>

#include "app/ui/icon_catalogue.h"
#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "kingdom/panels/world_quests_palette.h"
#include "rules/core/format.h"

namespace {

constexpr double kPadX = 9;
constexpr double kPadY = 5;
constexpr double kFlagSize = 10;
constexpr double kSpacing = 6;
// Room around the pill for its shadow.
constexpr int kShadowRoom = 6;

// Used for measuring as well as drawing, so the measured width is that of the text drawn.
QFont bannerFont() { return Theme::body(10, true); }

}  // namespace

QString KingdomCampaignMapBanner::text(const QString& title, qint64 chapterIndex, qint64 chapterTotal) {
  return Format::format(localized("%@ · %lld/%lld"), {title, chapterIndex, chapterTotal});
}

QString KingdomCampaignMapBanner::accessibleText(const QString& title, qint64 chapterIndex, qint64 chapterTotal) {
  return Format::format(localized("Campagne %@, chapitre %lld sur %lld"), {title, chapterIndex, chapterTotal});
}

KingdomCampaignMapBanner::KingdomCampaignMapBanner(QString title, qint64 chapterIndex, qint64 chapterTotal,
                                                   std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), onTap_(std::move(onTap)) {
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_TranslucentBackground);
  setToolTip(localized("Voir les campagnes"));
  // Reads onTap_ at the time of the click, so setOnTap() works without a new connection. Calling
  // an empty std::function would throw, hence the test.
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (onTap_) onTap_();
  });
  setCampaign(std::move(title), chapterIndex, chapterTotal);
}

void KingdomCampaignMapBanner::setCampaign(QString title, qint64 chapterIndex, qint64 chapterTotal) {
  // captioned_ lets the first call through even when its values equal the fields' defaults, an
  // empty title and 0/0; otherwise the accessible name and the size would never be set.
  if (captioned_ && title == title_ && chapterIndex == chapterIndex_ && chapterTotal == chapterTotal_) return;
  captioned_ = true;
  title_ = std::move(title);
  chapterIndex_ = chapterIndex;
  chapterTotal_ = chapterTotal;
  setAccessibleName(accessibleText(title_, chapterIndex_, chapterTotal_));
  // Has to follow the assignments above, because sizeHint() measures the text built from them.
  resize(sizeHint());
  update();
}

QSize KingdomCampaignMapBanner::sizeHint() const {
  const QFontMetricsF metrics(bannerFont());
  const double width = kPadX * 2 + kFlagSize + kSpacing + metrics.horizontalAdvance(text());
  const double height = kPadY * 2 + std::max(kFlagSize, metrics.height());
  // Rounds up before adding the shadow's room on both sides. A caption 80.3 wide gives 18 + 10 + 6
  // + 80.3 = 114.3, then 115 + 12 = 127.
  return QSize(int(std::ceil(width)) + 2 * kShadowRoom, int(std::ceil(height)) + 2 * kShadowRoom);
}

void KingdomCampaignMapBanner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Takes off the room that sizeHint() added, leaving space for the shadow inside the widget,
  // where painting is clipped.
  const QRectF pill = QRectF(rect()).adjusted(kShadowRoom, kShadowRoom, -kShadowRoom, -kShadowRoom);
  QPainterPath shape;
  shape.addRoundedRect(pill, 8, 8);
  // The shadow is the same shape 2 points lower, painted first so that the pill covers most of it.
  painter.fillPath(shape.translated(0, 2), QColor(0, 0, 0, 64));
  QColor fill = Theme::color(Theme::cardElevated, this);
  fill.setAlphaF(0.94);
  painter.fillPath(shape, fill);
  const QColor cyan = Theme::color(WorldQuestsPalette::cyan, this);
  QColor stroke = cyan;
  stroke.setAlphaF(0.55);
  painter.setPen(QPen(stroke, 1));
  painter.drawPath(shape);
  const QRectF flag(pill.left() + kPadX, pill.center().y() - kFlagSize / 2, kFlagSize, kFlagSize);
  IconCatalogue::paint(painter, flag, QStringLiteral("flag.checkered"), cyan);
  painter.setFont(bannerFont());
  painter.setPen(Theme::color(Theme::text, this));
  // What is left is the pill's width less 34 for paddings, flag and spacing, which at the hinted
  // size is at least the measured caption.
  painter.drawText(QRectF(flag.right() + kSpacing, pill.top(), pill.right() - flag.right() - kSpacing - kPadX,
                          pill.height()),
                   Qt::AlignVCenter | Qt::AlignLeft, text());
}
