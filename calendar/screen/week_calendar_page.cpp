#include "calendar/screen/week_calendar_page.h"
#include "calendar/screen/invite_toast_overlay.h"

#include "app/place_services.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/calendar_page.h"
#include "app/ui/animation_tick.h"
#include "app/ui/divider.h"
#include "app/ui/keyboard_focus_ring.h"
#include "app/ui/later_paint.h"
#include "app/ui/overlay_host.h"
#include "app/ui/theme.h"
#include "calendar/agenda/agenda_list_view.h"
#include "calendar/card/chronicle_search.h"
#include "calendar/card/inspector_panel.h"
#include "calendar/card/quest_card.h"
#include "calendar/card/quest_card_host.h"
#include "calendar/card/quest_card_question.h"
#include "calendar/grid/event_context_menu.h"
#include "calendar/grid/horizontal_swipe_catcher.h"
#include "calendar/grid/hover_card_host.h"
#include "calendar/grid/month_grid_view.h"
#include "calendar/grid/quest_mover.h"
#include "calendar/grid/week_calendar_view.h"
#include "calendar/openings/openings_link.h"
#include "calendar/openings/week_openings.h"
#include "calendar/screen/page_turn.h"
#include "calendar/screen/panel_slide.h"
#include "calendar/screen/screen_keys.h"
#include "calendar/screen/title_bar_buttons.h"
#include "calendar/screen/week_calendar_state.h"
#include "calendar/screen/week_toolbar.h"
#include "calendar/sidebar/calendars_section_model.h"
#include "calendar/sidebar/linear_review_assign_panel.h"
#include "calendar/sidebar/linear_work_block_planner.h"
#include "calendar/sidebar/new_faction_view.h"
#include "calendar/sidebar/side_quests_model.h"
#include "calendar/sidebar/side_quests_section.h"
#include "calendar/sidebar/week_sidebar.h"
#include "data/quest_store.h"
#include "data/tovik_store.h"
#include "platform/preferences/preferences.h"
#include "platform/share/desktop_image_share.h"
#include "rules/calendar/display_preferences.h"
#include "rules/calendar/time_travel_keys.h"
#include "rules/core/calendar_time.h"
#include "rules/core/loc.h"
#include "rules/quest/rpg_mode.h"
#include "services/openings/openings_service.h"
#include "services/reminders/reminders_store.h"
#include "services/vault/vault_store.h"
#include "social/invitations/invite_identity_section.h"
#include "social/sharecard/share_card_sheet.h"

namespace {

// The window the quests are kept loaded for around the anchor: 120 days each
// side, reloaded once fewer than 35 days remain on one side.
constexpr int kHalfDays = 120;
constexpr int kPreloadDays = 35;
// While the screen shows, the window is read again this often, so that
// changes no notification announced (a folder on a network share, one no
// watch covers) show up; a calendar store that announces every outside
// change (the store then reads again itself) is not read in case.
constexpr std::chrono::seconds kReloadEvery{30};
// The markdown vault's tasks are read again this often while it shows.
constexpr std::chrono::seconds kVaultEvery{120};
// The chronicle search looks this many months back and ahead of now.
constexpr int kChronicleMonths = 18;

QCoro::Task<> reloadWindowAround(QuestStore& store, QDateTime anchor) {
  const bool loaded = co_await store.ensureWindow(anchor, kHalfDays, kPreloadDays);
  if (!loaded) co_await store.reloadCurrentWindow();
}

// The periodic look: the window is kept around the anchor, and read again
// only when the store cannot vouch that a change would have been announced.
QCoro::Task<> keepWindowAround(QuestStore& store, QDateTime anchor) {
  if (store.calendarChangesAnnounced())
    co_await store.ensureWindow(anchor, kHalfDays, kPreloadDays);
  else
    co_await reloadWindowAround(store, anchor);
}

}  // namespace

