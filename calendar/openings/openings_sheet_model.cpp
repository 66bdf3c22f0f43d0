/*
 * Turns the form's fields and the service's bookings into what the sheet shows, and runs the
 * publication and the answers to bookings. The form, the link and the messages are kept here and
 * announced through `changed`; bookings and account state are read from the service at each call,
 * and its signals are passed on as `changed`. Publishing and answering run as static coroutines
 * that reach the model only through a QPointer, so they check it after each wait before touching a
 * field. The service is held by plain reference and pointer, so it must outlive both the model and
 * a running coroutine.
 */
#include "calendar/openings/openings_sheet_model.h"

#include "app/ui/localized.h"
#include "calendar/openings/booking_slot_label.h"
#include "rules/core/format.h"
#include "services/openings/openings_service.h"

namespace {

// The message of a failed publication.
QString publishFailure(const std::optional<OpeningsErr>& err) {
  // An empty `err` stands for an exception that was not an OpeningsError; it gets the same general
  // message as `server`.
  switch (err.value_or(OpeningsErr::server)) {
    case OpeningsErr::notConfigured:
      return localized("Renseigne l'URL et le token d'abord.");
    case OpeningsErr::noSlots:
      return localized("Aucun créneau libre sur la période choisie.");
    case OpeningsErr::calendarAccess:
      return localized(
          "Accès Calendrier requis pour connaître tes créneaux occupés (dossier des calendriers introuvable "
          "ou "
          "illisible).");
    case OpeningsErr::server:
      break;
  }
  return localized("Échec de publication. Vérifie l'URL, le token et le déploiement.");
}

}  // namespace

// Statuses are compared exactly, case included: "Pending" falls to the last branch, which shows
// the text as sent and gives no buttons.
OpeningsBookingRow OpeningsBookingRow::of(const BookingRequest& request, bool isWorking,
                                          const QLocale& locale, const QTimeZone& zone) {
  OpeningsBookingRow row;
  row.request = request;
  row.isWorking = isWorking;
  const QString& status = request.status;
  if (status == QLatin1String(BookingRequests::kPending)) {
    row.statusLabel = localized("À valider");
    row.iconName = QStringLiteral("hourglass");
    row.statusColor = OpeningsTone::amber;
    row.hasButtons = true;
  } else if (status == QLatin1String(BookingRequests::kConfirmed)) {
    row.statusLabel = localized("Acceptée");
    row.iconName = QStringLiteral("checkmark.seal");
    row.statusColor = OpeningsTone::primary;
  } else if (status == QLatin1String(BookingRequests::kImported)) {
    row.statusLabel = localized("Calendrier");
    row.iconName = QStringLiteral("calendar.badge.checkmark");
    row.statusColor = OpeningsTone::primary;
  } else if (status == QLatin1String(BookingRequests::kDeclined)) {
    row.statusLabel = localized("Refusée");
    row.iconName = QStringLiteral("xmark.seal");
    row.statusColor = OpeningsTone::ember;
  } else {
    row.statusLabel = status;
    row.iconName = QStringLiteral("questionmark.circle");
    row.statusColor = OpeningsTone::faint;
  }
  row.slotLabel = BookingSlotLabel::text(request.slot, locale, zone);
  row.nameLabel = request.name.isEmpty() ? localized("Invité") : request.name;
  // The placeholders are filled in order, for example "Échange · mar. 18 mars, 15:00 · 30 min".
  row.detailLine = Format::format(localized("%@ · %@ · %lld min"),
                                  {request.openingTitle, row.slotLabel, request.durationMin});
  return row;
}

OpeningsSheetModel::OpeningsSheetModel(OpeningsService& service, Actions actions, QTimeZone zone,
                                       QLocale locale, QObject* parent)
    : QObject(parent),
      service_(service),
      actions_(std::move(actions)),
      zone_(std::move(zone)),
      locale_(std::move(locale)),
      title_(localized("Échange")) {
  // One loop can connect all four because the signals share one type; a signal with arguments
  // would need its own connect.
  for (auto signal : {&OpeningsService::baseURLChanged, &OpeningsService::bookingRequestsChanged,
                      &OpeningsService::isRefreshingBookingsChanged, &OpeningsService::bookingsErrorChanged})
    connect(&service_, signal, this, &OpeningsSheetModel::changed);
}

const QList<int>& OpeningsSheetModel::durations() {
  static const QList<int> choices{15, 30, 45, 60};
  return choices;
}

