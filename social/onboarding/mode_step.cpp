/*
 * Lists the narrative modes as cards and writes the clicked one to the model at once, without
 * waiting for the continue button. The table of enum cases supplies both the cards and their
 * order, and the cards are then restyled so that one is chosen.
 */
#include "social/onboarding/mode_step.h"

#include <QVBoxLayout>

#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "social/onboarding/choice_row.h"
#include "social/onboarding/onboarding_layout.h"
#include "social/onboarding/onboarding_model.h"

ModeStep::ModeStep(OnboardingModel& model, std::function<void()> onBack, std::function<void()> onContinue,
                   QWidget* parent)
    : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(40, 40, 40, 40);
  column->setSpacing(22);
  column->addLayout(OnboardingLayout::header(
      localized("Ton registre d'aventure"),
      localized("Le mode habille toute l'épopée — menaces, quêtes, combats. Modifiable à tout moment."),
      this));

  auto* list = new QVBoxLayout;
  list->setSpacing(10);
  for (const auto& entry : EnumTable<RPGMode>::cases) {
    const RPGMode mode = entry.value;
    // Created without a parent: the ChoiceRow constructor adopts it.
    auto* picture = OnboardingLayout::emoji(emoji(mode), 24);
    auto* row =
        new ChoiceRow({picture, displayName(mode), 15, tagline(mode), 11}, mode == model.rpgMode(), this);
    connect(row, &QAbstractButton::clicked, this, [this, &model, mode] {
      // The clicked row is refreshed too, because its click has already flipped its checked state;
      // clicking the chosen mode again thus leaves it chosen. rows_ is filled in the order of the
      // table, so index i means the same mode in both.
      model.setRpgMode(mode);
      for (int i = 0; i < rows_.size(); ++i)
        rows_[i]->setSelected(EnumTable<RPGMode>::cases[i].value == mode);
    });
    rows_.append(row);
    list->addWidget(row, 0, Qt::AlignHCenter);
  }
  column->addLayout(list);
  auto* footer = new QHBoxLayout;
  OnboardingLayout::backAndContinue(footer, this, false, std::move(onBack), std::move(onContinue));
  column->addLayout(footer);
  column->addStretch(1);
}