WeekCalendarPage::WeekCalendarPage(QuestStore& store, Preferences& preferences, QWidget* parent)
    : QWidget(parent),
      store_(store),
      preferences_(preferences),
      desktopShare_(std::make_unique<DesktopImageShare>()),
      imageShare_(desktopShare_.get()) {
  const Clock& clock = store_.clock();
  auto now = [&clock] { return clock.now(); };
  state_ = new WeekCalendarState(clock.now(), clock.timeZone(), this);
  // The week shown is read and forged off this thread while the rest of the
  // screen is built, which takes about as long: the first paint need not
  // wait for both one after the other. (Shown, the screen asks again, and
  // finds the window asked for.)
  if (store_.calendarAccess() != CalendarAccess::notDetermined)
    store_.ensureWindow(state_->anchor(), kHalfDays, kPreloadDays);
  mover_ = new QuestMover(store_, *state_, this);
  shownMode_ = state_->viewMode();

  toolbar_ = new WeekToolbar(*state_, preferences_, now, this);
  view_ = new WeekCalendarView(clock.timeZone(), now, this);
  tick_ = new AnimationTick({}, this);
  toolbar_->setAnimationTick(tick_);
  view_->setEffects(store_.scheduler(), *tick_);
  month_ = new MonthGridView(clock.timeZone(), now, this);
  month_->setFocusPolicy(Qt::StrongFocus);
  // What Tab reaches on the screen wears the kit's ring, and Return and
  // Space press it. The pages take the keyboard as a whole (their arrows
  // turn them), as the kingdom's surfaces do.
  new KeyboardFocusRing(this);
  KeyboardFocusRing::markScreenWide(view_);
  KeyboardFocusRing::markScreenWide(month_);
  pages_ = new QStackedWidget(this);
  // A sentence typed for another day turns the page with an ease.
  auto* turn = new PageTurn(*pages_, tick_, this);
  connect(state_, &WeekCalendarState::pageTurning, turn, &PageTurn::turn);
  pages_->addWidget(view_);
  pages_->addWidget(month_);

  // The calendar column, and the inspector beside it.
  auto* row = row_ = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  auto* column = new QVBoxLayout;
  column->setSpacing(0);
  column->addWidget(toolbar_);
  column->addWidget(new Divider(this));
  column->addWidget(pages_, 1);
  row->addLayout(column, 1);
  auto* inspector = inspector_ = new InspectorPanel(store_, preferences_, clock.timeZone(), now, this);
  row->addWidget(inspector);
  chronicle_ = new ChronicleSearchModel(
      store_.scheduler(),
      [this](QString text) { return store_.searchChronicles(text, kChronicleMonths, kChronicleMonths); },
      this);
  searchField_ = new ChronicleSearchField(*chronicle_);
  searchResults_ = new ChronicleSearchResults(*chronicle_, store_, clock.timeZone(), now);
  inspector->setChronicleSearch(searchField_, searchResults_);
  connect(chronicle_, &ChronicleSearchModel::changed, inspector, [this, inspector] {
    inspector->showSearchResults(ChronicleSearchText::isQuery(chronicle_->query()));
  });
  // Escape in the field gives the keyboard back to the page, whose letters
  // then act at once.
  connect(searchField_, &ChronicleSearchField::left, this, [this] {
    if (QWidget* page = pages_->currentWidget()) page->setFocus(Qt::OtherFocusReason);
  });
  connect(searchField_, &ChronicleSearchField::submitted, this, [this](const ChronicleSearchModel::Hit& hit) {
    navigateToChronicle(hit.date.toDateTime(), hit.id);
  });
  connect(
      searchResults_, &ChronicleSearchResults::picked, this,
      [this](const ChronicleSearchModel::Hit& hit) { navigateToChronicle(hit.date.toDateTime(), hit.id); });
  // Under the side quests: the organiser identity, whose fields silence the
  // screen's keys while they have the keyboard, and the booking link with
  // the requests waiting (read at each paint).
  inviteIdentity_ = new InviteIdentitySection(
      preferences_, [this](bool focused) { state_->setInviteIdentityFocused(focused); });
  inviteIdentity_->setAnimationTick(tick_);
  openingsLink_ = new OpeningsLinkButton(
      [this] { return openingsService_ ? openingsService_->pendingBookingCount() : 0; });
  connect(openingsLink_, &QAbstractButton::clicked, state_, [this] { state_->setShowOpenings(true); });
  inspector->setInvitations(inviteIdentity_, openingsLink_);
  cardHost_ = new QuestCardHost(*state_, store_, preferences_, inspector, toolbar_, this);
  // The inspector slides in from the trailing edge while it fades.
  inspector->setVisible(state_->showInspector());
  cardHost_->setPanelSlid(true);
  cardHost_->setAnimationTick(tick_);
  auto* inspectorSlide = new PanelSlide(*inspector, inspector->maximumWidth(), 200, true, *tick_, this);
  connect(state_, &WeekCalendarState::panelsChanged, inspectorSlide,
          [this, inspectorSlide] { inspectorSlide->setShown(state_->showInspector()); });
  {
    QPointer<WeekCalendarPage> self(this);
    cardHost_->setDetailActions(
        [self](const Quest& quest) {
          if (self) self->acceptInCalendar(quest);
        },
        [self](const Quest& quest) {
          if (self)
            self->openShareCard(
                CalendarTime::localDate(quest.startDate.toDateTime(), self->store_.clock().timeZone()),
                quest.id);
        });
  }
  new HoverCardHost(*state_, store_, view_, this);

  // Drawn over the top edge, above the columns.
  titleBar_ = new TitleBarButtons(*state_, this);
  inviteToast_ = new InviteToastOverlay(*new InviteToastModel(store_, this), this);
  connect(titleBar_, &TitleBarButtons::paletteRequested, this, &WeekCalendarPage::requestPalette);
  for (auto signal : {&WeekCalendarState::panelsChanged, &WeekCalendarState::selectionChanged,
                      &WeekCalendarState::lastMoveChanged})
    connect(state_, signal, this, &WeekCalendarPage::menuStateChanged);

  // Only the time-grid pages turn on a sideways swipe.
  swipes_ = new HorizontalSwipeCatcher([this](int step) { state_->navShift(step); }, this);

  connect(state_, &WeekCalendarState::pageChanged, this, &WeekCalendarPage::showPage);
  connect(state_, &WeekCalendarState::monthKeyChanged, this, [this] {
    if (isVisible()) monthTask();
  });
  connect(state_, &WeekCalendarState::selectionChanged, this, &WeekCalendarPage::selectionChanged);
  connect(state_, &WeekCalendarState::selectionChanged, this, &WeekCalendarPage::takeKeysFromClosedCard);
  connect(state_, &WeekCalendarState::shareChanged, this, &WeekCalendarPage::presentShare);
  connect(state_, &WeekCalendarState::selectionChanged, this, [this] {
    const auto id = state_->selectedID();
    if (id != selectionSeen_) selectionSeen_ = id && storeHolds(*id) ? id : std::nullopt;
  });
  connect(view_, &WeekCalendarView::slotTapped, this, [this](const QDateTime& slot) {
    state_->slotTapped(slot, window()->mapFromGlobal(QCursor::pos()).toPointF());
  });
  connect(view_, &WeekCalendarView::questClicked, this, [this](const Quest& quest) {
    state_->select(quest, window()->mapFromGlobal(QCursor::pos()).toPointF());
  });
  connect(view_, &WeekCalendarView::questContextRequested, this,
          [this](const Quest& quest, bool allDay, const QPoint& globalPos) {
            QMenu* menu = eventMenu(quest, allDay);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(globalPos);
          });
  connect(state_, &WeekCalendarState::selectionChanged, this,
          [this] { view_->setSelected(state_->selected()); });
  // A block dropped elsewhere moves at once and becomes the move undo takes
  // back; a resize keeps its start and is not recorded.
  connect(view_, &WeekCalendarView::moveRequested, this,
          [this](const Quest& quest, Instant to, qint64 durationMin) {
            mover_->moveQuest(quest, quest.startDate, quest.durationMin, to, durationMin, true);
          });
  connect(view_, &WeekCalendarView::resizeRequested, this,
          [this](const Quest& quest, qint64 durationMin) { mover_->resize(quest, durationMin); });
  connect(view_, &WeekCalendarView::dayListRequested, state_, &WeekCalendarState::dayListPicked);
  connect(month_, &MonthGridView::onPick, state_, &WeekCalendarState::monthPicked);
  connect(month_, &MonthGridView::onFocusMonth, state_, &WeekCalendarState::monthFocused);
  toolbar_->setStore(store_);

  // Coming back to the application, or a change of the calendar files made
  // outside, reads the window again (and the side quests with it).
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState appState) {
    if (appState == Qt::ApplicationActive && isVisible()) becameActive();
  });
  connect(&store_, &QuestStore::calendarsChanged, this, [this] {
    if (isVisible()) calendarsChanged();
  });
  // A quest to show on its day: its day page, the quest selected.
  connect(&store_, &QuestStore::openInCalendarRequested, this,
          [this](const QDateTime& start, const Quest& quest) {
            state_->setViewMode(CalViewMode::day);
            state_->setAnchor(start);
            state_->setSelected(QuestOccurrence::of(quest));
          });
  connect(&store_, &QuestStore::questsChanged, this, &WeekCalendarPage::refreshQuests);
  connect(&store_, &QuestStore::allDayQuestsChanged, this, &WeekCalendarPage::refreshQuests);
  // The meetings of connected calendars that no quest stands for.
  connect(&store_.integrations(), &IntegrationSources::didRefresh, this, &WeekCalendarPage::refreshPipeline);
  connect(&store_.integrations(), &IntegrationSources::itemsChanged, this,
          &WeekCalendarPage::refreshPipeline);
  // A quest created here plays the forge burst on its block, in the words of
  // the narrative mode of the moment.
  connect(state_, &WeekCalendarState::forgeChanged, this, [this] {
    view_->setForge(state_->bamQuestID(), state_->bamSeq(), questForgedLabel(store_.syncedMode()));
  });
  connect(&preferences_, &Preferences::changed, this, [this](const QString& key) {
    if (key == calendarTitleModeKey()) refreshTitleMode();
    // The meetings' quest names are forged in the narrative mode.
    if (key == QLatin1String("rpg_mode")) refreshPipeline();
    if (key == TimeTravelKeys::enabled || key == TimeTravelKeys::zones || key == TimeTravelKeys::scrubber ||
        key == TimeTravelKeys::workStart || key == TimeTravelKeys::workEnd)
      refreshTimeTravel();
    // Another forecast service, set while the app runs, answers at once.
    if (key == QLatin1String(WeatherService::kBaseURLPreference) && isVisible()) loadWeatherIfAuthorized();
  });
  refreshTitleMode();
  refreshTimeTravel();
  refreshPipeline();
  refreshQuests();
  showPage();
}

