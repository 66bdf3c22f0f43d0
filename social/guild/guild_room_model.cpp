/*
 * Runs the two-step join form and the leave question on top of the guild service. Guild facts are
 * read from the service at each call, and its change signal is passed on, so a view has one signal
 * to follow. requestCode() sets codeSent_, which submitCode() needs, and busy_ shuts both while
 * either runs. Failures of the service come back as text through attempt().
 */
#include "social/guild/guild_room_model.h"

#include <QPointer>
#include <exception>

#include "rules/core/loc.h"
#include "rules/core/text.h"
#include "services/guild/guild_service.h"

namespace {

// Rethrowing is how the type behind an exception_ptr is reached. The pointer must not be null;
// attempt() calls this inside its handler, where an exception is current.
QString describe(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return Loc::text("Erreur inconnue.");
  }
}

}  // namespace

GuildRoomModel::GuildRoomModel(GuildService& service, CloudKeyValueStore& cloud,
                               std::function<void()> openHall, QObject* parent)
    : QObject(parent), service_(service), cloud_(cloud), openHall_(std::move(openHall)) {
  // Read before connecting, so the first signal is compared with the real starting state.
  wasMember_ = service_.isMember();
  connect(&service_, &GuildService::changed, this, [this] {
    // A section that comes back starts afresh: the join form after leaving,
    // the membership's error and question after joining.
    if (service_.isMember() != wasMember_) {
      // busy_ is left alone: the request that changed the membership may still be awaited, and it
      // clears the flag itself.
      wasMember_ = service_.isMember();
      email_.clear();
      code_.clear();
      codeSent_ = false;
      errorText_.reset();
      confirmLeave_ = false;
      leaveError_.reset();
    }
    emit changed();
  });
}

bool GuildRoomModel::isMember() const { return service_.isMember(); }

void GuildRoomModel::setEmail(const QString& email) {
  // An unchanged text raises no signal, so a field writing back what it shows causes no further
  // update.
  if (email == email_) return;
  email_ = email;
  emit changed();
}

void GuildRoomModel::setCode(const QString& code) {
  if (code == code_) return;
  code_ = code;
  emit changed();
}

void GuildRoomModel::prefillAddress() {
  if (!email_.isEmpty()) return;
  if (const std::optional<QString> last =
          cloud_.stringValue(QString::fromLatin1(GuildService::kJoinEmailCloudKey)))
    setEmail(*last);
}

// Once a code is sent, a new one needs changeAddress() first.
bool GuildRoomModel::canRequestCode() const { return !busy_ && !codeSent_ && email_.contains(u'@'); }

bool GuildRoomModel::canSubmitCode() const {
  // Counts characters as a reader sees them, after trimming the ends only: " 123456 " passes, and
  // so does "12 456", whose inner space counts.
  return !busy_ && codeSent_ && Text::graphemeCount(Text::trimSpacesAndTabs(code_)) == 6;
}

// Turning the exception into a value gives callers a single path after the await, so busy_ is
// reset on failure too.
QCoro::Task<std::optional<QString>> GuildRoomModel::attempt(QCoro::Task<> call) {
  try {
    co_await call;
  } catch (...) {
    co_return describe(std::current_exception());
  }
  co_return std::nullopt;
}

QCoro::Task<> GuildRoomModel::requestCode() {
  if (!canRequestCode()) co_return;
  busy_ = true;
  errorText_.reset();
  emit changed();
  // The model can be destroyed while the request is awaited. The QPointer then reads null, and no
  // member may be touched after that.
  QPointer<GuildRoomModel> self(this);
  QCoro::Task<std::optional<QString>> joining = attempt(service_.join(Text::trimSpacesAndTabs(email_)));
  const std::optional<QString> failure = co_await joining;
  if (!self) co_return;
  errorText_ = failure;
  codeSent_ = !failure;
  busy_ = false;
  emit changed();
}

QCoro::Task<> GuildRoomModel::submitCode() {
  if (!canSubmitCode()) co_return;
  busy_ = true;
  errorText_.reset();
  emit changed();
  QPointer<GuildRoomModel> self(this);
  QCoro::Task<std::optional<QString>> verifying =
      attempt(service_.verify(Text::trimSpacesAndTabs(email_), Text::trimSpacesAndTabs(code_)));
  const std::optional<QString> failure = co_await verifying;
  if (!self) co_return;
  // A failure leaves codeSent_ and the typed code in place for another try. On success the form is
  // emptied by the handler of the service's signal, not here.
  errorText_ = failure;
  busy_ = false;
  emit changed();
}

void GuildRoomModel::changeAddress() {
  codeSent_ = false;
  code_.clear();
  errorText_.reset();
  emit changed();
}

QString GuildRoomModel::emblem() const { return service_.guildEmblem().value_or(QStringLiteral("🏰")); }

QString GuildRoomModel::headline() const {
  return service_.guildName().value_or(service_.guildDomain().value_or(QString()));
}

std::optional<QString> GuildRoomModel::addressLine() const { return service_.memberEmail(); }

bool GuildRoomModel::shareIdentity() const { return service_.shareIdentity(); }

void GuildRoomModel::setShareIdentity(bool share) {
  if (share == shareIdentity()) return;
  service_.setShareIdentity(share);
  emit changed();
}

std::optional<QString> GuildRoomModel::storeStatus() const {
  if (!service_.keyHeldForThisRunOnly()) return std::nullopt;
  return Loc::text("Trousseau indisponible : clé de guilde gardée jusqu'à la fermeture de Kelvara.");
}

void GuildRoomModel::openHall() const {
  // Calling an empty std::function would throw, so a model built without a callback does nothing.
  if (openHall_) openHall_();
}

void GuildRoomModel::askLeave() {
  confirmLeave_ = true;
  emit changed();
}

void GuildRoomModel::cancelLeave() {
  confirmLeave_ = false;
  emit changed();
}

QCoro::Task<> GuildRoomModel::leave() {
  // The question closes before the request starts, while an earlier error stays until the new
  // outcome replaces it.
  confirmLeave_ = false;
  emit changed();
  QPointer<GuildRoomModel> self(this);
  QCoro::Task<std::optional<QString>> leaving = attempt(service_.leave());
  const std::optional<QString> failure = co_await leaving;
  if (!self) co_return;
  leaveError_ = failure;
  emit changed();
}
