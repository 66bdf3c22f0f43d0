#include "services/vault/vault_tasks_service.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "platform/paths/files.h"
#include "platform/paths/path_safety.h"
#include "rules/calendar/vault_tasks_write.h"
#include "rules/core/loc.h"
#include "rules/integrations/vault_reading.h"
#include "rules/integrations/vault_scan.h"

namespace {

const QString kProfilesFile = QStringLiteral("famille.md");
const QString kHouseholdTasks = QStringLiteral("02 - Maison/Tâches récurrentes.md");
const QString kChildrenFolder = QStringLiteral("01 - Enfants/");
const QString kTasksFileName = QStringLiteral("Tâches récurrentes.md");
const QString kListsFolder = QStringLiteral("02 - Maison/Listes");
const QByteArray kLogHeader =
    QStringLiteral(
        "<!-- Kelvara → Nestrova : complétions à créditer (XP/plantes). Consommé puis vidé par Nestrova. "
        "Ne pas éditer. -->\n")
        .toUtf8();

// A vault file's text, when it is a regular UTF-8 file inside the vault.
std::optional<QString> readText(const QString& root, const QString& relative) {
  const FileRead read = Files::read(root, relative, VaultTasksService::kLargestFile);
  if (read.state != FileRead::State::Read) return std::nullopt;
  auto text = VaultTasksWrite::fileText(read.bytes);
  if (auto* contents = std::get_if<QString>(&text)) return std::move(*contents);
  return std::nullopt;
}

// The markdown files directly inside a folder of the vault, by name as a file
// manager sorts them (case aside, numbers by value). Hidden files and
// anything but files are left out.
QStringList markdownFiles(const QString& root, const QString& relativeFolder) {
  const auto folder = PathSafety::resolveUnder(root, relativeFolder);
  if (!folder) return {};
  QStringList names;
  for (const QFileInfo& entry : QDir(*folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot)) {
    if (entry.suffix().toLower() == QLatin1String("md")) names.append(entry.fileName());
  }
  QCollator collator;
  collator.setNumericMode(true);
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(names.begin(), names.end(), collator);
  QStringList out;
  for (const QString& name : names) out.append(relativeFolder + u'/' + name);
  return out;
}

QList<VaultScan::FileText> readAll(const QString& root, const QStringList& files) {
  QList<VaultScan::FileText> out;
  for (const QString& file : files) {
    if (auto text = readText(root, file)) out.append({file, *text});
  }
  return out;
}

QList<VaultActivityEvent> activity(const QString& root, const QList<VaultProfile>& profiles,
                                   const QDateTime& now) {
  QList<VaultActivityEvent> events;
  for (const VaultProfile& profile : profiles) {
    if (!PathSafety::isSingleSegment(profile.id)) continue;
    if (auto text = readText(root, QStringLiteral("gami-") + profile.id + QStringLiteral(".md")))
      events.append(VaultReading::parseGamiTaskEvents(*text, profile.id, now));
  }
  std::stable_sort(
      events.begin(), events.end(),
      [](const VaultActivityEvent& a, const VaultActivityEvent& b) { return a.createdAt < b.createdAt; });
  return events;
}

// Read and write bits only: a new log is shared as the vault's folder is.
QFileDevice::Permissions newFilePermissions(const QString& folder) {
  const QFileDevice::Permissions exec =
      QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther;
  return QFile::permissions(folder) & ~exec;
}

// Replaces a file of the vault. A write a kill cut short left its hidden
// temporary beside the file, in a folder the user syncs: gone first.
FileStatus replaceFile(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions,
                       const QDateTime& now) {
  Files::removeStaleTemporaries(QFileInfo(path).absolutePath(), now);
  return Files::writeAtomically(path, bytes, permissions);
}

// Queues one completion for the companion app. Failures are silent: the
// task itself is already ticked. An existing log that cannot be read is
// left alone rather than replaced by one holding only the new line.
void appendQueueEntry(const QString& root, const QString& profileId, const VaultSideQuest& quest,
                      const QDateTime& now) {
  const auto path = PathSafety::resolveUnder(root, QString::fromLatin1(VaultTasksService::kCompletionLog));
  if (!path) return;
  const FileRead read = Files::read(root, *path, VaultTasksService::kLargestFile);
  if (read.state != FileRead::State::Read && read.state != FileRead::State::Missing) return;
  QByteArray log = read.bytes;
  if (log.isEmpty()) log = kLogHeader;
  if (!log.endsWith('\n')) log.append('\n');
  log.append(VaultTasksService::completionLine(quest, profileId, now).toUtf8());
  log.append('\n');
  const QFileDevice::Permissions permissions = read.state == FileRead::State::Read
                                                   ? QFile::permissions(*path)
                                                   : newFilePermissions(QFileInfo(*path).path());
  (void)replaceFile(*path, log, permissions, now);
}

}  // namespace