QWidget* WeekCalendarPage::currentPage() const { return pages_->currentWidget(); }

void WeekCalendarPage::setMode(CalViewMode mode) { state_->setViewMode(mode); }

void WeekCalendarPage::showPage() {
  const CalViewMode mode = state_->viewMode();
  const QDateTime anchor = state_->anchor();
  if (mode != CalViewMode::agenda && agenda_) {
    pages_->removeWidget(agenda_);
    agenda_->deleteLater();
    agenda_ = nullptr;
  }
  if (mode == CalViewMode::agenda) {
    if (!agenda_) {
      const Clock& clock = store_.clock();
      agenda_ = new AgendaListView(
          store_, {}, anchor,
          [this](const QDate& day) { state_->agendaFocused(CalendarTime::startOfDay(day, state_->zone())); },
          [this](const Quest& quest) { state_->beginEdit(quest, std::nullopt); }, clock.timeZone(),
          [&clock] { return clock.now(); }, pages_);
      agenda_->setTitleMode(titleMode());
      KeyboardFocusRing::markScreenWide(agenda_);
      pages_->addWidget(agenda_);
    } else {
      agenda_->setAnchor(anchor);
    }
    pages_->setCurrentWidget(agenda_);
  } else if (mode == CalViewMode::month) {
    // The month page starts afresh around the anchor each time it is shown,
    // so it takes the anchor first.
    month_->setAnchor(anchor);
    pages_->setCurrentWidget(month_);
  } else {
    if (view_->mode() != mode) view_->setMode(mode);
    if (view_->anchor() != anchor) view_->setAnchor(anchor);
    pages_->setCurrentWidget(view_);
  }
  // Turned while the window is still being read (just after the start), the
  // page shows its own week next rather than an empty one until the whole
  // window is in. The agenda reads its own pages.
  if (mode != CalViewMode::agenda && isVisible()) {
    store_.setViewedDate(anchor);
    store_.showWeekSoon(anchor);
  }
  focusPage();
  if (mode == CalViewMode::day || mode == CalViewMode::week)
    swipes_->install();
  else
    swipes_->remove();
  if (mode != shownMode_) {
    shownMode_ = mode;
    emit modeChanged(mode);
  }
}

