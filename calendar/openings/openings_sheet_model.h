#pragma once
// The sheet "PARTAGER MES DISPOS" without widget code: the publish form and
// its choices, the publish action and its messages, the link last published,
// and the requests section with one row per booking and its accept and
// decline actions.
//
// The sheet keeps nothing beyond one presentation; the links and the
// bookings live in OpeningsService. A publication keeps running when the
// sheet goes away: the link is still copied and the requests refreshed.
// Main thread only; `changed` follows every change of the sheet's state and
// of the service's bookings.

#include <QCoroTask>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimeZone>
#include <QUrl>
#include <functional>
#include <optional>

#include "rules/calendar/availability.h"
#include "services/openings/booking_request.h"

class OpeningsService;

// The theme colour a text or a symbol is drawn in, named by its role.
enum class OpeningsTone { amber, primary, ember, faint };

// One booking as its row shows it.
struct OpeningsBookingRow {
  BookingRequest request;
  bool isWorking = false;  // its accept or decline is running
  QString statusLabel;     // "À valider", "Acceptée", "Calendrier", "Refusée", else the status as sent
  QString iconName;        // "hourglass", "checkmark.seal", "calendar.badge.checkmark", "xmark.seal",
                           // "questionmark.circle"
  OpeningsTone statusColor = OpeningsTone::faint;
  QString slotLabel;        // BookingSlotLabel
  QString nameLabel;        // the guest's name, "Invité" when empty
  QString detailLine;       // "<link> · <slot> · <n> min"
  bool hasButtons = false;  // only "pending", exactly

  static OpeningsBookingRow of(const BookingRequest& request, bool isWorking, const QLocale& locale,
                               const QTimeZone& zone);

  bool operator==(const OpeningsBookingRow&) const = default;
};

class OpeningsSheetModel : public QObject {
  Q_OBJECT

 public:
  enum class Suffix { minutes, days, hours };
  enum class RequestsContent { error, empty, rows };

  struct Actions {
    std::function<void(const QString&)> copyText;  // puts plain text on the clipboard
    std::function<void(const QUrl&)> openLink;     // through the URL opener
    std::function<void()> onClose;                 // dismisses the sheet
  };

  // Slot labels are read in `zone` and `locale`.
  OpeningsSheetModel(OpeningsService& service, Actions actions, QTimeZone zone, QLocale locale = QLocale(),
                     QObject* parent = nullptr);

  // The fixed choices of the four pickers, in menu order.
  static const QList<int>& durations();
  static const QList<int>& horizons();
  static const QList<int>& dayStarts();
  static const QList<int>& dayEnds();
  // "30 min", "7 j", "9 h" in the current language.
  static QString choiceLabel(int value, Suffix suffix);

  // --- The form ---
  const QString& title() const { return title_; }
  int durationMin() const { return durationMin_; }
  int horizonDays() const { return horizonDays_; }
  int dayStart() const { return dayStart_; }
  int dayEnd() const { return dayEnd_; }
  bool approvalAuto() const { return approvalAuto_; }
  void setTitle(const QString& title);
  // A value outside the picker's choices is ignored.
  void setDurationMin(int minutes);
  void setHorizonDays(int days);
  void setDayStart(int hour);
  void setDayEnd(int hour);
  void setApprovalAuto(bool automatic);

  // What the form hands to the service.
  AvailabilityConfig config() const;
  QString approval() const;  // "auto" or "manual"

  // --- Publishing ---
  bool publishing() const { return publishing_; }
  // Pressable: the account is configured and no publication runs.
  bool canPublish() const;
  // Drawn in the faint colour: the account is not configured.
  bool publishFaint() const;
  QString publishLabel() const;
  const std::optional<QUrl>& resultURL() const { return resultURL_; }
  QString resultText() const;  // the link as it is copied
  const std::optional<QString>& error() const { return error_; }
  const std::optional<QString>& feedback() const { return feedback_; }

  // --- Requests ---
  bool isRefreshing() const;
  RequestsContent requestsContent() const;
  std::optional<QString> requestsError() const;
  QList<OpeningsBookingRow> rows() const;
  const std::optional<QString>& actionBookingID() const { return actionBookingID_; }

  // --- Actions ---
  // The sheet came on screen: the requests are refreshed once.
  void appeared();
  void publish();
  void copyLink();
  void openLink();
  void close();
  void refreshRequests();
  void approve(const BookingRequest& request);
  void decline(const BookingRequest& request);

 signals:
  void changed();

 private:
  static QCoro::Task<> runPublish(QPointer<OpeningsSheetModel> self, OpeningsService* service,
                                  std::function<void(const QString&)> copyText, QString title,
                                  qint64 durationMin, QString approval, AvailabilityConfig config);
  static QCoro::Task<> runAnswer(QPointer<OpeningsSheetModel> self, OpeningsService* service,
                                 BookingRequest request, bool accept);
  void setOption(int& field, int value, const QList<int>& choices);

  OpeningsService& service_;
  Actions actions_;
  QTimeZone zone_;
  QLocale locale_;

  QString title_;
  int durationMin_ = 30;
  int horizonDays_ = 7;
  int dayStart_ = 9;
  int dayEnd_ = 18;
  bool approvalAuto_ = false;
  bool publishing_ = false;
  std::optional<QUrl> resultURL_;
  std::optional<QString> error_;
  std::optional<QString> feedback_;
  std::optional<QString> actionBookingID_;
};
