/*
 * Lets the user edit the hero's name, pronoun and vocation, with the model as the single place
 * where the choices live. Typing or clicking a row writes to the model, then refresh() reads
 * everything back to mark the rows and enable the next button. The rows keep no link to their
 * value other than their position, so they must be appended in the order of kPronouns and of the
 * vocation table.
 */
#include "social/onboarding/persona_step.h"

#include <QEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/ui/localized.h"
#include "app/ui/panel_button.h"
#include "app/ui/pixel_sprite.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "rules/quest/tovik_sprites.h"
#include "rules/quest/vocations.h"
#include "social/onboarding/choice_row.h"
#include "social/onboarding/onboarding_layout.h"
#include "social/onboarding/onboarding_model.h"
#include "social/onboarding/primary_button.h"

// The order is also the row order that refresh() relies on. The strings hold accents and emoji,
// hence the fromUtf8() wherever a value or emoji is read.
const PersonaStep::Pronoun PersonaStep::kPronouns[2] = {{"héros", "Le brave du quotidien", "⚔️"},
                                                        {"héroïne", "La vaillante du foyer", "🛡️"}};

namespace {

// A caption over a column of 440.
QVBoxLayout* section(QVBoxLayout* column, const QString& caption, int spacing, QWidget* parent) {
  // The box is returned already placed in the column; the caller appends its rows under the
  // caption.
  auto* box = new QVBoxLayout;
  box->setSpacing(spacing);
  auto* label = new ThemedText(caption, Theme::body(12, true), Theme::textDim, parent);
  label->setFixedWidth(ChoiceRow::kMaxWidth);
  box->addWidget(label, 0, Qt::AlignHCenter);
  column->addLayout(box);
  return box;
}

// Only the stroke's colour depends on the focus. Its width stays 2, so the box keeps its geometry
// when the keyboard comes or goes.
PanelStyle nameBoxStyle(bool focused) {
  return {.fill = Theme::card,
          .stroke = focused ? Theme::primaryBright : Theme::border,
          .strokeWidth = 2,
          .radius = 12};
}

}  // namespace

PersonaStep::PersonaStep(OnboardingModel& model, std::function<void()> onBack,
                         std::function<void()> onContinue, QWidget* parent)
    : QWidget(parent), model_(model) {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(40, 30, 40, 20);
  column->setSpacing(22);
  column->addLayout(OnboardingLayout::header(
      localized("Ton héros"),
      localized("Donne-lui un nom, un pronom et une vocation. Tu pourras tout changer plus tard."), content));

  QVBoxLayout* name = section(column, localized("Nom du héros"), 6, content);
  auto* field = new PanelBox(nameBoxStyle(false), content);
  nameBox_ = field;
  field->setFixedWidth(ChoiceRow::kMaxWidth);
  field->column()->setContentsMargins(14, 10, 14, 10);
  // The stored name is passed in before textChanged is connected, so filling the field does not
  // write it back to the model.
  auto* edit = new QLineEdit(model_.tovikName(), field);
  edit->setObjectName(QStringLiteral("onboarding-name"));
  edit->setFrame(false);
  edit->setFont(Theme::body(15));
  edit->setPlaceholderText(localized("Comment t'appelle-t-on ?"));
  edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
  // Focus events go to the line edit and not to the box around it, so the step listens in to
  // restyle the box.
  edit->installEventFilter(this);
  nameField_ = edit;
  field->column()->addWidget(edit);
  name->addWidget(field, 0, Qt::AlignHCenter);
  connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
    model_.setTovikName(text);
    refresh();
  });

  QVBoxLayout* pronouns = section(column, localized("Pronom"), 8, content);
  for (const Pronoun& choice : kPronouns) {
    const QString value = QString::fromUtf8(choice.value);
    auto* row = new ChoiceRow({OnboardingLayout::emoji(QString::fromUtf8(choice.emoji), 22),
                               localized(choice.label), 14, QString(), 10},
                              false, content);
    connect(row, &QAbstractButton::clicked, this, [this, value] {
      model_.setPronoun(value);
      refresh();
    });
    pronounRows_.append(row);
    pronouns->addWidget(row, 0, Qt::AlignHCenter);
  }

  QVBoxLayout* vocations = section(column, localized("Vocation"), 8, content);
  // Read once: names, taglines and sprites keep the mode the step was built with, and refresh()
  // does not look at it again.
  const RPGMode mode = model_.rpgMode();
  for (const auto& entry : EnumTable<VocationRole>::cases) {
    const VocationRole role = entry.value;
    const VocationDisplay shown = Vocations::display(role, mode);
    auto* sprite = new PixelSpriteView(TovikSprites::assetName(mode, role), shown.emoji, 34);
    auto* row = new ChoiceRow({sprite, shown.name, 15, shown.tagline, 11}, false, content);
    connect(row, &QAbstractButton::clicked, this, [this, role] {
      model_.setVocationRole(role);
      refresh();
    });
    vocationRows_.append(row);
    vocations->addWidget(row, 0, Qt::AlignHCenter);
  }
  // refresh() uses next_, so its first call waits until the footer exists. It also marks the rows,
  // which were all created unselected.
  next_ = OnboardingLayout::scrollingStep(this, content, std::move(onBack), std::move(onContinue)).next;
  refresh();
}

bool PersonaStep::eventFilter(QObject* watched, QEvent* event) {
  if (watched == nameField_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
    nameBox_->setPanelStyle(nameBoxStyle(event->type() == QEvent::FocusIn));
  // The focus event is observed, not consumed, so the line edit still handles it and shows its
  // cursor.
  return QWidget::eventFilter(watched, event);
}

void PersonaStep::refresh() {
  // Selection is computed from the model for every row, so choosing one clears the other. A stored
  // pronoun that matches neither value leaves both unselected.
  for (int i = 0; i < pronounRows_.size(); ++i)
    pronounRows_[i]->setSelected(model_.pronoun() == QString::fromUtf8(kPronouns[i].value));
  for (int i = 0; i < vocationRows_.size(); ++i)
    vocationRows_[i]->setSelected(model_.vocationRole() == EnumTable<VocationRole>::cases[i].value);
  next_->setEnabled(model_.personaComplete());
}
