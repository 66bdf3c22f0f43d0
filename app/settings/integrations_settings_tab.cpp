/*
 * Builds the integrations settings page once and then keeps its widgets in step with an
 * IntegrationsSettingsModel. The constructor creates each section's rows through the build
 * methods. From then on, the model's changed signal runs update(), which reads the state again and
 * writes it into the existing widgets. User input goes the other way: clicks, edits and choices
 * call the model, and the page changes only when the model signals back. Workspace buttons and
 * profile entries are the exception to the fixed widgets, being rebuilt when their lists differ
 * from what is shown.
 */
#include "app/settings/integrations_settings_tab.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/ui/icon_catalogue.h"
#include "app/ui/localized.h"
#include "app/ui/theme.h"

using Model = IntegrationsSettingsModel;
using SettingsForm::Section;
using SettingsForm::ThemedLabel;

namespace {

// Side in pixels of the status, workspace and warning symbols. It also sets the text indent of a
// workspace button: 14 + 10 = 24.
constexpr int kSymbol = 14;

// Marks the active workspace and gives StatusValue its starting symbol. Once a status is set, its
// own symbol() takes over.
QString statusSymbol(bool connected) {
  return connected ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle");
}

// A value as wide as its text up to `widest`, wrapping beyond: a label that
// may wrap would otherwise take the narrowest width its row leaves it.
void setFitted(QLabel* label, const QString& text, int widest = 300) {
  // The 2 extra pixels leave slack so that text which just fits does not wrap. With the default
  // limit, a text 120 pixels wide gets a minimum of 122, while one of 450 gets 300 and wraps.
  label->setText(text);
  label->setMinimumWidth(std::min(widest, label->fontMetrics().horizontalAdvance(text) + 2));
}

// Copies the title and the enabled state only; a button's visibility is not part of this state.
void apply(QPushButton* button, const Model::Button& state) {
  button->setText(state.title);
  button->setEnabled(state.enabled);
}

// One workspace: its check, its label and the user's name in it, "Actif"
// on the active one.
class WorkspaceButton : public QAbstractButton {
 public:
  // Keeps a copy of the row, so a later change in the model does not reach an existing button.
  // updateWorkspaces() replaces the buttons instead.
  WorkspaceButton(const Model::WorkspaceRow& row, QWidget* parent) : QAbstractButton(parent), row_(row) {
    setCursor(Qt::PointingHandCursor);
    // The label is painted by hand and never passed to setText(), so assistive tools need the name
    // given here.
    setAccessibleName(row.label);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  // 38 pixels make room for the viewer's name under the label, 26 for the label alone. The
  // vertical policy is Fixed, so this height is kept while the width stretches.
  QSize sizeHint() const override { return {240, row_.viewerName ? 38 : 26}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor dim = Theme::color(Theme::textDim, this);
    IconCatalogue::paint(p, QRectF(0, (height() - kSymbol) / 2.0, kSymbol, kSymbol),
                         statusSymbol(row_.active), row_.active ? Theme::color(Theme::success, this) : dim);
    const QFont caption = Theme::body(11);
    // Right edge left for the label and the name. At a width of 240 with an "Actif" 30 pixels
    // wide, the word starts at 210 and the edge moves to 200 after the 10 pixel gap, leaving 176
    // for text that starts at 24.
    int right = width();
    if (row_.active) {
      p.setFont(caption);
      p.setPen(dim);
      const QString active = localized("Actif");
      right -= QFontMetrics(caption).horizontalAdvance(active);
      p.drawText(QRect(right, 0, width() - right, height()), Qt::AlignVCenter | Qt::AlignLeft, active);
      right -= 10;
    }
    const int left = kSymbol + 10;
    const QFont body = Theme::body(13);
    p.setFont(body);
    p.setPen(Theme::color(Theme::text, this));
    const int line = QFontMetrics(body).height();
    // Centres the label, or the label and name as one block with 2 pixels between them. With a
    // height of 38, a 16 pixel label line and a 14 pixel caption, top is (38 - 16 - 2 - 14) / 2 =
    // 3 and the name starts at 3 + 16 + 2 = 21.
    const int top =
        row_.viewerName ? (height() - line - 2 - QFontMetrics(caption).height()) / 2 : (height() - line) / 2;
    // Both texts are cut with an ellipsis at the same width, so a long one never runs under
    // "Actif".
    p.drawText(QRect(left, top, right - left, line), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(body).elidedText(row_.label, Qt::ElideRight, right - left));
    if (row_.viewerName) {
      p.setFont(caption);
      p.setPen(dim);
      p.drawText(QRect(left, top + line + 2, right - left, QFontMetrics(caption).height()),
                 Qt::AlignLeft | Qt::AlignVCenter,
                 QFontMetrics(caption).elidedText(*row_.viewerName, Qt::ElideRight, right - left));
    }
  }

 private:
  Model::WorkspaceRow row_;
};

}  // namespace

// The value of a "Statut" row: the store's line after its symbol, in green
// while connected, else in the secondary colour.
class IntegrationsSettingsTab::StatusValue : public QWidget {
 public:
  explicit StatusValue(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    symbol_ = new SettingsForm::Symbol(statusSymbol(false), Theme::textDim, kSymbol, this);
    layout->addWidget(symbol_);
    // Each label gets its colour at construction, so there is one per state and set() switches
    // between them by visibility.
    onLabel_ = new ThemedLabel(QString(), Theme::success, this);
    offLabel_ = new ThemedLabel(QString(), Theme::textDim, this);
    for (ThemedLabel* label : {onLabel_, offLabel_}) {
      label->setWordWrap(true);
      label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      layout->addWidget(label, 1);
    }
    // Leaves room for the widest fitted label beside the symbol: 14 + 5 + 300 = 319.
    setMaximumWidth(320);
  }
  // Both labels receive the text, but only one is visible. The hidden one takes no space in the
  // layout, so the pair behaves as a single value.
  void set(const Model::Status& status) {
    symbol_->setSymbol(status.symbol(), status.connected ? Theme::success : Theme::textDim);
    setFitted(onLabel_, status.text);
    setFitted(offLabel_, status.text);
    onLabel_->setVisible(status.connected);
    offLabel_->setVisible(!status.connected);
  }

