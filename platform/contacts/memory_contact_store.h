#pragma once
// An address book in memory for tests: the contacts and access it is given,
// and how many times it was read.

#include <QMutex>
#include <atomic>

#include "platform/contacts/contact_store.h"

class MemoryContactStore : public ContactStore {
 public:
  ~MemoryContactStore() override { closeGate(); }
  void setAccess(ContactsAccess access);
  void setContacts(const QList<Contact>& contacts);
  int reads() const { return reads_.load(); }
  int accessChecks() const { return accessChecks_.load(); }

  ContactsAccess access() const override;
  QList<Contact> contacts() const override;

 private:
  mutable QMutex mutex_;
  ContactsAccess access_ = ContactsAccess::granted;
  QList<Contact> contacts_;
  mutable std::atomic<int> reads_{0};
  mutable std::atomic<int> accessChecks_{0};
};
