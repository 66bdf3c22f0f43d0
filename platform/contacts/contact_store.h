#pragma once
// The user's address book, as invitee suggestions read it.
//
// Linux has no address-book permission: access says whether there is an
// address book to read at all. There is no prompt to show either.

#include <QList>
#include <memory>

#include "platform/threads/visit_gate.h"
#include "rules/calendar/contact.h"

enum class ContactsAccess {
  notDetermined,  // no address book is configured or found
  granted,        // it is there and readable
  denied,         // it is there (or configured) and cannot be read
};

class ContactStore {
 public:
  virtual ~ContactStore() = default;

  // Both may be called from any thread, at the same time.
  virtual ContactsAccess access() const = 0;
  // Every person, in the store's order; empty without access.
  virtual QList<Contact> contacts() const = 0;

  // The way in for reads on a worker: the store's end waits for those
  // inside and turns away those that come after. Any thread, while the
  // store lives.
  std::shared_ptr<VisitGate> gate() const { return gate_; }

 protected:
  // First of all in each store's destructor.
  void closeGate() { gate_->close(); }

 private:
  const std::shared_ptr<VisitGate> gate_ = std::make_shared<VisitGate>();
};
