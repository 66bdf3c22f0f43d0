#include "data/contact_suggest.h"

#include <gtest/gtest.h>

#include <QCoroTask>
#include <QTemporaryDir>

#include "platform/contacts/memory_contact_store.h"
#include "platform/contacts/vcard_folder_contact_store.h"
#include "platform/preferences/memory_preferences.h"
#include "platform/threads/testing/end_watch.h"

namespace {

// data/testdata/contacts, in the store's order:
//   a-lea.vcf            Léa Martin: lea.martin@exemple.fr (folded), "lea@maison.fr " (vCard 4.0, CR LF)
//   b-raphael.vcf        Raphaël Morel: RAPHAEL@ATELIER.FR
//   c-truncated.vcf      Jean Cassé, a card without its END
//   d-dupont.vcf         Marc "Dupont, Jr.": marc@dupont.fr, m.martin@dupont.fr
//   e-nomail.vcf         Adresse Sans, no address
//   f-noname.vcf         no name: contact@anonyme.org
//   perso/g-raphael.vcf  Raphael Lenoir: raphael@atelier.fr (item1.EMAIL)
//   perso/h-equipe.vcf   Membre01 ... Membre10 Equipe: membreNN@equipe.fr
//   perso/i-club.vcf     Joueur 01 ... Joueur 45: joueurNN@club.example
struct ContactSuggestOnAFolder : ::testing::Test {
  MemoryPreferences preferences;
  QTemporaryDir nowhere;
  VCardFolderContactStore store{preferences, {nowhere.filePath(QStringLiteral("missing"))}};
  ContactSuggest suggest{store};

  ContactSuggestOnAFolder() {
    preferences.set(QString::fromLatin1(VCardFolderContactStore::kFolderKey),
                    (KELVARA_DATA_TESTDATA + QStringLiteral("/contacts")));
  }