const QList<int>& OpeningsSheetModel::horizons() {
  static const QList<int> choices{3, 5, 7, 14, 30};
  return choices;
}

const QList<int>& OpeningsSheetModel::dayStarts() {
  static const QList<int> choices{6, 7, 8, 9, 10, 11, 12};
  return choices;
}

const QList<int>& OpeningsSheetModel::dayEnds() {
  // The earliest end, 14, lies two hours after the latest start, 12, so every pair of choices
  // leaves room for the longest duration, 60 minutes.
  static const QList<int> choices{14, 15, 16, 17, 18, 19, 20, 21, 22};
  return choices;
}

QString OpeningsSheetModel::choiceLabel(int value, Suffix suffix) {
  switch (suffix) {
    case Suffix::minutes:
      return Format::format(localized("%lld min"), {qint64(value)});
    case Suffix::days:
      return Format::format(localized("%lld j"), {qint64(value)});
    case Suffix::hours:
      break;
  }
  return Format::format(localized("%lld h"), {qint64(value)});
}

void OpeningsSheetModel::setTitle(const QString& title) {
  // An unchanged title emits nothing, so a listener that writes the title back on `changed` does
  // not start a loop.
  if (title_ == title) return;
  title_ = title;
  emit changed();
}

// Shared by the four number setters; `field` is the member itself. With the day end at 18, a call
// with 23 leaves 18 and emits nothing, since 23 is not in dayEnds().
void OpeningsSheetModel::setOption(int& field, int value, const QList<int>& choices) {
  if (field == value || !choices.contains(value)) return;
  field = value;
  emit changed();
}

void OpeningsSheetModel::setDurationMin(int minutes) { setOption(durationMin_, minutes, durations()); }
void OpeningsSheetModel::setHorizonDays(int days) { setOption(horizonDays_, days, horizons()); }
void OpeningsSheetModel::setDayStart(int hour) { setOption(dayStart_, hour, dayStarts()); }
void OpeningsSheetModel::setDayEnd(int hour) { setOption(dayEnd_, hour, dayEnds()); }

void OpeningsSheetModel::setApprovalAuto(bool automatic) {
  if (approvalAuto_ == automatic) return;
  approvalAuto_ = automatic;
  emit changed();
}

// The values are matched by position. The duration appears twice, as slot length and as step: 45
// gives starts at 8:00, 8:45, 9:30.
AvailabilityConfig OpeningsSheetModel::config() const {
  // Slots follow each other without overlap, on weekdays only.
  return {durationMin_, dayStart_, dayEnd_, durationMin_, 0, true, horizonDays_};
}

QString OpeningsSheetModel::approval() const {
  return approvalAuto_ ? QStringLiteral("auto") : QStringLiteral("manual");
}

bool OpeningsSheetModel::canPublish() const { return !publishing_ && service_.isConfigured(); }

bool OpeningsSheetModel::publishFaint() const { return !service_.isConfigured(); }

QString OpeningsSheetModel::publishLabel() const {
  return publishing_ ? localized("Publication…") : localized("Publier & obtenir le lien");
}

QString OpeningsSheetModel::resultText() const {
  return resultURL_ ? resultURL_->toString(QUrl::FullyEncoded) : QString();
}

void OpeningsSheetModel::publish() {
  // `publishing_` is raised before the coroutine starts, so a second press during a publication
  // stops here.
  if (!canPublish()) return;
  publishing_ = true;
  error_.reset();
  feedback_.reset();
  // The earlier link goes at once, so a failed publication cannot leave it on show as if it were
  // new.
  resultURL_.reset();
  emit changed();
  // The coroutine gets its own copies of the form's values and of `copyText`: later edits don't
  // alter a running publication, and the copies survive the model. The returned task is dropped on
  // purpose; a QCoro task starts at once and runs on without its handle.
  runPublish(QPointer<OpeningsSheetModel>(this), &service_, actions_.copyText, title_, durationMin_,
             approval(), config());
}