bool WeekCalendarPage::showsItsWeek() const {
  // No window asked for (the calendars not yet allowed): none to wait for.
  if (!store_.currentInterval()) return true;
  const std::optional<DateInterval> published = store_.publishedInterval();
  const Instant anchor = Instant::fromDateTime(state_->anchor());
  return published && published->start <= anchor && anchor < published->end && !view_->awaitsFirstBlocks();
}

QCoro::Task<> WeekCalendarPage::reloadVisibleWindow() { return reloadWindowAround(store_, state_->anchor()); }

void WeekCalendarPage::setRefreshHooks(WeekRefreshHooks hooks) {
  hooks_ = std::move(hooks);
  if (hooks_.pipeline)
    connect(hooks_.pipeline, &IntegrationSources::didRefresh, this, [this] {
      if (isVisible()) reloadVisibleWindow();
    });
  if (hooks_.location)
    connect(hooks_.location, &LocationService::authorizationChanged, this, [this] {
      if (isVisible()) loadWeatherIfAuthorized();
    });
}

QCoro::Task<> WeekCalendarPage::monthTask() {
  const quint64 run = ++monthRun_;
  QPointer<WeekCalendarPage> self(this);
  const auto current = [self, run] { return self && self->monthRun_ == run; };
  // The screen asks for no calendar access of its own.
  if (store_.calendarAccess() == CalendarAccess::notDetermined) co_return;
  QCoro::Task<bool> ensuring = store_.ensureWindow(state_->anchor(), kHalfDays, kPreloadDays);
  co_await ensuring;
  if (!current()) co_return;
  if (openings_) {
    QCoro::Task<> importing = openings_->importBookings();
    co_await importing;
    if (!current()) co_return;
  }
  if (hooks_.pipeline && hooks_.pipeline->items().isEmpty()) co_await refreshPipelineThenReload();
}

QCoro::Task<> WeekCalendarPage::refreshPipelineThenReload() {
  QPointer<WeekCalendarPage> self(this);
  if (hooks_.pipeline) {
    QCoro::Task<> refreshing = hooks_.pipeline->refresh(true);
    co_await refreshing;
    if (!self) co_return;
  }
  co_await reloadVisibleWindow();
}

QCoro::Task<> WeekCalendarPage::loadWeatherIfAuthorized() {
  LocationService* location = hooks_.location;
  if (!location || !hooks_.weatherAt) co_return;
  const LocationAuthorization status = location->authorization();
  if (status != LocationAuthorization::authorizedAlways &&
      status != LocationAuthorization::authorizedWhenInUse)
    co_return;
  QPointer<WeekCalendarPage> self(this);
  QCoro::Task<std::optional<GeoCoordinate>> locating = location->currentLocation();
  const std::optional<GeoCoordinate> position = co_await locating;
  if (!self || !position) co_return;
  QCoro::Task<std::optional<WeatherService::Now>> reading = hooks_.weatherAt(*position);
  const std::optional<WeatherService::Now> now = co_await reading;
  // A failed reading keeps the last one shown.
  if (self && now) state_->setWeather(*now);
}

QCoro::Task<> WeekCalendarPage::becameActive() {
  QPointer<WeekCalendarPage> self(this);
  if (hooks_.refreshVault) {
    QCoro::Task<> refreshing = hooks_.refreshVault();
    co_await refreshing;
    if (!self) co_return;
  }
  co_await refreshPipelineThenReload();
}

QCoro::Task<> WeekCalendarPage::calendarsChanged() {
  QPointer<WeekCalendarPage> self(this);
  co_await reloadVisibleWindow();
  if (self && hooks_.refreshReminders) co_await hooks_.refreshReminders();
}

void WeekCalendarPage::startShownHooks() {
  monthTask();
  loadWeatherIfAuthorized();
  for (const auto* hook : {&hooks_.refreshLinear, &hooks_.refreshTodoist})
    if (*hook) (*hook)();
  refreshPipelineThenReload();
  // The first reload comes one interval after the screen appears.
  reloadLoop_ =
      store_.scheduler().every(kReloadEvery, this, [this] { keepWindowAround(store_, state_->anchor()); });
  if (hooks_.refreshReminders) hooks_.refreshReminders();
  if (hooks_.refreshVault) {
    hooks_.refreshVault();
    vaultLoop_ = store_.scheduler().every(kVaultEvery, this, [this] { hooks_.refreshVault(); });
  }
}

void WeekCalendarPage::stopShownHooks() {
  ++monthRun_;  // a running month task stops at its next step
  store_.scheduler().cancel(reloadLoop_);
  store_.scheduler().cancel(vaultLoop_);
  reloadLoop_ = vaultLoop_ = 0;
}

void WeekCalendarPage::refreshQuests() {
  view_->setContent(store_.quests(), store_.allDayQuests(), store_.rawEvents());
  month_->setQuests(store_.quests(), store_.allDayQuests(), store_.rawEvents());
  // A selected quest the store held and holds no more (its file removed,
  // its week unloaded) is deselected, and the deselect button goes with it.
  // One picked before its week has loaded stays selected meanwhile; one
  // moved to another time is still held; an open form keeps its quest (it
  // says itself that the event is gone).
  const auto id = state_->selectedID();
  if (!id) return;
  if (storeHolds(*id))
    selectionSeen_ = id;
  else if (selectionSeen_ == id && !state_->editor() && !state_->editingSelected())
    state_->setSelected(std::nullopt);
}

bool WeekCalendarPage::storeHolds(const QString& questID) const {
  for (const QList<Quest>& list : {store_.quests(), store_.allDayQuests()})
    for (const Quest& q : list)
      if (q.id == questID) return true;
  return false;
}

CalendarTitleMode WeekCalendarPage::titleMode() const {
  return calendarTitleModeOrEpic(preferences_.stringValue(calendarTitleModeKey()));
}

