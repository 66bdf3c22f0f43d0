// What the index keeps of a file: a file seen first is kept encoded and
// decodes to exactly what was parsed, alone or after a save and a read;
// files parsed side by side read as they read one at a time; and the stamps
// of a folder's files are taken of what the scan may read only.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDirIterator>
#include <cstring>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentMap>

#include "platform/event_store/ics_reader.h"
#include "platform/event_store/vdir_index.h"
#include "platform/paths/file_checksum.h"

namespace {

// Every .ics file of the test data: zones matched to IANA zones and zones
// of their own, periods, to-dos, alarms, attendees, several calendars in
// one file.
QList<QPair<QString, QByteArray>> testFiles() {
  QList<QPair<QString, QByteArray>> out;
  QDirIterator it(KELVARA_EVENT_STORE_TESTDATA, {QStringLiteral("*.ics")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile f(it.next());
    if (f.open(QIODevice::ReadOnly)) out.append({it.filePath(), f.readAll()});
  }
  std::sort(out.begin(), out.end());
  return out;
}

void expectSameDescription(const IndexedFile& a, const IndexedFile& b, const QString& name) {
  EXPECT_EQ(a.span.first, b.span.first) << name.toStdString();
  EXPECT_EQ(a.span.last, b.span.last) << name.toStdString();
  EXPECT_EQ(a.uidCount, b.uidCount) << name.toStdString();
  EXPECT_EQ(a.hasEvents, b.hasEvents) << name.toStdString();
  EXPECT_EQ(a.hasTodos, b.hasTodos) << name.toStdString();
}

TEST(VdirIndex, AFileSeenFirstIsKeptEncodedAndDecodesToWhatWasParsed) {
  const auto files = testFiles();
  ASSERT_GE(files.size(), 15);
  QMap<QString, IndexedCalendar> calendars;
  IndexedCalendar& calendar = calendars[QStringLiteral("all")];
  calendar.info.id = QStringLiteral("all");
  calendar.path = QStringLiteral("/calendars/all");
  QMap<QString, IcsFile> parsed;
  EncodedEntries encoded;
  // Copies enough for an index written in several pieces.
  constexpr int kCopies = 40;
  for (qsizetype i = 0; i < files.size() * kCopies; ++i) {
    const QString name = QString::number(i) + QStringLiteral(".ics");
    const IcsFile file = IcsReader::parse(files.at(i % files.size()).second);
    parsed.insert(name, file);
    IndexedFile kept, plain;
    kept.setEncodedContent(file, encoded);
    plain.setContent(file);
    expectSameDescription(kept, plain, files.at(i % files.size()).first);
    kept.stamp = FileStamp{i, i, quint64(i)};
    calendar.files.insert(name, kept);
  }
  // Some entries decoded before the save, the others saved as they were
  // kept: both read back whole from one index whose zone table they share.
  qsizetype n = 0;
  for (auto f = calendar.files.cbegin(); f != calendar.files.cend(); ++f) {
    if (n++ % 2 == 0) {
      EXPECT_EQ(f->parsed().content, parsed.value(f.key())) << f.key().toStdString();
    }
  }
  QTemporaryDir cache;
  const QString indexFile = cache.filePath(QStringLiteral("index.bin"));
  VdirIndex::save(indexFile, QStringLiteral("/calendars"), "key", calendars);
  const auto read = VdirIndex::load(indexFile, QStringLiteral("/calendars"), "key");
  ASSERT_GT(QFileInfo(indexFile).size(), 1024 * 1024);
  ASSERT_EQ(read.value(QStringLiteral("all")).files.size(), files.size() * kCopies);
  const QMap<QString, IndexedFile> readFiles = read.value(QStringLiteral("all")).files;
  for (auto f = readFiles.cbegin(); f != readFiles.cend(); ++f) {
    EXPECT_EQ(f->parsed().content, parsed.value(f.key())) << f.key().toStdString();
    EXPECT_FALSE(f->damaged());
    expectSameDescription(*f, calendar.files.value(f.key()), f.key());
  }
}

TEST(VdirIndex, FilesParsedSideBySideReadAsTheyReadOneAtATime) {
  const auto files = testFiles();
  QList<QByteArray> texts;
  for (int round = 0; round < 40; ++round) {
    for (const auto& f : files) texts.append(f.second);
  }
  QList<IcsFile> alone;
  for (qsizetype i = 0; i < files.size(); ++i) alone.append(IcsReader::parse(texts.at(i)));
  const QList<IcsFile> together =
      QtConcurrent::blockingMapped(texts, [](const QByteArray& text) { return IcsReader::parse(text); });
  ASSERT_EQ(together.size(), texts.size());
  for (qsizetype i = 0; i < together.size(); ++i)
    EXPECT_EQ(together.at(i), alone.at(i % files.size())) << files.at(i % files.size()).first.toStdString();
}

// The checksum only says the bytes are those written: an index cut short
// or with a count or size that lies (a writer's fault, a checksum made over
// damage) reads as no index at all, never as part of one or past its end.
TEST(VdirIndex, AnIndexCutShortOrWithWrongCountsUnderAGoodChecksumReadsAsNone) {
  const auto files = testFiles();
  QMap<QString, IndexedCalendar> calendars;
  EncodedEntries encoded;
  for (const QString& id : {QStringLiteral("home"), QStringLiteral("work")}) {
    IndexedCalendar& calendar = calendars[id];
    calendar.info.id = id;
    calendar.path = QStringLiteral("/calendars/") + id;
    for (qsizetype i = 0; i < files.size(); ++i) {
      IndexedFile kept;
      kept.setEncodedContent(IcsReader::parse(files.at(i).second), encoded);
      kept.stamp = FileStamp{100 + i, 1'700'000'000'000'000'000 + i, quint64(i)};
      calendar.files.insert(QString::number(i) + QStringLiteral(".ics"), kept);
    }
  }
  QTemporaryDir cache;
  const QString indexFile = cache.filePath(QStringLiteral("index.bin"));
  VdirIndex::save(indexFile, QStringLiteral("/calendars"), "key", calendars);
  QFile in(indexFile);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const QByteArray good = in.readAll();
  const QByteArray body = good.left(good.size() - 8);
  auto sealed = [](QByteArray bytes) {
    const quint64 sum = FileChecksum::of(bytes.constData(), bytes.size());
    return bytes.append(reinterpret_cast<const char*>(&sum), 8);
  };
  auto read = [](const QByteArray& bytes) { return VdirIndex::read(bytes, QStringLiteral("/calendars"), "key"); };

  const auto whole = read(sealed(body));
  ASSERT_EQ(whole.size(), 2);
  for (const QString& id : calendars.keys()) {
    const QMap<QString, IndexedFile> readFiles = whole.value(id).files;
    ASSERT_EQ(readFiles.keys(), calendars.value(id).files.keys()) << id.toStdString();
    for (auto f = readFiles.cbegin(); f != readFiles.cend(); ++f) {
      EXPECT_EQ(f->stamp, calendars.value(id).files.value(f.key()).stamp) << f.key().toStdString();
      expectSameDescription(*f, calendars.value(id).files.value(f.key()), f.key());
    }
  }
  // Cut anywhere, every field's edge among the cuts.
  const qsizetype step = std::max<qsizetype>(1, body.size() / 400);
  for (qsizetype cut = 0; cut < body.size(); cut += step)
    EXPECT_TRUE(read(sealed(body.left(cut))).isEmpty()) << "cut at " << cut << " of " << body.size();
  EXPECT_TRUE(read(sealed(body.left(body.size() - 1))).isEmpty());
  // Every word of the index made as large as it goes: a count or a size
  // then lies, and the read stops at the end of the bytes.
  for (qsizetype at = 0; at + 4 <= body.size(); at += step) {
    QByteArray lying = body;
    std::memset(lying.data() + at, 0x7f, 4);
    const auto result = read(sealed(lying));
    for (const IndexedCalendar& calendar : result) EXPECT_LE(calendar.files.size(), files.size());
  }
}

// What the scan looks at: regular files, and links only while they lead to
// a regular file under the root; never a FIFO, a folder or a link out.
TEST(VdirIndex, StampsAreTakenOfRegularFilesAndOfLinksThatStayUnderTheRoot) {
  QTemporaryDir root, outside;
  const QString folder = root.filePath(QStringLiteral("work"));
  ASSERT_TRUE(QDir().mkpath(folder));
  auto write = [](const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  };
  write(folder + QStringLiteral("/plain.ics"), "12345");
  write(root.filePath(QStringLiteral("kept.ics")), "1234567");
  write(outside.filePath(QStringLiteral("secret.ics")), "123");
  ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("kept.ics")), folder + QStringLiteral("/inside.ics")));
  ASSERT_TRUE(
      QFile::link(outside.filePath(QStringLiteral("secret.ics")), folder + QStringLiteral("/out.ics")));
  ASSERT_TRUE(QFile::link(folder + QStringLiteral("/gone.ics"), folder + QStringLiteral("/dangling.ics")));
  ASSERT_EQ(::mkfifo(QFile::encodeName(folder + QStringLiteral("/pipe.ics")).constData(), 0600), 0);
  ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/folder.ics")));
  const struct {
    const char* name;
    qint64 size;  // -1: no stamp
  } cases[] = {
      {"plain.ics", 5}, {"inside.ics", 7},  {"out.ics", -1},     {"dangling.ics", -1},
      {"pipe.ics", -1}, {"folder.ics", -1}, {"missing.ics", -1},
  };
  QStringList names;
  for (const auto& c : cases) names.append(QString::fromLatin1(c.name));
  const QString base = QFileInfo(root.path()).canonicalFilePath();
  const auto stamps = VdirIndex::stampsOf(QFileInfo(folder).canonicalFilePath(), names, base);
  ASSERT_EQ(stamps.size(), names.size());
  for (qsizetype i = 0; i < names.size(); ++i) {
    EXPECT_EQ(stamps.at(i) ? stamps.at(i)->size : -1, cases[i].size) << cases[i].name;
    EXPECT_EQ(stamps.at(i),
              VdirIndex::stampOf(QFileInfo(folder).canonicalFilePath() + u'/' + names.at(i), base))
        << cases[i].name;
  }
}

}  // namespace

