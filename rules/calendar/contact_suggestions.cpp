/*
 * Proposes invitees from the address book for a typed query. The entry point trims the query,
 * looks for contacts by name and, only when none matches and the query holds an "@" or a dot, by
 * address. The contacts found are then turned into name and address pairs, and a pair is kept when
 * the lower-cased query occurs in its name or its address. Name search compares folded words; the
 * other steps compare lower-cased text.
 */
#include "rules/calendar/contact_suggestions.h"

#include <QSet>
#include <algorithm>

#include "rules/core/text.h"

namespace {

bool isWordScalar(char32_t scalar) {
  // Plain ASCII is settled by ranges, without the Unicode lookups below.
  if (scalar < 0x80)
    return (scalar >= u'a' && scalar <= u'z') || (scalar >= u'A' && scalar <= u'Z') ||
           (scalar >= u'0' && scalar <= u'9');
  return Text::isLetter(scalar) || Text::isNumber(scalar) || QChar::isMark(scalar);
}

// The scalar at a UTF-16 offset, and how many units it takes.
char32_t scalarAt(QStringView text, qsizetype i, qsizetype* width) {
  // An unpaired surrogate comes back as it is with width 1, so the walk always advances.
  if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
    *width = 2;
    return QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
  }
  *width = 1;
  return text.at(i).unicode();
}

// The words of a text (runs of letters, marks and digits) as UTF-16 ranges;
// `out` is reused between calls.
struct WordRange {
  qsizetype start;
  qsizetype length;
};
// "ann-li" gives {0, 3} and {4, 2}. A start of -1 means no word is open.
void wordRanges(QStringView text, QList<WordRange>* out) {
  out->clear();
  qsizetype start = -1;
  for (qsizetype i = 0, width = 1; i < text.size(); i += width) {
    const bool word = isWordScalar(scalarAt(text, i, &width));
    if (word && start < 0) start = i;
    if (!word && start >= 0) {
      out->append({start, i - start});
      start = -1;
    }
  }
  // A word that runs to the end of the text has no separator to close it.
  if (start >= 0) out->append({start, text.size() - start});
}

QStringList words(const QString& text) {
  QList<WordRange> ranges;
  wordRanges(text, &ranges);
  QStringList out;
  for (const WordRange& r : ranges) out.append(text.mid(r.start, r.length));
  return out;
}

// Whether some word of the folded name begins with the word.
bool beginsAWord(const QString& name, const QList<WordRange>& ranges, const QString& word) {
  return std::any_of(ranges.cbegin(), ranges.cend(), [&](const WordRange& r) {
    return QStringView(name).mid(r.start, r.length).startsWith(word);
  });
}

// Lower-cased, and canonically equal texts made equal.
QString lowered(const QString& text) {
  const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
  // ASCII text is already in NFC, so it can skip normalising.
  return ascii ? text.toLower() : Text::nfc(Text::lowercased(text));
}

QString joinedName(const Contact& contact) {
  QStringList parts;
  if (!contact.givenName.isEmpty()) parts.append(contact.givenName);
  if (!contact.familyName.isEmpty()) parts.append(contact.familyName);
  return parts.join(QLatin1Char(' '));
}

}  // namespace

namespace ContactSuggestions {

QList<Contact> byName(const QList<Contact>& contacts, const QString& query) {
  const QStringList wanted = words(Text::fold(query));
  // Without this, a query with no word in it would match every contact, as all_of is true for an
  // empty list.
  if (wanted.isEmpty()) return {};
  QList<Contact> out;
  QList<WordRange> givenWords, familyWords;
  for (const Contact& contact : contacts) {
    const QString given = Text::fold(contact.givenName);
    const QString family = Text::fold(contact.familyName);
    wordRanges(given, &givenWords);
    wordRanges(family, &familyWords);
    // Each query word must begin a word of either name, in whatever order: "li an" finds Anna
    // Lind.
    const bool all = std::all_of(wanted.cbegin(), wanted.cend(), [&](const QString& w) {
      return beginsAWord(given, givenWords, w) || beginsAWord(family, familyWords, w);
    });
    if (all) out.append(contact);
  }
  return out;
}

QList<Contact> byAddress(const QList<Contact>& contacts, const QString& query, qsizetype max) {
  const QString q = lowered(query);
  QList<Contact> out;
  for (const Contact& contact : contacts) {
    if (out.size() >= max) break;
    // any_of adds a contact once, however many of its addresses match.
    const bool carries = std::any_of(contact.emailAddresses.cbegin(), contact.emailAddresses.cend(),
                                     [&](const QString& address) { return lowered(address).contains(q); });
    if (carries) out.append(contact);
  }
  return out;
}

QList<ContactSuggestion> build(const QList<Contact>& contacts, const QString& query, qsizetype limit) {
  QList<ContactSuggestion> out;
  if (limit <= 0) return out;
  const QString q = lowered(query);
  // Shared by all contacts, so an address two people have in common is proposed at most once.
  QSet<QString> seen;
  for (const Contact& contact : contacts) {
    const QString name = joinedName(contact);
    // A match on the name lets in each new address of that contact, whatever the address says.
    const bool nameMatches = lowered(name).contains(q);
    for (const QString& stored : contact.emailAddresses) {
      const QString address = Text::trimWhitespaceAndNewlines(stored);
      if (address.isEmpty()) continue;
      const QString key = lowered(address);
      if (seen.contains(key)) continue;
      seen.insert(key);
      if (!nameMatches && !key.contains(q)) continue;
      out.append({name, address});
      if (out.size() >= limit) return out;
    }
  }
  return out;
}

QList<ContactSuggestion> find(const QList<Contact>& addressBook, const QString& query, qsizetype limit) {
  const QString trimmed = Text::trimWhitespaceAndNewlines(query);
  if (trimmed.isEmpty()) return {};
  QList<Contact> found = byName(addressBook, trimmed);
  if (found.isEmpty()) {
    // A word such as "bob" that begins no name stops here; "bob@" goes on to the addresses.
    if (!trimmed.contains(QLatin1Char('@')) && !trimmed.contains(QLatin1Char('.'))) return {};
    found = byAddress(addressBook, trimmed);
  }
  return build(found, trimmed, limit);
}

}  // namespace ContactSuggestions
