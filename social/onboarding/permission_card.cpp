/*
 * Builds the card for one permission: an icon tile, a title line ending in a state badge, a
 * wrapped subtitle and, while the permission is not granted, a row of buttons. The constructor
 * lays everything out once from its content, taking the badge's words and colour from badge(), and
 * nothing here updates a card afterwards.
 */
#include "social/onboarding/permission_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/ui/localized.h"
#include "app/ui/symbol_view.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "social/onboarding/onboarding_layout.h"
#include "social/onboarding/secondary_button.h"

PermissionCard::PermissionCard(Content content, QWidget* parent)
    : PanelBox({.fill = Theme::cardElevated, .stroke = Theme::border, .strokeWidth = 1.5, .radius = 12},
               parent) {
  setFixedWidth(kWidth);
  QVBoxLayout* column = this->column();
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(10);

  auto* top = new QHBoxLayout;
  top->setSpacing(12);
  auto* tile =
      new PanelBox({.fill = Theme::card, .stroke = Theme::border, .strokeWidth = 1.5, .radius = 9}, this);
  // The 38 returns twice below: the subtitle gets kWidth less 24 of padding, 38 of tile and 12 of
  // gap, 74 in all, and the buttons are indented by 38 + 12 = 50 to stand under the words.
  tile->setFixedSize(38, 38);
  tile->column()->addWidget(new SymbolView(content.symbol, 18, Theme::primary, tile), 0, Qt::AlignCenter);
  top->addWidget(tile, 0, Qt::AlignTop);

  auto* words = new QVBoxLayout;
  words->setSpacing(4);
  auto* titleLine = new QHBoxLayout;
  titleLine->setSpacing(8);
  titleLine->addWidget(new ThemedText(content.title, Theme::body(14, true), Theme::text, this));
  if (content.optional) {
    auto* capsule = new PanelBox({.fill = Theme::card, .capsule = true}, this);
    capsule->column()->setContentsMargins(6, 2, 6, 2);
    capsule->column()->addWidget(
        new ThemedText(localized("optionnel"), Theme::body(9, true), Theme::textFaint, capsule));
    titleLine->addWidget(capsule);
  }
  titleLine->addStretch(1);
  const Badge state = badge(content.granted, content.optional);
  auto* badgeText = new ThemedText(state.text, Theme::body(11, true), state.color, this);
  badgeText->setObjectName(QStringLiteral("permission-badge"));
  titleLine->addWidget(badgeText);
  words->addLayout(titleLine);
  // The card is as wide as the step's column: the words wrap in what the
  // padding and the tile leave.
  words->addWidget(OnboardingLayout::sentence(content.subtitle, 12, Theme::textDim, kWidth - 2 * 12 - 38 - 12,
                                              this, false));
  top->addLayout(words, 1);
  column->addLayout(top);

  // A granted card ends here, with no buttons.
  if (content.granted) return;
  auto* actions = new QHBoxLayout;
  actions->setContentsMargins(50, 0, 0, 0);
  actions->setSpacing(8);
  auto* authorize = new SecondaryButton(localized("Autoriser"), true, this);
  // Takes its own copy of the callback, because content goes away with the constructor. The test
  // matters: calling an empty std::function throws.
  connect(authorize, &QAbstractButton::clicked, this, [run = content.onAuthorize] {
    if (run) run();
  });
  actions->addWidget(authorize);
  // Without a callback there is no button, so this one can be connected directly.
  if (content.onOpenSettings) {
    auto* settings = new SecondaryButton(localized("Ouvrir Réglages"), true, this);
    connect(settings, &QAbstractButton::clicked, this, content.onOpenSettings);
    actions->addWidget(settings);
  }
  actions->addStretch(1);
  column->addLayout(actions);
}

// Granted wins over optional: an optional permission already granted reads "✓ accordée"; not
// granted, it reads "recommandé", and a required one "à accorder".
PermissionCard::Badge PermissionCard::badge(bool granted, bool optional) {
  if (granted) return {localized("✓ accordée"), Theme::primary};
  if (optional) return {localized("recommandé"), Theme::textFaint};
  return {localized("à accorder"), Theme::ember};
}
