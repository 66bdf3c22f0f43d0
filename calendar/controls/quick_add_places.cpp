/*
 * Turns the place words of a sentence into suggestions and then into one resolved place.
 * updateQuery debounces the words and passes them to the location service, whose
 * completionsChanged signal is relayed as changed; move and pick choose a suggestion, which
 * resolveSelection resolves in a coroutine. A ticket counter ties each answer to the choice that
 * asked for it. submission copies the state out, so that placeFor can finish after a reset.
 */
#include "calendar/controls/quick_add_places.h"

#include <QPointer>
#include <algorithm>

#include "location/location_service.h"
#include "rules/calendar/quick_parse.h"

QuickAddPlaces::QuickAddPlaces(LocationService& location, Scheduler& scheduler, QObject* parent)
    : QObject(parent), location_(location), scheduler_(scheduler) {
  connect(&location_, &LocationService::completionsChanged, this, &QuickAddPlaces::changed);
}

// A search still waiting would call back into this object; 0 in search_ means none is waiting.
QuickAddPlaces::~QuickAddPlaces() { scheduler_.cancel(search_); }

QList<PlaceCompletion> QuickAddPlaces::shown() const { return location_.completions().mid(0, maxShown); }

bool QuickAddPlaces::listVisible() const {
  return !picked_ && !lastQuery_.isEmpty() && !location_.completions().isEmpty();
}

void QuickAddPlaces::forgetPlace() {
  selectedPlace_.reset();
  selected_ = 0;
  picked_ = false;
  ++ticket_;
}

void QuickAddPlaces::updateQuery(const QString& words) {
  const QString query = QuickParse::trimmedOfBlanks(words);
  // Editing other words of the sentence can bring the same query again; going on would restart the
  // wait and drop the selected place.
  if (query == lastQuery_) return;
  lastQuery_ = query;
  // Typing on after a picked place keeps it.
  if (picked_ && !pickedQuery_.isEmpty() && query.startsWith(pickedQuery_)) {
    // Picked at "Lyon", the query "Lyon Part" ends here without a new search, while "Lyo" goes on
    // to forget the place.
    emit changed();
    return;
  }
  forgetPlace();
  scheduler_.cancel(search_);
  search_ = 0;
  if (query.size() < 2) {
    location_.clear();
  } else {
    search_ = scheduler_.after(debounce, this, [this, query] {
      search_ = 0;
      location_.updateQuery(query, userCoordinate_);
    });
  }
  emit changed();
}

void QuickAddPlaces::reset() {
  scheduler_.cancel(search_);
  search_ = 0;
  location_.clear();
  lastQuery_.clear();
  pickedQuery_.clear();
  forgetPlace();
  emit changed();
}

void QuickAddPlaces::focusChanged(bool focused) {
  if (!focused) {
    reset();
    return;
  }
  if (userCoordinate_ || locating_) return;
  locating_ = true;
  locate(QPointer(this));
}

QCoro::Task<> QuickAddPlaces::locate(QPointer<QuickAddPlaces> self) {
  QCoro::Task<std::optional<GeoCoordinate>> asking = self->location_.currentLocation();
  const std::optional<GeoCoordinate> where = co_await std::move(asking);
  // The object may have been destroyed during the wait, hence the static coroutine and the
  // QPointer.
  if (!self) co_return;
  self->locating_ = false;
  // Without a position userCoordinate_ stays empty, so the next focus asks again.
  if (where) self->userCoordinate_ = where;
}

void QuickAddPlaces::move(int delta) {
  const int n = int(std::min<qsizetype>(location_.completions().size(), maxShown));
  if (n == 0) return;
  // C++ % keeps the sign: with four listed and 0 selected, -1 gives -1, and adding n makes it 3.
  resolveSelection(((selected_ + delta) % n + n) % n);
}

void QuickAddPlaces::resolveSelection(int index) {
  selected_ = index;
  const QList<PlaceCompletion> all = location_.completions();
  emit changed();
  if (index < 0 || index >= all.size()) return;
  resolveInto(QPointer(this), all.at(index), ++ticket_);
}

QCoro::Task<> QuickAddPlaces::resolveInto(QPointer<QuickAddPlaces> self, PlaceCompletion completion,
                                          quint64 ticket) {
  QCoro::Task<std::optional<Place>> resolving = self->location_.resolve(completion);
  const std::optional<Place> place = co_await std::move(resolving);
  // The words changed, or another suggestion was asked for, meanwhile.
  if (!self || self->ticket_ != ticket) co_return;
  self->selectedPlace_ = place;
  emit self->changed();
}

void QuickAddPlaces::pick(int index) {
  // Both fields are set before resolveSelection emits changed, so a listener already finds the
  // list closed.
  picked_ = true;
  pickedQuery_ = lastQuery_;
  resolveSelection(index);
}

QuickAddPlaces::Submission QuickAddPlaces::submission() const {
  return {selectedPlace_, location_.completions(), selected_};
}

QCoro::Task<std::optional<Place>> QuickAddPlaces::placeFor(LocationService& location, Submission submission) {
  if (submission.place || submission.completions.isEmpty()) co_return submission.place;
  const int last = int(submission.completions.size()) - 1;
  const PlaceCompletion first = submission.completions.at(std::clamp(submission.selected, 0, last));
  QCoro::Task<std::optional<Place>> resolving = location.resolve(first);
  const std::optional<Place> place = co_await std::move(resolving);
  co_return place;
}
