/*
 * Builds the list once, from the entries given to the constructor, so new answers need a new
 * section. The refresh state stays live instead: a click calls RSVPRefresh::press(), its
 * refreshingChanged signal starts or stops a SpinningAngle, and the angle's moved signal repaints
 * the arrow. The angle and the arrow are children of the section and go with it, while the refresh
 * belongs to the caller.
 */
#include "calendar/card/app_invitees_section.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/ui/icon_catalogue.h"
#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "calendar/card/app_invitees_model.h"
#include "calendar/card/card_rows.h"
#include "calendar/card/spinning_angle.h"

namespace {

// The refresh arrow, turned by the angle while the answers are refetched.
class RefreshArrow : public QAbstractButton {
 public:
  RefreshArrow(SpinningAngle& angle, QWidget* parent) : QAbstractButton(parent), angle_(angle) {
    setObjectName(QStringLiteral("questCard.refreshRSVP"));
    setToolTip(localized("Rafraîchir les réponses"));
    setAccessibleName(toolTip());
    setCursor(Qt::PointingHandCursor);
    setFixedSize(16, 16);
    // The arrow keeps no angle of its own, so without this repaint a turn would not be seen.
    connect(&angle_, &SpinningAngle::moved, this, qOverload<>(&QWidget::update));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The origin moves to the centre before the rotation, so the icon spins in place. Its 11 by 11
    // box has a half diagonal of about 7.8, under the 8 available, so no corner is clipped at any
    // angle.
    p.translate(width() / 2.0, height() / 2.0);
    p.rotate(angle_.degrees());
    IconCatalogue::paint(p, QRectF(-5.5, -5.5, 11, 11), QStringLiteral("arrow.clockwise"),
                         Theme::color(Theme::primary, this));
  }

 private:
  SpinningAngle& angle_;
};

ThemedText* label(const QString& text, QFont font, ColorPair color, QWidget* parent) {
  auto* shown = new ThemedText(text, std::move(font), color, parent);
  shown->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);  // one line, cut
  return shown;
}

}  // namespace

AppInviteesSection::AppInviteesSection(const QList<RSVPEntry>& entries, RSVPRefresh& refresh,
                                       AnimationTick* tick, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("questCard.appInvitees"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(7);

  auto* header = new QHBoxLayout;
  header->setSpacing(6);
  auto* title = new ThemedText(localized("INVITÉS"), Theme::body(9, true), Theme::textFaint, this);
  title->setTracking(1);
  header->addWidget(title, 0, Qt::AlignVCenter);
  header->addStretch(1);
  auto* count = new ThemedText(AppInvitees::answeredCount(entries), Theme::body(9), Theme::textFaint, this);
  count->setObjectName(QStringLiteral("questCard.rsvpCount"));
  header->addWidget(count, 0, Qt::AlignVCenter);
  // Read once: an action set after the section is built adds no arrow.
  if (refresh.hasAction()) {
    auto* angle = new SpinningAngle(tick, this);
    // A section built during a refresh has missed the signal that announced it, so the angle takes
    // the current state first.
    angle->setRunning(refresh.isRefreshing());
    connect(&refresh, &RSVPRefresh::refreshingChanged, angle, &SpinningAngle::setRunning);
    auto* arrow = new RefreshArrow(*angle, this);
    // The arrow stays enabled while it spins; press() itself turns away the extra clicks.
    connect(arrow, &QAbstractButton::clicked, &refresh, &RSVPRefresh::press);
    header->addWidget(arrow, 0, Qt::AlignVCenter);
  }
  column->addLayout(header);

  for (const RSVPEntry& entry : entries) {
    const AppInvitees::Badge badge = AppInvitees::rsvpBadge(entry.status);
    const ColorPair tint = CardRows::color(badge.tint);
    auto* row = new QHBoxLayout;
    row->setSpacing(7);
    row->addWidget(CardRows::symbol(badge.symbol, tint, 11, this), 0, Qt::AlignVCenter);
    auto* name = label(AppInvitees::shownName(entry), Theme::body(12), Theme::text, this);
    name->setObjectName(QStringLiteral("questCard.inviteeName"));
    // The stretch gives the name the width left by the symbol and the answer, so it is the name
    // that gets cut.
    row->addWidget(name, 1, Qt::AlignVCenter);
    row->addSpacing(6);
    auto* answer = new ThemedText(badge.label, Theme::body(10), tint, this);
    answer->setObjectName(QStringLiteral("questCard.inviteeAnswer"));
    row->addWidget(answer, 0, Qt::AlignVCenter);
    column->addLayout(row);
  }
}
