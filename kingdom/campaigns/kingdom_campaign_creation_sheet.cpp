/*
 * Draws the campaign creation sheet and passes what the user does to the model, which holds all
 * the input. Header, scroll area and footer are built once; rebuild() then refills the scroll area
 * for the current step and refreshFooter() refills the footer. Clicks that change the structure
 * call the model and then rebuild(), while typing writes to the model without rebuilding the
 * content, so the field in use survives. Since widgets are thrown away at each rebuild, anything
 * worth keeping has to be in the model first.
 */
#include "kingdom/campaigns/kingdom_campaign_creation_sheet.h"

#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>

#include "app/settings/settings_form.h"
#include "app/ui/divider.h"
#include "app/ui/localized.h"
#include "app/ui/mini_month_view.h"
#include "app/ui/overlay_host.h"
#include "app/ui/symbol_view.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "kingdom/campaigns/campaign_panel_parts.h"
#include "kingdom/campaigns/kingdom_campaign_creation_model.h"
#include "kingdom/panels/world_quests_palette.h"
#include "platform/clock/clock.h"
#include "rules/core/format.h"
#include "rules/core/text.h"

using namespace CampaignPanelParts;
using KingdomCampaignCreation::AnchorOption;
using Model = KingdomCampaignCreationModel;

namespace {

// With a null parent the caller has to place the field in a widget, as confirmStep() does through
// field().
QLineEdit* plainField(const QString& text, const QString& placeholder, const QFont& font, QWidget* parent) {
  auto* edit = new QLineEdit(text, parent);
  edit->setPlaceholderText(placeholder);
  edit->setFont(font);
  edit->setFrame(false);
  edit->setStyleSheet(QStringLiteral("background: transparent;"));
  return edit;
}

PanelButton* arrow(const QString& symbol, bool enabled, const QString& label, QWidget* parent) {
  auto* button = new PanelButton({}, parent);
  auto* view = new SymbolView(symbol, 9, Theme::textDim, button);
  if (!enabled) view->setSymbol(symbol, Theme::textFaint);
  button->add(view);
  button->setEnabled(enabled);
  button->setAccessibleName(label);
  // On top of the fainter colour, the symbol is drawn at 40 percent. The effect is set on the view
  // and leaves the button itself alone.
  if (!enabled) {
    auto* effect = new QGraphicsOpacityEffect(view);
    effect->setOpacity(0.4);
    view->setGraphicsEffect(effect);
  }
  return button;
}

}  // namespace

KingdomCampaignCreationSheet::KingdomCampaignCreationSheet(QList<AnchorOption> options,
                                                           QList<WorldQuests::Realm> activeCampaignRealms,
                                                           const Clock& clock,
                                                           std::function<bool(const Campaigns::Campaign&)> onCreate,
                                                           std::function<void()> onDismiss, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("campaign-creation"));
  setFixedSize(kWidth, kHeight);
  // onDismiss is copied here, not moved, because the header's close button below needs it too: the
  // sheet closes either from there or through the model once a campaign is accepted.
  model_ = std::make_unique<Model>(std::move(options), std::move(activeCampaignRealms), clock.now(),
                                   clock.timeZone(), std::move(onCreate), onDismiss);
  // The day is taken in the clock's zone, which can differ from the UTC day around midnight. It is
  // read once and stays the same while the sheet is open.
  today_ = clock.now().toTimeZone(clock.timeZone()).date();
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  const Header h = header(this, QStringLiteral("flag.checkered"), WorldQuestsPalette::cyan,
                          localized("Lancer une campagne"), 19, model_->stepSubtitle(), [onDismiss] {
                            if (onDismiss) onDismiss();
                          });
  // Kept because the header is not rebuilt: rebuild() writes the text of the new step into this
  // label.
  subtitle_ = h.subtitle;
  outer->addWidget(h.widget);
  outer->addWidget(new Divider(Qt::Horizontal, 0.4, this));
  QScrollArea* scroll = scrollColumn(this, 18, 8, content_);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  contentWidget_ = scroll->widget();
  outer->addWidget(scroll, 1);
  outer->addWidget(new Divider(Qt::Horizontal, 0.4, this));
  // Stands outside the scroll area, so the buttons stay in view however many chapters there are.
  footerWidget_ = new QWidget(this);
  footer_ = row(10);
  footer_->setContentsMargins(16, 16, 16, 16);
  footerWidget_->setLayout(footer_);
  outer->addWidget(footerWidget_);
  // Comes last, as it writes to the subtitle, the content column and the footer set up above.
  rebuild();
}

