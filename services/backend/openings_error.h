#pragma once
// The failures of the backend account and the booking links. The account
// raises `notConfigured` and `server`; `noSlots` and `calendarAccess` belong to
// publishing. Callers word their own message per case; without one they show
// what(), the generic text.

#include <QString>
#include <stdexcept>

enum class OpeningsErr { notConfigured, noSlots, server, calendarAccess };

class OpeningsError : public std::runtime_error {
 public:
  explicit OpeningsError(OpeningsErr err);

  OpeningsErr err() const { return err_; }
  // "Backend Kelvara non configuré.", "Réponse inattendue du backend Kelvara."...
  static QString genericText(OpeningsErr err);

 private:
  OpeningsErr err_;
};