void WeekCalendarPage::refreshTitleMode() {
  // Every list that names quests follows it: the grids, the agenda and the
  // chronicle search's hits.
  const CalendarTitleMode mode = titleMode();
  view_->setTitleMode(mode);
  month_->setTitleMode(mode);
  if (agenda_) agenda_->setTitleMode(mode);
  chronicle_->setTitleMode(mode);
}

void WeekCalendarPage::refreshPipeline() {
  view_->setPipelineItems(store_.integrations().items(), store_.syncedMode());
}

void WeekCalendarPage::setUrlOpener(UrlOpener& opener) { view_->setUrlOpener(&opener); }

void WeekCalendarPage::refreshTimeTravel() {
  const auto zones = TTZoneList::fromRawValue(preferences_.stringValue(TimeTravelKeys::zones).value_or("[]"));
  state_->setTimeTravel(preferences_.boolValue(TimeTravelKeys::enabled).value_or(false),
                        zones.value_or(TTZoneList{}));
  // The grid draws the resolved zones, their shared working hours and the
  // scrubber.
  view_->setSecondaryZones(state_->ttResolved());
  view_->setScrubberEnabled(preferences_.boolValue(TimeTravelKeys::scrubber).value_or(true));
  view_->setWorkHours(int(preferences_.integerValue(TimeTravelKeys::workStart).value_or(9)),
                      int(preferences_.integerValue(TimeTravelKeys::workEnd).value_or(18)));
}

bool WeekCalendarPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto& press = *static_cast<QKeyEvent*>(event);
  // Ctrl+K opens the palette from anywhere in the window, a field included,
  // unless a sheet covers the screen.
  if (press.keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_K) && inScreenWindow(watched)) {
    requestPalette();
    return true;
  }
  if (screenKeyTarget(watched) && handleScreenKey(press)) return true;
  return QWidget::eventFilter(watched, event);
}

bool WeekCalendarPage::inScreenWindow(QObject* receiver) const {
  auto* widget = qobject_cast<QWidget*>(receiver);
  if (!widget || !isVisible() || widget->window() != window()) return false;
  // An open menu or list takes every key: its arrows move between the
  // menus (a menu hands them to the menu bar, in this window).
  if (QApplication::activePopupWidget()) return false;
  const auto* host = window()->findChild<OverlayHost*>();
  return !host || !host->isCovering();
}

bool WeekCalendarPage::screenKeyTarget(QObject* receiver) const {
  // The screen's keys come from anywhere in its window, the window itself
  // included (nothing has the focus), while nothing is shown over it and no
  // field takes text: a click elsewhere, a closed sheet or Escape in a field
  // never leaves the shortcuts deaf.
  if (!inScreenWindow(receiver)) return false;
  auto* widget = qobject_cast<QWidget*>(receiver);
  const auto takesText = [this](const QWidget* w) {
    return w && w->window() == window() && w->testAttribute(Qt::WA_InputMethodEnabled);
  };
  return !takesText(widget) && !takesText(QApplication::focusWidget());
}

bool WeekCalendarPage::handleScreenKey(const QKeyEvent& press) {
  // An open form takes the keys, but for Escape, which closes it.
  const bool formOpen = state_->editor().has_value() || state_->editingSelected();
  const auto quest = selectedQuest();
  const auto result = ScreenKeys::action(press.key(), press.text(),
                                         {state_->inviteIdentityFocused(), quest.has_value(), formOpen});
  if (!result) return false;
  using A = ScreenKeys::Action;
  switch (result->action) {
    case A::previousPage:
      state_->navShift(-1);
      break;
    case A::nextPage:
      state_->navShift(1);
      break;
    case A::deselect:
      state_->setSelected(std::nullopt);
      break;
    case A::today:
      state_->setAnchor(store_.clock().now());
      break;
    case A::create:
      state_->openCreate(EditorMode::create(), std::nullopt);
      break;
    case A::setMode:
      state_->setViewMode(result->mode);
      break;
    case A::toggleInspector:
      state_->setShowInspector(!state_->showInspector());
      break;
    case A::editSelected:
      if (quest) state_->beginEdit(*quest, std::nullopt);
      break;
    case A::banishSelected:
      if (quest) deleteSelected(*quest);
      break;
    case A::closeForm:
      if (QuestCard* card = state_->showInspector() ? inspector_->card() : cardHost_->floatingCard())
        card->requestClose();
      break;
  }
  return true;
}

WeekSidebar* WeekCalendarPage::addSidebar(CharacterSource& character, DeedTitleLabel titleLabel) {
  if (sidebar_) return sidebar_;
  character_ = &character;
  sidebar_ = new WeekSidebar(store_, preferences_, character, std::move(titleLabel), *state_, *tick_, this);
  sidebarDivider_ = new Divider(Qt::Vertical, 1.0, this);
  row_->insertWidget(0, sidebar_);
  row_->insertWidget(1, sidebarDivider_);
  const auto follow = [this] {
    const QTimeZone zone = state_->zone();
    sidebar_->setAnchor(state_->anchor().toTimeZone(zone).date());
    sidebar_->setAgendaMode(state_->viewMode() == CalViewMode::agenda);
    const auto focus = state_->agendaFocusDay();
    sidebar_->setAgendaFocus(focus ? std::optional<QDate>(focus->toTimeZone(zone).date()) : std::nullopt);
  };
  connect(state_, &WeekCalendarState::pageChanged, sidebar_, follow);
  connect(state_, &WeekCalendarState::agendaFocusDayChanged, sidebar_, follow);
  sidebar_->setVisible(state_->showSidebar());
  sidebarDivider_->setVisible(state_->showSidebar());
  auto* sidebarSlide = new PanelSlide(*sidebar_, sidebar_->maximumWidth(), 180, false, *tick_, sidebar_);
  connect(state_, &WeekCalendarState::panelsChanged, sidebar_, [this, sidebarSlide] {
    sidebarSlide->setShown(state_->showSidebar());
    sidebarDivider_->setVisible(state_->showSidebar());
  });
  // A day picked in the mini month becomes the anchor; the month grid gives
  // way to that day's week.
  connect(sidebar_, &WeekSidebar::dayPicked, state_, [this](const QDate& day) {
    state_->setAnchor(CalendarTime::startOfDay(day, state_->zone()));
    if (state_->viewMode() == CalViewMode::month) state_->setViewMode(CalViewMode::week);
  });
  connect(sidebar_, &WeekSidebar::newFactionRequested, this, &WeekCalendarPage::openNewFaction);
  connect(sidebar_, &WeekSidebar::shareRequested, this, [this] {
    openShareCard(CalendarTime::localDate(store_.clock().now(), state_->zone()), std::nullopt);
  });
  follow();
  // The first frame of the page draws the toolbar, the grid and the
  // inspector; the sidebar, about as much to draw again, comes a frame after
  // the one that shows the week's quests, so that no frame holds the
  // interface too long, and its painting (and its pictures' decoding) does
  // not take the interface thread, nor a core, from the start's read and
  // forge of the week and the drawing of its blocks on the pool.
  if (!isVisible()) LaterPaint::afterFirstFrameOf(*sidebar_, *pages_, [this] { return showsItsWeek(); });
  return sidebar_;
}

