/*
 * Keeps the booking sheet in step with the state's showOpenings flag and runs the import of
 * bookings. The flag alone decides: the sheet's close action only sets it false, and the change
 * signal brings follow() back to close the overlay.
 */
#include "calendar/openings/week_openings.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>

#include "app/ui/overlay_host.h"
#include "calendar/openings/openings_sheet.h"
#include "calendar/screen/week_calendar_state.h"
#include "data/quest_store.h"
#include "platform/url_opener/url_opener.h"
#include "services/openings/openings_service.h"

namespace {

// The guarded pointers are taken by value, so they live in the coroutine's frame and turn null if
// the service or the store is destroyed during a wait.
QCoro::Task<> importThenRefresh(QPointer<OpeningsService> service, QPointer<QuestStore> store) {
  QCoro::Task<int> importing = service->pollAndImport();
  const int imported = co_await importing;
  if (!service) co_return;
  QCoro::Task<> refreshing = service->refreshBookingRequests();
  co_await refreshing;
  if (imported > 0 && store) co_await store->reloadCurrentWindow();
}

}  // namespace

WeekOpenings::WeekOpenings(WeekCalendarState& state, QuestStore& store, OpeningsService& service,
                           UrlOpener& opener, QWidget* screen, AnimationTick* tick)
    : QObject(screen),
      state_(state),
      store_(store),
      service_(service),
      opener_(opener),
      screen_(screen),
      tick_(tick) {
  connect(&state_, &WeekCalendarState::showOpeningsChanged, this, &WeekOpenings::follow);
  // A flag already set at construction sends no signal, so it is read once here.
  follow();
}

WeekOpenings::~WeekOpenings() = default;

OpeningsSheet* WeekOpenings::sheet() const { return sheet_; }

QCoro::Task<> WeekOpenings::importBookings() {
  if (!service_.calendarAccessDecided()) co_return;
  QCoro::Task<> importing =
      importThenRefresh(QPointer<OpeningsService>(&service_), QPointer<QuestStore>(&store_));
  co_await importing;
}

void WeekOpenings::follow() {
  OverlayHost* host = screen_->window()->findChild<OverlayHost*>();
  if (!host) return;
  if (!state_.showOpenings()) {
    if (sheet_) host->close(sheet_);
    // Forgotten at once, whenever the old widget goes, so that the next opening builds a fresh
    // sheet and model.
    sheet_ = nullptr;
    return;
  }
  // A second call while the sheet is up must not stack another one.
  if (sheet_) return;
  QPointer<WeekCalendarState> state(&state_);
  UrlOpener* opener = &opener_;
  OpeningsSheetModel::Actions actions{
      [](const QString& text) { QGuiApplication::clipboard()->setText(text); },
      [opener](const QUrl& url) { opener->open(url); },
      [state] {
        if (state) state->setShowOpenings(false);
      },
  };
  sheet_ =
      new OpeningsSheet(new OpeningsSheetModel(service_, std::move(actions), store_.clock().timeZone()), tick_);
  host->showSheet(sheet_);
}
