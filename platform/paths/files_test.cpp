#include "platform/paths/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "platform/paths/testing/fifo_feeder.h"
#include "platform/paths/testing/last_changed.h"
#include "platform/paths/testing/left_temporary.h"

namespace {

int modeOf(const QString& path) {
  struct stat info {};
  return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

QByteArray contentsOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Generation n of the crash test's file: a header naming its length, then a
// body whose size changes with n, so a torn or mixed file cannot pass.
QByteArray generation(int n) {
  const qsizetype length = 200'000 + (n % 7) * 50'000;
  return QByteArray("gen ") + QByteArray::number(n) + ' ' + QByteArray::number(length) + '\n' +
         QByteArray(length, char('a' + n % 26));
}

bool isWholeGeneration(const QByteArray& bytes) {
  const qsizetype newline = bytes.indexOf('\n');
  if (newline < 0) return false;
  const QList<QByteArray> header = bytes.left(newline).split(' ');
  if (header.size() != 3 || header[0] != "gen") return false;
  bool ok = false;
  const int n = header[1].toInt(&ok);
  return ok && bytes == generation(n);
}

constexpr const char* kChildTarget = "KELVARA_ATOMIC_WRITER_TARGET";

}  // namespace

TEST(Files, WritesPrivateFilesAndReplacesWholeContents) {
  QTemporaryDir tmp;
  const QString path = tmp.filePath("tovik-sync-v1.json");
  ASSERT_TRUE(Files::writeAtomically(path, "first, longer contents").ok());
  EXPECT_EQ(modeOf(path), 0600);
  ASSERT_TRUE(Files::writeAtomically(path, "second").ok());
  EXPECT_EQ(contentsOf(path), "second");
  EXPECT_EQ(modeOf(path), 0600);
  // A wider mode only when asked for.
  ASSERT_TRUE(
      Files::writeAtomically(tmp.filePath("color"), "#ff0000", Files::kPrivateFile | QFile::ReadOther).ok());
  EXPECT_EQ(modeOf(tmp.filePath("color")), 0604);
  EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary left behind";
}

TEST(Files, FailedWriteReportsAndKeepsThePreviousCopy) {
  QTemporaryDir tmp;
  const QString path = tmp.filePath("store.json");
  ASSERT_TRUE(Files::writeAtomically(path, "good").ok());
  // The target became a folder: the write must fail loudly, not half-succeed.
  const QString blocked = tmp.filePath("blocked");
  ASSERT_TRUE(QDir().mkpath(blocked));
  const FileStatus status = Files::writeAtomically(blocked, "lost?");
  EXPECT_FALSE(status.ok());
  EXPECT_TRUE(status.error.contains(blocked));
  EXPECT_FALSE(Files::writeAtomically(tmp.filePath("missing/store.json"), "x").ok());
  EXPECT_EQ(contentsOf(path), "good");
}

// Content made piece by piece replaces the file only once complete; an
// unfinished one leaves the previous copy and no temporary.
TEST(Files, APieceByPieceWriteReplacesTheFileOnlyWhenComplete) {
  QTemporaryDir tmp;
  const QString path = tmp.filePath("index.bin");
  ASSERT_TRUE(Files::writeAtomically(path, "good").ok());
  const struct {
    const char* what;
    bool complete;
    QByteArray expected;
  } cases[] = {
      {"unfinished", false, "good"},
      {"complete", true, "one two three"},
  };
  for (const auto& c : cases) {
    const FileStatus status = Files::writeAtomicallyInPieces(path, [&](const Files::PieceWriter& write) {
      return write("one ") && write("two ") && write("three") && c.complete;
    });
    EXPECT_EQ(status.ok(), c.complete) << c.what;
    EXPECT_EQ(contentsOf(path), c.expected) << c.what;
    EXPECT_EQ(modeOf(path), 0600) << c.what;
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << c.what;
  }
}

// A writer that merged what it read never writes over a write made since.
TEST(Files, AGuardedWriteReplacesOnlyTheFileAsItWasRead) {
  const auto rewrite = [](const QString& path) { ASSERT_TRUE(Files::writeAtomically(path, "outside").ok()); };
  const auto appendInPlace = [](const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(" and more");
  };
  const struct {
    const char* what;
    bool existed;  // when it was read
    std::function<void(const QString&)> meanwhile;
    bool replaced;
  } cases[] = {
      {"unchanged since read", true, nullptr, true},
      {"replaced since read", true, rewrite, false},
      {"written in place since read", true, appendInPlace, false},
      {"still missing", false, nullptr, true},
      {"appeared since found missing", false, rewrite, false},
  };
  for (const auto& c : cases) {
    QTemporaryDir tmp;
    const QString root = QFileInfo(tmp.path()).canonicalFilePath();
    const QString path = root + "/preferences.json";
    if (c.existed) {
      ASSERT_TRUE(Files::writeAtomically(path, "as read").ok()) << c.what;
    }
    const std::optional<FileStamp> read = Files::stampOf(path, root);
    ASSERT_EQ(read.has_value(), c.existed) << c.what;
    if (c.meanwhile) c.meanwhile(path);
    const QByteArray before = contentsOf(path);

    const Files::GuardedWrite written = Files::writeAtomicallyIfUnchanged(path, root, "merged", read);
    EXPECT_EQ(written.status.ok(), c.replaced) << c.what;
    EXPECT_EQ(written.changedMeanwhile, !c.replaced) << c.what;
    EXPECT_EQ(contentsOf(path), c.replaced ? QByteArray("merged") : before) << c.what;
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << c.what << ": no temporary left";
  }
}

TEST(Files, ReadOpensOnlyRegularFilesUnderTheRootWithinTheLimit) {
  QTemporaryDir tmp, outside;
  const QString root = tmp.filePath("root");
  ASSERT_TRUE(QDir().mkpath(root + "/sub"));
  const auto at = [&](const QString& name) { return root + u'/' + name; };
  ASSERT_TRUE(Files::writeAtomically(at("good.json"), "{}").ok());
  ASSERT_TRUE(Files::writeAtomically(at("sub/empty"), "").ok());
  ASSERT_TRUE(Files::writeAtomically(at("limit"), QByteArray(64, 'x')).ok());
  ASSERT_TRUE(Files::writeAtomically(at("big"), QByteArray(65, 'x')).ok());
  ASSERT_TRUE(Files::writeAtomically(outside.filePath("secret"), "secret").ok());
  QFile::link(at("sub/empty"), at("inside-link"));
  QFile::link(outside.filePath("secret"), at("outside-link"));
  QFile::link("/dev/zero", at("zero"));
  QFile::link(at("nowhere"), at("dangling"));
  QFile::link(at("fifo"), at("fifo-link"));
  // A writer waits at the FIFO: were it opened, the read would return its
  // bytes instead of hanging the test.
  FifoFeeder fifo(at("fifo"), "{}");
  ASSERT_TRUE(fifo.made());
  QLocalServer socket;
  ASSERT_TRUE(socket.listen(at("socket")));

  using State = FileRead::State;
  const struct {
    QString path;
    State state;
    QByteArray bytes;
  } cases[] = {
      {at("good.json"), State::Read, "{}"},
      {"good.json", State::Read, "{}"},  // relative to the root
      {at("sub/empty"), State::Read, ""},
      {at("inside-link"), State::Read, ""},
      {at("limit"), State::Read, QByteArray(64, 'x')},
      {at("none"), State::Missing, {}},
      {at("none/deeper"), State::Missing, {}},
      {at("dangling"), State::Failed, {}},
      {at("big"), State::TooLarge, {}},
      {at("outside-link"), State::OutsideRoot, {}},
      {at("zero"), State::OutsideRoot, {}},
      {at("sub/../../root/../"), State::OutsideRoot, {}},
      {at("sub"), State::NotRegular, {}},
      {at("fifo"), State::NotRegular, {}},
      {at("fifo-link"), State::NotRegular, {}},
      {at("socket"), State::NotRegular, {}},
  };
  for (const auto& c : cases) {
    // Read whole, and the start alone (what a file's head is read with),
    // after the same checks.
    const FileRead read = Files::read(root, c.path, 64);
    const FileRead start = Files::readStart(root, c.path, 64, 2);
    for (const FileRead& r : {read, start}) {
      EXPECT_EQ(r.state, c.state) << c.path.toStdString();
      const bool failed = c.state != State::Read && c.state != State::Missing;
      EXPECT_EQ(r.error.isEmpty(), !failed) << c.path.toStdString();
      if (failed) {
        EXPECT_TRUE(r.error.contains(c.path)) << r.error.toStdString();
      }
    }
    EXPECT_EQ(read.bytes, c.bytes) << c.path.toStdString();
    EXPECT_EQ(start.bytes, c.bytes.left(2)) << c.path.toStdString();
  }
  EXPECT_FALSE(fifo.wasOpened());
}

// A copy is never overwritten, and the same bytes planted again (a sync
// tool bringing the same damaged file back) are not kept a second time: the
// earlier copy stands for them. Bytes of the same size that differ are.
TEST(Files, KeepAsideNeverOverwritesAnEarlierCopyNorKeepsTheSameBytesTwice) {
  QTemporaryDir tmp;
  const QString path = tmp.filePath("inhabitants-v1.json");
  const QDateTime stamp(QDate(2025, 3, 30), QTime(1, 30, 5), Qt::UTC);
  const QString first = path + ".unreadable-20250330T013005Z";
  const QByteArray large(200'000, 'x');
  QByteArray largeOther = large;
  largeOther[150'000] = 'y';
  const struct {
    QByteArray bad;
    QString keptAs;
  } cases[] = {
      {"{broken", first},
      {"[also broken", first + "-2"},
      {"{broken", first},
      {"{brokeN", first + "-3"},
      {large, first + "-4"},
      {largeOther, first + "-5"},
      {large, first + "-4"},
  };
  for (const auto& c : cases) {
    Files::writeAtomically(path, c.bad);
    QString keptAs;
    ASSERT_TRUE(Files::keepAside(path, stamp, &keptAs).ok());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(keptAs, c.keptAs);
    EXPECT_EQ(contentsOf(keptAs), c.bad);
  }
  EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files).size(), 5);
  EXPECT_FALSE(Files::keepAside(tmp.filePath("absent.json"), stamp).ok());
}

// Runs in a child process only: writes generation after generation until killed.
TEST(AtomicWriterChild, WritesUntilKilled) {
  const QString target = qEnvironmentVariable(kChildTarget);
  if (target.isEmpty()) GTEST_SKIP() << "helper of Files.KillDuringWritesLeavesAWholeFile";
  for (int n = 0;; ++n) {
    ASSERT_TRUE(Files::writeAtomically(target, generation(n)).ok());
    std::printf("wrote %d\n", n);
    std::fflush(stdout);
  }
}

TEST(Files, KillDuringWritesLeavesAWholeFile) {
  QTemporaryDir tmp;
  const QString target = tmp.filePath("character.json");
  // Different kill points make a kill in mid-write all but certain.
  for (const int killAfter : {1, 9, 30, 57}) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildTarget, target);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=AtomicWriterChild.WritesUntilKilled"});
    ASSERT_TRUE(child.waitForStarted(30'000));
    int seen = 0;
    QByteArray pending;
    while (seen < killAfter) {
      if (!child.canReadLine()) {
        ASSERT_TRUE(child.waitForReadyRead(30'000)) << "child stopped writing";
        continue;
      }
      pending = child.readLine();
      if (pending.startsWith("wrote ")) ++seen;
    }
    child.kill();
    ASSERT_TRUE(child.waitForFinished(30'000));
    const QByteArray left = contentsOf(target);
    ASSERT_FALSE(left.isEmpty()) << "after " << killAfter;
    EXPECT_TRUE(isWholeGeneration(left)) << "after " << killAfter << ": " << left.left(40).toStdString();
    EXPECT_EQ(modeOf(target), 0600);
    // A temporary the kill left is hidden, and of a name sync tools skip.
    for (const QString& name : QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
      if (name == QLatin1String("character.json")) continue;
      EXPECT_TRUE(Files::isTemporaryName(QFile::encodeName(name)))
          << "visible after a kill: " << name.toStdString();
    }
  }
  // The next start removes what the kills left, at once.
  Files::removeStaleTemporaries(tmp.path(), QDateTime::currentDateTimeUtc());
  EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
            QStringList{QStringLiteral("character.json")});
}

// Sets a file's modification time, without following a link.
void setAge(const QString& path, qint64 secondsAgo) {
  ASSERT_TRUE(setLastChanged(path, QDateTime::currentDateTimeUtc().addSecs(-secondsAgo)));
}

// A kill between a temporary's creation and its rename once left
// "cloud-kv.json.XXXXXX" beside the file, for every tool to see.
TEST(Files, TemporariesAreHiddenPartFilesAndOnlyOursThatNoWriteHoldsAreRemoved) {
  QTemporaryDir tmp;
  const QString longName = QString(250, u'é') + QStringLiteral(".ics");
  std::vector<Files::Temporary> held;
  for (const QString& name : {QStringLiteral("cloud-kv.json"), QStringLiteral("e.ics"), longName}) {
    held.emplace_back();
    ASSERT_TRUE(Files::writeTemporary(tmp.filePath(name), "data", Files::kPrivateFile, &held.back()).ok());
    const QString temporary = held.back().path();
    const QString file = QFileInfo(temporary).fileName();
    EXPECT_TRUE(file.startsWith(u'.') && file.endsWith(QLatin1String(".part"))) << file.toStdString();
    EXPECT_TRUE(Files::isTemporaryName(QFile::encodeName(file))) << file.toStdString();
    EXPECT_EQ(QFileInfo(temporary).path(), tmp.path());
    EXPECT_EQ(modeOf(temporary), 0600);
    EXPECT_EQ(contentsOf(temporary), "data");
  }
  // What a kill left, an hour ago or just now.
  const QString old = leaveTemporary(tmp.filePath("store.json"), "{");
  setAge(old, 3600);
  const QString recent = leaveTemporary(tmp.filePath("store.json"), "{");
  // Look-alikes that are not ours, or not files of ours.
  const QStringList others = {"store.json",
                              ".notes.part",
                              "x.kelvara-abcdef.part",
                              ".x.kelvara-abc.part",
                              ".x.kelvara-abc!ef.part",
                              ".x.kelvara-abcdef.ics"};
  for (const QString& name : others) {
    ASSERT_TRUE(Files::writeAtomically(tmp.filePath(name), "theirs").ok());
    setAge(tmp.filePath(name), 120);
  }
  const QString folderLike = tmp.filePath(".d.kelvara-abcdef.part");
  ASSERT_TRUE(QDir().mkdir(folderLike));
  const QString linkLike = tmp.filePath(".l.kelvara-abcdef.part");
  ASSERT_TRUE(QFile::link(tmp.filePath("store.json"), linkLike));
  setAge(linkLike, 120);

  EXPECT_EQ(Files::removeStaleTemporaries(tmp.path(), QDateTime::currentDateTimeUtc()), 2);
  QStringList left =
      QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  QStringList expected = others;
  for (const Files::Temporary& temporary : held) expected << QFileInfo(temporary.path()).fileName();
  expected << QFileInfo(folderLike).fileName() << QFileInfo(linkLike).fileName();
  left.sort();
  expected.sort();
  EXPECT_EQ(left, expected);
  // Let go without being put in place, a temporary goes with its holder.
  held.clear();
  EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).size(), others.size() + 1);
}

// Runs in a child process only: holds a temporary until killed.
TEST(TemporaryHolderChild, HoldsATemporaryUntilKilled) {
  const QString target = qEnvironmentVariable(kChildTarget);
  if (target.isEmpty()) GTEST_SKIP() << "helper of Files.AWriteUnderWayInAnotherProcessKeepsItsTemporary";
  Files::Temporary temporary;
  ASSERT_TRUE(Files::writeTemporary(target, "under way", Files::kPrivateFile, &temporary).ok());
  std::printf("holding %s\n", qPrintable(temporary.path()));
  std::fflush(stdout);
  for (;;) ::pause();
}

// A second instance's start must not take a write under way in the first
// for one a kill cut short; once that process is gone, it is one.
TEST(Files, AWriteUnderWayInAnotherProcessKeepsItsTemporary) {
  QTemporaryDir tmp;
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(kChildTarget, tmp.filePath("quest-window-v1.bin"));
  child.setProcessEnvironment(env);
  child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=TemporaryHolderChild.*"});
  ASSERT_TRUE(child.waitForStarted(30'000));
  QByteArray line;
  while (!line.startsWith("holding ")) {
    if (!child.canReadLine()) {
      ASSERT_TRUE(child.waitForReadyRead(30'000)) << "the child holds nothing";
      continue;
    }
    line = child.readLine().trimmed();
  }
  const QString temporary = QString::fromLocal8Bit(line.mid(8));
  ASSERT_TRUE(QFile::exists(temporary));
  // However old it looks.
  setAge(temporary, 3600);
  EXPECT_EQ(Files::removeStaleTemporaries(tmp.path(), QDateTime::currentDateTimeUtc()), 0);
  EXPECT_TRUE(QFile::exists(temporary));
  child.kill();
  ASSERT_TRUE(child.waitForFinished(30'000));
  EXPECT_EQ(Files::removeStaleTemporaries(tmp.path(), QDateTime::currentDateTimeUtc()), 1);
  EXPECT_FALSE(QFile::exists(temporary));
}

// A link put in the place of one of the app's files once led the write to
// what it named: as root, a link to /dev/zero replaced the device with the
// file. Every writer replaces the link itself and leaves its target alone.
TEST(Files, ALinkInPlaceOfAFileIsReplacedNeverWrittenThrough) {
  const struct {
    const char* writer;
    bool guarded;
    std::function<bool(const QString& path, const QString& root)> write;
  } writers[] = {
      {"whole", false,
       [](const QString& path, const QString&) { return Files::writeAtomically(path, "ours").ok(); }},
      {"in pieces", false,
       [](const QString& path, const QString&) {
         return Files::writeAtomicallyInPieces(
                    path, [](const Files::PieceWriter& write) { return write("ou") && write("rs"); })
             .ok();
       }},
      {"guarded", true,
       [](const QString& path, const QString& root) {
         return Files::writeAtomicallyIfUnchanged(path, root, "ours", Files::stampOf(path, root)).status.ok();
       }},
  };
  enum class Target { fileOutside, fileInside, fifo, nowhere };
  const struct {
    const char* link;
    Target target;
  } links[] = {
      {"a file outside the folder", Target::fileOutside},
      {"a file beside it", Target::fileInside},
      {"a FIFO", Target::fifo},
      {"nowhere", Target::nowhere},
  };
  for (const auto& w : writers) {
    for (const auto& l : links) {
      SCOPED_TRACE(std::string(w.writer) + ", a link to " + l.link);
      QTemporaryDir folder, elsewhere;
      const QString root = QFileInfo(folder.path()).canonicalFilePath();
      const QString path = root + "/quest-window-v1.bin";
      QString target;
      std::unique_ptr<FifoFeeder> fifo;
      switch (l.target) {
        case Target::fileOutside:
          target = elsewhere.filePath("theirs");
          ASSERT_TRUE(Files::writeAtomically(target, "theirs").ok());
          break;
        case Target::fileInside:
          target = root + "/other.bin";
          ASSERT_TRUE(Files::writeAtomically(target, "theirs").ok());
          break;
        case Target::fifo:
          target = elsewhere.filePath("fifo");
          fifo = std::make_unique<FifoFeeder>(target, "theirs");
          ASSERT_TRUE(fifo->made());
          break;
        case Target::nowhere:
          target = elsewhere.filePath("missing");
          break;
      }
      ASSERT_TRUE(QFile::link(target, path));
      // A guarded write expects what it read: a link it could not read
      // (none expected, yet something there) is refused, and stays.
      const bool refused = w.guarded && !Files::stampOf(path, root);
      EXPECT_EQ(w.write(path, root), !refused);
      EXPECT_EQ(QFileInfo(path).isSymLink(), refused);
      if (!refused) {
        EXPECT_EQ(contentsOf(path), "ours");
        EXPECT_EQ(modeOf(path), 0600);
      }
      switch (l.target) {
        case Target::fileOutside:
        case Target::fileInside:
          EXPECT_EQ(contentsOf(target), "theirs");
          break;
        case Target::fifo: {
          struct stat info {};
          ASSERT_EQ(::lstat(QFile::encodeName(target).constData(), &info), 0);
          EXPECT_TRUE(S_ISFIFO(info.st_mode));
          EXPECT_FALSE(fifo->wasOpened());
          break;
        }
        case Target::nowhere:
          EXPECT_FALSE(QFileInfo::exists(target));
          break;
      }
      // Nothing else written, on either side, no temporary left.
      const auto entries = [](const QString& dir) {
        return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System).size();
      };
      EXPECT_EQ(entries(elsewhere.path()),
                l.target == Target::fileOutside || l.target == Target::fifo ? 1 : 0);
      EXPECT_EQ(entries(root), l.target == Target::fileInside ? 2 : 1);
    }
  }
}

// Root writes over any mode: only the mode says that the user made a file
// read-only, and a write leaves that file as it is.
TEST(Files, AReadOnlyFileIsLeftAsItIs) {
  QTemporaryDir tmp;
  const QString path = tmp.filePath("inhabitants-v1.json");
  ASSERT_TRUE(Files::writeAtomically(path, "good").ok());
  for (const int mode : {0400, 0444, 0000}) {
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
    EXPECT_FALSE(Files::checkWritableFile(path).ok()) << mode;
    const FileStatus written = Files::writeAtomically(path, "lost?");
    EXPECT_FALSE(written.ok()) << mode;
    EXPECT_TRUE(written.error.contains(path)) << written.error.toStdString();
    EXPECT_EQ(modeOf(path), mode);
  }
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
  EXPECT_EQ(contentsOf(path), "good");
  EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
  EXPECT_TRUE(Files::checkWritableFile(tmp.filePath("missing.json")).ok());
}

// A folder the user set to 0500 was made 0700 again and written into.
TEST(Files, AReadOnlyFolderStaysReadOnlyAndNothingIsWrittenThere) {
  QTemporaryDir tmp;
  const QString folder = tmp.filePath("Kelvara");
  ASSERT_TRUE(QDir().mkdir(folder));
  ASSERT_TRUE(Files::writeAtomically(folder + "/preferences.json", "{}").ok());
  ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0500), 0);

  const FileStatus ensured = Files::ensurePrivateDir(folder);
  EXPECT_FALSE(ensured.ok());
  EXPECT_TRUE(ensured.error.contains(folder)) << ensured.error.toStdString();
  EXPECT_EQ(modeOf(folder), 0500);
  EXPECT_FALSE(Files::checkWritableFolder(folder).ok());
  const FileStatus written = Files::writeAtomically(folder + "/preferences.json", R"({"a":1})");
  EXPECT_FALSE(written.ok());
  EXPECT_FALSE(Files::writeAtomically(folder + "/new.json", "{}").ok());
  Files::Temporary temporary;
  EXPECT_FALSE(Files::writeTemporary(folder + "/e.ics", "x", Files::kPrivateFile, &temporary).ok());
  EXPECT_EQ(contentsOf(folder + "/preferences.json"), "{}");
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("preferences.json")});

  // Wider access is still taken away; write access is never given.
  ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
  EXPECT_TRUE(Files::ensurePrivateDir(folder).ok());
  EXPECT_EQ(modeOf(folder), 0700);
  ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
  EXPECT_FALSE(Files::ensurePrivateDir(folder).ok());
  EXPECT_EQ(modeOf(folder), 0500);
  ::chmod(QFile::encodeName(folder).constData(), 0700);
}