// Defined here because destroying the model through its unique_ptr needs the complete type, which
// this file includes.
KingdomCampaignCreationSheet::~KingdomCampaignCreationSheet() = default;

// Reads everything from the model, so it can follow any change of step, pick or chapter list. It
// replaces the widgets of the scroll area, including a field being typed in, which is why text
// edits do not call it.
void KingdomCampaignCreationSheet::rebuild() {
  clear(content_);
  // The label went with the cleared content, and only the confirm step makes a new one.
  reminder_ = nullptr;
  subtitle_->setText(model_->stepSubtitle());
  switch (model_->step()) {
    case Model::Step::anchor:
      content_->setSpacing(8);
      anchorStep(contentWidget_);
      break;
    case Model::Step::chapters:
      content_->setSpacing(10);
      chaptersStep(contentWidget_);
      break;
    case Model::Step::confirm:
      content_->setSpacing(14);
      confirmStep(contentWidget_);
      break;
  }
  // Takes up the spare height, so a short step stays at the top instead of spreading out.
  content_->addStretch(1);
  refreshFooter();
}

void KingdomCampaignCreationSheet::anchorStep(QWidget* parent) {
  content_->addWidget(wrapped(localized("Ancre ta campagne sur un conteneur qui existe déjà — rien à ressaisir."),
                              Theme::body(11), Theme::textDim, parent));
  for (const AnchorOption& option : model_->options()) {
    // Before the first pick the id is empty and compares unequal to any option, so no row is
    // highlighted.
    const bool picked = model_->selectedOptionID() == option.id;
    auto* button = new PanelButton({Theme::card, 1.0, picked ? WorldQuestsPalette::cyan : Theme::border,
                                    picked ? 1.0 : 0.6, picked ? 1.5 : 1.0, false, 9, false},
                                   parent);
    button->setObjectName(QStringLiteral("campaign-anchor"));
    button->row()->setContentsMargins(9, 9, 9, 9);
    button->row()->setSpacing(10);
    auto* tile = new PanelBox({picked ? WorldQuestsPalette::cyan : Theme::cardElevated, 1.0, std::nullopt, 1.0, 0,
                               false, 7, false},
                              button);
    tile->setFixedSize(26, 26);
    tile->column()->setContentsMargins(6, 6, 6, 6);
    tile->column()->addWidget(new SymbolView(Model::anchorSymbol(option.anchor), 13,
                                             picked ? Theme::onAccentText : WorldQuestsPalette::cyan, tile));
    button->add(tile);
    auto* texts = new QWidget(button);
    auto* lines = column(1);
    texts->setLayout(lines);
    lines->addWidget(new ThemedText(option.displayName, Theme::body(12, true), Theme::text, texts));
    const QString subtitle = Model::anchorSubtitle(option);
    lines->addWidget(new ThemedText(subtitle, Theme::body(10), Theme::textFaint, texts));
    button->add(texts, 1);
    if (picked)
      button->add(new SymbolView(QStringLiteral("checkmark.circle.fill"), 14, WorldQuestsPalette::cyan, button));
    button->setAccessibleName(Format::format(localized("Ancre %@, %@"), {option.displayName, subtitle}));
    // The id is captured by value, as the handler runs long after this loop's reference is gone.
    // Clicking the option already picked cuts its chapters afresh and drops the edits made to
    // them.
    connect(button, &QAbstractButton::clicked, this, [this, id = option.id] {
      model_->pick(id);
      rebuild();
    });
    content_->addWidget(button);
  }
}

