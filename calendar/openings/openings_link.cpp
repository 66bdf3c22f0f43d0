/*
 * Draws a button with an icon, an elided label and, when requests wait, a capsule badge with their
 * number. The button does not store the number: it asks the callback when it is built, before a
 * tooltip shows, at each paint and whenever the badge's frame is wanted. follow() writes the
 * tooltip and the accessible description from that answer. The callback therefore has to be
 * callable from construction on, and cheap.
 */
#include "calendar/openings/openings_link.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include "app/ui/icon_catalogue.h"
#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "rules/core/format.h"

namespace {

constexpr int kHPad = 10;
constexpr int kVPad = 8;
constexpr int kSpacing = 8;
constexpr int kSymbol = 12;
constexpr int kBadgeMin = 20;

}  // namespace

namespace OpeningsLink {

QString pendingText(int pendingCount) {
  return Format::format(Loc::plural("openings.pending", qint64(pendingCount), "%lld demande à valider", "%lld demandes à valider"), {qint64(pendingCount)});
}

QString tooltip(int pendingCount) {
  // Zero and negative counts both get the text without a number, in line with badgeRect(), which
  // gives no badge below 1.
  if (pendingCount < 1) return localized("Partager mes dispos — ouvre un lien de réservation à envoyer");
  return Format::format(Loc::plural("openings.pendingTip", qint64(pendingCount), "Partager mes dispos — %lld demande à valider", "Partager mes dispos — %lld demandes à valider"), {qint64(pendingCount)});
}

int badgePadding(int pendingCount) { return pendingCount < 10 ? 0 : 4; }

}  // namespace OpeningsLink

OpeningsLinkButton::OpeningsLinkButton(std::function<int()> pendingCount, QWidget* parent)
    : QAbstractButton(parent), pendingCount_(std::move(pendingCount)) {
  setObjectName(QStringLiteral("openings-link"));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setText(localized("Convoquer un allié"));
  follow(pendingCount_());
}

void OpeningsLinkButton::follow(int count) {
  setToolTip(OpeningsLink::tooltip(count));
  setAccessibleDescription(count >= 1 ? OpeningsLink::pendingText(count) : QString());
}

bool OpeningsLinkButton::event(QEvent* event) {
  // The tooltip tells the count of this moment.
  if (event->type() == QEvent::ToolTip) follow(pendingCount_());
  // Comes after follow(), because the base class shows the tooltip text it finds at this point.
  return QAbstractButton::event(event);
}

QRect OpeningsLinkButton::badgeRect() const {
  const int count = pendingCount_();
  if (count < 1) return {};
  const int digits = QFontMetrics(Theme::num(11)).horizontalAdvance(QString::number(count));
  // The badge widens only once the padded number passes 20: a digit 7 wide keeps 20, two digits 14
  // wide give 14 + 2 * 4 = 22.
  const int w = std::max(kBadgeMin, digits + 2 * OpeningsLink::badgePadding(count));
  return QRect(width() - kHPad - w, (height() - kBadgeMin) / 2, w, kBadgeMin);
}

QSize OpeningsLinkButton::sizeHint() const {
  // The badge's height counts even when there is none, so the button does not change height when a
  // request arrives. The result is at least 8 + 20 + 8 = 36.
  const int line = std::max({kSymbol, QFontMetrics(Theme::body(12, true)).height(), kBadgeMin});
  return {0, kVPad + line + kVPad};
}

void OpeningsLinkButton::paintEvent(QPaintEvent*) {
  follow(pendingCount_());
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
  QPainterPath shape;
  shape.addRoundedRect(box, 8, 8);
  p.fillPath(shape, Theme::color(Theme::card, this));
  p.setPen(QPen(Theme::color(Theme::border, this), 1.5));
  p.drawPath(shape);

  const QColor primary = Theme::color(Theme::primary, this);
  const double mid = height() / 2.0;
  IconCatalogue::paint(p, QRectF(kHPad, mid - kSymbol / 2.0, kSymbol, kSymbol),
                       QStringLiteral("link.badge.plus"), primary);
  const QRect badge = badgeRect();
  const double left = kHPad + kSymbol + kSpacing;
  // In a button 268 wide a badge of 20 starts at 238, so the text runs from 30 to 230; without a
  // badge it runs to 258.
  const double right = badge.isEmpty() ? width() - kHPad : badge.left() - kSpacing;
  p.setFont(Theme::body(12, true));
  p.setPen(primary);
  p.drawText(QRectF(left, 0, right - left, height()), Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetrics(p.font()).elidedText(text(), Qt::ElideRight, int(right - left)));
  if (badge.isEmpty()) return;
  QPainterPath capsule;
  capsule.addRoundedRect(badge, badge.height() / 2.0, badge.height() / 2.0);
  p.fillPath(capsule, Theme::color(Theme::ember, this));
  p.setFont(Theme::num(11));
  p.setPen(Theme::color(Theme::onAccentText, this));
  // badgeRect() sized the capsule from its own call, so the callback must give the same number
  // throughout a paint for the digits to fit.
  p.drawText(badge, Qt::AlignCenter, QString::number(pendingCount_()));
}