  QStringList search(const char* query, qsizetype limit = 6) {
    QStringList out;
    for (const ContactSuggestion& s : QCoro::waitFor(suggest.search(QString::fromUtf8(query), limit)))
      out.append(s.name + QStringLiteral(" <") + s.email + QLatin1Char('>'));
    return out;
  }
};

QStringList numbered(const char* pattern, int from, int to) {
  QStringList out;
  for (int i = from; i <= to; ++i) out.append(QString::asprintf(pattern, i, i));
  return out;
}

TEST_F(ContactSuggestOnAFolder, ProposesOneInviteePerAddressInTheAddressBooksOrder) {
  const struct {
    const char* query;
    QStringList expected;
  } cases[] = {
      {"martin", {"Léa Martin <lea.martin@exemple.fr>", "Léa Martin <lea@maison.fr>"}},
      {" MARTIN\n", {"Léa Martin <lea.martin@exemple.fr>", "Léa Martin <lea@maison.fr>"}},
      // The name search found Léa: the fallback does not run for Marc's address.
      {"martin@", {"Léa Martin <lea.martin@exemple.fr>"}},
      // Léa's name folds to the query, only her addresses contain it as typed.
      {"lea", {"Léa Martin <lea.martin@exemple.fr>", "Léa Martin <lea@maison.fr>"}},
      {"dupont, jr", {"Marc Dupont, Jr. <marc@dupont.fr>", "Marc Dupont, Jr. <m.martin@dupont.fr>"}},
      // The address is Raphaël Morel's, who comes first, though only Raphael
      // Lenoir's name contains the query as typed.
      {"raphael", {"Raphaël Morel <RAPHAEL@ATELIER.FR>"}},
      // Found alone, Raphael Lenoir keeps the address.
      {"lenoir", {"Raphael Lenoir <raphael@atelier.fr>"}},
      // No name holds it, and it holds neither "@" nor ".": no address search.
      {"maison", {}},
      {"maison.fr", {"Léa Martin <lea@maison.fr>"}},
      {"anonyme.org", {" <contact@anonyme.org>"}},
      {"adresse", {}},
      {"jean", {}},
      {"casse@exemple.fr", {}},
      {"equipe", numbered("Membre%02d Equipe <membre%02d@equipe.fr>", 1, 6)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(search(c.query), c.expected) << search(c.query).join(u',').toStdString();
  }
}

TEST_F(ContactSuggestOnAFolder, ADomainFragmentFindsAtMostFortyContactsByAddress) {
  EXPECT_EQ(search("club.example", 100), numbered("Joueur %02d <joueur%02d@club.example>", 1, 40));
  EXPECT_EQ(search("@equipe.fr", 100).size(), 10);
}

TEST_F(ContactSuggestOnAFolder, WithoutAnAddressBookThereIsNothingToPropose) {
  preferences.remove(QString::fromLatin1(VCardFolderContactStore::kFolderKey));
  EXPECT_EQ(store.access(), ContactsAccess::notDetermined);
  EXPECT_TRUE(search("martin").isEmpty());

  preferences.set(QString::fromLatin1(VCardFolderContactStore::kFolderKey),
                  nowhere.filePath(QStringLiteral("gone")));
  EXPECT_EQ(store.access(), ContactsAccess::denied);
  EXPECT_TRUE(search("martin").isEmpty());
}

TEST(ContactSuggest, ABlankQueryDoesNotTouchTheAddressBookAndAccessIsNeverAskedFor) {
  MemoryContactStore store;
  store.setContacts({{QStringLiteral("Ana"), QStringLiteral("Lima"), {QStringLiteral("ana@x.io")}}});
  const ContactSuggest suggest(store);
  QCoro::waitFor(suggest.requestAccessIfNeeded());
  QCoro::waitFor(suggest.requestAccessIfNeeded());
  EXPECT_TRUE(QCoro::waitFor(suggest.search(QStringLiteral(" \t\n "), 6)).isEmpty());
  EXPECT_EQ(store.reads() + store.accessChecks(), 0);

  for (const ContactsAccess access : {ContactsAccess::notDetermined, ContactsAccess::denied}) {
    store.setAccess(access);
    EXPECT_TRUE(QCoro::waitFor(suggest.search(QStringLiteral("ana"), 6)).isEmpty());
  }
  EXPECT_EQ(store.reads(), 0);
  store.setAccess(ContactsAccess::granted);
  const QList<ContactSuggestion> ana{{QStringLiteral("Ana Lima"), QStringLiteral("ana@x.io")}};
  EXPECT_EQ(QCoro::waitFor(suggest.search(QStringLiteral("ana"), 6)), ana);
}

// A search under way when the address book goes (a quit while an invitee
// is typed): the book's end waits for it, and it never reads a book gone.
TEST(ContactSuggest, AnAddressBookThatGoesWaitsForTheSearchReadingIt) {
  class GoingBook : public MemoryContactStore {
   public:
    ~GoingBook() override {
      watch->going();
      closeGate();
      watch->gone();
    }
    QList<Contact> contacts() const override {
      const std::shared_ptr<EndWatch> held = watch;
      if (!held->carriesOn()) return {};
      return MemoryContactStore::contacts();
    }
    const std::shared_ptr<EndWatch> watch = std::make_shared<EndWatch>();
  };
  auto book = std::make_unique<GoingBook>();
  book->setContacts({{QStringLiteral("Ana"), QStringLiteral("Lima"), {QStringLiteral("ana@x.io")}}});
  auto suggest = std::make_unique<ContactSuggest>(*book);
  QCoro::Task<QList<ContactSuggestion>> search = suggest->search(QStringLiteral("ana"), 6);
  ASSERT_TRUE(book->watch->awaitReached());
  const std::shared_ptr<const EndWatch> watch = book->watch;
  suggest.reset();
  book.reset();
  EXPECT_EQ(watch->callsAfterGone(), 0);
}

}  // namespace
