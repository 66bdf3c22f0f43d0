/*
 * Hands out the contacts and access a test has set, under one mutex, and counts the calls in
 * atomics outside it.
 */
#include "platform/contacts/memory_contact_store.h"

void MemoryContactStore::setAccess(ContactsAccess access) {
  QMutexLocker lock(&mutex_);
  access_ = access;
}

void MemoryContactStore::setContacts(const QList<Contact>& contacts) {
  QMutexLocker lock(&mutex_);
  contacts_ = contacts;
}

ContactsAccess MemoryContactStore::access() const {
  ++accessChecks_;
  QMutexLocker lock(&mutex_);
  return access_;
}

QList<Contact> MemoryContactStore::contacts() const {
  // Counted before access is looked at, so a refused read counts too.
  ++reads_;
  QMutexLocker lock(&mutex_);
  return access_ == ContactsAccess::granted ? contacts_ : QList<Contact>();
}
