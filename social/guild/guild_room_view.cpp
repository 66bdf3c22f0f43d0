/*
 * Builds the two pages of the guild tab and keeps them in step with GuildRoomModel. What the user
 * types or clicks goes straight to the model; the model's changed signal then runs refresh, which
 * writes the model's state back into the widgets and picks the page to show. The builders must
 * therefore run before the first refresh, which touches widgets of both pages. Leaving takes the
 * same route: the click only asks the model, and refresh opens the question once the model says
 * that it is confirming.
 */
#include "social/guild/guild_room_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

#include "app/ui/kit_buttons.h"
#include "app/ui/localized.h"
#include "app/ui/overlay_host.h"
#include "app/ui/theme.h"

using SettingsForm::Section;
using SettingsForm::ThemedLabel;

namespace {

constexpr int kEmblemSize = 34;

// Plain text matters because a QLabel otherwise guesses the format, and a string that looks like
// markup would be rendered as rich text.
QLabel* emblemLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setPixelSize(kEmblemSize);
  label->setFont(font);
  label->setTextFormat(Qt::PlainText);
  return label;
}

// Starts empty; refresh fills in the message and shows or hides the row that holds it.
ThemedLabel* errorLabel(QWidget* parent) {
  auto* label = new ThemedLabel(QString(), Theme::ember, parent);
  label->setFont(Theme::body(11));
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  return label;
}

// The emblem, then a column of a title and a line under it.
QWidget* identityRow(QLabel* emblem, ThemedLabel* title, ThemedLabel* line, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 2, 0, 2);
  layout->setSpacing(12);
  // The labels may come without a parent, as the emblem does from both builders. From here the row
  // owns them and deletes them with itself.
  emblem->setParent(row);
  layout->addWidget(emblem, 0, Qt::AlignVCenter);
  auto* column = new QVBoxLayout();
  column->setSpacing(2);
  title->setParent(row);
  title->setFont(Theme::body(15, true));
  title->setTextFormat(Qt::PlainText);
  column->addWidget(title);
  line->setParent(row);
  line->setFont(Theme::body(13));
  line->setTextFormat(Qt::PlainText);
  line->setWordWrap(true);
  column->addWidget(line);
  // The stretch of 1 gives the text column the width left by the emblem, which is the width the
  // lower line wraps to.
  layout->addLayout(column, 1);
  return row;
}

}  // namespace

// Order matters here: both pages exist before refresh can run, and the connection is made before
// the first refresh, so a change announced during that refresh is not missed.
GuildRoomView::GuildRoomView(GuildRoomModel* model, QWidget* parent) : QStackedWidget(parent), model_(model) {
  model_->setParent(this);
  setObjectName(QStringLiteral("guild-room"));
  buildJoin();
  buildMembership();
  // Starting from the opposite value makes the comparison in refresh differ once. For a non-member
  // wasMember_ starts as true, refresh reads false, and so it selects the join page and prefills
  // the address.
  wasMember_ = !model_->isMember();  // so that the first refresh enters its section
  connect(model_, &GuildRoomModel::changed, this, &GuildRoomView::refresh);
  refresh();
}

