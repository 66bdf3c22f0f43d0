#pragma once
// The user's address book, as invitee suggestions read it.
//
// Linux has no address-book permission: access says whether there is an
// address book to read at all. There is no prompt to show either.

#include <QList>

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
};
