#include "services/vault/vault_tasks_service.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <functional>

#include "platform/event_store/vdir_index.h"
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

// A vault file's text, when it is a regular UTF-8 file inside the vault. One
// over the size limit is named in `tooLarge`.
std::optional<QString> readText(const QString& root, const QString& relative, QStringList& tooLarge) {
  const FileRead read = Files::read(root, relative, VaultTasksService::kLargestFile);
  if (read.state == FileRead::State::TooLarge) tooLarge.append(relative);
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

QList<VaultScan::FileText> readAll(const QString& root, const QStringList& files, QStringList& tooLarge) {
  QList<VaultScan::FileText> out;
  for (const QString& file : files) {
    if (auto text = readText(root, file, tooLarge)) out.append({file, *text});
  }
  return out;
}

QList<VaultActivityEvent> activity(const QString& root, const QList<VaultProfile>& profiles,
                                   const QDateTime& now, QStringList& tooLarge) {
  QList<VaultActivityEvent> events;
  for (const VaultProfile& profile : profiles) {
    if (!PathSafety::isSingleSegment(profile.id)) continue;
    if (auto text = readText(root, QStringLiteral("gami-") + profile.id + QStringLiteral(".md"), tooLarge))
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

enum class Replace { written, declined, changedMeanwhile, failed };

// What a write makes of a file as read: its new bytes, or none to leave it.
using Change = std::function<std::optional<QByteArray>(const FileRead& read)>;

// Replaces the file at `path` (absolute, inside the vault) with what `change`
// makes of it, only while it is still the file that was read: a file written
// in between by another program is read again and changed anew. A file that
// exists keeps its permissions; a new one gets `newFile`. A write a kill cut
// short left its hidden temporary beside the file, in a folder the user
// syncs: gone first.
Replace replaceChecked(const QString& root, const QString& path, const Change& change,
                       QFileDevice::Permissions newFile, const QDateTime& now,
                       const VaultTasksService::BeforeRename& beforeRename) {
  Files::removeStaleTemporaries(QFileInfo(path).absolutePath(), now);
  const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
  for (int attempt = 0; attempt < VaultTasksService::kWriteAttempts; ++attempt) {
    // Equal stamps around the read: they are the stamp of the bytes read.
    const auto before = VdirIndex::stampOf(path, canonicalRoot);
    const FileRead read = Files::read(root, path, VaultTasksService::kLargestFile);
    const auto after = VdirIndex::stampOf(path, canonicalRoot);
    if (before != after) continue;
    const std::optional<QByteArray> bytes = change(read);
    if (!bytes) return Replace::declined;
    // A file the user marked read-only is not replaced (the folder lets
    // anyone who may write there rename over it).
    if (after && !Files::checkWritableFile(path).ok()) return Replace::failed;
    Files::Temporary temporary;
    const QFileDevice::Permissions permissions = after ? QFile::permissions(path) : newFile;
    if (!Files::writeTemporary(path, *bytes, permissions, &temporary).ok()) return Replace::failed;
    if (beforeRename) beforeRename(path);
    // The last look before the rename: what the companion app wrote since
    // the read is never overwritten.
    if (VdirIndex::stampOf(path, canonicalRoot) != after) {
      temporary.discard();
      continue;
    }
    return Files::replaceWithTemporary(path, temporary).ok() ? Replace::written : Replace::failed;
  }
  return Replace::changedMeanwhile;
}

// Queues one completion for the companion app. Failures are silent: the
// task itself is already ticked. An existing log that cannot be read is
// left alone rather than replaced by one holding only the new line, and one
// the companion app emptied meanwhile is not filled again with what it took.
void appendQueueEntry(const QString& root, const QString& profileId, const VaultSideQuest& quest,
                      const QDateTime& now, const VaultTasksService::BeforeRename& beforeRename) {
  const auto path = PathSafety::resolveUnder(root, QString::fromLatin1(VaultTasksService::kCompletionLog));
  if (!path) return;
  const QByteArray line = VaultTasksService::completionLine(quest, profileId, now).toUtf8() + '\n';
  const Change append = [&](const FileRead& read) -> std::optional<QByteArray> {
    if (read.state != FileRead::State::Read && read.state != FileRead::State::Missing) return std::nullopt;
    QByteArray log = read.bytes;
    if (log.isEmpty()) log = kLogHeader;
    if (!log.endsWith('\n')) log.append('\n');
    return log + line;
  };
  (void)replaceChecked(root, *path, append, newFilePermissions(QFileInfo(*path).path()), now, beforeRename);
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
  const QFileInfo folder(root);
  if (!folder.isDir() || !folder.isReadable()) return result;
  result.readable = true;
  QStringList& tooLarge = result.tooLarge;
  if (auto famille = readText(root, kProfilesFile, tooLarge))
    result.profiles = VaultReading::profiles(*famille);

  QStringList taskFiles = {kHouseholdTasks};
  for (const VaultProfile& child : std::as_const(result.profiles)) {
    if (child.isChild() && PathSafety::isSingleSegment(child.name))
      taskFiles.append(kChildrenFolder + child.name + u'/' + kTasksFileName);
  }
  const QList<VaultScan::FileText> taskTexts = readAll(root, taskFiles, tooLarge);
  const QList<VaultScan::FileText> listTexts = readAll(root, markdownFiles(root, kListsFolder), tooLarge);
  VaultScan::Tasks tasks = VaultScan::collect(taskTexts, listTexts, now, zone);
  result.quests = std::move(tasks.quests);
  result.taskLists = std::move(tasks.taskLists);
  result.listItems = std::move(tasks.listItems);
  result.activityEvents = activity(root, result.profiles, now, tooLarge);
  return result;
}

VaultTasksService::WriteOutcome VaultTasksService::complete(const QString& root, const VaultSideQuest& quest,
                                                            const std::optional<QString>& creditTo,
                                                            const Clock& clock,
                                                            const BeforeRename& beforeRename) {
  if (!QFileInfo(root).isDir()) return WriteOutcome::ioError;
  const auto path = PathSafety::resolveUnder(root, quest.sourceRel);
  if (!path) return WriteOutcome::ioError;
  const bool credited = creditTo && !creditTo->isEmpty();
  // A log that leads out of the vault is refused before anything is written:
  // the tick would otherwise never reach the companion app.
  if (credited && !PathSafety::staysUnder(root, QString::fromLatin1(kCompletionLog)))
    return WriteOutcome::ioError;

  const QDateTime now = clock.now();
  const VaultTask wanted{quest.title, false, quest.due};
  WriteOutcome outcome = WriteOutcome::ioError;
  const Change tick = [&](const FileRead& read) -> std::optional<QByteArray> {
    // Gone since the list: the task is nowhere to tick.
    outcome = read.state == FileRead::State::Missing ? WriteOutcome::notFound : WriteOutcome::ioError;
    if (read.state != FileRead::State::Read) return std::nullopt;
    const auto completion = VaultTasksWrite::completeFile(read.bytes, wanted, now, clock.timeZone());
    if (std::holds_alternative<VaultTasksWrite::NoMatchingLine>(completion)) {
      outcome = WriteOutcome::notFound;
      return std::nullopt;
    }
    const auto* rewrite = std::get_if<VaultTasksWrite::FileRewrite>(&completion);
    if (!rewrite) return std::nullopt;  // not UTF-8
    if (rewrite->change.kind == VaultTasksWrite::Change::Kind::unsupportedRecurrence) {
      outcome = WriteOutcome::unsupportedRecurrence;
      return std::nullopt;
    }
    outcome = WriteOutcome::written;
    return rewrite->contents;
  };
  switch (replaceChecked(root, *path, tick, Files::kPrivateFile, now, beforeRename)) {
    case Replace::written:
      break;
    case Replace::declined:
      return outcome;
    case Replace::changedMeanwhile:
      return WriteOutcome::changedMeanwhile;
    case Replace::failed:
      return WriteOutcome::ioError;
  }
  if (credited) appendQueueEntry(root, *creditTo, quest, now, beforeRename);
  return WriteOutcome::written;
}

std::optional<SideQuestTick::Trace> VaultTasksService::traceOfTick(const QString& root,
                                                                   const SideQuestTick& tick,
                                                                   const QTimeZone& zone) {
  const QFileInfo folder(root);
  if (!folder.isDir() || !folder.isReadable()) return std::nullopt;
  const FileRead read = Files::read(root, tick.sourceRel.value_or(QString()), kLargestFile);
  switch (read.state) {
    case FileRead::State::Read:
      break;
    case FileRead::State::Missing:
    case FileRead::State::OutsideRoot:
    case FileRead::State::NotRegular:
      return SideQuestTick::Trace::gone;
    case FileRead::State::Failed:
    case FileRead::State::TooLarge:
      return std::nullopt;
  }
  const auto text = VaultTasksWrite::fileText(read.bytes);
  const auto* contents = std::get_if<QString>(&text);
  if (!contents) return SideQuestTick::Trace::gone;
  return VaultReading::traceOfTick(*contents, tick, zone);
}

QString VaultTasksService::completionLine(const VaultSideQuest& quest, const QString& profileId,
                                          const QDateTime& at) {
  const QString star = quest.star ? QString::number(*quest.star) : QStringLiteral("-");
  return QStringLiteral("- ") + at.toUTC().toString(Qt::ISODateWithMs) + QStringLiteral(" | ") + profileId +
         QStringLiteral(" | ") + star + QStringLiteral(" | ") + quest.sourceRel + QStringLiteral(" | ") +
         quest.title;
}
