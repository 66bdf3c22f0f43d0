#include "app/kept_aside_notices.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <functional>
#include <memory>

#include "data/expedition_store.h"
#include "data/inhabitant_store.h"
#include "data/invite_registry.h"
#include "data/testing/store_test_bed.h"
#include "data/tovik_store.h"
#include "data/world_quests_store.h"
#include "platform/testing/log_capture.h"

namespace {

const QByteArray kGarbage = QByteArrayLiteral("\x01garbage{ not json");

QString name(const char* file) { return QString::fromLatin1(file); }

// Each of the app's stores over a damaged file (or shared value): the copy is
// kept aside byte for byte, the log names where it went, and the notices
// tell it once, naming the file and the copy. The invitations keep their file
// until the first save would replace it, and the character's shared value
// goes aside when a change is shared: both are told then.
TEST(KeptAsideNotices, EachStoreOfTheAppTellsItsUnreadableFileOnce) {
  struct Case {
    const char* what;
    QString file;  // the file, or the shared key, in the data folder
    std::function<void(StoreTestBed&)> plant;
    std::function<std::shared_ptr<QObject>(StoreTestBed&, KeptAsideNotices&)> open;
  };
  const auto plantFile = [](const QString& file) {
    return [file](StoreTestBed& bed) { bed.writeFile(file, kGarbage); };
  };
  const std::vector<Case> cases = {
      {"character", name(TovikStore::kFileName), plantFile(name(TovikStore::kFileName)),
       [](StoreTestBed& bed, KeptAsideNotices& notices) {
         auto store = std::make_shared<TovikStore>(bed.folders, bed.cloud, bed.scheduler, bed.clock);
         notices.follow(*store);
         return store;
       }},
      {"character's shared value", name(TovikStore::kCloudKey),
       [](StoreTestBed& bed) { bed.cloud.putFromOutside(name(TovikStore::kCloudKey), kGarbage); },
       [](StoreTestBed& bed, KeptAsideNotices& notices) {
         auto store = std::make_shared<TovikStore>(bed.folders, bed.cloud, bed.scheduler, bed.clock);
         notices.follow(*store);
         EXPECT_FALSE(notices.current()) << "nothing goes aside before a change is shared";
         store->creditSideQuest(10, 1);
         return store;
       }},
      {"inhabitants", name(InhabitantStore::kFileName), plantFile(name(InhabitantStore::kFileName)),
       [](StoreTestBed& bed, KeptAsideNotices& notices) {
         auto store = std::make_shared<InhabitantStore>(bed.folders, bed.cloud, bed.scheduler, bed.clock);
         notices.follow(*store);
         return store;
       }},
      {"expedition", name(ExpeditionStore::kFileName), plantFile(name(ExpeditionStore::kFileName)),
       [](StoreTestBed& bed, KeptAsideNotices& notices) {
         auto store = std::make_shared<ExpeditionStore>(bed.folders, bed.clock,
                                                        Instant::fromDateTime(bed.clock.now()));
         notices.follow(*store);
         return store;
       }},
      {"world quests", name(WorldQuestsStore::kFileName), plantFile(name(WorldQuestsStore::kFileName)),
       [](StoreTestBed& bed, KeptAsideNotices& notices) {
         auto store = std::make_shared<WorldQuestsStore>(bed.folders, bed.clock);
         notices.follow(*store);
         return store;
       }},
      {"invitations", name(InviteRegistry::kFileName), plantFile(name(InviteRegistry::kFileName)),
       [](StoreTestBed& bed, KeptAsideNotices& notices) {
         auto registry = std::make_shared<InviteRegistry>(bed.folders, bed.clock);
         notices.follow(*registry);
         EXPECT_FALSE(notices.current()) << "the file stays until a save would replace it";
         registry->upsert(QStringLiteral("uid-1"), QStringLiteral("token"), std::nullopt,
                          QStringLiteral("Conseil"), QStringLiteral("conseil"), {}, 0);
         return registry;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StoreTestBed bed;
    c.plant(bed);
    const LogCapture log;
    KeptAsideNotices notices;
    const std::shared_ptr<QObject> store = c.open(bed, notices);

    const QStringList aside = bed.keptAside(c.file);
    EXPECT_EQ(aside.size(), 1);
    EXPECT_EQ(bed.readFile(aside.value(0)), kGarbage);
    const QString keptAs = bed.path(aside.value(0));
    EXPECT_EQ(LogCapture::lines().filter(keptAs).size(), 1) << LogCapture::lines().join(u'\n').toStdString();
    EXPECT_EQ(notices.current(), (KeptAside{bed.path(c.file), keptAs}));
    EXPECT_TRUE(KeptAsideNotices::message(notices.current().value_or(KeptAside())).contains(c.file));
    notices.dismiss();
    EXPECT_FALSE(notices.current());
  }
}

// A file too large to keep whole was still read: its notice says so, names
// the settings left out (or says that every one was kept) and counts the
// other values; one read in part, up to damage, names the settings kept; a
// file that could not be read says that.
TEST(KeptAsideNotices, SaysWhetherTheFileWasReadAndWhatItLeftOut) {
  const QString file = QStringLiteral("/c/preferences.json");
  const QString keptAs = file + QStringLiteral(".unreadable-20261228T100000Z");
  struct Case {
    KeptAside copy;
    QString title;
    QStringList said;
    QStringList unsaid;
  };
  const Case cases[] = {
      {{file, keptAs}, "Fichier illisible mis de côté", {"n'a pas pu lire «\u00A0preferences.json\u00A0»"}, {"a lu", "laissé"}},
      {{file, keptAs, true, {}, 77607},
       "Fichier trop volumineux mis de côté",
       {"a lu «\u00A0preferences.json\u00A0»", "Tous vos réglages sont gardés.", "77607 autres valeurs laissées de côté.",
        "Le fichier entier est conservé tel quel ici\u00A0:"},
       {"n'a pas pu", "Réglages laissés"}},
      {{file, keptAs, true, {"calendar.folder", "vault.folder"}, 1},
       "Fichier trop volumineux mis de côté",
       {"Réglages laissés de côté\u00A0: calendar.folder, vault.folder.", "1 autre valeur laissée de côté."},
       {"Tous vos réglages"}},
      {{file, keptAs, true, {"calendar.folder"}, 0},
       "Fichier trop volumineux mis de côté",
       {"Réglages laissés de côté\u00A0: calendar.folder."},
       {"autre"}},
      {{file, keptAs, true, {}, 0, true, {"calendar.folder", "macCalendarHomeMode"}, 2},
       "Fichier abîmé mis de côté",
       {"n'a pu lire qu'une partie de «\u00A0preferences.json\u00A0»",
        "Réglages gardés\u00A0: calendar.folder, macCalendarHomeMode.", "2 autres valeurs gardées.",
        "Le fichier entier est conservé tel quel ici\u00A0:"},
       {"trop volumineux", "laissé", "Aucun"}},
      {{file, keptAs, true, {"vault.folder"}, 0, true, {}, 1},
       "Fichier abîmé mis de côté",
       {"Aucun de vos réglages n'a pu y être lu.", "1 autre valeur gardée.",
        "Réglages laissés de côté\u00A0: vault.folder."},
       {"Réglages gardés"}},
  };
  for (const Case& c : cases) {
    const QString message = KeptAsideNotices::message(c.copy);
    SCOPED_TRACE(message.toStdString());
    EXPECT_EQ(KeptAsideNotices::title(c.copy), c.title);
    for (const QString& text : c.said) EXPECT_TRUE(message.contains(text)) << text.toStdString();
    for (const QString& text : c.unsaid) EXPECT_FALSE(message.contains(text)) << text.toStdString();
  }
}

TEST(KeptAsideNotices, TellsEachCopyOnceOneAfterTheOther) {
  KeptAsideNotices notices;
  QSignalSpy changed(&notices, &KeptAsideNotices::changed);
  const KeptAside hero{QStringLiteral("/d/tovik-sync-v1.json"),
                       QStringLiteral("/d/tovik-sync-v1.json.unreadable-1")};
  const KeptAside rest{QStringLiteral("/d/kingdom-rest-v1.json"),
                       QStringLiteral("/d/kingdom-rest-v1.json.unreadable-1")};
  notices.take({hero});
  notices.take({hero, rest});
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(notices.current(), hero);
  notices.dismiss();
  EXPECT_EQ(notices.current(), rest);
  notices.take({hero, rest});
  notices.dismiss();
  EXPECT_FALSE(notices.current());
  EXPECT_EQ(changed.count(), 3);
  notices.dismiss();
  EXPECT_EQ(changed.count(), 3);
}

}  // namespace
