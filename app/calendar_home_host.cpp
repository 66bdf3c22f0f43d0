/*
 * Builds the calendar home and routes menu commands between the menu bus, the palette and the
 * page. Commands from both the bus and the palette enter through handleMenuCommand(), which
 * updates the marks in state_, passes the command to the page and publishes the marks through the
 * bridge. A page that changes its own state comes in through followScreen() instead. Until
 * setPage() is called, a stretch holds the page's place and the home's own sidebar shows the
 * character bar.
 */
#include "app/calendar_home_host.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "app/command_palette.h"
#include "app/placeholder_view.h"
#include "app/tovik_bar_view.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/key_names.h"
#include "app/ui/localized.h"
#include "app/ui/overlay_host.h"
#include "app/ui/round_icon_button.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "rules/calendar/display_preferences.h"

namespace {}  // namespace

CalendarHomeHost::CalendarHomeHost(MenuBus& bus, Preferences& preferences, QuestStore& store,
                                                 CharacterSource& character, DeedTitleLabel titleLabel,
                                                 QWidget* parent)
    : QWidget(parent),
      preferences_(preferences),
      store_(store),
      character_(character),
      titleLabel_(std::move(titleLabel)) {
  setObjectName(QStringLiteral("calendar-home"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);

  sidebar_ = new QWidget(this);
  sidebar_->setObjectName(QStringLiteral("sidebar"));
  sidebar_->setFixedWidth(290);
  auto* sideColumn = new QVBoxLayout(sidebar_);
  sideColumn->setContentsMargins(14, 14, 14, 14);
  // The bar starts with empty content. Its edits go to the character source, and the home refills
  // the bar when payloadChanged arrives.
  bar_ = new TovikBarView({{},
                           [this](const std::optional<QString>& id) { character_.setEquippedTitle(id); },
                           [this](const std::optional<QString>& motto) { character_.setTagline(motto); }},
                          sidebar_);
  sideColumn->addWidget(bar_);
  sideColumn->addStretch();
  row->addWidget(sidebar_);

  auto* page = new QWidget(this);
  auto* pageColumn = new QVBoxLayout(page);
  pageColumn->setContentsMargins(14, 14, 14, 14);
  auto* toolbar = new QHBoxLayout;
  toolbar->addStretch();
  auto* paletteButton =
      new RoundIconButton(QStringLiteral("magnifyingglass"), {Theme::cardElevated, Theme::text, 12}, page);
  paletteButton_ = paletteButton;
  paletteButton->setObjectName(QStringLiteral("palette-button"));
  paletteButton->setToolTip(
      localized("Palette de commandes (%1)").arg(KeyNames::of(QKeySequence(Qt::CTRL | Qt::Key_K))));
  connect(paletteButton, &QAbstractButton::clicked, this, &CalendarHomeHost::openPalette);
  toolbar->addWidget(paletteButton);
  pageColumn->addLayout(toolbar);
  pageColumn->addStretch();
  pageColumn_ = pageColumn;
  // Remembers the stretch so that setPage() can swap it for the page. This must come before the
  // status line is added, because it takes the last item: with the toolbar at 0 and the stretch at
  // 1, count() - 1 is 1.
  pageRoom_ = pageColumn->itemAt(pageColumn->count() - 1);
  // The quest store's status line, under where the calendar will be.
  auto* status = new ThemedText(store_.statusLine(), Theme::body(12), Theme::textDim, page);
  status->setObjectName(QStringLiteral("status-line"));
  status->setAlignment(Qt::AlignCenter);
  status->setContentsMargins(0, 4, 0, 4);
  connect(&store_, &QuestStore::statusLineChanged, status,
          [this, status] { status->setText(store_.statusLine()); });
  pageColumn->addWidget(status);
  row->addWidget(page, 1);

  // The bridge must exist before report() below, which publishes the first marks through it.
  bridge_ = new MenuBusBridge(bus, this, [this](const MenuCommand& c) { handleMenuCommand(c); });
  connect(&character_, &CharacterSource::payloadChanged, this, &CalendarHomeHost::refreshCharacter);
  refreshCharacter();
  report();
}

void CalendarHomeHost::refreshCharacter() {
  const auto payload = character_.payload();
  const auto level = character_.level();
  // The bar shows only while there is a record with its level.
  bar_->setVisible(payload && level);
  if (payload && level) bar_->setContent(*payload, *level, store_.syncedMode(), titleLabel_);
}

void CalendarHomeHost::setPage(const CalendarPage& calendarPage) {
  QWidget* page = calendarPage.widget;
  // A null widget or a second page changes nothing; the first page set stays.
  if (!page || pageContent_) return;
  pageContent_ = page;
  page_ = calendarPage;
  if (page_.ownsSidebar) sidebar_->hide();
  if (page_.ownsTitleBar) {
    // The page fills the home up to the status line.
    paletteButton_->hide();
    pageColumn_->setContentsMargins(0, 0, 0, 0);
    pageColumn_->setSpacing(0);
  }
  // The page takes the room the stretch kept free, above the status line.
  const int at = pageColumn_->indexOf(pageRoom_);
  // takeAt() hands the layout item over to the caller, so it is deleted here. The page then goes
  // in at the same index, 1 between toolbar and status line, and its stretch factor gives it the
  // spare height.
  delete pageColumn_->takeAt(at);
  pageRoom_ = nullptr;
  pageColumn_->insertWidget(at, page, 1);
}

// Takes over the page's state without calling the page, which already made the change itself.
void CalendarHomeHost::followScreen(const MenuBusState& screen) {
  state_ = screen;
  report();
}

void CalendarHomeHost::report() { bridge_->update(state_); }

void CalendarHomeHost::handleMenuCommand(const MenuCommand& command) {
  switch (command.kind) {
    case MenuCommand::Kind::setMode:
      state_.mode = command.mode;
      if (page_.setMode) page_.setMode(command.mode);
      break;
    case MenuCommand::Kind::toggleSidebar:
      state_.sidebarVisible = !state_.sidebarVisible;
      // A page with its own sidebar receives the toggle, as the home's is hidden for good.
      // Otherwise the home's sidebar is set to match the mark just flipped.
      if (page_.ownsSidebar && page_.handleCommand)
        page_.handleCommand(command);
      else
        sidebar_->setVisible(state_.sidebarVisible);
      break;
    case MenuCommand::Kind::openSettings:
      if (openSettings_) openSettings_();
      // Opening the settings changes no mark, so nothing is reported.
      return;
    case MenuCommand::Kind::toggleInspector:
      state_.inspectorVisible = !state_.inspectorVisible;
      if (page_.handleCommand) page_.handleCommand(command);
      break;
    default:
      // The remaining commands have no mark here and go to the page as they are; without a page
      // they do nothing.
      if (page_.handleCommand) page_.handleCommand(command);
      break;
  }
  report();
}

// The overlay is looked up in the whole window at each opening. Without one, or while a palette is
// already up, the call does nothing.
void CalendarHomeHost::openPalette() {
  OverlayHost* host = window()->findChild<OverlayHost*>();
  if (!host || palette_) return;
  palette_ = new CommandPalette(state_.hasSelection,
                                {[this, host] {
                                   // palette_ may already have been cleared by the callback given
                                   // to showCover(), and a late close request then does nothing.
                                   if (palette_) host->close(palette_);
                                 },
                                 [this](const MenuCommand& c) { handleMenuCommand(c); },
                                 [this](const QString& raw) { preferences_.set(appearanceModeKey(), raw); }});
  palette_->setAnimationTick(tick_);
  // The pointer is cleared by the overlay's callback and not by the close request, so
  // paletteShown() stays true and a second palette is refused until that callback runs. The
  // backdrop is black at alpha 71 of 255, about 28 percent.
  host->showCover(palette_, QColor(0, 0, 0, 71), &CommandPalette::placement, [this] { palette_ = nullptr; },
                  {tick_, CommandPalette::kFadeMs, QEasingCurve::OutQuad});
}

void CalendarHomeHost::paintEvent(QPaintEvent*) { paintWindowBackground(this); }
