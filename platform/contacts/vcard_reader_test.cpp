/*
 * Checks the vCard reader with a table of whole file texts and the contacts expected from each.
 * One loop feeds the rows to VCardReader::read and compares complete lists, so a surplus card, a
 * wrong order or a stray blank fails the row. On a mismatch the contacts that were read are
 * printed in a compact form.
 */
#include "platform/contacts/vcard_reader.h"

#include <gtest/gtest.h>

namespace {

// The given name comes first here, the reverse of the N property, so "N:Roux;Paul" is expected as
// person("Paul", "Roux", {}).
Contact person(const char* given, const char* family, QStringList emails) {
  return {QString::fromUtf8(given), QString::fromUtf8(family), std::move(emails)};
}

// One contact reads "given/family/mail1,mail2", and contacts are separated by " | ".
std::string describe(const QList<Contact>& contacts) {
  QStringList out;
  for (const Contact& c : contacts)
    out.append(c.givenName + u'/' + c.familyName + u'/' + c.emailAddresses.join(u','));
  return out.join(QStringLiteral(" | ")).toStdString();
}

TEST(VCardReader, ReadsNamesAndAddressesOfVersionsThreeAndFour) {
  const struct {
    const char* name;
    QByteArray text;
    QList<Contact> expected;
  } cases[] = {
      {"4.0, CR LF, folded lines",
       "BEGIN:VCARD\r\nVERSION:4.0\r\nN:Mar\r\n tin;L\xc3\xa9\r\n\ta;;;\r\nEMAIL;TYPE=work:lea.mar\r\n "
       "tin@exemple.fr\r\nEND:VCARD\r\n",
       {person("Léa", "Martin", {"lea.martin@exemple.fr"})}},
      {"grouped addresses, a quoted parameter with a colon, blanks kept",
       "BEGIN:VCARD\nVERSION:3.0\nN:Lenoir;Raphael;;;\nitem1.EMAIL;type=INTERNET;type=\"pref:1\":a@x.fr\n"
       "item1.X-ABLabel:Autre\nitem2.email:b@x.fr \nEND:VCARD\n",
       {person("Raphael", "Lenoir", {"a@x.fr", "b@x.fr "})}},
      {"escapes undone, list values joined",
       "BEGIN:VCARD\nVERSION:3.0\nN:Dupont\\, Jr.\\;\\\\;Jean,Pierre;Paul;M.;\nEMAIL:a\\,b@x.fr\nEND:VCARD\n",
       {person("Jean Pierre", "Dupont, Jr.;\\", {"a,b@x.fr"})}},
      {"FN stands in for an empty N, a missing N too",
       "BEGIN:VCARD\nVERSION:4.0\nN:;;;;\nFN:Le club\\, bureau\nEND:VCARD\n"
       "BEGIN:VCARD\nVERSION:4.0\nFN:Ana\nEMAIL:ana@x.io\nEND:VCARD\n",
       {person("Le club, bureau", "", {}), person("Ana", "", {"ana@x.io"})}},
      {"nothing but an address",
       "BEGIN:VCARD\nVERSION:4.0\nFN:\nEMAIL:x@y.z\nEND:VCARD\n",
       {person("", "", {"x@y.z"})}},
      {"lower-case keywords, lone CR, a byte-order mark, lines outside cards",
       "\xef\xbb\xbfjunk before\rbegin:vcard\rversion:3.0\rn:Roux;Paul\rend:vcard\rtrailing words",
       {person("Paul", "Roux", {})}},
      {"a line without a colon spoils its card only",
       "BEGIN:VCARD\nN:Bad;One\nthis line is no property\nEND:VCARD\nBEGIN:VCARD\nN:Good;Two\nEND:VCARD\n",
       {person("Two", "Good", {})}},
      {"a card that never ends is dropped by the next one",
       "BEGIN:VCARD\nN:Cut;Short\nBEGIN:VCARD\nN:Whole;Card\nEND:VCARD\nBEGIN:VCARD\nN:Last;Truncated\n",
       {person("Card", "Whole", {})}},
      {"not a vCard", QByteArray("\x00\xff\xfe:::;;\n \n\t", 12), {}},
  };
  for (const auto& c : cases) {
    // Adds the row's name to failure messages, since the rows share one assertion.
    SCOPED_TRACE(c.name);
    const QList<Contact> read = VCardReader::read(c.text);
    EXPECT_EQ(read, c.expected) << describe(read);
  }
}

}  // namespace