QCoro::Task<> OpeningsSheetModel::runPublish(QPointer<OpeningsSheetModel> self, OpeningsService* service,
                                             std::function<void(const QString&)> copyText, QString title,
                                             qint64 durationMin, QString approval,
                                             AvailabilityConfig config) {
  // `link` decides success. `err` is filled only by an OpeningsError, so both stay empty after
  // another exception.
  std::optional<QUrl> link;
  std::optional<OpeningsErr> err;
  try {
    QCoro::Task<QUrl> publishing = service->publish(title, durationMin, approval, config);
    link = co_await publishing;
  } catch (const OpeningsError& e) {
    err = e.err();
  } catch (...) {
  }
  if (!link) {
    if (!self) co_return;
    self->error_ = publishFailure(err);
    self->publishing_ = false;
    emit self->changed();
    co_return;
  }
  // From here on the sheet may be gone: the link is still copied and the
  // requests refreshed.
  if (self) {
    // The link is shown before the refresh, while `publishing_` stays true until the refresh ends;
    // the button therefore stays blocked although the link is already there.
    self->resultURL_ = link;
    emit self->changed();
  }
  if (copyText) copyText(link->toString(QUrl::FullyEncoded));
  QCoro::Task<> refreshing = service->refreshBookingRequests();
  co_await refreshing;
  // Checked again because the model may have been destroyed during the wait above.
  if (!self) co_return;
  self->publishing_ = false;
  emit self->changed();
}

void OpeningsSheetModel::copyLink() {
  if (resultURL_ && actions_.copyText) actions_.copyText(resultText());
}

void OpeningsSheetModel::openLink() {
  if (resultURL_ && actions_.openLink) actions_.openLink(*resultURL_);
}

void OpeningsSheetModel::close() {
  if (actions_.onClose) actions_.onClose();
}

// The task is not awaited; progress and result come back through the service's signals.
void OpeningsSheetModel::appeared() { service_.refreshBookingRequests(); }

bool OpeningsSheetModel::isRefreshing() const { return service_.isRefreshingBookings(); }

std::optional<QString> OpeningsSheetModel::requestsError() const { return service_.bookingsError(); }

OpeningsSheetModel::RequestsContent OpeningsSheetModel::requestsContent() const {
  // An error wins over bookings the service may still hold, and rows() then returns an empty list.
  if (service_.bookingsError()) return RequestsContent::error;
  return service_.bookingRequests().isEmpty() ? RequestsContent::empty : RequestsContent::rows;
}

QList<OpeningsBookingRow> OpeningsSheetModel::rows() const {
  QList<OpeningsBookingRow> out;
  if (requestsContent() != RequestsContent::rows) return out;
  // An empty `actionBookingID_` equals no id, so no row is marked while no answer runs.
  for (const BookingRequest& request : service_.bookingRequests())
    out.append(OpeningsBookingRow::of(request, actionBookingID_ == request.id, locale_, zone_));
  return out;
}

void OpeningsSheetModel::refreshRequests() {
  error_.reset();
  feedback_.reset();
  emit changed();
  service_.refreshBookingRequests();
}

void OpeningsSheetModel::approve(const BookingRequest& request) {
  actionBookingID_ = request.id;
  error_.reset();
  feedback_.reset();
  emit changed();
  runAnswer(QPointer<OpeningsSheetModel>(this), &service_, request, true);
}

void OpeningsSheetModel::decline(const BookingRequest& request) {
  actionBookingID_ = request.id;
  error_.reset();
  feedback_.reset();
  emit changed();
  runAnswer(QPointer<OpeningsSheetModel>(this), &service_, request, false);
}

// Takes the booking by value, because the caller's reference may point into a list that is
// replaced during the wait. Any exception leads to one message per action, whatever its cause.
QCoro::Task<> OpeningsSheetModel::runAnswer(QPointer<OpeningsSheetModel> self, OpeningsService* service,
                                            BookingRequest request, bool accept) {
  std::optional<int> imported;
  bool failed = false;
  try {
    if (accept) {
      QCoro::Task<int> approving = service->approve(request);
      imported = co_await approving;
    } else {
      QCoro::Task<> declining = service->decline(request);
      co_await declining;
    }
  } catch (...) {
    failed = true;
  }
  if (!self) co_return;
  if (failed) {
    self->error_ = accept ? localized("Impossible d'accepter cette réservation.")
                          : localized("Impossible de refuser cette réservation.");
  } else if (!accept) {
    self->feedback_ = localized("Réservation refusée. Le créneau est à nouveau disponible.");
  } else {
    // The number of imported bookings picks the text: 1 says it was added to the calendar, 0 says
    // the import will be retried.
    self->feedback_ =
        imported.value_or(0) > 0
            ? localized("Réservation acceptée et ajoutée au calendrier.")
            : localized("Réservation acceptée. L'import calendrier sera retenté automatiquement.");
  }
  // Whichever answer ends first clears the mark.
  self->actionBookingID_.reset();
  emit self->changed();
}