void WeekCalendarPage::addGuild(GuildService& guild, std::function<void()> openHall,
                                std::function<void()> openSettings) {
  if (sidebar_) sidebar_->addGuild(guild, {std::move(openHall), std::move(openSettings)});
}

bool WeekCalendarPage::handleMenuCommand(const MenuCommand& command) {
  using Kind = MenuCommand::Kind;
  switch (command.kind) {
    case Kind::setMode:
      state_->setViewMode(command.mode);
      return true;
    case Kind::today:
      state_->setAnchor(store_.clock().now());
      return true;
    case Kind::prevPage:
      state_->navShift(-1);
      return true;
    case Kind::nextPage:
      state_->navShift(1);
      return true;
    case Kind::forgeQuest:
      state_->openCreate(EditorMode::create(), std::nullopt);
      return true;
    case Kind::reschedule:
      if (const auto quest = selectedQuest()) mover_->rescheduleBy(command.days, *quest);
      return true;
    case Kind::undoMove:
      mover_->undoLastMove();
      return true;
    case Kind::banishSelected:
      if (const auto quest = selectedQuest()) deleteSelected(*quest);
      return true;
    case Kind::editSelected:
      if (const auto quest = selectedQuest()) state_->beginEdit(*quest, std::nullopt);
      return true;
    case Kind::toggleSidebar:
      state_->setShowSidebar(!state_->showSidebar());
      return true;
    case Kind::toggleInspector:
      state_->setShowInspector(!state_->showInspector());
      return true;
    case Kind::revealSideQuests:
      if (sideQuests_) sideQuests_->reveal();
      return true;
    case Kind::refreshCalendars:
      refreshPipelineThenReload();
      return true;
    case Kind::omen:
      state_->setShowOmen(true);
      return true;
    case Kind::searchChronicles:
      focusSearch();
      return true;
    case Kind::newFaction:
      openNewFaction();
      return true;
    case Kind::shareCard:
      openShareCard(CalendarTime::localDate(store_.clock().now(), state_->zone()), state_->selectedID());
      return true;
    case Kind::convokeAlly:
      state_->setShowOpenings(true);
      return true;
    case Kind::quickForge:
      toolbar_->openParsedEditorFromQuick();
      return true;
    default:
      return false;
  }
}

MenuBusState WeekCalendarPage::menuState() const {
  return {state_->viewMode(), state_->selectedID().has_value(), state_->lastMove().has_value(),
          state_->showSidebar(), state_->showInspector()};
}

std::optional<Quest> WeekCalendarPage::selectedQuest() const {
  return state_->selectedQuest(store_.quests(), store_.allDayQuests());
}

void WeekCalendarPage::focusSearch() {
  state_->prepareSearch();
  // The panel may only now be shown: the field takes the keys once it is.
  QPointer<ChronicleSearchField> field(searchField_);
  QTimer::singleShot(0, this, [field] {
    if (field) field->focusField();
  });
}

void WeekCalendarPage::navigateToChronicle(const QDateTime& date, const QString& questID) {
  // Taken before the hits they may belong to are emptied.
  const QDateTime anchor = date;
  const QString id = questID;
  chronicle_->clear();
  state_->navigateToChronicle(anchor, id);
}

QMenu* WeekCalendarPage::eventMenu(const Quest& quest, bool allDay) {
  const auto items = EventContextMenu::items(EventContextMenu::canReschedule(allDay), quest.needsResponse);
  QPointer<WeekCalendarPage> self(this);
  return EventContextMenu::build(
      items,
      [self, quest](EventContextMenu::Action action) {
        if (self) self->runEventAction(action, quest);
      },
      this);
}

void WeekCalendarPage::runEventAction(EventContextMenu::Action action, const Quest& quest) {
  using A = EventContextMenu::Action;
  switch (action) {
    case A::edit:
      // No point: the card floats at the new-quest button when the
      // inspector is hidden, as the edit key does.
      state_->beginEdit(quest, std::nullopt);
      break;
    case A::tomorrowSameTime:
      mover_->rescheduleBy(1, quest);
      break;
    case A::inOneWeek:
      mover_->rescheduleBy(7, quest);
      break;
    case A::respond:
      acceptInCalendar(quest);
      break;
    case A::remove:
      deleteSelected(quest);
      break;
  }
}

