// Arbitrary bytes as a .vcf file of the user's address book. Never a crash,
// never undefined behaviour; the same bytes always read the same; no field
// keeps a carriage return (every one ends a line, and no escape makes one),
// and every person took two lines with a colon (BEGIN and END, which may be
// folded).
#include <QByteArray>
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/contacts/vcard_reader.h"

namespace {

void check(bool condition) {
  if (!condition) __builtin_trap();
}

bool holdsCarriageReturn(const Contact& c) {
  if (c.givenName.contains(u'\r') || c.familyName.contains(u'\r')) return true;
  return std::any_of(c.emailAddresses.cbegin(), c.emailAddresses.cend(),
                     [](const QString& address) { return address.contains(u'\r'); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const QList<Contact> contacts = VCardReader::read(bytes);
  check(VCardReader::read(bytes) == contacts);
  check(contacts.size() * 2 <= bytes.count(':'));
  for (const Contact& c : contacts) check(!holdsCarriageReturn(c));
  return 0;
}
