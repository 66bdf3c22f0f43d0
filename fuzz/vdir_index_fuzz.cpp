// Arbitrary bytes as the calendar store's index file: read back without a
// crash, undefined behaviour or an allocation beyond what the bytes hold.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>

#include "platform/event_store/ics_reader.h"
#include "platform/event_store/vdir_index.h"

namespace {

void check(bool condition) {
  if (!condition) __builtin_trap();
}

const QByteArray kKey = QByteArrayLiteral("Europe/Paris fuzz");

}  // namespace

// With KELVARA_FUZZ_SEEDS set to a folder, writes there the index of the
// sample calendars, so that the run starts from a well-formed file.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const QString seeds = qEnvironmentVariable("KELVARA_FUZZ_SEEDS");
  if (seeds.isEmpty()) return 0;
  QMap<QString, IndexedCalendar> calendars;
  const QDir samples(KELVARA_EVENT_STORE_TESTDATA);
  for (const QString& folder :
       {QStringLiteral("vdir/home"), QStringLiteral("vdir/work"), QStringLiteral("hostile")}) {
    IndexedCalendar& calendar = calendars[folder.section(QLatin1Char('/'), -1)];
    calendar.info.id = folder.section(QLatin1Char('/'), -1);
    calendar.path = QStringLiteral("/calendars/") + calendar.info.id;
    for (const QString& name :
         QDir(samples.filePath(folder)).entryList({QStringLiteral("*.ics")}, QDir::Files)) {
      QFile f(samples.filePath(folder + QLatin1Char('/') + name));
      if (!f.open(QIODevice::ReadOnly)) continue;
      IndexedFile entry;
      entry.stamp = FileStamp{f.size(), 1, 1};
      entry.setContent(IcsReader::parse(f.readAll()));
      calendar.files.insert(name, std::move(entry));
    }
  }
  VdirIndex::save(QDir(seeds).filePath(QStringLiteral("sample-index")), QStringLiteral("/calendars"), kKey,
                  calendars);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  // The root and key the seeds were written for (scripts/fuzz makes them).
  const QMap<QString, IndexedCalendar> read = VdirIndex::read(bytes, QStringLiteral("/calendars"), kKey);
  for (const IndexedCalendar& calendar : read) {
    for (const IndexedFile& entry : calendar.files) {
      const IndexedContent& file = entry.parsed();
      check(file.series.size() == file.reach.size());
      for (const IcsSeries& s : file.series) {
        if (s.master) check(*s.master >= 0 && *s.master < file.content.events.size());
      }
    }
  }
  return 0;
}