void WeekCalendarPage::acceptInCalendar(const Quest& quest) {
  // The invitation is answered from the quest's card on its day; the
  // window is then reread until the answer shows.
  store_.openInCalendar(quest);
  store_.refreshAfterCalendarResponse(quest);
}

void WeekCalendarPage::deleteSelected(const Quest& quest) {
  // A single quest goes at once; for a repeating one the user first says
  // which occurrences.
  QPointer<WeekCalendarPage> self(this);
  const auto apply = [self, quest](EventSpan span) {
    if (self) self->applyDelete(quest, span);
  };
  if (store_.recurs(quest))
    QuestCardQuestion::askDeleteSpan(this, apply);
  else
    apply(EventSpan::thisEvent);
}

QCoro::Task<> WeekCalendarPage::applyDelete(Quest quest, EventSpan span) {
  if (state_->selectedID() == quest.id) {
    state_->dismissEditor();
    state_->setSelected(std::nullopt);
  }
  // The store outlives the screen: the deletion runs to its end either way.
  QPointer<QuestStore> store(&store_);
  IntegrationSources& sources = store_.integrations();
  std::optional<IntegrationPipelineItem> item = sources.item(quest.id);
  if (!item) item = sources.googleCalendarItem(quest);
  if (!item) {
    QCoro::Task<> deletion = store_.deleteEvent(quest, span);
    co_await deletion;
    co_return;
  }
  store_.beginExternalDeletion(quest, span);
  QCoro::Task<bool> deletion = sources.deleteItem(*item);
  const bool deleted = co_await deletion;
  if (!store) co_return;
  if (!deleted) store->cancelExternalDeletion(quest, span);
  if (store->currentInterval()) co_await store->reloadCurrentWindow();
}

NewFactionView* WeekCalendarPage::newFactionSheet() const { return newFaction_; }

void WeekCalendarPage::openNewFaction() {
  OverlayHost* host = window()->findChild<OverlayHost*>();
  if (!host || newFaction_) return;
  // The same count the sidebar's calendars section shows, with or without it.
  const int visible = CalendarsSection::visibleCount(store_.displayCalendars(), store_.hiddenCalendarIDs());
  QPointer<WeekCalendarPage> self(this);
  const auto close = [self, host] {
    if (!self || !self->newFaction_) return;
    host->close(self->newFaction_);
    self->newFaction_ = nullptr;
  };
  newFaction_ = new NewFactionView(
      visible,
      [self, close](const QString& name, const QString& emoji) {
        // The sheet goes first; the store then saves the faction and shows it.
        close();
        if (self) self->store_.createSet(name, emoji);
      },
      close);
  // Escape closes the sheet as "ANNULER" does.
  host->showSheet(newFaction_, [self] {
    if (self) self->newFaction_ = nullptr;
  });
}

ShareCardSheet* WeekCalendarPage::shareSheet() const { return shareSheet_; }

void WeekCalendarPage::openShareCard(const QDate& day, const std::optional<QString>& preselectID) {
  if (!character_ || !character_->payload()) return;
  state_->requestShare(state_->questsOfDay(store_.quests(), day), preselectID);
}

void WeekCalendarPage::presentShare() {
  OverlayHost* host = window()->findChild<OverlayHost*>();
  const std::optional<ShareContext>& request = state_->share();
  if (shareSheet_ && (!request || request->id != shareSheetID_)) {
    QPointer<ShareCardSheet> shown = shareSheet_;
    shareSheet_ = nullptr;
    if (host) host->close(shown);
  }
  if (!request || shareSheet_) return;
  const auto payload = character_ ? character_->payload() : std::nullopt;
  if (!host || !payload) {
    state_->clearShare();
    return;
  }
  const Clock& clock = store_.clock();
  ShareCardContext context{[this] { return store_.syncedMode(); }, [&clock] { return clock.now(); },
                           clock.timeZone()};
  // Closing clears the request the sheet was made for, not a newer one.
  QPointer<WeekCalendarPage> self(this);
  const auto clear = [self, id = request->id] {
    if (self && self->state_->share() && self->state_->share()->id == id) self->state_->clearShare();
  };
  shareSheetID_ = request->id;
  shareSheet_ = new ShareCardSheet(*payload, request->quests, request->preselectID, std::move(context),
                                   *imageShare_, clear);
  // However the sheet goes, its request goes with it.
  host->showSheet(shareSheet_, clear);
}

LinearWorkBlockPlanner* WeekCalendarPage::linearPlanner() const { return planner_; }

LinearReviewAssignPanel* WeekCalendarPage::linearReviewPanel() const { return review_; }

void WeekCalendarPage::presentLinearSheets() {
  OverlayHost* host = window()->findChild<OverlayHost*>();
  const std::optional<LinearWorkBlockDraft>& block = state_->pendingLinearWorkBlock();
  const std::optional<LinearReviewAssignDraft>& review = state_->pendingLinearReviewAssign();
  if (planner_ && (!block || block->id != plannerID_)) {
    QPointer<LinearWorkBlockPlanner> shown = planner_;
    planner_ = nullptr;
    if (host) host->close(shown);
  }
  if (review_ && (!review || review->id != reviewID_)) {
    QPointer<LinearReviewAssignPanel> shown = review_;
    review_ = nullptr;
    if (host) host->close(shown);
  }
  QPointer<WeekCalendarPage> self(this);
  if (block && !planner_) {
    if (!host) {
      state_->setPendingLinearWorkBlock(std::nullopt);
    } else {
      // However the sheet goes, its draft goes with it (not a newer one).
      const auto clear = [self, id = block->id] {
        if (self && self->state_->pendingLinearWorkBlock() &&
            self->state_->pendingLinearWorkBlock()->id == id)
          self->state_->setPendingLinearWorkBlock(std::nullopt);
      };
      plannerID_ = block->id;
      planner_ = new LinearWorkBlockPlanner(
          *block, store_.clock().timeZone(),
          [self] {
            if (self) self->sideQuests_->cancelLinearWorkBlock();
          },
          [self](const QDateTime& start, qint64 minutes) {
            if (self) self->sideQuests_->confirmLinearWorkBlock(start, minutes);
          });
      host->showSheet(planner_, clear);
    }
  }
  if (review && !review_) {
    if (!host) {
      state_->setPendingLinearReviewAssign(std::nullopt);
    } else {
      const auto clear = [self, id = review->id] {
        if (self && self->state_->pendingLinearReviewAssign() &&
            self->state_->pendingLinearReviewAssign()->id == id)
          self->state_->setPendingLinearReviewAssign(std::nullopt);
      };
      reviewID_ = review->id;
      review_ = new LinearReviewAssignPanel(
          *review, sideQuests_->linearLoading(),
          [self] {
            if (self) self->sideQuests_->cancelLinearReview();
          },
          [self](const std::optional<LinearTeamMember>& member) {
            if (self) self->sideQuests_->assignLinearReviewer(member);
          });
      host->showSheet(review_, clear);
    }
  }
}