namespace {

TEST(VdirIndex, TheFilesOfSeveralFoldersAreStampedEachInItsOwnFolderAndOrder) {
  // More files than a run of names, and folders of other sizes: the runs of
  // one folder never take another's names or places.
  QTemporaryDir root;
  const QString base = QFileInfo(root.path()).canonicalFilePath();
  const QList<qsizetype> counts{300, 1, 0, 130};
  QList<VdirIndex::FolderNames> folders;
  for (qsizetype f = 0; f < counts.size(); ++f) {
    const QString folder = base + QStringLiteral("/calendar%1").arg(f);
    ASSERT_TRUE(QDir().mkpath(folder));
    QStringList names;
    for (qsizetype i = 0; i < counts.at(f); ++i) {
      const QString name = QStringLiteral("event%1.ics").arg(i);
      QFile file(folder + u'/' + name);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      // Each file's size tells its folder and place.
      file.write(QByteArray(f * 1000 + i + 1, 'x'));
      names.append(name);
    }
    // A name without its file is no stamp, wherever it comes.
    names.insert(names.size() / 2, QStringLiteral("missing.ics"));
    folders.append({folder, names});
  }
  const QList<QList<std::optional<FileStamp>>> stamps = VdirIndex::stampsOf(folders, base);
  ASSERT_EQ(stamps.size(), folders.size());
  for (qsizetype f = 0; f < folders.size(); ++f) {
    ASSERT_EQ(stamps.at(f).size(), folders.at(f).names.size());
    EXPECT_EQ(stamps.at(f), VdirIndex::stampsOf(folders.at(f).folder, folders.at(f).names, base));
    for (qsizetype i = 0; i < folders.at(f).names.size(); ++i) {
      const QString& name = folders.at(f).names.at(i);
      const qint64 expected =
          name == QStringLiteral("missing.ics") ? -1 : f * 1000 + name.mid(5).chopped(4).toLongLong() + 1;
      EXPECT_EQ(stamps.at(f).at(i) ? stamps.at(f).at(i)->size : -1, expected) << f << ' ' << qPrintable(name);
    }
  }
}

}  // namespace