void KingdomCampaignCreationSheet::chaptersStep(QWidget* parent) {
  content_->addWidget(wrapped(
      localized("Découpage automatique — renomme, supprime ou réordonne. Un chapitre réserve au plus 30 items."),
      Theme::body(11), Theme::textDim, parent));
  // Reached with a container that has no open item. The footer button is disabled in that state,
  // so the message points back to the first step.
  if (model_->drafts().isEmpty())
    content_->addWidget(wrapped(
        localized("Aucun item ouvert dans ce conteneur — choisis une autre ancre ou une campagne manuelle."),
        Theme::body(11), Theme::amber, parent));
  for (qsizetype i = 0; i < model_->drafts().size(); ++i) content_->addWidget(chapterRow(i, parent));
  // The label reads as one item for anything below 2, so a remainder of 0 must not get this far.
  if (const qint64 uncovered = model_->uncoveredItemCount(); uncovered >= 1) {
    auto* note = wrapped(Model::uncoveredLabel(uncovered), Theme::body(10), Theme::textDim, parent);
    note->setAccessibleName(note->text());
    content_->addWidget(note);
  }
  // Missing both at eight chapters and at none, so an empty container cannot be filled by hand
  // from here.
  if (model_->canAddChapter()) {
    auto* add = new PanelButton({}, parent);
    add->setObjectName(QStringLiteral("campaign-add-chapter"));
    add->row()->setSpacing(6);
    add->add(new SymbolView(QStringLiteral("plus.circle"), 11, Theme::primary, add));
    add->add(new ThemedText(localized("Ajouter un chapitre"), Theme::body(11, true), Theme::primary, add));
    add->setAccessibleName(localized("Ajouter un chapitre"));
    add->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(add, &QAbstractButton::clicked, this, [this] {
      model_->addChapter();
      rebuild();
    });
    content_->addWidget(add);
  }
}

// The handlers remember the row's position, not its chapter. That holds because moving, removing
// and adding each rebuild the rows, so a position never outlives the order it was made for.
QWidget* KingdomCampaignCreationSheet::chapterRow(qsizetype index, QWidget* parent) {
  // A reference into the model's list, good while the row is being built; the handlers below do
  // not capture it.
  const auto& draft = model_->drafts().at(index);
  const qsizetype last = model_->drafts().size() - 1;
  auto* box = new PanelBox({Theme::card, 1.0, Theme::border, 0.6, 1, false, 9, false}, parent);
  box->setObjectName(QStringLiteral("campaign-chapter"));
  box->column()->setContentsMargins(9, 9, 9, 9);
  auto* line = row(8);
  auto* arrows = column(2);
  // The first row cannot go up and the last cannot go down. With a single chapter both arrows are
  // disabled.
  PanelButton* up = arrow(QStringLiteral("chevron.up"), index > 0, localized("Monter le chapitre"), box);
  PanelButton* down = arrow(QStringLiteral("chevron.down"), index < last, localized("Descendre le chapitre"), box);
  connect(up, &QAbstractButton::clicked, this, [this, index] {
    model_->move(index, -1);
    rebuild();
  });
  connect(down, &QAbstractButton::clicked, this, [this, index] {
    model_->move(index, 1);
    rebuild();
  });
  arrows->addWidget(up);
  arrows->addWidget(down);
  line->addLayout(arrows);
  auto* texts = column(3);
  auto binding = model_->bindingForTitle(index);
  QLineEdit* title = plainField(binding.get(), localized("Titre du chapitre"), Theme::body(12, true), box);
  title->setObjectName(QStringLiteral("campaign-chapter-title"));
  // Emitted for the user's typing and not for setText(). The title goes straight into the model,
  // so a later move or rebuild shows it, and the field keeps its cursor because nothing is
  // rebuilt.
  connect(title, &QLineEdit::textEdited, this, [set = binding.set](const QString& text) { set(text); });
  texts->addWidget(title);
  auto* meta = row(6);
  const QString items = Model::itemsLabel(draft.targetCount);
  meta->addWidget(new ThemedText(items, Theme::body(10), Theme::textFaint, box));
  if (draft.isManual) meta->addWidget(badge(localized("déclaré"), 9, Theme::amber, Theme::amber, 0.16, 5, 1, box));
  meta->addStretch(1);
  texts->addLayout(meta);
  line->addLayout(texts, 1);
  // The same bound as in removeChapter(): the button disappears when one chapter is left.
  if (model_->canRemoveChapters()) {
    auto* remove = new PanelButton({}, box);
    remove->setObjectName(QStringLiteral("campaign-remove-chapter"));
    remove->add(new SymbolView(QStringLiteral("trash"), 11, Theme::textDim, remove));
    remove->setToolTip(localized("Supprimer le chapitre"));
    remove->setAccessibleName(localized("Supprimer le chapitre"));
    connect(remove, &QAbstractButton::clicked, this, [this, index] {
      model_->removeChapter(index);
      rebuild();
    });
    line->addWidget(remove);
  }
  box->column()->addLayout(line);
  box->setAccessibleName(
      Format::format(localized("Chapitre %lld : %@, %@"), {qint64(index + 1), draft.title, items}));
  return box;
}

