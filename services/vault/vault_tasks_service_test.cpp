/*
 * Runs scans and completions on the real files of a fixture vault, then compares the bytes,
 * permissions and log left on disk. A test usually takes a quest from a scan, completes it and
 * reads the files back. The quest is a snapshot, so a file altered after the scan shows how a
 * stale quest is handled. Tests that loop over cases point the shared vault's root at a new
 * fixture, and the helpers follow it there. Where a test plays the companion app, it writes from
 * the hook that runs between a write's read and its rename.
 */
#include "services/vault/vault_tasks_service.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/paths/files.h"
#include "platform/paths/testing/left_temporary.h"
#include "platform/preferences/memory_preferences.h"
#include "services/vault/testing/vault_fixture.h"

namespace {

using Outcome = VaultTasksService::WriteOutcome;

// These paths are spelled out apart from the service's own constants, so a path changed there
// fails here instead of moving along unnoticed.
const QString kHousehold = QStringLiteral("02 - Maison/Tâches récurrentes.md");
const QString kLea = QStringLiteral("01 - Enfants/Léa/Tâches récurrentes.md");
const QString kTom = QStringLiteral("01 - Enfants/Tom/Tâches récurrentes.md");
const QString kLog = QStringLiteral("kelvara-completions.md");
// Must match the service's log header byte for byte, final line feed included.
const QByteArray kHeader =
    "<!-- Kelvara → Nestrova : complétions à créditer (XP/plantes). Consommé puis vidé par Nestrova. Ne pas "
    "éditer. -->\n";

// The owner's, group's and others' bits (Qt also reports the current user's).
QFile::Permissions mode(const QString& path) {
  // Without the mask, a file its owner can read and write would also carry ReadUser and WriteUser,
  // and would not equal a set built from owner, group and other bits.
  return QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

struct VaultTasksServiceTest : ::testing::Test {
  VaultFixture vault;

  VaultTasksService::ScanResult scan() const {
    return VaultTasksService::scan(vault.root, vault.clock.now(), vault.clock.timeZone());
  }
  // Scans anew at each call and returns the first quest with that title. "Bain" is open in both
  // Léa's and Tom's files for the same day; the tests rely on Léa's coming first.
  VaultSideQuest quest(const QString& title) const {
    // Binding the range to a member of the returned result keeps that whole temporary alive until
    // the loop ends.
    for (const VaultSideQuest& q : scan().quests) {
      if (q.title == title) return q;
    }
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded and
    // the test goes on with an empty quest.
    ADD_FAILURE() << "no quest " << qPrintable(title);
    return {};
  }
  Outcome complete(const VaultSideQuest& q, const std::optional<QString>& creditTo = QStringLiteral("lea")) {
    return VaultTasksService::complete(vault.root, q, creditTo, vault.clock);
  }
  // The time is the fixture clock's instant in UTC. The profile is the one credited, not the owner
  // of the file, so household tasks show lea as well.
  static QByteArray logLine(const char* star, const QString& file, const QString& title) {
    return "- 2025-03-14T07:00:00.000Z | lea | " + QByteArray(star) + " | " + file.toUtf8() + " | " +
           title.toUtf8() + "\n";
  }
};

TEST_F(VaultTasksServiceTest, TicksTheLineAndQueuesTheCompletion) {
  const QByteArray before = vault.read(kLea);
  ASSERT_EQ(complete(quest(QStringLiteral("Bain"))), Outcome::written);
  // The expectation is the old text with one line changed, so a byte altered anywhere else in the
  // file fails too.
  EXPECT_EQ(vault.read(kLea),
            QByteArray(before).replace("- [ ] Bain 📅 2025-03-14", "- [x] Bain 📅 2025-03-14 ✅ 2025-03-14"));
  // A missing log is created with its header, readable by the companion app
  // as the vault's folder is.
  EXPECT_EQ(vault.read(kLog), kHeader + logLine("-", kLea, QStringLiteral("Bain")));
  EXPECT_EQ(mode(vault.path(kLog)),
            mode(vault.root) & ~(QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
  // The comparison above would also hold in a vault closed to others; this makes sure the shared
  // case is the one tested.
  EXPECT_TRUE(mode(vault.path(kLog)) & QFile::ReadOther);

  // A star is written as it stands; so is a title holding the separator.
  ASSERT_EQ(complete(quest(QStringLiteral("Changer les draps | housse"))), Outcome::written);
  EXPECT_EQ(vault.read(kLog), kHeader + logLine("-", kLea, QStringLiteral("Bain")) +
                                  logLine("1", kHousehold, QStringLiteral("Changer les draps | housse")));
  // The file keeps its permissions.
  EXPECT_EQ(mode(vault.path(kHousehold)),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

// A kill during a write once left its temporary in the vault for good, beside
// the notes the user syncs.
TEST_F(VaultTasksServiceTest, AWriteRemovesTheStaleTemporariesBesideItsFile) {
  QStringList left;
  // One file in each of the two folders a credited completion writes to: each write clears only
  // the folder of its own file.
  for (const QString& file : {kLea, kLog}) {
    left.append(leaveTemporary(vault.path(file), "cut"));
    // An empty name would pass the final check without any temporary having been there to remove.
    ASSERT_FALSE(left.last().isEmpty());
  }
  ASSERT_EQ(complete(quest(QStringLiteral("Bain"))), Outcome::written);
  for (const QString& temporary : left) EXPECT_FALSE(QFile::exists(temporary)) << temporary.toStdString();
}

// The line stays open and gets no done mark; only its date moves, to the day after the clock's
// 2025-03-14. The completion is queued all the same, with the line's star value 20.
TEST_F(VaultTasksServiceTest, ARecurringTaskMovesToItsNextDay) {
  ASSERT_EQ(complete(quest(QStringLiteral("Vider le lave-vaisselle"))), Outcome::written);
  EXPECT_TRUE(
      vault.read(kHousehold).contains("- [ ] Vider le lave-vaisselle 📅 2025-03-15 🔁 every day ⭐ 20\n"));
  EXPECT_EQ(vault.read(kLog), kHeader + logLine("20", kHousehold, QStringLiteral("Vider le lave-vaisselle")));
}

// The done mark has to land before the carriage return, not after it. Tom's own "Bain" line stays
// open, though it has the same day.
TEST_F(VaultTasksServiceTest, ACrLfFileKeepsItsLineEnds) {
  ASSERT_EQ(complete(quest(QStringLiteral("Ranger la chambre"))), Outcome::written);
  EXPECT_EQ(vault.read(kTom),
            "- [ ] Bain 📅 2025-03-14\r\n- [x] Ranger la chambre 📅 2025-03-14 ✅ 2025-03-14\r\n"
            "- [ ] Brosser les dents 📅 2025-03-15\r\n");
}

// The first five cases spoil Léa's file after the scan; the last leaves it alone and picks a
// recurrence that cannot be computed. One invalid byte is enough to refuse the whole file, even on
// a line other than the task's: 0xE9 followed by a line feed is not UTF-8.
TEST_F(VaultTasksServiceTest, WhatIsNotWrittenLeavesEveryFileAsItWas) {
  const struct {
    const char* title;
    std::function<void(const VaultFixture&)> before;
    Outcome outcome;
  } cases[] = {
      {"Bain", [](const VaultFixture& v) { QFile::remove(v.path(kLea)); }, Outcome::notFound},
      // Read-only for root too, whose writes pass every permission check.
      {"Bain",
       [](const VaultFixture& v) {
         QFile::setPermissions(v.path(kLea), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
       },
       Outcome::ioError},
      {"Bain",
       [](const VaultFixture& v) {
         // The old title is a prefix of the new one, so this also shows that a partial title does
         // not count as a match.
         v.write(kLea, v.read(kLea).replace("- [ ] Bain 📅", "- [ ] Bain du soir 📅"));
       },
       Outcome::notFound},
      {"Bain", [](const VaultFixture& v) { v.write(kLea, v.read(kLea).replace("- [ ] Bain", "- [x] Bain")); },
       Outcome::notFound},
      {"Bain", [](const VaultFixture& v) { v.append(kLea, "- [ ] caf\xe9\n"); }, Outcome::ioError},
      {"Préparer les cartables", [](const VaultFixture&) {}, Outcome::unsupportedRecurrence},
  };
  for (const auto& c : cases) {
    VaultFixture fresh;
    vault.root = fresh.root;
    // The quest has to be taken before the file is altered: afterwards the scan might no longer
    // list it.
    const VaultSideQuest q = quest(QString::fromUtf8(c.title));
    c.before(fresh);
    // The state to preserve is the one after the alteration, so it is recorded here and not at the
    // top of the loop.
    const QByteArray lea = fresh.read(kLea);
    const QByteArray household = fresh.read(kHousehold);
    // Hides the helper of the same name. The user bits can stay, since both sides of the
    // comparison come from the same call.
    const QFile::Permissions mode = QFile::permissions(fresh.path(kLea));
    EXPECT_EQ(complete(q), c.outcome) << c.title;
    EXPECT_EQ(fresh.read(kLea), lea) << c.title;
    EXPECT_EQ(QFile::permissions(fresh.path(kLea)), mode) << c.title;
    EXPECT_EQ(fresh.read(kHousehold), household) << c.title;
    EXPECT_FALSE(fresh.exists(kLog)) << c.title;
  }
}

// The companion app writes the file between the tick's read and its rename:
// the tick is made again on what the file holds now, and what the companion
// wrote stays. A file that changes at every try is left as the companion
// left it, and nothing is queued.
TEST_F(VaultTasksServiceTest, ACompanionWriteBeforeTheRenameSurvives) {
  // The cases follow from kWriteAttempts being 3. One companion write spoils the first try and the
  // second succeeds; two leave the third try to succeed; three use up all the tries. Changing that
  // constant means changing this table.
  const struct {
    int companionWrites;
    Outcome outcome;
  } cases[] = {{1, Outcome::written}, {2, Outcome::written}, {3, Outcome::changedMeanwhile}};
  for (const auto& c : cases) {
    VaultFixture fresh;
    vault.root = fresh.root;
    const VaultSideQuest bain = quest(QStringLiteral("Bain"));
    int writes = 0;
    const auto companion = [&](const QString& path) {
      // The hook also runs for the log's write, which must go through undisturbed, and it stops
      // once the case's number of writes is reached.
      if (!path.endsWith(kLea) || writes == c.companionWrites) return;
      ++writes;
      // Each added line makes the file longer, so its stamp differs even when the modification
      // time is too coarse to show the change.
      fresh.append(kLea, "- [ ] Ajout " + QByteArray::number(writes) + " 📅 2025-03-20\n");
    };
    EXPECT_EQ(VaultTasksService::complete(vault.root, bain, QStringLiteral("lea"), vault.clock, companion),
              c.outcome);
    const QByteArray lea = fresh.read(kLea);
    for (int n = 1; n <= c.companionWrites; ++n)
      EXPECT_TRUE(lea.contains("- [ ] Ajout " + QByteArray::number(n) + " 📅 2025-03-20\n")) << n;
    const bool written = c.outcome == Outcome::written;
    EXPECT_EQ(lea.contains("- [x] Bain 📅 2025-03-14 ✅ 2025-03-14"), written);
    EXPECT_EQ(lea.contains("- [ ] Bain 📅 2025-03-14"), !written);
    EXPECT_EQ(fresh.exists(kLog), written);
    // Temporaries are hidden files, so they are listed too; the one entry expected is the task
    // file itself.
    EXPECT_EQ(QDir(QFileInfo(fresh.path(kLea)).path()).entryList(QDir::Hidden | QDir::Files).size(), 1)
        << "no temporary left";
  }
}

// The companion app takes the queued completions and empties the log while
// a completion is being added: what it took is not queued a second time.
TEST_F(VaultTasksServiceTest, ALogEmptiedBeforeTheRenameIsNotRefilled) {
  vault.write(kLog, kHeader + "- earlier\n");
  bool emptied = false;
  const auto companion = [&](const QString& path) {
    // Acts on the log's write alone, and once: emptying it at each try could use up the attempts.
    if (!path.endsWith(kLog) || emptied) return;
    emptied = true;
    vault.write(kLog, "");
  };
  ASSERT_EQ(VaultTasksService::complete(vault.root, quest(QStringLiteral("Bain")), QStringLiteral("lea"),
                                        vault.clock, companion),
            Outcome::written);
  EXPECT_TRUE(emptied);
  // The first try had built its text from the log with "- earlier" and was dropped. The second
  // starts from the log as it is now, so it writes the header again and the new line alone.
  EXPECT_EQ(vault.read(kLog), kHeader + logLine("-", kLea, QStringLiteral("Bain")));
}

TEST_F(VaultTasksServiceTest, AFileOverTheLimitIsNamedByTheScan) {
  // The padding alone equals the limit, so the comment marks and Léa's existing tasks take the
  // file over it. Those tasks are still in the file; their absence from the result shows that it
  // was left unread.
  const QByteArray padding(VaultTasksService::kLargestFile, ' ');
  vault.append(kLea, "<!--" + padding + "-->\n");
  const VaultTasksService::ScanResult result = scan();
  EXPECT_EQ(result.tooLarge, QStringList({kLea}));
  for (const VaultSideQuest& q : result.quests) EXPECT_NE(q.sourceRel, kLea);
  EXPECT_FALSE(result.quests.isEmpty());  // the other files still give theirs
}

TEST_F(VaultTasksServiceTest, NoCreditedProfileLeavesTheLogAlone) {
  ASSERT_EQ(complete(quest(QStringLiteral("Bain")), std::nullopt), Outcome::written);
  // An empty profile id counts as no credit, just as an absent one does.
  ASSERT_EQ(complete(quest(QStringLiteral("Lire un livre")), QString()), Outcome::written);
  EXPECT_TRUE(vault.read(kLea).contains("- [x] Lire un livre"));
  EXPECT_FALSE(vault.exists(kLog));
}

// Only a log without any bytes gets the header; a lone line end counts as content. A last line
// that lacks its line feed gets one first, or the new entry would run on from it.
TEST_F(VaultTasksServiceTest, TheLogGetsItsHeaderWhenEmptyAndLinesEndWithALineFeed) {
  const QByteArray bain = logLine("-", kLea, QStringLiteral("Bain"));
  const struct {
    QByteArray log;
    QByteArray after;
  } cases[] = {
      {"", kHeader + bain},
      {kHeader + "- earlier", kHeader + "- earlier\n" + bain},
      {"\r\n", "\r\n" + bain},
  };
  for (const auto& c : cases) {
    VaultFixture fresh;
    vault.root = fresh.root;
    fresh.write(kLog, c.log);
    // Others may not read this log, unlike one newly created in the vault, so falling back to the
    // permissions of a new file would show.
    QFile::setPermissions(fresh.path(kLog), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    ASSERT_EQ(complete(quest(QStringLiteral("Bain"))), Outcome::written);
    EXPECT_EQ(fresh.read(kLog), c.after);
    EXPECT_EQ(mode(fresh.path(kLog)), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
  }
}

TEST_F(VaultTasksServiceTest, NamesFromTheVaultStayInsideIt) {
  const QByteArray secret = "- [ ] Secret 📅 2025-03-14\n";
  vault.append(QStringLiteral("famille.md"),
               "### evade\nname: ../../etc\nrole: enfant\n"
               "### nested\nname: sous/dossier\nrole: enfant\n"
               "### ../x\nname: X\n");
  // The bait files have to exist: a missing file yields no quest either, and the test would pass
  // without proving anything. From "01 - Enfants/", the name ../../etc leads to this folder beside
  // the vault.
  QDir().mkpath(vault.outsidePath(QStringLiteral("etc")));
  QFile outsideTasks(vault.outsidePath(QStringLiteral("etc/Tâches récurrentes.md")));
  ASSERT_TRUE(outsideTasks.open(QIODevice::WriteOnly));
  outsideTasks.write(secret);
  outsideTasks.close();
  // This file and the next lie inside the vault, so a check of the final path would let them
  // through. They are skipped because the name and the id are not single segments.
  vault.write(QStringLiteral("01 - Enfants/sous/dossier/Tâches récurrentes.md"), secret);
  vault.write(QStringLiteral("gami-../x.md"), "- 2025-03-13T10:00:00Z | ../x | x | Tâche: Secret\n");
  QFile outsideList(vault.outsidePath(QStringLiteral("liste.md")));
  ASSERT_TRUE(outsideList.open(QIODevice::WriteOnly));
  outsideList.write(secret);
  outsideList.close();
  ASSERT_TRUE(QFile::link(outsideList.fileName(), vault.path(QStringLiteral("02 - Maison/Listes/lien.md"))));

  const VaultTasksService::ScanResult result = scan();
  // The fixture's three profiles and the three added here: an unusable name or id costs a profile
  // its files, not its place in the list.
  EXPECT_EQ(result.profiles.size(), 6);
  for (const VaultSideQuest& q : result.quests) EXPECT_NE(q.title, QStringLiteral("Secret"));
  for (const VaultActivityEvent& e : result.activityEvents) EXPECT_NE(e.title, QStringLiteral("Secret"));
  EXPECT_EQ(result.taskLists.size(), 2);

  // A completion aimed outside, or crediting a log that leads outside, writes nothing.
  VaultSideQuest outside{QStringLiteral("x"),
                         QStringLiteral("Secret"),
                         QDateTime(QDate(2025, 3, 14), QTime(0, 0), vault.clock.timeZone()),
                         15,
                         8,
                         QStringLiteral("../liste.md"),
                         std::nullopt};
  EXPECT_EQ(complete(outside), Outcome::ioError);
  // By its name this path is inside the vault; only following the link shows that it leads out.
  outside.sourceRel = QStringLiteral("02 - Maison/Listes/lien.md");
  EXPECT_EQ(complete(outside), Outcome::ioError);
  EXPECT_EQ(vault.read(QStringLiteral("../liste.md")), secret);

  QFile outsideLog(vault.outsidePath(QStringLiteral("log.md")));
  ASSERT_TRUE(outsideLog.open(QIODevice::WriteOnly));
  outsideLog.close();
  ASSERT_TRUE(QFile::link(outsideLog.fileName(), vault.path(kLog)));
  const QByteArray lea = vault.read(kLea);
  // The log is checked before the task file is touched, so the refusal leaves the line open
  // instead of ticked with nothing queued.
  EXPECT_EQ(complete(quest(QStringLiteral("Bain"))), Outcome::ioError);
  EXPECT_EQ(vault.read(kLea), lea);
  EXPECT_EQ(QFileInfo(outsideLog.fileName()).size(), 0);
  // A rename onto the log's path would have put a regular file in place of the link and left the
  // target empty, which the size check alone would miss.
  EXPECT_TRUE(QFileInfo(vault.path(kLog)).isSymLink());
}

TEST(VaultTasksService, TheFolderIsAnAbsolutePathThatExists) {
  MemoryPreferences preferences;
  VaultTasksService service(preferences);
  VaultFixture vault;
  EXPECT_FALSE(service.hasFolder());
  EXPECT_EQ(service.scan(vault.clock), VaultTasksService::ScanResult{});
  EXPECT_FALSE(service.setFolder(QStringLiteral("vault")));
  EXPECT_FALSE(service.setFolder(vault.path(QStringLiteral("famille.md"))));
  EXPECT_FALSE(service.hasFolder());
  // The path is cleaned before it is stored, so the trailing "/./" is gone when it is compared
  // with the root.
  ASSERT_TRUE(service.setFolder(vault.root + QStringLiteral("/./")));
  EXPECT_EQ(preferences.stringValue(QStringLiteral("vault.coffre.bookmark")), vault.root);
  EXPECT_EQ(service.scan(vault.clock).profiles.size(), 3);
  service.forgetFolder();
  EXPECT_FALSE(service.hasFolder());
  // The root is checked before the quest is looked at, so an empty quest is enough here.
  EXPECT_EQ(VaultTasksService::complete(QStringLiteral("/nonexistent"), VaultSideQuest{}, std::nullopt,
                                        vault.clock),
            Outcome::ioError);
}

}  // namespace
