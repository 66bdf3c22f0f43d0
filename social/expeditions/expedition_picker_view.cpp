/*
 * Builds the sheet once, then keeps it in step with the model along a single path. A user action
 * calls a setter of the model, and refresh(), run on the model's changed(), writes the state back
 * to the widgets. The view keeps no choice of its own, only the text being typed and a copy of the
 * candidates its rows were built from. That copy lets refresh() rebuild the rows only when the
 * list differs.
 */
#include "social/expeditions/expedition_picker_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/settings/settings_form.h"
#include "app/ui/kit_buttons.h"
#include "app/ui/localized.h"
#include "app/ui/panel_button.h"
#include "app/ui/segmented_choice.h"
#include "app/ui/symbol_view.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "social/expeditions/expedition_candidate_row.h"

namespace {

// The stretches above and below share the spare height, which keeps the symbol and its texts in
// the middle. The caller places the box and decides when it is visible.
QWidget* emptyState(QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setSpacing(8);
  column->addStretch(1);
  auto* symbol = new SymbolView(QStringLiteral("map"), 40, Theme::textFaint, box);
  symbol->setFixedSize(40, 40);
  column->addWidget(symbol, 0, Qt::AlignHCenter);
  auto* title = new ThemedText(localized("Aucune cible disponible"), Theme::body(17, true), Theme::text, box);
  title->setAlignment(Qt::AlignHCenter);
  column->addWidget(title, 0, Qt::AlignHCenter);
  auto* description = new ThemedText(localized("Ajoute une tâche, un événement ou connecte Linear."),
                                     Theme::body(13), Theme::textDim, box);
  description->setWordWrap(true);
  description->setAlignment(Qt::AlignHCenter);
  column->addWidget(description, 0, Qt::AlignHCenter);
  column->addStretch(1);
  return box;
}

}  // namespace