// Frames an input under an upper-case caption and takes the input over: it is reparented to the
// box, so it is deleted along with it.
QWidget* KingdomCampaignCreationSheet::field(const QString& title, QWidget* content, QWidget* parent) {
  auto* holder = new QWidget(parent);
  auto* col = column(5);
  holder->setLayout(col);
  col->addWidget(new ThemedText(Text::uppercased(title), Theme::body(10, true), Theme::textDim, holder));
  auto* box = new PanelBox({Theme::card, 1.0, Theme::border, 0.6, 1, false, 9, false}, holder);
  box->column()->setContentsMargins(9, 9, 9, 9);
  content->setParent(box);
  box->column()->addWidget(content);
  col->addWidget(box);
  return holder;
}

void KingdomCampaignCreationSheet::confirmStep(QWidget* parent) {
  QLineEdit* title =
      plainField(model_->title(), localized("Titre de la campagne"), Theme::body(13, true), nullptr);
  title->setObjectName(QStringLiteral("campaign-title"));
  // The button depends on the title not being blank, so the footer follows each keystroke. A full
  // rebuild would destroy this very field while it is being typed in.
  connect(title, &QLineEdit::textEdited, this, [this](const QString& text) {
    model_->setTitle(text);
    refreshFooter();
  });
  content_->addWidget(field(localized("Titre"), title, parent));
  QLineEdit* intent = plainField(model_->intent(), localized("En une phrase, pourquoi cette campagne ?"),
                                 Theme::body(12), nullptr);
  intent->setObjectName(QStringLiteral("campaign-intent"));
  // The intention is optional and changes no button, so the footer is left alone.
  connect(intent, &QLineEdit::textEdited, this, [this](const QString& text) { model_->setIntent(text); });
  content_->addWidget(field(localized("Intention"), intent, parent));

  auto* dates = column(6);
  auto* toggle = row(8);
  auto* hasTarget = new SettingsForm::Switch(parent);
  hasTarget->setObjectName(QStringLiteral("campaign-has-target"));
  hasTarget->setAccessibleName(localized("Date cible (optionnelle)"));
  // Set before the handler is connected below, so restoring the state does not count as a toggle
  // by the user.
  hasTarget->setChecked(model_->hasTargetDate());
  toggle->addWidget(hasTarget);
  toggle->addWidget(
      new ThemedText(localized("Date cible (optionnelle)"), Theme::body(11, true), Theme::text, parent), 1);
  dates->addLayout(toggle);
  PanelButton* day = dayField(parent);
  // Hidden and not removed: the model keeps its date while the switch is off, and the same day
  // comes back when it is switched on again.
  day->setVisible(model_->hasTargetDate());
  connect(hasTarget, &QAbstractButton::toggled, this, [this, day](bool on) {
    model_->setHasTargetDate(on);
    day->setVisible(on);
  });
  dates->addWidget(day, 0, Qt::AlignLeft);
  content_->addLayout(dates);

  auto* reward = new PanelBox({Theme::cardElevated, 0.7, Theme::border, 0.5, 1, false, 10, false}, parent);
  reward->column()->setContentsMargins(11, 11, 11, 11);
  auto* line = row(10);
  line->addWidget(new SymbolView(QStringLiteral("gift.fill"), 14, Theme::amber, reward));
  auto* texts = column(2);
  texts->addWidget(new ThemedText(localized("Récompense par chapitre"), Theme::body(11, true), Theme::text, reward));
  // The same constants that create() writes into the chapters, so the promise and the campaign
  // cannot drift apart.
  texts->addWidget(new ThemedText(Format::format(localized("+%lld XP · +%lld or à chaque chapitre accompli"),
                                                 {Model::kChapterXP, Model::kChapterGold}),
                                  Theme::body(10), Theme::textFaint, reward));
  line->addLayout(texts, 1);
  line->addWidget(
      new ThemedText(model_->chaptersCountLabel(), Theme::body(11, true), WorldQuestsPalette::cyan, reward));
  reward->column()->addLayout(line);
  content_->addWidget(reward);

  // After a refusal the step stays the same and rebuild() comes through here again, showing the
  // reason in amber and one size larger where the general reminder stood.
  const bool refused = model_->refusal().has_value();
  reminder_ = wrapped(model_->capReminder(), Theme::body(refused ? 11 : 10), refused ? Theme::amber : Theme::textFaint,
                      parent);
  reminder_->setObjectName(QStringLiteral("campaign-reminder"));
  content_->addWidget(reminder_);
}

