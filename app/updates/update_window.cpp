/*
 * Builds the update window once, then redraws it from the model whenever the updater's prompt
 * changes. A click goes to the model, which calls the updater; the updater's promptChanged signal
 * leads back to refresh(), so no widget is changed by the click itself. Showing and hiding follow
 * the prompt too, and closing the window is turned into the matching action on the updater.
 */
#include "app/updates/update_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/settings/settings_form.h"
#include "app/ui/theme.h"

namespace {

constexpr int kWidth = 460;
constexpr int kIconSize = 56;

// These become the buttons' object names, which stay the same whatever language the titles are in.
// The window's test finds its buttons by them.
const char* buttonName(UpdateWindowModel::Action action) {
  switch (action) {
    case UpdateWindowModel::Action::download:
      return "download";
    case UpdateWindowModel::Action::later:
      return "later";
    case UpdateWindowModel::Action::cancel:
      return "cancel";
    case UpdateWindowModel::Action::showFolder:
      return "showFolder";
    case UpdateWindowModel::Action::close:
      break;
  }
  return "close";
}

}  // namespace

UpdateWindow::UpdateWindow(FeedUpdater& updater, ProcessLauncher& launcher, QWidget* parent)
    : QWidget(parent, Qt::Window), model_(updater, launcher) {
  setObjectName(QStringLiteral("update-window"));
  setWindowTitle(UpdateWindowModel::windowTitle());
  setFixedWidth(kWidth);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(20, 20, 20, 16);
  row->setSpacing(16);
  auto* icon = new QLabel(this);
  icon->setPixmap(QIcon(QStringLiteral(":/kelvara/app/kelvara.svg")).pixmap(kIconSize, kIconSize));
  icon->setFixedSize(kIconSize, kIconSize);
  row->addWidget(icon, 0, Qt::AlignTop);

  auto* column = new QVBoxLayout();
  column->setSpacing(10);
  row->addLayout(column, 1);
  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("title"));
  title_->setFont(Theme::body(15, true));
  title_->setTextFormat(Qt::PlainText);
  title_->setWordWrap(true);
  column->addWidget(title_);
  message_ = SettingsForm::note(QString(), this);
  message_->setFont(Theme::body(13));
  message_->setObjectName(QStringLiteral("message"));
  message_->setTextFormat(Qt::PlainText);
  message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  column->addWidget(message_);
  notes_ = new QPlainTextEdit(this);
  notes_->setObjectName(QStringLiteral("notes"));
  notes_->setReadOnly(true);
  notes_->setFont(Theme::body(12));
  notes_->setFixedHeight(150);
  column->addWidget(notes_);
  progress_ = new QProgressBar(this);
  // An empty range makes the bar a busy indicator: it shows that work goes on, not how far it has
  // come.
  progress_->setRange(0, 0);
  progress_->setTextVisible(false);
  column->addWidget(progress_);
  buttons_ = new QHBoxLayout();
  buttons_->setSpacing(8);
  column->addSpacing(6);
  column->addLayout(buttons_);

  // The signal only tells of later changes, so the direct call to refresh() picks up a prompt that
  // is already there, or keeps the window hidden.
  connect(&updater, &FeedUpdater::promptChanged, this, &UpdateWindow::refresh);
  refresh();
}

void UpdateWindow::refresh() {
  if (!model_.prompt()) {
    hide();
    return;
  }
  title_->setText(model_.title());
  message_->setText(model_.message());
  const QString notes = model_.notes();
  notes_->setPlainText(notes);
  notes_->setVisible(!notes.isEmpty());
  progress_->setVisible(model_.showsProgress());

  // A button may be the one whose click brought this prompt: it goes later.
  while (QLayoutItem* item = buttons_->takeAt(0)) {
    // takeAt() hands over the layout item but not the button, which is still a child of the
    // window. The stretch is an item without a widget, hence the test. Hiding comes first because
    // deleteLater() waits for the event loop, and the old button would otherwise stay visible
    // beside the new ones.
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  buttons_->addStretch(1);
  for (const UpdateWindowModel::Button& button : model_.buttons()) {
    auto* push = new QPushButton(button.title, this);
    push->setObjectName(QLatin1String(buttonName(button.action)));
    push->setDefault(button.isDefault);
    push->setAutoDefault(button.isDefault);
    // The action is copied into the lambda because `button` refers to a list that is gone once the
    // loop ends.
    const UpdateWindowModel::Action action = button.action;
    connect(push, &QPushButton::clicked, this, [this, action] { model_.perform(action); });
    buttons_->addWidget(push);
  }
  adjustSize();
  show();
  raise();
  activateWindow();
}

void UpdateWindow::closeEvent(QCloseEvent* event) {
  // The prompt goes with the window; a download does too.
  if (model_.showsProgress()) {
    model_.perform(UpdateWindowModel::Action::cancel);
  } else if (model_.prompt()) {
    // Closing an offer therefore does the same as "Plus tard". With no prompt there is nothing to
    // dismiss.
    model_.perform(UpdateWindowModel::Action::close);
  }
  event->accept();
}
