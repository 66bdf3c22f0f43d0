#pragma once
// Invitees proposed for what the user types, from the contacts of the
// address book in the store's order. Nothing is sorted anywhere: the store's
// order is the order of the proposals.

#include <QList>
#include <QString>

#include "rules/calendar/contact.h"
#include "rules/calendar/contact_suggestion.h"

namespace ContactSuggestions {

// At most this many contacts are found by their addresses.
inline constexpr qsizetype kAddressMatchLimit = 40;

// The contacts whose name matches: every word of the folded query begins a
// word of the folded given or family name (words are runs of letters,
// marks and digits; the fold is the locale-free one). A query without a word
// matches nobody.
QList<Contact> byName(const QList<Contact>& contacts, const QString& query);

// The first `max` contacts with an address that, lower-cased, contains the
// lower-cased query.
QList<Contact> byAddress(const QList<Contact>& contacts, const QString& query,
                         qsizetype max = kAddressMatchLimit);

// One suggestion per address, in the contacts' order, at most `limit`. An
// address belongs to the first contact that carries it (in any letter case),
// whether or not that contact matched; an address is proposed when the
// contact's lower-cased name or the address contains the lower-cased query.
// Empty and blank addresses are skipped.
QList<ContactSuggestion> build(const QList<Contact>& contacts, const QString& query, qsizetype limit);

// The whole lookup over an address book: the query trimmed (nothing for a
// blank one); the contacts found by name, or when there are none and the
// query holds "@" or ".", by address; then build().
QList<ContactSuggestion> find(const QList<Contact>& addressBook, const QString& query, qsizetype limit);

}  // namespace ContactSuggestions