void WeekCalendarPage::attachOpenings(OpeningsService& service, UrlOpener& opener) {
  if (openings_) return;
  openings_ = new WeekOpenings(*state_, store_, service, opener, this, tick_);
  openingsService_ = &service;
  openingsLink_->update();
  // Shown already, the month was loaded without them.
  if (isVisible()) openings_->importBookings();
}

void WeekCalendarPage::focusPage() {
  // The shown page takes the keyboard for the screen's shortcuts, unless
  // the user is typing somewhere else (the quick-add field follows a
  // sentence to its day and must keep the keys).
  // The window's own focus widget: it is kept while the window is inactive.
  QWidget* focused = window()->focusWidget();
  const bool onPages = focused && (focused == pages_ || pages_->isAncestorOf(focused));
  if (focused && !onPages) return;
  if (QWidget* page = pages_->currentWidget()) page->setFocus(Qt::OtherFocusReason);
}

void WeekCalendarPage::requestPalette() {
  // The palette's keys give way to the screen's when it closes: coming back
  // into the quick add or the search, a letter pressed then would be typed
  // there. What was typed in them stays.
  QWidget* focused = window()->focusWidget();
  const auto within = [focused](QWidget* w) {
    return w && focused && (focused == w || w->isAncestorOf(focused));
  };
  if (within(toolbar_) || within(searchField_)) {
    if (QWidget* page = pages_->currentWidget()) page->setFocus(Qt::OtherFocusReason);
  }
  emit paletteRequested();
}

void WeekCalendarPage::takeKeysFromClosedCard() {
  // A form saved or cancelled leaves the keyboard on its card (or nowhere):
  // the screen takes it back so that its letters act at once.
  if (!isVisible() || state_->editor() || state_->editingSelected()) return;
  QWidget* focused = window()->focusWidget();
  QWidget* floating = cardHost_->floatingCard();
  const auto within = [focused](QWidget* card) {
    return card && (focused == card || card->isAncestorOf(focused));
  };
  if (!focused || within(inspector_->card()) || within(floating)) {
    if (QWidget* page = pages_->currentWidget()) page->setFocus(Qt::OtherFocusReason);
  }
}

void WeekCalendarPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The screen's keys, before the widget with the focus could act on them.
  qApp->installEventFilter(this);
  focusPage();
  if (!reloadLoop_) startShownHooks();
}

void WeekCalendarPage::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  qApp->removeEventFilter(this);
  stopShownHooks();
}

void WeekCalendarPage::setSwitchHomeMode(std::function<void()> onSwitchHomeMode) {
  titleBar_->setSwitchHome(std::move(onSwitchHomeMode));
}

void WeekCalendarPage::setPlaceServices(const PlaceServices* services) {
  cardHost_->setPlaceServices(services);
  toolbar_->setLocationService(services ? &services->location : nullptr);
}

void WeekCalendarPage::setLinkServices(const LinkServices* services) { cardHost_->setLinkServices(services); }

void WeekCalendarPage::setInvitationServices(const InviteRegistry* invitations,
                                             const ContactSuggest* contacts) {
  QuestEditServices services;
  services.invitations = invitations;
  services.contacts = contacts;
  cardHost_->setEditServices(services);
}

void WeekCalendarPage::attachSideQuests(const SideQuestSources& sources) {
  if (sideQuests_) return;
  const Clock& clock = store_.clock();
  reminders_ = &sources.reminders;
  vault_ = &sources.vault;
  sideQuests_ = new SideQuestsModel(
      {*reminders_, *vault_, sources.todoist, sources.pipeline, sources.linear, sources.tovik, store_},
      {preferences_, sources.scheduler, clock, sources.cues, sources.urlOpener, sources.chooseVaultFolder,
       sources.openGeneralSettings, [] { return QUuid::createUuid(); }, Loc::currentLanguage(),
       sources.backendConfigured},
      *state_, this);
  sideQuestsSection_ = new SideQuestsSection(*sideQuests_);
  sideQuestsSection_->setAnimationTick(tick_);
  connect(state_, &WeekCalendarState::linearDraftsChanged, this, &WeekCalendarPage::presentLinearSheets);
  inspector_->setSideQuests(sideQuestsSection_);
  auto divider = [this] { inspector_->setSideQuestsDividerShown(!sideQuests_->section().collapsed); };
  connect(sideQuests_, &SideQuestsModel::changed, this, divider);
  divider();
  // The section loads nothing itself: the screen reads the to-dos (without
  // asking for access) and the vault once, the app keeps the rest fresh.
  reminders_->refresh(false);
  vault_->refresh();
}
