/*
 * Builds the closing page: a greeting that can be replaced, a checkbox for starting at login and a
 * button that runs onStart. showGreeting() fills the greeting once during construction and again
 * whenever the character's payload changes. The checkbox treats the model as the authority and
 * reads its state back after a change.
 */
#include "social/onboarding/done_step.h"

#include <QCheckBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/tovik_bar_view.h"
#include "app/ui/localized.h"
#include "app/ui/panel_button.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "data/tovik_store.h"
#include "social/onboarding/onboarding_layout.h"
#include "social/onboarding/onboarding_model.h"
#include "social/onboarding/primary_button.h"

DoneStep::DoneStep(OnboardingModel& model, std::function<void()> onStart, QWidget* parent)
    : QWidget(parent), model_(model) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(40, 40, 40, 40);
  column->setSpacing(24);
  column->addStretch(1);
  // The greeting has a layout of its own, so it can be swapped in place without disturbing the
  // checkbox and the button below.
  greeting_ = new QVBoxLayout;
  greeting_->setSpacing(24);
  column->addLayout(greeting_);

  launchAtLogin_ = new QCheckBox(localized("Lancer Kelvara à l'ouverture de session"), this);
  launchAtLogin_->setObjectName(QStringLiteral("onboarding-launch-at-login"));
  launchAtLogin_->setFont(Theme::body(13));
  // The state is read and applied before toggled is connected, so showing the present setting does
  // not send it back to the model as a request.
  model_.readLaunchAtLogin();
  launchAtLogin_->setChecked(model_.launchAtLogin());
  // If the user ticks the box and the model still reports false afterwards, the box goes back to
  // unticked. The blocker keeps that correction from emitting toggled and asking the model a
  // second time.
  connect(launchAtLogin_, &QCheckBox::toggled, this, [this](bool on) {
    model_.setLaunchAtLogin(on);
    // A refused switch shows what the desktop really has.
    const QSignalBlocker quiet(launchAtLogin_);
    launchAtLogin_->setChecked(model_.launchAtLogin());
  });
  column->addWidget(launchAtLogin_, 0, Qt::AlignHCenter);

  auto* start = new PrimaryButton(localized("Entrer dans l'aventure"), this);
  start->setObjectName(QStringLiteral("onboarding-finish"));
  connect(start, &QAbstractButton::clicked, this, std::move(onStart));
  column->addWidget(start, 0, Qt::AlignHCenter);
  column->addStretch(1);

  // A character can arrive while the page is already up; the greeting then switches to the hero.
  connect(&model_.character(), &CharacterSource::payloadChanged, this, &DoneStep::showGreeting);
  showGreeting();
}

void DoneStep::showGreeting() {
  // takeAt() hands over the layout item, which must be deleted here. Deleting it does not delete
  // its widget, so that goes separately, through deleteLater(), once control is back in the event
  // loop.
  while (QLayoutItem* item = greeting_->takeAt(0)) {
    if (QWidget* shown = item->widget()) shown->deleteLater();
    delete item;
  }
  const std::optional<TovikSyncPayload> hero = model_.greetedCharacter();
  const std::optional<LevelInfo> level = model_.character().level();
  auto* box = new QWidget(this);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  // Both a character to greet and its level are needed for the bar; with either one absent the
  // page falls back to the emblem.
  if (hero && level) {
    box->setObjectName(QStringLiteral("done-joined"));
    column->setSpacing(10);
    column->addWidget(OnboardingLayout::title(localized("Ton héros t'a rejoint"), 24, box), 0,
                      Qt::AlignHCenter);
    auto* bar = new TovikBarView({}, box);
    // The last argument is a callback that returns no value for any input.
    bar->setContent(*hero, *level, model_.rpgMode(),
                    [](const QString&, RPGMode) { return std::optional<QString>(); });
    bar->setFixedWidth(300);
    column->addWidget(bar, 0, Qt::AlignHCenter);
    column->addWidget(OnboardingLayout::sentence(localized("Chaque rendez-vous t'attend en quête."), 13,
                                                 Theme::textDim, 380, box),
                      0, Qt::AlignHCenter);
  } else {
    box->setObjectName(QStringLiteral("done-new"));
    column->setSpacing(24);
    auto* emblem = new PanelBox({.fill = Theme::primary,
                                 .fillOpacity = 0.14,
                                 .stroke = Theme::border,
                                 .strokeWidth = 2,
                                 .capsule = true},
                                box);
    emblem->setObjectName(QStringLiteral("done-emblem"));
    emblem->setFixedSize(70, 70);
    emblem->column()->addWidget(OnboardingLayout::emoji(QStringLiteral("⚔️"), 30, emblem), 0,
                                Qt::AlignCenter);
    column->addWidget(emblem, 0, Qt::AlignHCenter);
    auto* words = new QVBoxLayout;
    words->setSpacing(8);
    words->addWidget(OnboardingLayout::title(localized("L'épopée commence"), 24, box), 0, Qt::AlignHCenter);
    words->addWidget(OnboardingLayout::sentence(localized("Chaque rendez-vous t'attend déjà en quête."), 13,
                                                Theme::textDim, 380, box),
                     0, Qt::AlignHCenter);
    column->addLayout(words);
  }
  // The whole greeting hangs under this single box, so the next call clears it by removing one
  // widget.
  greeting_->addWidget(box);
}
