#pragma once
// Invitees proposed from the user's address book while a person is typed
// into the invitee field. Holds no state of its own: every search reads the
// store as it is then, on a worker, and returns values.

#include <QCoroTask>
#include <QList>
#include <QString>

#include "platform/contacts/contact_store.h"
#include "rules/calendar/contact_suggestion.h"

class ContactSuggest {
 public:
  // A search reads the store inside its gate: the store's end waits for it.
  explicit ContactSuggest(const ContactStore& store) : store_(store) {}

  // At most `limit` proposals for the query as typed; empty for a blank
  // query (the store is not touched) or without access. Never fails; runs
  // to its end even when nobody awaits it any more.
  QCoro::Task<QList<ContactSuggestion>> search(QString query, qsizetype limit) const;

  // Whether the address book may be read, as it stands now.
  ContactsAccess access() const { return store_.access(); }

  // There is no permission to ask for on Linux: returns at once.
  QCoro::Task<> requestAccessIfNeeded() const { co_return; }

 private:
  const ContactStore& store_;
};