QString VaultTasksService::chooserPrompt() {
  return Loc::string("vault.chooser.prompt", "Choisir le coffre");
}

QString VaultTasksService::chooserMessage() {
  return Loc::string("vault.chooser.message",
                     "Sélectionne le dossier de ton coffre (tes tâches .md), p. ex. Nestrova/coffre.");
}

std::optional<QString> VaultTasksService::folder() const {
  const auto stored = preferences_.stringValue(QString::fromLatin1(kBookmarkKey));
  if (!stored || !QDir::isAbsolutePath(*stored)) return std::nullopt;
  return stored;
}

bool VaultTasksService::setFolder(const QString& path) {
  if (!QDir::isAbsolutePath(path) || !QFileInfo(path).isDir()) return false;
  return preferences_.set(QString::fromLatin1(kBookmarkKey), QDir::cleanPath(path));
}

void VaultTasksService::forgetFolder() { preferences_.remove(QString::fromLatin1(kBookmarkKey)); }

VaultTasksService::ScanResult VaultTasksService::scan(const Clock& clock) const {
  const auto root = folder();
  if (!root) return {};
  return scan(*root, clock.now(), clock.timeZone());
}

VaultTasksService::ScanResult VaultTasksService::scan(const QString& root, const QDateTime& now,
                                                      const QTimeZone& zone) {
  ScanResult result;
  if (!QFileInfo(root).isDir()) return result;
  if (auto famille = readText(root, kProfilesFile)) result.profiles = VaultReading::profiles(*famille);

  QStringList taskFiles = {kHouseholdTasks};
  for (const VaultProfile& child : std::as_const(result.profiles)) {
    if (child.isChild() && PathSafety::isSingleSegment(child.name))
      taskFiles.append(kChildrenFolder + child.name + u'/' + kTasksFileName);
  }
  VaultScan::Tasks tasks = VaultScan::collect(readAll(root, taskFiles),
                                              readAll(root, markdownFiles(root, kListsFolder)), now, zone);
  result.quests = std::move(tasks.quests);
  result.taskLists = std::move(tasks.taskLists);
  result.listItems = std::move(tasks.listItems);
  result.activityEvents = activity(root, result.profiles, now);
  return result;
}

VaultTasksService::WriteOutcome VaultTasksService::complete(const QString& root, const VaultSideQuest& quest,
                                                            const std::optional<QString>& creditTo,
                                                            const Clock& clock) {
  if (!QFileInfo(root).isDir()) return WriteOutcome::ioError;
  const auto path = PathSafety::resolveUnder(root, quest.sourceRel);
  if (!path) return WriteOutcome::ioError;
  const bool credited = creditTo && !creditTo->isEmpty();
  // A log that leads out of the vault is refused before anything is written:
  // the tick would otherwise never reach the companion app.
  if (credited && !PathSafety::staysUnder(root, QString::fromLatin1(kCompletionLog)))
    return WriteOutcome::ioError;
  const FileRead read = Files::read(root, *path, kLargestFile);
  if (read.state != FileRead::State::Read) return WriteOutcome::ioError;

  const QDateTime now = clock.now();
  const VaultTask wanted{quest.title, false, quest.due};
  const auto completion = VaultTasksWrite::completeFile(read.bytes, wanted, now, clock.timeZone());
  if (std::holds_alternative<VaultTasksWrite::NoMatchingLine>(completion)) return WriteOutcome::notFound;
  const auto* rewrite = std::get_if<VaultTasksWrite::FileRewrite>(&completion);
  if (!rewrite) return WriteOutcome::ioError;  // not UTF-8
  if (rewrite->change.kind == VaultTasksWrite::Change::Kind::unsupportedRecurrence)
    return WriteOutcome::unsupportedRecurrence;
  // The companion app must still read the file: keep its permissions.
  if (!replaceFile(*path, rewrite->contents, QFile::permissions(*path), now).ok())
    return WriteOutcome::ioError;

  if (credited) appendQueueEntry(root, *creditTo, quest, now);
  return WriteOutcome::written;
}

QString VaultTasksService::completionLine(const VaultSideQuest& quest, const QString& profileId,
                                          const QDateTime& at) {
  const QString star = quest.star ? QString::number(*quest.star) : QStringLiteral("-");
  return QStringLiteral("- ") + at.toUTC().toString(Qt::ISODateWithMs) + QStringLiteral(" | ") + profileId +
         QStringLiteral(" | ") + star + QStringLiteral(" | ") + quest.sourceRel + QStringLiteral(" | ") +
         quest.title;
}
