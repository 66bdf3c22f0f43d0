/*
 * Answers permission, position and place queries through coroutines. ensureAuthorization() and
 * currentLocation() wait through awaitRequest(), which joins the request in flight or starts one;
 * an answer, a refusal or the timeout leads to settle(), whose signal resumes the waits.
 * Suggestions take another path: updateQuery() stops the old search and starts one under a new
 * generation number, and its answer reaches setCompletions() only while that number is current.
 */
#include "location/desktop_location_service.h"

#include <QCoroSignal>
#include <QPointer>

#include "rules/core/loc.h"
#include "rules/core/text.h"

namespace {

LocationAuthorization remembered(const Preferences& preferences) {
  const std::optional<qint64> raw =
      preferences.integerValue(QLatin1String(DesktopLocationService::kAuthorizationPreference));
  // A stored number outside 0 to 3, such as 7, counts as never asked, so the next call asks
  // afresh.
  if (!raw || *raw < 0 || *raw > 3) return LocationAuthorization::notDetermined;
  return LocationAuthorization(*raw);
}

QString trimmedQuery(const QString& text) { return Text::trimWhitespaceAndNewlines(text); }

}  // namespace

// authorization_ is initialised from services_, so services_ must stay declared before it in the
// class.
DesktopLocationService::DesktopLocationService(Services services, QObject* parent)
    : LocationService(parent),
      services_(std::move(services)),
      authorization_(remembered(services_.preferences)) {
  connect(&services_.position, &PositionSource::positioned, this, [this](std::optional<GeoCoordinate> where) {
    // Drops an answer that comes after the timeout has already settled the request.
    if (!asking_) return;
    checkedThisRun_ = true;
    // The status must be set before settle(), which copies it for the waits. An answer without a
    // position leaves it as it was.
    if (where) setAuthorization(LocationAuthorization::authorizedAlways);
    settle(where);
  });
  connect(&services_.position, &PositionSource::refused, this, [this](PositionSource::Refusal why) {
    if (!asking_) return;
    checkedThisRun_ = true;
    setAuthorization(why == PositionSource::Refusal::denied ? LocationAuthorization::denied
                                                            : LocationAuthorization::restricted);
    settle(std::nullopt);
  });
}

DesktopLocationService::~DesktopLocationService() {
  searchStop_.request_stop();
  if (asking_) services_.position.cancel();
}

bool DesktopLocationService::mustAsk() const {
  switch (authorization_) {
    case LocationAuthorization::notDetermined:
      return true;
    case LocationAuthorization::restricted:
    case LocationAuthorization::denied:
      // Only an answer or a refusal sets checkedThisRun_; a timeout does not, so the next call may
      // ask again.
      return !checkedThisRun_;
    case LocationAuthorization::authorizedAlways:
    case LocationAuthorization::authorizedWhenInUse:
      return false;
  }
  return false;
}

void DesktopLocationService::ask() {
  // The flag and the timer must be set before requestPosition(): the source may answer at once,
  // and the handlers ignore answers while asking_ is false, while settle() needs the timer's id to
  // cancel it.
  asking_ = true;
  timeout_ = services_.scheduler.after(kRequestTimeout, this, [this] {
    timeout_ = 0;
    services_.position.cancel();
    settle(std::nullopt);
  });
  services_.position.requestPosition();
}

QCoro::Task<DesktopLocationService::Settlement> DesktopLocationService::awaitRequest() {
  // If ask() is answered at once, the signal has gone out before anyone waits for it, and waiting
  // would miss it. The count shows this: 4 before and 5 after means the result is in
  // lastSettlement_.
  const quint64 round = rounds_;
  if (!asking_) ask();
  // The source may have answered at once.
  if (rounds_ != round) co_return lastSettlement_;
  const auto [status, where] = co_await qCoro(this, &DesktopLocationService::requestSettled);
  co_return Settlement{status, where};
}

void DesktopLocationService::settle(std::optional<GeoCoordinate> where) {
  if (!asking_) return;
  asking_ = false;
  if (timeout_) services_.scheduler.cancel(timeout_);
  timeout_ = 0;
  // All state is reset before the signal, because a resumed coroutine may start the next request,
  // and a later reset would wipe out its flags.
  authWaiting_ = false;
  positionWaiting_ = false;
  ++rounds_;
  lastSettlement_ = {authorization_, where};
  emit requestSettled(authorization_, where);
}

