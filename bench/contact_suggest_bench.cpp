// Invitee suggestions over an address book of 5,000 people, one vCard file
// each (the layout vdirsyncer keeps): a search the first time the folder is
// read, and once nothing changed since the last search. What is timed is
// what a search runs on its worker: reading the folder and choosing.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "platform/contacts/vcard_folder_contact_store.h"
#include "platform/preferences/memory_preferences.h"
#include "rules/calendar/contact_suggestions.h"

namespace {

constexpr int kPeople = 5000;

const QString& addressBook() {
  static QTemporaryDir* scratch = [] {
    auto* made = new QTemporaryDir;
    // Never destroyed (read by the store's workers until the end), but its
    // folder goes with the process.
    std::atexit([] { QDir(scratch->path()).removeRecursively(); });
    return made;
  }();
  static const QString root = [] {
    const QString folder = scratch->filePath(QStringLiteral("contacts/default"));
    QDir().mkpath(folder);
    const char* given[] = {"Léa", "Marc", "Raphaël", "Inès", "Paul", "Chloé", "Hugo", "Zoé"};
    const char* family[] = {"Martin", "Dupont", "Lefèvre", "Moreau", "Garnier", "Roux", "Faure", "Blanc"};
    for (int i = 0; i < kPeople; ++i) {
      QFile file(QDir(folder).filePath(QStringLiteral("%1.vcf").arg(i, 5, 10, QLatin1Char('0'))));
      file.open(QIODevice::WriteOnly);
      const QByteArray n = QByteArray(family[i % 8]) + QByteArray::number(i / 64) + ";" + given[(i / 8) % 8];
      file.write("BEGIN:VCARD\r\nVERSION:4.0\r\nUID:urn:uuid:" + QByteArray::number(i) +
                 "\r\nFN:" + given[(i / 8) % 8] + " " + family[i % 8] + "\r\nN:" + n +
                 ";;;\r\nEMAIL;TYPE=work:person" + QByteArray::number(i) + "@societe" +
                 QByteArray::number(i % 50) + ".fr\r\nEMAIL;TYPE=home:p" + QByteArray::number(i) +
                 "@maison.example\r\nTEL:+33 6 00 00 00 00\r\nEND:VCARD\r\n");
    }
    return scratch->filePath(QStringLiteral("contacts"));
  }();
  return root;
}

struct Book {
  MemoryPreferences preferences;
  std::unique_ptr<VCardFolderContactStore> store;
  Book() {
    preferences.set(QString::fromLatin1(VCardFolderContactStore::kFolderKey), addressBook());
    store = std::make_unique<VCardFolderContactStore>(preferences, QStringList());
  }
};

// A name query: "Dupont" matches one person in eight; an address query: no
// name holds it, so every address is searched.
const char* const kQueries[] = {"dupo", "societe7.fr"};

void BM_ContactSearchFirstRead(benchmark::State& state) {
  const QString query = QString::fromUtf8(kQueries[state.range(0)]);
  addressBook();
  for (auto _ : state) {
    Book book;
    benchmark::DoNotOptimize(ContactSuggestions::find(book.store->contacts(), query, 6));
  }
}
BENCHMARK(BM_ContactSearchFirstRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ContactSearchFolderUnchanged(benchmark::State& state) {
  const QString query = QString::fromUtf8(kQueries[state.range(0)]);
  Book book;
  book.store->contacts();
  for (auto _ : state) benchmark::DoNotOptimize(ContactSuggestions::find(book.store->contacts(), query, 6));
}
BENCHMARK(BM_ContactSearchFolderUnchanged)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