void GuildRoomView::buildJoin() {
  join_ = new SettingsForm::Page(this);
  addWidget(join_);

  Section* header = join_->addSection();
  // Created without a parent, like the title and emblem next to it; identityRow adopts them.
  auto* subtitle = new ThemedLabel(
      localized("Une guilde = ton entreprise. Prouve ton adresse pro, retrouve tes compagnons."),
      Theme::textDim);
  header->addRow(identityRow(emblemLabel(QStringLiteral("🏰"), nullptr),
                             new ThemedLabel(localized("Rejoindre ma guilde"), Theme::text), subtitle,
                             header));

  Section* form = join_->addSection();
  email_ = new QLineEdit(form);
  email_->setObjectName(QStringLiteral("guild-email"));
  email_->setPlaceholderText(localized("Adresse email professionnelle"));
  email_->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
  form->addRow(email_);
  code_ = new QLineEdit(form);
  code_->setObjectName(QStringLiteral("guild-code"));
  code_->setPlaceholderText(localized("Code à 6 chiffres (reçu par email)"));
  code_->setInputMethodHints(Qt::ImhDigitsOnly);
  form->addRow(code_);

  auto* buttons = new QWidget(form);
  auto* line = new QHBoxLayout(buttons);
  line->setContentsMargins(0, 0, 0, 0);
  submit_ = KitButtons::filled(localized("Recevoir mon code"), Theme::primary, buttons, Theme::onAccentText);
  submit_->setObjectName(QStringLiteral("guild-submit"));
  submit_->setDefault(true);
  // While the model is busy refresh empties the title, and this minimum stops the button from
  // shrinking to the width of the spinner.
  submit_->setMinimumWidth(150);
  // The bar lives inside the button, where it stands in for the title during a request.
  spinner_ = new QProgressBar(submit_);
  spinner_->setObjectName(QStringLiteral("guild-spinner"));
  spinner_->setRange(0, 0);  // turns without an end
  spinner_->setTextVisible(false);
  spinner_->setFixedSize(48, 6);
  submit_->add(spinner_);
  submit_->row()->setAlignment(spinner_, Qt::AlignCenter);
  line->addWidget(submit_);
  changeAddress_ = KitButtons::link(localized("Changer d'adresse"), Theme::primary, buttons);
  changeAddress_->setObjectName(QStringLiteral("guild-change-address"));
  line->addWidget(changeAddress_);
  line->addStretch(1);
  form->addRow(buttons);
  joinError_ = errorLabel(form);
  joinError_->setObjectName(QStringLiteral("guild-join-error"));
  form->addRow(joinError_);
  form->setFooter(
      localized("Tes compagnons verront ton héros, ton XP et tes séries — jamais ton agenda. Le code "
                "expire en 15 minutes."));
  join_->finish();

  // textEdited is emitted for the user's edits but not for setText, so the text that refresh
  // writes into the fields does not come back to the model as if it had been typed.
  connect(email_, &QLineEdit::textEdited, model_, &GuildRoomModel::setEmail);
  connect(code_, &QLineEdit::textEdited, model_, &GuildRoomModel::setCode);
  // Return in either field and a click on the button share one slot, so the same checks guard the
  // three ways of sending.
  connect(email_, &QLineEdit::returnPressed, this, &GuildRoomView::pressDefault);
  connect(code_, &QLineEdit::returnPressed, this, &GuildRoomView::pressDefault);
  connect(submit_, &QAbstractButton::clicked, this, &GuildRoomView::pressDefault);
  connect(changeAddress_, &QAbstractButton::clicked, model_, &GuildRoomModel::changeAddress);
}

