/*
 * Tests a contact store that reads .vcf files from a folder, using real files in a temporary
 * folder that is new for each test. The fixture writes cards and sets the folder preference; the
 * store is then asked for its access state and its contacts. The stores hold on to the fixture's
 * preferences object, so a setting changed in mid-test is seen by a store that already exists.
 * Results are mostly compared as lists of given names, which makes order part of what is checked.
 */
#include "platform/contacts/vcard_folder_contact_store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/preferences/memory_preferences.h"

namespace {

// The family name is left empty, so card("B") holds "N:;B;;;" and reads back with just the given
// name B. An empty email leaves the EMAIL line out.
QByteArray card(const char* given, const char* email = "") {
  QByteArray text = QByteArray("BEGIN:VCARD\nVERSION:4.0\nN:;") + given + ";;;\n";
  if (*email) text += QByteArray("EMAIL:") + email + "\n";
  return text + "END:VCARD\n";
}

struct VCardFolderTest : ::testing::Test {
  QTemporaryDir dir;
  MemoryPreferences preferences;

  QString path(const QString& relative) const { return dir.filePath(relative); }
  void write(const QString& relative, const QByteArray& bytes) const {
    // QFile creates a file but not its folders, so the parent path has to exist before the open.
    QDir().mkpath(QFileInfo(path(relative)).absolutePath());
    QFile f(path(relative));
    // A failed ASSERT leaves this helper, not the test that called it; the test then carries on
    // without the file.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  void configure(const QString& folder) {
    preferences.set(QString::fromLatin1(VCardFolderContactStore::kFolderKey), folder);
  }
  static QStringList givenNames(const QList<Contact>& contacts) {
    QStringList out;
    for (const Contact& c : contacts) out.append(c.givenName);
    return out;
  }
};

TEST_F(VCardFolderTest, ReadsTheFolderAndItsSubFoldersInCodePointOrderOfTheirPaths) {
  // The paths compare by code point: '-' (2D) comes before '.' (2E), which comes before '/' (2F).
  // That gives a-b.VCF, a.vcf, a/z.vcf, b.vcf. The upper-case extension counts as a card file,
  // while a folder two levels down is not read.
  write(QStringLiteral("book/b.vcf"), card("B"));
  write(QStringLiteral("book/a.vcf"), card("A1") + card("A2"));
  write(QStringLiteral("book/a/z.vcf"), card("AZ"));
  write(QStringLiteral("book/a-b.VCF"), card("A-B"));
  write(QStringLiteral("book/a/deeper/no.vcf"), card("Deep"));
  write(QStringLiteral("book/notes.txt"), card("Text"));
  // Padding a card with as many blanks as the limit puts the file over it by the length of the
  // card, whatever the limit is.
  write(QStringLiteral("book/large.vcf"),
        card("Large") + QByteArray(VCardFolderContactStore::kLargestCardFile, ' '));
  write(QStringLiteral("elsewhere/out.vcf"), card("Out"));
  // Both links lead to the card "Out", one as a file and one as a folder. Its absence from the
  // expected names shows that neither is followed.
  ASSERT_TRUE(QFile::link(path(QStringLiteral("elsewhere/out.vcf")), path(QStringLiteral("book/link.vcf"))));
  ASSERT_TRUE(QFile::link(path(QStringLiteral("elsewhere")), path(QStringLiteral("book/linked"))));
  configure(path(QStringLiteral("book")));
  const VCardFolderContactStore store(preferences, {});
  EXPECT_EQ(store.access(), ContactsAccess::granted);
  EXPECT_EQ(givenNames(store.contacts()),
            (QStringList{QStringLiteral("A-B"), QStringLiteral("A1"), QStringLiteral("A2"),
                         QStringLiteral("AZ"), QStringLiteral("B")}));
}

TEST_F(VCardFolderTest, ReadsAgainOnlyWhatChangedAndGivesWhatAFreshReadGives) {
  write(QStringLiteral("a.vcf"), card("Ana", "ana@x.io"));
  write(QStringLiteral("b.vcf"), card("Bo"));
  configure(dir.path());
  const VCardFolderContactStore store(preferences, {});
  // A store built on the spot has nothing remembered, so its answer is the reference for the
  // long-lived one.
  const auto fresh = [&] { return VCardFolderContactStore(preferences, {}).contacts(); };
  EXPECT_EQ(store.contacts(), fresh());

  write(QStringLiteral("a.vcf"), card("Ana", "ana@y.io"));  // same size
  QFile a(path(QStringLiteral("a.vcf")));
  ASSERT_TRUE(a.open(QIODevice::ReadWrite));
  // Both addresses have the same length, so size cannot reveal the rewrite. Moving the time 60
  // seconds ahead makes it differ even if both writes fall within one tick of the file system's
  // clock.
  ASSERT_TRUE(a.setFileTime(QDateTime::currentDateTimeUtc().addSecs(60), QFileDevice::FileModificationTime));
  a.close();
  write(QStringLiteral("c.vcf"), card("Cy"));
  ASSERT_TRUE(QFile::remove(path(QStringLiteral("b.vcf"))));
  const QList<Contact> now = store.contacts();
  EXPECT_EQ(now, fresh());
  EXPECT_EQ(givenNames(now), (QStringList{QStringLiteral("Ana"), QStringLiteral("Cy")}));
  EXPECT_EQ(now.first().emailAddresses, QStringList{QStringLiteral("ana@y.io")});
}

TEST_F(VCardFolderTest, TheFolderIsTheSettingElseTheFirstFallbackThatExists) {
  const QString first = path(QStringLiteral("xdg/contacts"));
  const QString second = path(QStringLiteral("home/.contacts"));
  const VCardFolderContactStore store(preferences, {first, second});
  EXPECT_EQ(store.access(), ContactsAccess::notDetermined);
  EXPECT_TRUE(store.contacts().isEmpty());

  // The same store object finds a folder that appeared after it was built, so the choice of folder
  // cannot be made once in the constructor.
  write(QStringLiteral("home/.contacts/x.vcf"), card("Second"));
  EXPECT_EQ(store.access(), ContactsAccess::granted);
  EXPECT_EQ(givenNames(store.contacts()), QStringList{QStringLiteral("Second")});
  write(QStringLiteral("xdg/contacts/x.vcf"), card("First"));
  EXPECT_EQ(givenNames(store.contacts()), QStringList{QStringLiteral("First")});

  // Both fallbacks exist by now, yet a configured folder that is missing gives denied and no
  // contacts: a setting is not replaced by a fallback.
  configure(path(QStringLiteral("missing")));
  EXPECT_EQ(store.access(), ContactsAccess::denied);
  EXPECT_TRUE(store.contacts().isEmpty());
  write(QStringLiteral("a-file"), "x");
  configure(path(QStringLiteral("a-file")));
  EXPECT_EQ(store.access(), ContactsAccess::denied);

  preferences.remove(QString::fromLatin1(VCardFolderContactStore::kFolderKey));
  EXPECT_EQ(givenNames(store.contacts()), QStringList{QStringLiteral("First")});
}

TEST(VCardFolderContactStore, DefaultFoldersFollowTheDesktopsDataFolder) {
  // An environment built by hand keeps the result independent of the machine that runs the test.
  QProcessEnvironment env;
  env.insert(QStringLiteral("HOME"), QStringLiteral("/home/lea"));
  EXPECT_EQ(VCardFolderContactStore::defaultFolders(env),
            (QStringList{QStringLiteral("/home/lea/.local/share/contacts"),
                         QStringLiteral("/home/lea/.contacts")}));
  env.insert(QStringLiteral("XDG_DATA_HOME"), QStringLiteral("/data/lea"));
  EXPECT_EQ(VCardFolderContactStore::defaultFolders(env).first(), QStringLiteral("/data/lea/contacts"));
}

}  // namespace
