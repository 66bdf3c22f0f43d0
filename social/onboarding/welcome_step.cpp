/*
 * Lays out the welcome screen as one centred column and calls onStart when its button is clicked.
 * The icon is rendered into a pixmap once, at construction, for the screen's pixel ratio at that
 * time.
 */
#include "social/onboarding/welcome_step.h"

#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "social/onboarding/onboarding_layout.h"
#include "social/onboarding/primary_button.h"

namespace {

// The app's icon at 84 points, its corners rounded.
QPixmap roundedIcon(const QIcon& icon, qreal ratio) {
  constexpr int side = 84;
  // At ratio 2 the pixmap holds 168 by 168 pixels. With the ratio set before the painter opens,
  // the drawing below still counts in 84 points.
  QPixmap out(QSize(side, side) * ratio);
  out.setDevicePixelRatio(ratio);
  // A new pixmap's pixels are undefined; clearing them keeps the corners outside the clip
  // transparent.
  out.fill(Qt::transparent);
  QPainter p(&out);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  QPainterPath clip;
  clip.addRoundedRect(QRectF(0, 0, side, side), 18, 18);
  p.setClipPath(clip);
  icon.paint(&p, QRect(0, 0, side, side));
  return out;
}

}  // namespace

WelcomeStep::WelcomeStep(std::function<void()> onStart, QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(40, 40, 40, 40);
  column->setSpacing(26);
  // Matched by an equal stretch at the end, so spare height is split evenly above and below.
  column->addStretch(1);
  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("onboarding-icon"));
  icon->setPixmap(roundedIcon(QIcon(QStringLiteral(":/kelvara/app/kelvara.svg")), devicePixelRatioF()));
  column->addWidget(icon, 0, Qt::AlignHCenter);
  auto* words = new QVBoxLayout;
  words->setSpacing(12);
  words->addWidget(OnboardingLayout::title(localized("Bienvenue, héros"), 28, this), 0, Qt::AlignHCenter);
  words->addWidget(OnboardingLayout::sentence(
                       localized("Kelvara transforme ton agenda en épopée : chaque rendez-vous devient une "
                                 "quête, chaque journée un chapitre. Quelques autorisations et l'aventure "
                                 "commence."),
                       14, Theme::textDim, 420, this),
                   0, Qt::AlignHCenter);
  column->addLayout(words);
  auto* start = new PrimaryButton(localized("Commencer"), this);
  // With the step as context, the connection ends when the step is destroyed.
  connect(start, &QAbstractButton::clicked, this, std::move(onStart));
  column->addWidget(start, 0, Qt::AlignHCenter);
  column->addStretch(1);
}