void DesktopLocationService::setAuthorization(LocationAuthorization status) {
  // Stored even when unchanged; the signal goes out only on a change.
  services_.preferences.set(QLatin1String(kAuthorizationPreference), qint64(status));
  if (authorization_ == status) return;
  authorization_ = status;
  emit authorizationChanged(status);
}

QCoro::Task<LocationAuthorization> DesktopLocationService::ensureAuthorization() {
  if (!mustAsk()) co_return authorization_;
  // A second caller neither waits nor asks.
  if (authWaiting_) co_return authorization_;
  authWaiting_ = true;
  const Settlement settled = co_await awaitRequest();
  co_return settled.status;
}

QCoro::Task<std::optional<GeoCoordinate>> DesktopLocationService::currentLocation() {
  // The service may be destroyed during a wait, so its members are touched afterwards only if this
  // pointer still holds.
  QPointer<DesktopLocationService> self(this);
  const LocationAuthorization status = co_await ensureAuthorization();
  if (!self || status != LocationAuthorization::authorizedAlways) co_return std::nullopt;
  // A position already known saves another request.
  if (const std::optional<GeoCoordinate> last = services_.position.lastKnown()) co_return last;
  // A second caller gets no position instead of joining the wait.
  if (positionWaiting_) co_return std::nullopt;
  positionWaiting_ = true;
  const Settlement settled = co_await awaitRequest();
  co_return settled.where;
}

QCoro::Task<std::optional<Place>> DesktopLocationService::resolve(PlaceCompletion completion) {
  co_return PlaceMarks::place(completion.mark, completion.title, services_.newId());
}

QCoro::Task<std::optional<Place>> DesktopLocationService::resolve(QString query,
                                                                  std::optional<GeoCoordinate> near) {
  const QString q = trimmedQuery(query);
  // Counts characters as the reader sees them; a query of one never reaches the geocoder.
  if (Text::graphemeCount(q) < 2) co_return std::nullopt;
  QPointer<DesktopLocationService> self(this);
  PlaceGeocoder& geocoder = services_.geocoder;
  // Built apart: GCC 12 destroys a braced temporary inside co_await twice.
  GeocoderQuery request{q, 1, near, language()};
  const std::optional<QList<PlaceMark>> marks = co_await geocoder.search(std::move(request));
  if (!self || !marks || marks->isEmpty()) co_return std::nullopt;
  co_return PlaceMarks::place(marks->first(), q, services_.newId());
}

void DesktopLocationService::updateQuery(const QString& text, std::optional<GeoCoordinate> near) {
  const QString q = trimmedQuery(text);
  // Stops first, so that a query now too short also ends the search in flight.
  stopSearch();
  if (Text::graphemeCount(q) < 2) {
    setCompletions({});
    return;
  }
  // A query without a position keeps the bias of an earlier one.
  if (near) bias_ = near;
  search({q, kCompletionLimit, bias_, language()}, generation_, searchStop_.get_token());
}

void DesktopLocationService::clear() {
  stopSearch();
  setCompletions({});
}

void DesktopLocationService::stopSearch() {
  searchStop_.request_stop();
  // A stop source cannot be reset once stopped, so the next search needs a new one.
  searchStop_ = std::stop_source();
  ++generation_;
}

// Takes its arguments by value, since the coroutine outlives the call that starts it.
QCoro::Task<> DesktopLocationService::search(GeocoderQuery query, quint64 generation, std::stop_token stop) {
  QPointer<DesktopLocationService> self(this);
  PlaceGeocoder& geocoder = services_.geocoder;
  const std::optional<QList<PlaceMark>> marks = co_await geocoder.search(std::move(query), std::move(stop));
  // A newer query or a clear() came meanwhile: this answer is not theirs.
  if (!self || generation != generation_) co_return;
  QList<PlaceCompletion> list;
  // A failed search counts as an empty one and clears the list.
  for (const PlaceMark& mark : marks.value_or(QList<PlaceMark>())) list.append(PlaceCompletion::of(mark));
  setCompletions(std::move(list));
}

void DesktopLocationService::setCompletions(QList<PlaceCompletion> completions) {
  if (completions_ == completions) return;
  completions_ = std::move(completions);
  emit completionsChanged();
}

QString DesktopLocationService::language() const {
  if (services_.language) return services_.language();
  // Any other language, such as "de", falls back to "en".
  return Loc::currentLanguage().startsWith(QLatin1String("fr")) ? QStringLiteral("fr") : QStringLiteral("en");
}