ExpeditionPickerView::ExpeditionPickerView(ExpeditionPickerModel* model, QWidget* parent)
    : QWidget(parent), model_(model) {
  // The view deletes the model along with its other children, so the model must have been created
  // with new and must have no other owner.
  model_->setParent(this);
  setFixedSize(kSide, kSide);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(18);

  column->addWidget(new ThemedText(localized("Partir en expédition"), Theme::display(28), Theme::text, this));
  column->addWidget(new ThemedText(localized("Choisis la cible que tu vas affronter sans détour."),
                                   Theme::body(14), Theme::textDim, this));

  empty_ = emptyState(this);
  // The empty state and the scroll area sit in the same column with the same stretch. refresh()
  // shows one and hides the other, and a hidden widget takes no room in a layout, so the visible
  // one gets all the free height.
  column->addWidget(empty_, 1);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("candidates"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* list = new QWidget(scroll);
  list->setAutoFillBackground(false);
  scroll->viewport()->setAutoFillBackground(false);
  rows_ = new QVBoxLayout(list);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(8);
  // Pushes the rows to the top when they are few. It must remain the last item, because
  // rebuildRows() inserts just before it.
  rows_->addStretch(1);
  scroll->setWidget(list);
  scroll_ = scroll;
  column->addWidget(scroll_, 1);

  auto* settings = new QVBoxLayout;
  settings->setSpacing(10);
  auto* durationRow = new QHBoxLayout;
  durationRow->setSpacing(0);
  durationRow->addWidget(new ThemedText(localized("Durée"), Theme::body(13), Theme::text, this));
  durationRow->addSpacing(10);
  QList<QPair<QString, int>> choices;
  for (const auto& [title, value] : ExpeditionPickerModel::durationChoices())
    choices.append({title, int(value)});
  durations_ = new SegmentedChoice(choices, this);
  durations_->setObjectName(QStringLiteral("durations"));
  durations_->setMaximumWidth(360);
  durationRow->addWidget(durations_, 1);
  durationRow->addStretch(0);
  settings->addLayout(durationRow);
  // With the model as context, the lambda is no longer called once the model is deleted, even if
  // other children of the view are still being torn down.
  connect(durations_, &SegmentedChoice::picked, model_, [this](int id) { model_->setDurationChoice(id); });

  customRow_ = new QWidget(this);
  auto* custom = new QHBoxLayout(customRow_);
  custom->setContentsMargins(0, 0, 0, 0);
  custom->setSpacing(8);
  // The minutes on a card of the kit, as the forms' fields are.
  auto* minutes = new PanelBox(
      PanelStyle{
          .fill = Theme::card, .stroke = Theme::border, .strokeOpacity = 0.6, .strokeWidth = 1, .radius = 8},
      customRow_);
  minutes->setObjectName(QStringLiteral("customMinutesBox"));
  minutes->column()->setContentsMargins(8, 4, 8, 4);
  customField_ = new QLineEdit(minutes);
  customField_->setObjectName(QStringLiteral("customMinutes"));
  customField_->setPlaceholderText(localized("Minutes"));
  customField_->setAccessibleName(localized("Minutes"));
  customField_->setFont(Theme::body(13));
  customField_->setFrame(false);
  customField_->setStyleSheet(QStringLiteral("background: transparent;"));
  minutes->column()->addWidget(customField_);
  minutes->setFixedWidth(80);
  custom->addWidget(minutes);
  hint_ = new QLabel(localized("De 5 à 180 minutes"), customRow_);
  hint_->setObjectName(QStringLiteral("hint"));
  hint_->setFont(Theme::body(12));
  custom->addWidget(hint_);
  custom->addStretch(1);
  settings->addWidget(customRow_);
  // textEdited is raised by the user's edits and not by setText(), so refresh() can write to the
  // field without coming back here. The text is read in the widget's locale, the one refresh()
  // writes it in. With 30 in the model, emptying the field changes nothing there, and the field
  // stays empty until the next refresh.
  connect(customField_, &QLineEdit::textEdited, model_, [this](const QString& text) {
    bool ok = false;
    const qint64 minutes = locale().toLongLong(text.trimmed(), &ok);
    // Something that is not a whole number leaves the last one entered.
    if (ok) model_->setCustomMinutes(minutes);
  });

  auto* focusRow = new QHBoxLayout;
  focus_ = new SettingsForm::Switch(this);
  focus_->setObjectName(QStringLiteral("focusMode"));
  const QString focusTitle = localized("Activer automatiquement Ne pas déranger");
  focus_->setAccessibleName(focusTitle);
  focusRow->addWidget(focus_);
  focusRow->addWidget(new ThemedText(focusTitle, Theme::body(13), Theme::text, this), 1);
  settings->addLayout(focusRow);
  // clicked comes from the user, while setChecked() in refresh() does not raise it, so writing the
  // stored preference back to the switch does not store it again.
  connect(focus_, &QAbstractButton::clicked, model_, [this](bool on) { model_->setEnablesFocusMode(on); });
  auto* note = new ThemedText(
      localized("Lance les programmes « Focus On » et « Focus Off » choisis dans Réglages → Général."),
      Theme::body(11), Theme::textFaint, this);
  note->setWordWrap(true);
  settings->addWidget(note);
  column->addLayout(settings);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* cancel = KitButtons::plain(localized("Annuler"), this);
  cancel->setObjectName(QStringLiteral("cancel"));
  buttons->addWidget(cancel);
  start_ = KitButtons::filled(localized("Partir"), Theme::primary, this, Theme::onAccentText);
  start_->setObjectName(QStringLiteral("start"));
  buttons->addWidget(start_);
  column->addLayout(buttons);
  connect(cancel, &QAbstractButton::clicked, this, &ExpeditionPickerView::closeRequested);
  // The button can be enabled while the selected candidate has left the list; start() then returns
  // false and the sheet stays open.
  connect(start_, &QAbstractButton::clicked, this, [this] {
    if (model_->start()) emit closeRequested();
  });

  connect(model_, &ExpeditionPickerModel::changed, this, &ExpeditionPickerView::refresh);
  // Shows the initial state, for which no changed() will come. It touches nearly every widget made
  // above, so it has to run after they all exist.
  refresh();
}

// Deletes the rows at once, which also takes them out of the layout. This must not happen while a
// row is handling its own click: select() may lead back to refresh(), which skips the rebuild as
// long as the list is the same.
void ExpeditionPickerView::rebuildRows() {
  for (ExpeditionCandidateRow* row : rowWidgets_) delete row;
  rowWidgets_.clear();
  // Row i is built from shownCandidates_[i]; refresh() relies on that match when it marks the
  // selection.
  shownCandidates_ = model_->candidates();
  QWidget* list = rows_->parentWidget();
  for (const ExpeditionCandidate& candidate : shownCandidates_) {
    auto* row = new ExpeditionCandidateRow(candidate, model_->isSelected(candidate), list);
    row->setObjectName(candidate.id);
    // The id is captured by value, since the candidate it comes from belongs to a list that the
    // next rebuild replaces.
    connect(row, &QAbstractButton::clicked, model_, [this, id = candidate.id] { model_->select(id); });
    // The last index is that of the stretch: with the stretch alone the first row goes in at 0,
    // the next at 1, so the order of the list is kept.
    rows_->insertWidget(rows_->count() - 1, row);
    rowWidgets_.append(row);
  }
}

// Rewrites everything from the model without asking what changed, so it can be run at any time
// after construction.
void ExpeditionPickerView::refresh() {
  // A mere change of selection or duration leaves the rows in place, and with them the scroll
  // position and the keyboard focus.
  if (shownCandidates_ != model_->candidates() || rowWidgets_.size() != model_->candidates().size())
    rebuildRows();
  for (qsizetype i = 0; i < rowWidgets_.size(); ++i)
    rowWidgets_[i]->setSelected(model_->isSelected(shownCandidates_[i]));
  const bool none = model_->candidates().isEmpty();
  empty_->setVisible(none);
  scroll_->setVisible(!none);

  durations_->setChosen(int(model_->durationChoice()));
  customRow_->setVisible(model_->showsCustomMinutes());
  const QString minutes = locale().toString(model_->customMinutes());
  bool same = false;
  // The text is replaced only when it does not already read as the model's number: " 45" for 45 is
  // left alone, so the cursor does not jump during typing. A failed parse returns 0, which would
  // pass for a custom length of 0; the flag tells the two apart.
  if (locale().toLongLong(customField_->text().trimmed(), &same) != model_->customMinutes() || !same)
    customField_->setText(minutes);
  // Starts from the label's own palette so that only the text colour changes.
  QPalette hintPalette = hint_->palette();
  hintPalette.setColor(QPalette::WindowText, Theme::color(model_->hintColor(), this));
  hint_->setPalette(hintPalette);
  focus_->setChecked(model_->enablesFocusMode());
  start_->setEnabled(model_->canStart());
}

// The colour is looked up at each paint, so none is stored that a change of appearance would leave
// stale.
void ExpeditionPickerView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Theme::color(Theme::base, this));
}