 private:
  SettingsForm::Symbol* symbol_;
  ThemedLabel* onLabel_;
  ThemedLabel* offLabel_;
};

// Returns a function that opens the folder chooser when called, not at once. It yields the chosen
// path, or an empty string if the user cancels or nothing is selected.
IntegrationsSettingsModel::FolderDialog IntegrationsSettingsTab::folderDialog(QWidget* parent) {
  // The returned function may outlive the widget. QPointer becomes null when the widget is
  // destroyed, and the dialog then opens without a parent instead of using a dangling pointer.
  QPointer<QWidget> owner(parent);
  return [owner]() -> QString {
    QFileDialog dialog(owner.data());
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setWindowTitle(VaultTasksService::chooserMessage());
    dialog.setLabelText(QFileDialog::Accept, VaultTasksService::chooserPrompt());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
  };
}

IntegrationsSettingsTab::IntegrationsSettingsTab(IntegrationsSettingsModel* model, QWidget* parent)
    : SettingsForm::Page(parent), model_(model) {
  // The page takes ownership: the model is destroyed with it, so it must be heap allocated and
  // have no other owner that deletes it.
  model_->setParent(this);
  setObjectName(QStringLiteral("integrationsTab"));
  const QList<Model::Frame> frames = Model::frames();
  QList<Section*> sections;
  for (const Model::Frame& frame : frames) {
    Section* section = addSection(frame.header, frame.symbol);
    if (!frame.footer.isEmpty()) section->setFooter(frame.footer);
    sections.append(section);
  }
  // Sections are matched to builders by position, so the order of Model::frames() is part of the
  // contract and it must return at least nine entries. Reordering the frames without changing
  // these indexes would put rows under the wrong header.
  buildLinear(sections[0], sections[1]);
  buildService(sections[2], Service::todoist, "todoist");
  buildService(sections[3], Service::notion, "notion");
  // Comes after the Notion service rows because it adds to the same section, and rows follow the
  // order in which they are added.
  buildNotionDiagnostics(sections[3]);
  buildService(sections[4], Service::googleCalendar, "googleCalendar");
  buildService(sections[5], Service::microsoft, "microsoft");
  buildService(sections[6], Service::asana, "asana");
  buildIdentity(sections[7]);
  buildQueue(sections[8]);
  finish();
  // Connected once all the builders have run, because update() uses the widgets they create. The
  // direct call below fills in titles and visibility that the builders leave unset.
  connect(model_, &Model::changed, this, &IntegrationsSettingsTab::update);
  update();
}

// Qt sends a show event each time the page appears, and also when a minimised window is restored,
// so refreshInitialState() is called repeatedly over the page's life.
void IntegrationsSettingsTab::showEvent(QShowEvent* event) {
  SettingsForm::Page::showEvent(event);
  model_->refreshInitialState();
}

// Creates one row per entry and returns the row widgets and value labels as two lists with
// matching indexes. Labels are fixed from here on; show() later changes only values and
// visibility. An entry's visible flag is not applied until then.
IntegrationsSettingsTab::Rows IntegrationsSettingsTab::addRows(Section* section, const QList<Row>& rows) {
  Rows widgets;
  for (const Row& row : rows) {
    auto* value = new ThemedLabel(row.value, Theme::textDim, section);
    value->setWordWrap(true);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Same limit as the default in setFitted(), so the minimum width set there cannot exceed this
    // maximum.
    value->setMaximumWidth(300);
    widgets.rows.append(section->addRow(QString(), row.label, value));
    widgets.values.append(value);
  }
  return widgets;
}

// Pairs entries with widgets by index, so the model must keep the order used when the rows were
// built. An entry that does not apply should be marked not visible, not dropped, since removing it
// would shift the later values onto the wrong labels. Entries beyond the built rows are ignored.
void IntegrationsSettingsTab::show(const Rows& widgets, const QList<Row>& rows) {
  for (qsizetype i = 0; i < rows.size() && i < widgets.rows.size(); ++i) {
    setFitted(widgets.values[i], rows[i].value);
    widgets.rows[i]->setVisible(rows[i].visible);
  }
}

// The page is a temporary parent, replaced when the button is placed in its line. Most titles are
// set later by apply().
QPushButton* IntegrationsSettingsTab::newButton(const QString& name) {
  auto* button = new QPushButton(this);
  button->setObjectName(name);
  return button;
}

// Puts the buttons on one left-aligned line; the stretch takes up the remaining width. The
// returned row lets a caller hide the line as a whole, as buildIdentity() needs.
QWidget* IntegrationsSettingsTab::addButtons(Section* section, const QList<QPushButton*>& buttons) {
  auto* line = new QWidget(section);
  auto* layout = new QHBoxLayout(line);
  layout->setContentsMargins(0, 0, 0, 0);
  for (QPushButton* button : buttons) {
    button->setParent(line);
    layout->addWidget(button);
  }
  layout->addStretch(1);
  return section->addRow(line);
}

void IntegrationsSettingsTab::buildService(Section* section, Service service, const char* name) {
  const Model::ServiceState state = model_->service(service);
  const QString prefix = QLatin1String(name);
  ServiceWidgets widgets;
  widgets.status = new StatusValue(section);
  section->addRow(QString(), localized("Statut"), widgets.status);
  widgets.details = addRows(section, state.details);
  widgets.connect = newButton(prefix + QStringLiteral("Connect"));
  widgets.refresh = newButton(prefix + QStringLiteral("Refresh"));
  widgets.disconnect = newButton(prefix + QStringLiteral("Disconnect"));
  addButtons(section, {widgets.connect, widgets.refresh, widgets.disconnect});
  widgets.counters = addRows(section, state.counters);
  connect(widgets.connect, &QPushButton::clicked, this, [this, service] { model_->connectService(service); });
  connect(widgets.refresh, &QPushButton::clicked, this, [this, service] { model_->refreshService(service); });
  connect(widgets.disconnect, &QPushButton::clicked, this,
          [this, service] { model_->disconnectService(service); });
  // Registers the widgets under their service so that update() can refresh them; a service missing
  // from this list would keep its initial look.
  services_.append({service, widgets});
}

void IntegrationsSettingsTab::buildLinear(Section* section, Section* workspaces) {
  linearStatus_ = new StatusValue(section);
  section->addRow(QString(), localized("Statut"), linearStatus_);
  linearAccount_ = addRows(section, {model_->linearAccount()});
  linearConnect_ = newButton(QStringLiteral("linearConnect"));
  linearRefresh_ = newButton(QStringLiteral("linearRefresh"));
  addButtons(section, {linearConnect_, linearRefresh_});
  connect(linearConnect_, &QPushButton::clicked, this, [this] { model_->connectLinear(); });
  connect(linearRefresh_, &QPushButton::clicked, this, [this] { model_->refreshLinear(); });

  // "Options de développement", folded until opened.
  auto* options = new QWidget(section);
  auto* optionsLayout = new QVBoxLayout(options);
  optionsLayout->setContentsMargins(0, 0, 0, 0);
  devToggle_ = new QToolButton(options);
  devToggle_->setObjectName(QStringLiteral("developmentOptions"));
  devToggle_->setText(localized("Options de développement"));
  devToggle_->setCheckable(true);
  devToggle_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  devToggle_->setArrowType(Qt::RightArrow);
  devToggle_->setAutoRaise(true);
  optionsLayout->addWidget(devToggle_);
  devOptions_ = new QWidget(options);
  auto* devLayout = new QVBoxLayout(devOptions_);
  devLayout->setContentsMargins(0, 6, 0, 0);
  devLayout->setSpacing(10);
  clientID_ = new QLineEdit(devOptions_);
  clientID_->setObjectName(QStringLiteral("linearClientID"));
  clientID_->setPlaceholderText(localized("Client ID OAuth Linear local"));
  devLayout->addWidget(clientID_);
  apiKey_ = new QLineEdit(devOptions_);
  apiKey_->setObjectName(QStringLiteral("linearApiKey"));
  apiKey_->setPlaceholderText(localized("Clé d'API personnelle"));
  apiKey_->setEchoMode(QLineEdit::Password);
  devLayout->addWidget(apiKey_);
  auto* devButtons = new QWidget(devOptions_);
  auto* devButtonsLayout = new QHBoxLayout(devButtons);
  devButtonsLayout->setContentsMargins(0, 0, 0, 0);
  localOAuth_ = newButton(QStringLiteral("linearLocalOAuth"));
  personalKey_ = newButton(QStringLiteral("linearPersonalKey"));
  linearDisconnect_ = newButton(QStringLiteral("linearDisconnect"));
  for (QPushButton* button : {localOAuth_, personalKey_, linearDisconnect_}) {
    button->setParent(devButtons);
    devButtonsLayout->addWidget(button);
  }
  devButtonsLayout->addStretch(1);
  devLayout->addWidget(devButtons);
  optionsLayout->addWidget(devOptions_);
  // Hidden explicitly, so showing the page does not reveal it. This matches the unchecked toggle
  // and its right arrow; from here on the toggled handler keeps all three in step.
  devOptions_->hide();
  section->addRow(options);
  connect(devToggle_, &QToolButton::toggled, this, [this](bool open) {
    devToggle_->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    devOptions_->setVisible(open);
  });
  // textEdited fires for user input only, not for setText(). The text that updateLinear() writes
  // into these fields is therefore not sent back to the model as an edit.
  connect(clientID_, &QLineEdit::textEdited, model_, &Model::editClientID);
  connect(clientID_, &QLineEdit::returnPressed, model_, &Model::submitClientID);
  connect(apiKey_, &QLineEdit::textEdited, model_, &Model::editApiKey);
  connect(localOAuth_, &QPushButton::clicked, this, [this] { model_->startLocalOAuth(); });
  connect(personalKey_, &QPushButton::clicked, this, [this] { model_->connectWithPersonalKey(); });
  connect(linearDisconnect_, &QPushButton::clicked, this, [this] { model_->disconnectLinear(); });

  auto* list = new QWidget(workspaces);
  auto* listLayout = new QVBoxLayout(list);
  listLayout->setContentsMargins(0, 0, 0, 0);
  noWorkspace_ = new ThemedLabel(QString(), Theme::textDim, list);
  noWorkspace_->setWordWrap(true);
  listLayout->addWidget(noWorkspace_);
  // A separate container for the buttons, so updateWorkspaces() can empty its layout without
  // touching the message label above it.
  workspaceList_ = new QWidget(list);
  workspaceLayout_ = new QVBoxLayout(workspaceList_);
  workspaceLayout_->setContentsMargins(0, 0, 0, 0);
  workspaceLayout_->setSpacing(6);
  listLayout->addWidget(workspaceList_);
  workspaces->addRow(list);
}

// Creates a fixed pool of kDataSourceRows rows with empty texts. updateNotionDiagnostics() fills
// as many as there are sources and hides the rest, so sources past the pool's size are not shown.
void IntegrationsSettingsTab::buildNotionDiagnostics(Section* section) {
  const Model::NotionDiagnosticsState state = model_->notionDiagnostics();
  diagnostics_ = addRows(section, {state.visibleBases, state.rowsRead});
  noBase_ = new ThemedLabel(QString(), Theme::textDim, section);
  noBase_->setWordWrap(true);
  noBaseRow_ = section->addRow(noBase_);
  for (qsizetype i = 0; i < Model::kDataSourceRows; ++i) {
    SourceRow source;
    auto* line = new QWidget(section);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* texts = new QWidget(line);
    auto* textsLayout = new QVBoxLayout(texts);
    textsLayout->setContentsMargins(0, 0, 0, 0);
    textsLayout->setSpacing(2);
    source.title = new ThemedLabel(QString(), Theme::text, texts);
    source.caption = new ThemedLabel(QString(), Theme::textDim, texts);
    source.caption->setFont(Theme::body(11));
    textsLayout->addWidget(source.title);
    textsLayout->addWidget(source.caption);
    layout->addWidget(texts, 1);
    source.warning =
        new SettingsForm::Symbol(QStringLiteral("exclamationmark.triangle"), Theme::amber, kSymbol, line);
    layout->addWidget(source.warning);
    source.row = section->addRow(line);
    sources_.append(source);
  }
}

void IntegrationsSettingsTab::buildIdentity(Section* section) {
  profile_ = new QComboBox(section);
  profile_->setObjectName(QStringLiteral("nestrovaProfile"));
  profile_->setMinimumWidth(160);
  profileRow_ = section->addRow(QString(), localized("Profil Nestrova"), profile_);
  // activated is emitted only when the user picks an entry. The refill and index change in
  // updateIdentity() therefore do not call chooseProfile().
  connect(profile_, &QComboBox::activated, model_, &Model::chooseProfile);
  auto* refresh = newButton(QStringLiteral("refreshNestrova"));
  refresh->setText(localized("Rafraîchir Nestrova"));
  // This row and the connect row are kept as members because updateIdentity() shows one or the
  // other. The buttons themselves are not kept, as their titles never change.
  refreshVaultRow_ = addButtons(section, {refresh});
  connect(refresh, &QPushButton::clicked, this, [this] { model_->refreshVault(); });
  auto* choose = newButton(QStringLiteral("connectNestrova"));
  choose->setText(localized("Connecter Nestrova"));
  connectVaultRow_ = addButtons(section, {choose});
  connect(choose, &QPushButton::clicked, this, [this] { model_->connectVault(); });
}

void IntegrationsSettingsTab::buildQueue(Section* section) {
  queue_ = addRows(section, model_->queueRows());
  queueRefresh_ = newButton(QStringLiteral("refreshQueue"));
  addButtons(section, {queueRefresh_});
  connect(queueRefresh_, &QPushButton::clicked, this, [this] { model_->refreshQueue(); });
}

// Rereads the whole state on each change, so it can be called at any time after construction. It
// shares its name with QWidget::update(), so an unqualified call in this class refreshes the
// content and does not just schedule a repaint.
void IntegrationsSettingsTab::update() {
  updateLinear();
  updateWorkspaces();
  for (const auto& [service, widgets] : services_) {
    const Model::ServiceState state = model_->service(service);
    widgets.status->set(state.status);
    show(widgets.details, state.details);
    apply(widgets.connect, state.connect);
    apply(widgets.refresh, state.refresh);
    apply(widgets.disconnect, state.disconnect);
    show(widgets.counters, state.counters);
  }
  updateNotionDiagnostics();
  updateIdentity();
  show(queue_, model_->queueRows());
  apply(queueRefresh_, model_->queueRefresh());
}

void IntegrationsSettingsTab::updateLinear() {
  linearStatus_->set(model_->linearStatus());
  show(linearAccount_, {model_->linearAccount()});
  apply(linearConnect_, model_->linearConnect());
  apply(linearRefresh_, model_->linearRefresh());
  apply(localOAuth_, model_->localOAuth());
  apply(personalKey_, model_->personalKeyConnect());
  apply(linearDisconnect_, model_->linearDisconnect());
  // Writes only on a difference. setText() moves the cursor to the end and drops the selection,
  // which would disturb typing whenever an edit makes the model signal a change.
  if (clientID_->text() != model_->clientID()) clientID_->setText(model_->clientID());
  if (apiKey_->text() != model_->apiKey()) apiKey_->setText(model_->apiKey());
}

void IntegrationsSettingsTab::updateWorkspaces() {
  const QString empty = model_->noWorkspaceText();
  noWorkspace_->setText(empty);
  noWorkspace_->setVisible(!empty.isEmpty());
  const QList<Model::WorkspaceRow> rows = model_->workspaceRows();
  // Unchanged rows keep their buttons, along with focus and hover state, through the many updates
  // that concern other services. The comparison covers whatever the row type's equality covers, so
  // a new displayed field must be part of it.
  if (rows == shownWorkspaces_) return;
  shownWorkspaces_ = rows;
  // takeAt() hands over the layout item, and deleting the item does not delete its widget, so both
  // are deleted. Index 0 is taken each time because the remaining items shift down; a null item
  // ends the loop.
  while (QLayoutItem* item = workspaceLayout_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  for (const Model::WorkspaceRow& row : rows) {
    auto* button = new WorkspaceButton(row, workspaceList_);
    // The click handler needs its own copy, because row refers to a list that is gone once this
    // method returns.
    const QString id = row.id;
    connect(button, &QAbstractButton::clicked, this, [this, id] { model_->selectWorkspace(id); });
    workspaceLayout_->addWidget(button);
  }
  workspaceList_->setVisible(!rows.isEmpty());
}

void IntegrationsSettingsTab::updateNotionDiagnostics() {
  const Model::NotionDiagnosticsState state = model_->notionDiagnostics();
  show(diagnostics_, {state.visibleBases, state.rowsRead});
  noBase_->setText(state.noBaseText);
  // The row is hidden as well when the message is empty, so no blank line is left in the section.
  noBaseRow_->setVisible(state.visible && !state.noBaseText.isEmpty());
  for (qsizetype i = 0; i < sources_.size(); ++i) {
    // With two sources, rows 0 and 1 are filled and the later ones hidden. The check must come
    // before the texts are read, since state.sources has no entry for a surplus row.
    const bool shown = state.visible && i < state.sources.size();
    sources_[i].row->setVisible(shown);
    if (!shown) continue;
    sources_[i].title->setText(state.sources[i].title);
    sources_[i].caption->setText(state.sources[i].caption);
    sources_[i].warning->setVisible(state.sources[i].warning);
  }
}

void IntegrationsSettingsTab::updateIdentity() {
  // The folder decides which controls appear: with one, the profile choice and the refresh button;
  // without one, only the connect button.
  const bool hasFolder = model_->hasVaultFolder();
  profileRow_->setVisible(hasFolder);
  refreshVaultRow_->setVisible(hasFolder);
  connectVaultRow_->setVisible(!hasFolder);
  const QStringList choices = model_->profileChoices();
  QStringList shown;
  for (int i = 0; i < profile_->count(); ++i) shown.append(profile_->itemText(i));
  // Refills only when the entries or their order differ. Refilling resets the current index, so
  // the selection is set afterwards, and on every update because the choice can change while the
  // entries stay the same.
  if (shown != choices) {
    profile_->clear();
    profile_->addItems(choices);
  }
  profile_->setCurrentIndex(model_->profileChoice());
}