// Makes a button that shows the target day and opens a month to change it. A picked day updates
// the button's text directly, without a rebuild, so the month can stay open.
PanelButton* KingdomCampaignCreationSheet::dayField(QWidget* parent) {
  // Read from the model at each call, in the model's zone, so reopening the month starts from the
  // last picked day and not from the one this button was built with.
  const auto dayOf = [this] { return model_->targetDate().toTimeZone(model_->zone()).date(); };
  const auto label = [](const QDate& day) { return QLocale().toString(day, QStringLiteral("d MMMM yyyy")); };
  auto* field = new PanelButton({Theme::card, 1.0, Theme::border, 0.6, 1, false, 9, false}, parent);
  field->setObjectName(QStringLiteral("campaign-target-date"));
  field->row()->setContentsMargins(10, 7, 10, 7);
  field->row()->setSpacing(7);
  field->add(new SymbolView(QStringLiteral("calendar"), 12, Theme::textDim, field));
  auto* text = new ThemedText(label(dayOf()), Theme::body(12, true), Theme::text, field);
  field->add(text);
  field->setAccessibleName(label(dayOf()));
  field->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // The kit's month under the field: a day picked is the target's at once,
  // and the month stays until dismissed.
  connect(field, &QAbstractButton::clicked, this, [this, field, text, dayOf, label] {
    // The window's overlay host is reused if there is one, so repeated clicks do not stack up
    // hosts.
    OverlayHost* host = window()->findChild<OverlayHost*>();
    if (!host) host = new OverlayHost(window());
    // Made without a parent and handed to the host's popover below.
    auto* box = new PanelBox(PanelStyle{.fill = Theme::card, .radius = 14});
    box->setObjectName(QStringLiteral("campaign-target-month"));
    box->column()->setContentsMargins(12, 12, 12, 12);
    auto* month = new MiniMonthView(
        dayOf(), [today = today_] { return today; }, box);
    // Lets the month take the focus by Tab as well as by click.
    month->setFocusPolicy(Qt::StrongFocus);
    connect(month, &MiniMonthView::picked, this,
            [this, month, shown = QPointer<PanelButton>(field), text = QPointer<ThemedText>(text),
             label](const QDate& picked) {
              // The model comes first and needs neither widget, so the pick counts even if the
              // button is gone.
              model_->setTargetDay(picked);
              month->setSelected(picked);
              if (text) text->setText(label(picked));
              if (shown) shown->setAccessibleName(label(picked));
            });
    box->column()->addWidget(month);
    host->showPopover(box, field);
  });
  return field;
}

// Replaces both buttons instead of adjusting them, which keeps their colour, label and enabled
// state in step with the model. It is also called alone while the campaign title is being typed.
void KingdomCampaignCreationSheet::refreshFooter() {
  clear(footer_);
  if (model_->showsBack()) {
    auto* back = new PanelButton({}, footerWidget_);
    back->setObjectName(QStringLiteral("campaign-back"));
    back->add(new ThemedText(localized("Retour"), Theme::body(12, true), Theme::textDim, back));
    back->setAccessibleName(localized("Retour"));
    connect(back, &QAbstractButton::clicked, this, [this] {
      model_->back();
      rebuild();
    });
    footer_->addWidget(back);
  }
  // Keeps the primary button at the right edge, with or without the back button.
  footer_->addStretch(1);
  const bool enabled = model_->primaryEnabled();
  auto* primary = new PanelButton({enabled ? Theme::amber : Theme::textFaint, 1.0, std::nullopt, 1.0, 0, false, 9,
                                   false},
                                  footerWidget_);
  primary->setObjectName(QStringLiteral("campaign-primary"));
  primary->row()->setContentsMargins(16, 8, 16, 8);
  primary->add(new ThemedText(model_->primaryLabel(), Theme::body(12, true), Theme::onAccentText, primary));
  primary->setAccessibleName(model_->primaryLabel());
  // More than a visual cue: the model does not check for an empty chapter list when advancing, nor
  // for a blank title in create(), so this is what holds those clicks back.
  primary->setEnabled(enabled);
  connect(primary, &QAbstractButton::clicked, this, [this] {
    // An accepted campaign may close (and delete) the sheet on the way.
    QPointer<KingdomCampaignCreationSheet> self(this);
    model_->advance();
    if (self) rebuild();
  });
  footer_->addWidget(primary);
}

void KingdomCampaignCreationSheet::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The colour is looked up at each paint, so a repaint after a theme change uses the new one.
  painter.fillRect(rect(), Theme::color(Theme::base, this));
}
