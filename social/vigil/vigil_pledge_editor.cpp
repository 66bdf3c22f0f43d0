/*
 * Lays out one row per pledge line the model has when the editor is built, and moves text both
 * ways: typing goes to the model at once, and a change the model announces comes back through
 * refresh(). The number of rows and the presence of menus are settled in the constructor, so later
 * changes alter texts only. Saving and picking go to the model as well.
 */
#include "social/vigil/vigil_pledge_editor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/ui/choice_list.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/kit_buttons.h"
#include "app/ui/theme.h"
#include "rules/core/loc.h"
#include "social/vigil/vigil_map_lobby_panel_model.h"

VigilPledgeEditor::VigilPledgeEditor(VigilMapLobbyPanelModel& model, QWidget* parent)
    : QWidget(parent), model_(model) {
  setObjectName(QStringLiteral("vigil-pledge-editor"));
  setFixedSize(kWidth + 2 * kPadding, kHeight + 2 * kPadding);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
  column->setSpacing(10);
  auto* title = new QLabel(Loc::text("Mes engagements"), this);
  title->setTextFormat(Qt::PlainText);
  title->setFont(Theme::display(16));
  QPalette palette = title->palette();
  palette.setColor(QPalette::WindowText, Theme::color(Theme::text, this));
  title->setPalette(palette);
  column->addWidget(title);

  const QList<VigilSuggestionGroup>& groups = model_.suggestionGroups();
  const QStringList lines = model_.pledgeLines();
  for (qsizetype i = 0; i < lines.size(); ++i) {
    auto* row = new QHBoxLayout;
    row->setSpacing(7);
    auto* field = new QLineEdit(this);
    field->setPlaceholderText(VigilMapLobbyPanelModel::placeholder(i));
    // textEdited, not textChanged: refresh() fills the fields with setText(), which would
    // otherwise reach the model as typing. `i` is captured by value, so each field keeps its own
    // line.
    connect(field, &QLineEdit::textEdited, this,
            [this, i](const QString& text) { model_.typePledge(i, text); });
    row->addWidget(field, 1);
    fields_.append(field);
    // Either each line gets a menu or none does, so menus_ is empty or indexed like fields_.
    if (!groups.isEmpty()) {
      auto* button = new QToolButton(this);
      button->setAutoRaise(true);
      // Clicked too, it keeps the keyboard: the list it opens gives it back there.
      button->setFocusPolicy(Qt::StrongFocus);
      button->setIcon(IconCatalogue::pixmap(QStringLiteral("chevron.up.chevron.down"),
                                            Theme::color(Theme::textDim, this), 14, devicePixelRatioF()));
      button->setToolTip(Loc::text("Choisir une tâche du jour"));
      button->setAccessibleName(Loc::text("Choisir une tâche du jour"));
      connect(button, &QToolButton::clicked, this, [this, i] { openSuggestions(i); });
      row->addWidget(button);
      menus_.append(button);
    }
    column->addLayout(row);
  }
  save_ = KitButtons::filled(Loc::text("Garder pour la prochaine veillée"), Theme::primary, this,
                             Theme::onAccentText);
  save_->setObjectName(QStringLiteral("vigil-pledges-save"));
  save_->setDefault(true);
  connect(save_, &QAbstractButton::clicked, this, [this] { model_.savePledges(); });
  column->addWidget(save_, 0, Qt::AlignLeft);
  column->addStretch(1);

  // `this` as context ends the link with the editor while the model lives on. The first refresh()
  // fills the fields, which were created empty.
  connect(&model_, &VigilMapLobbyPanelModel::changed, this, &VigilPledgeEditor::refresh);
  refresh();
}

// Returns null for a line out of range or an editor built without groups, since value() gives a
// null button in both cases. The groups are read anew at each opening.
ChoiceList* VigilPledgeEditor::openSuggestions(qsizetype line) {
  QToolButton* button = menus_.value(line);
  if (!button) return nullptr;
  QList<ChoiceList::Section> sections;
  for (const VigilSuggestionGroup& group : model_.suggestionGroups()) {
    ChoiceList::Section section{group.label, {}};
    // Copied into the lambda, because the choice runs after this loop has ended.
    for (const QString& suggestion : group.titles)
      section.choices.append(
          {suggestion, [this, line, suggestion] { model_.pickSuggestion(line, suggestion); }});
    sections.append(section);
  }
  return ChoiceList::popOver(button, sections);
}

void VigilPledgeEditor::refresh() {
  const QStringList lines = model_.pledgeLines();
  // If the model has fewer lines than there are fields, value() empties the remaining ones.
  for (qsizetype i = 0; i < fields_.size(); ++i) {
    // Never under the caret of the field being typed in.
    if (fields_.at(i)->text() != lines.value(i)) fields_.at(i)->setText(lines.value(i));
  }
}