void GuildRoomView::buildMembership() {
  membership_ = new SettingsForm::Page(this);
  addWidget(membership_);

  Section* guild = membership_->addSection();
  emblem_ = emblemLabel(QString(), nullptr);
  emblem_->setObjectName(QStringLiteral("guild-emblem"));
  headline_ = new ThemedLabel(QString(), Theme::text);
  headline_->setObjectName(QStringLiteral("guild-headline"));
  address_ = new ThemedLabel(QString(), Theme::textDim);
  address_->setObjectName(QStringLiteral("guild-address"));
  guild->addRow(identityRow(emblem_, headline_, address_, guild));
  PanelButton* open =
      KitButtons::withSymbol(KitButtons::link(localized("Ouvrir la salle de guilde"), Theme::primary, guild),
                             QStringLiteral("shield.checkered"), Theme::primary);
  open->setObjectName(QStringLiteral("guild-open-hall"));
  QWidget* openRow = guild->addRow(open);
  // Without an alignment the link would be stretched over the width of the row.
  openRow->layout()->setAlignment(open, Qt::AlignLeft);
  storeStatus_ = new ThemedLabel(QString(), Theme::amber, guild);
  storeStatus_->setObjectName(QStringLiteral("guild-store-status"));
  storeStatus_->setFont(Theme::body(11));
  storeStatus_->setWordWrap(true);
  guild->addRow(storeStatus_);
  guild->setFooter(
      localized("Boss de la semaine, classement, titres et mur des trophées vivent dans la salle de "
                "guilde — aussi accessible depuis la barre latérale."));
  connect(open, &QAbstractButton::clicked, this, [this] { model_->openHall(); });

  Section* identity = membership_->addSection();
  share_ = new SettingsForm::Switch(identity);
  share_->setObjectName(QStringLiteral("guild-share-identity"));
  share_->setAccessibleName(localized("Apparaître pour mes collègues"));
  identity->addRow(QString(), localized("Apparaître pour mes collègues"), share_);
  identity->setFooter(
      localized("Ton sprite et ton pseudo apparaissent sur la carte de tes collègues de guilde. "
                "Désactive pour rester au classement sans être reconnu comme habitant."));
  // clicked reports a press and not setChecked, so refresh can set the switch from the model
  // without triggering another setShareIdentity.
  connect(share_, &SettingsForm::Switch::clicked, model_, &GuildRoomModel::setShareIdentity);

  Section* leaving = membership_->addSection();
  leave_ = KitButtons::withSymbol(KitButtons::link(localized("Quitter la guilde"), Theme::ember, leaving),
                                  QStringLiteral("rectangle.portrait.and.arrow.right"), Theme::ember);
  leave_->setObjectName(QStringLiteral("guild-leave"));
  QWidget* leaveRow = leaving->addRow(leave_);
  leaveRow->layout()->setAlignment(leave_, Qt::AlignLeft);
  leaveError_ = errorLabel(leaving);
  leaveError_->setObjectName(QStringLiteral("guild-leave-error"));
  leaving->addRow(leaveError_);
  leaving->setFooter(
      localized("Départ RGPD : le serveur efface ton profil, ton historique et ta place au classement."));
  membership_->finish();
  // No sheet is opened here. The model records the wish to leave, and refresh calls
  // presentLeaveQuestion when it finds confirmingLeave set.
  connect(leave_, &QAbstractButton::clicked, model_, &GuildRoomModel::askLeave);
}

// The step is picked by codeSent, not by the field that had the focus. The checks are the ones
// refresh uses to enable the button; they are repeated here because Return in a field does not
// pass through the button and would ignore its disabled state.
void GuildRoomView::pressDefault() {
  // Only what the default button could do now: no second request over one
  // under way, no code of the wrong length.
  if (!model_->codeSent()) {
    if (model_->canRequestCode()) model_->requestCode();
  } else if (model_->canSubmitCode()) {
    model_->submitCode();
  }
}

