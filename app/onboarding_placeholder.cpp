/*
 * Centres the title and the button between two equal stretches and paints the window background
 * itself.
 */
#include "app/onboarding_placeholder.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "app/placeholder_view.h"
#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"

OnboardingPlaceholder::OnboardingPlaceholder(std::function<void()> onFinish, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("onboarding"));
  auto* column = new QVBoxLayout(this);
  column->addStretch();
  auto* title = new ThemedText(QStringLiteral("Kelvara"), Theme::display(40), Theme::primary, this);
  column->addWidget(title, 0, Qt::AlignHCenter);
  column->addSpacing(24);
  auto* start = new QPushButton(localized("Commencer"), this);
  start->setObjectName(QStringLiteral("onboarding-finish"));
  start->setFont(Theme::body(14, true));
  start->setDefault(true);
  // The callback moves into the connection, which ends with this widget. Each click runs it again,
  // and an empty one is skipped; nothing here hides the page afterwards.
  connect(start, &QPushButton::clicked, this, [onFinish = std::move(onFinish)] {
    if (onFinish) onFinish();
  });
  column->addWidget(start, 0, Qt::AlignHCenter);
  column->addStretch();
}

void OnboardingPlaceholder::paintEvent(QPaintEvent*) { paintWindowBackground(this); }
