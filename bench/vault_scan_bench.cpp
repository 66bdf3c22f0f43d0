/*
 * Measures a full scan of a household vault written to a temporary folder. makeVault composes the
 * Markdown files from taskLines and its own event lines, and put writes them; this happens once,
 * before timing. The benchmark then scans the same folder in each iteration, with a fixed "now" on
 * kToday, the day the task dates are counted from, so the mix of overdue and coming tasks does not
 * drift with the calendar.
 */
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "rules/core/testing/paris_zone.h"
#include "services/vault/vault_tasks_service.h"

namespace {

const QDate kToday(2025, 3, 14);

// One task line in five is done, one in five undated; the dates spread over
// the three weeks around today, so a third is left for today or overdue.
QByteArray taskLines(const QString& prefix, int count) {
  QByteArray out = "# " + prefix.toUtf8() + "\n\n";
  for (int i = 0; i < count; ++i) {
    const QString box = i % 5 == 0 ? QStringLiteral("x") : QStringLiteral(" ");
    QString line = QStringLiteral("- [%1] %2 tâche n°%3").arg(box, prefix).arg(i);
    // The offset runs from -10 to +10 days. Task 42 is open, due on 2025-03-04, repeats weekly and
    // carries ⭐ 2 (42 % 40).
    if (i % 5 != 1) line += QStringLiteral(" 📅 ") + kToday.addDays(i % 21 - 10).toString(Qt::ISODate);
    if (i % 7 == 0) line += QStringLiteral(" 🔁 every week");
    if (i % 3 == 0) line += QStringLiteral(" ⭐ %1").arg(i % 40);
    out += line.toUtf8() + '\n';
  }
  return out;
}

// Opening a file does not create its folders, hence mkpath. A failed or short write aborts, so
// that no figure comes from a partial vault.
void put(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) std::abort();
}

// 40 files: the profiles, the household's and four children's task files,
// six event files of 100 lines and 28 lists; 2,000 task lines in all.
QString makeVault(const QTemporaryDir& dir) {
  const QString root = dir.filePath(QStringLiteral("vault"));
  const QStringList children = {QStringLiteral("Léa"), QStringLiteral("Tom"), QStringLiteral("Zoé"),
                                QStringLiteral("Noé")};
  QByteArray famille =
      "# Famille\n\n### papa\nname: Marc\nrole: parent\n\n### maman\nname: Inès\nrole: parent\n";
  for (const QString& child : children)
    famille += "\n### " + child.toLower().toUtf8() + "\nname: " + child.toUtf8() + "\nrole: enfant\n";
  put(root + QStringLiteral("/famille.md"), famille);
  // 304 brings the total to 2,000: 304 + 4 × 200 + 28 × 32.
  put(root + QStringLiteral("/02 - Maison/Tâches récurrentes.md"), taskLines(QStringLiteral("Maison"), 304));
  for (const QString& child : children) {
    put(root + QStringLiteral("/01 - Enfants/") + child + QStringLiteral("/Tâches récurrentes.md"),
        taskLines(child, 200));
  }
  for (int list = 0; list < 28; ++list) {
    // Odd lists start with front matter, even ones directly with their heading.
    const QByteArray front =
        list % 2 ? "---\nnom: Liste " + QByteArray::number(list) + "\n---\n" : QByteArray();
    put(root + QStringLiteral("/02 - Maison/Listes/liste_%1.md").arg(list),
        front + taskLines(QStringLiteral("Liste %1").arg(list), 32));
  }
  // These ids match the "###" headings of famille.md, the children's in lower case; a renamed
  // child must change in both places.
  const QStringList profiles = {QStringLiteral("papa"), QStringLiteral("maman"), QStringLiteral("léa"),
                                QStringLiteral("tom"),  QStringLiteral("zoé"),   QStringLiteral("noé")};
  for (const QString& id : profiles) {
    QByteArray events;
    for (int i = 0; i < 100; ++i) {
      // Days run from 01 to 13, all before kToday: event 27 is at 2025-03-02T18:27:00Z.
      events += QStringLiteral("- 2025-03-%1T18:%2:00Z | %3 | 🌱 | Tâche: Bain n°%4\n")
                    .arg(1 + i % 13, 2, 10, QChar(u'0'))
                    .arg(i % 60, 2, 10, QChar(u'0'))
                    .arg(id)
                    .arg(i)
                    .toUtf8();
    }
    put(root + QStringLiteral("/gami-") + id + QStringLiteral(".md"), events);
  }
  return root;
}

void BM_VaultScan40Files2000Lines(benchmark::State& state) {
  // Deletes the vault when destroyed, so it must outlive the loop.
  QTemporaryDir dir;
  const QString root = makeVault(dir);
  const QDateTime now(kToday, QTime(8, 0), kParis);
  qsizetype quests = 0;
  for (auto _ : state) {
    const VaultTasksService::ScanResult result = VaultTasksService::scan(root, now, kParis);
    quests = result.quests.size();
    benchmark::DoNotOptimize(result);
  }
  state.counters["quests"] = double(quests);
}
BENCHMARK(BM_VaultScan40Files2000Lines)->Unit(benchmark::kMillisecond);

}  // namespace