// Puts the question on the window's OverlayHost, reusing the one already there and otherwise
// creating one as a child of the window. question_ is non-null while the sheet is up, which keeps
// a second call from stacking another sheet on it.
void GuildRoomView::presentLeaveQuestion() {
  if (question_) return;
  QWidget* window = this->window();
  OverlayHost* host = window->findChild<OverlayHost*>();
  if (!host) host = new OverlayHost(window);
  auto* question = new QWidget();
  question->setObjectName(QStringLiteral("guild-leave-question"));
  auto* column = new QVBoxLayout(question);
  column->setContentsMargins(20, 18, 20, 16);
  column->setSpacing(14);
  auto* title = new ThemedLabel(
      localized("Quitter la guilde ? Ton héros et tes stats sont effacés du roster (irréversible)."),
      Theme::text, question);
  title->setFont(Theme::body(13, true));
  title->setWordWrap(true);
  // A word-wrapped label has no natural width; fixing it gives the sheet a definite width and lets
  // the height follow from the wrapped lines.
  title->setFixedWidth(320);
  column->addWidget(title);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  PanelButton* cancel = KitButtons::plain(localized("Annuler"), question);
  cancel->setObjectName(QStringLiteral("guild-leave-cancel"));
  PanelButton* confirm = KitButtons::filled(localized("Quitter et tout effacer"), Theme::ember, question);
  confirm->setObjectName(QStringLiteral("guild-leave-confirm"));
  buttons->addWidget(cancel);
  buttons->addWidget(confirm);
  column->addLayout(buttons);
  // Set before the sheet is shown, so a refresh that runs in the meantime finds the question
  // already there.
  question_ = question;
  // The pointer turns null if the host is destroyed, and the button handlers test it before
  // closing.
  QPointer<OverlayHost> shownIn(host);
  connect(cancel, &QAbstractButton::clicked, this, [shownIn, question] {
    if (shownIn) shownIn->close(question);
  });
  connect(confirm, &QAbstractButton::clicked, this, [this, shownIn, question] {
    // leave() has to come before close(), because closing runs the callback given to showQuestion,
    // which calls cancelLeave() on this path too.
    model_->leave();
    if (shownIn) shownIn->close(question);
  });
  // Escape, a click outside or a choice: the question is over.
  host->showQuestion(question, [this] {
    // Without this reset the guard at the top of presentLeaveQuestion would keep the question from
    // ever being asked again.
    question_ = nullptr;
    model_->cancelLeave();
  });
}

// Rewrites the state of both pages, including the hidden one, from the model. It runs on every
// change, so each step must be harmless when nothing relevant has changed.
void GuildRoomView::refresh() {
  const bool member = model_->isMember();
  if (member != wasMember_) {
    // Updated before prefillAddress, so that a change announced from within that call finds no
    // difference and does not enter this block again. It also means that the address is prefilled
    // on entering the join page, not on each refresh.
    wasMember_ = member;
    setCurrentWidget(member ? static_cast<QWidget*>(membership_) : join_);
    if (!member) model_->prefillAddress();
  }

  // The join form.
  if (email_->text() != model_->email()) email_->setText(model_->email());
  if (code_->text() != model_->code()) code_->setText(model_->code());
  email_->setReadOnly(model_->codeSent());
  // Hides the row that wraps the field, not just the field, so that no empty row stays in the
  // form. The error and status lines below are treated alike.
  code_->parentWidget()->setVisible(model_->codeSent());
  changeAddress_->setVisible(model_->codeSent());
  // An empty title while busy leaves the button to the spinner.
  KitButtons::setTitle(submit_, model_->busy()       ? QString()
                                : model_->codeSent() ? localized("Rejoindre la guilde")
                                                     : localized("Recevoir mon code"));
  submit_->setEnabled(model_->codeSent() ? model_->canSubmitCode() : model_->canRequestCode());
  spinner_->setVisible(model_->busy());
  joinError_->setText(model_->errorText().value_or(QString()));
  joinError_->parentWidget()->setVisible(model_->errorText().has_value());

  // The membership.
  emblem_->setText(model_->emblem());
  headline_->setText(model_->headline());
  address_->setText(model_->addressLine().value_or(QString()));
  // Only the label is hidden here, since its row also holds the emblem and the headline.
  address_->setVisible(model_->addressLine().has_value());
  storeStatus_->setText(model_->storeStatus().value_or(QString()));
  storeStatus_->parentWidget()->setVisible(model_->storeStatus().has_value());
  share_->setChecked(model_->shareIdentity());
  leaveError_->setText(model_->leaveError().value_or(QString()));
  leaveError_->parentWidget()->setVisible(model_->leaveError().has_value());
  // The sheet waits until this view is on screen: the refresh in the constructor, for instance,
  // cannot open it. If the model is still confirming at a later refresh with the view visible, the
  // question appears then.
  if (model_->confirmingLeave() && !question_ && isVisible()) presentLeaveQuestion();
}
