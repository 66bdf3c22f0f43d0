/*
 * Turns a folder of vCards into a list of contacts. Each read lists the files afresh, compares
 * size and modification time with the cache, and parses just the files that are new or changed.
 * The mutex guards the configured folder and the cache; it is not recursive, so folder(), which
 * locks it, has to be called before contacts() takes the lock.
 */
#include "platform/contacts/vcard_folder_contact_store.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include "platform/contacts/vcard_reader.h"
#include "platform/paths/files.h"
#include "platform/paths/xdg_app_folders.h"
#include "rules/core/text.h"

namespace {

bool readableFolder(const QString& path) {
  const QFileInfo info(path);
  // Read permission lets the names be listed, but opening the files inside also needs the folder's
  // execute permission.
  return info.isDir() && info.isReadable() && info.isExecutable();
}

struct CardFile {
  QString relative;  // "book.vcf", "sub/book.vcf"
  qint64 size = 0;
  qint64 modifiedNs = 0;
};

bool isCardFileName(const char* name) {
  const size_t length = std::strlen(name);
  return length > 4 && name[0] != '.' && strcasecmp(name + length - 4, ".vcf") == 0;
}

// The .vcf files of a folder (links followed for their size and time: the
// reader checks that they stay under the root). Hidden entries are skipped.
void listFolder(const QByteArray& path, const QString& prefix, QList<CardFile>* files,
                QStringList* subFolders) {
  // A folder that cannot be opened adds nothing, so one unreadable sub-folder does not stop the
  // others from being read.
  DIR* dir = ::opendir(path.constData());
  if (!dir) return;
  const int fd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    const char* name = entry->d_name;
    if (name[0] == '.') continue;
    const bool card = isCardFileName(name);
    // Without a sub-folder list, a name that is not a card cannot matter, which saves the stat.
    // With one, it may still be a folder.
    if (!card && !subFolders) continue;
    struct stat info {};
    // Also skips links whose target is missing and files deleted since they were listed.
    if (::fstatat(fd, name, &info, 0) != 0) continue;
    const QString relative = prefix + QFile::decodeName(name);
    // Tested before the card case, so a folder named "old.vcf" directly under the root is searched
    // like any other sub-folder.
    if (S_ISDIR(info.st_mode)) {
      if (subFolders) subFolders->append(relative);
    } else if (card && S_ISREG(info.st_mode)) {
      files->append({relative, qint64(info.st_size),
                     qint64(info.st_mtim.tv_sec) * 1000000000 + qint64(info.st_mtim.tv_nsec)});
    }
  }
  ::closedir(dir);
}

// The folder's cards and those of its direct sub-folders, in code-point
// order of their relative paths.
QList<CardFile> cardFiles(const QString& root) {
  QList<CardFile> files;
  QStringList subFolders;
  listFolder(QFile::encodeName(root), QString(), &files, &subFolders);
  // The null list stops the search one level down: "a/b.vcf" is found, "a/b/c.vcf" is not.
  for (const QString& sub : subFolders)
    listFolder(QFile::encodeName(root + u'/' + sub), sub + u'/', &files, nullptr);
  // The directory listing comes in no set order. Sorting whole relative paths mixes both levels:
  // "a.vcf", "b/x.vcf", "c.vcf".
  std::sort(files.begin(), files.end(),
            [](const CardFile& a, const CardFile& b) { return Text::scalarLess(a.relative, b.relative); });
  return files;
}

}  // namespace

VCardFolderContactStore::VCardFolderContactStore(Preferences& preferences, QStringList fallbackFolders,
                                                 QObject* parent)
    : QObject(parent), fallbackFolders_(std::move(fallbackFolders)) {
  readPreference(preferences);
  connect(&preferences, &Preferences::changed, this, [this, &preferences](const QString& key) {
    if (key == QLatin1String(kFolderKey)) readPreference(preferences);
  });
}

QStringList VCardFolderContactStore::defaultFolders(const QProcessEnvironment& environment) {
  return {XdgAppFolders::dataHome(environment) + QStringLiteral("/contacts"),
          XdgAppFolders::home(environment) + QStringLiteral("/.contacts")};
}

void VCardFolderContactStore::readPreference(Preferences& preferences) {
  const std::optional<QString> value = preferences.stringValue(QString::fromLatin1(kFolderKey));
  QMutexLocker lock(&mutex_);
  // A blank value counts as unset, so the fallback folders apply. The cache is left alone here, as
  // contacts() notices a changed folder itself.
  configured_ = value && !value->trimmed().isEmpty() ? value : std::nullopt;
}

std::optional<QString> VCardFolderContactStore::folder() const {
  {
    QMutexLocker lock(&mutex_);
    // A configured folder is returned even when it does not exist; access() then reports denied
    // instead of turning to a fallback.
    if (configured_) return configured_;
  }
  for (const QString& candidate : fallbackFolders_)
    if (QFileInfo::exists(candidate)) return candidate;
  return std::nullopt;
}

ContactsAccess VCardFolderContactStore::access() const {
  const std::optional<QString> root = folder();
  if (!root) return ContactsAccess::notDetermined;
  return readableFolder(*root) ? ContactsAccess::granted : ContactsAccess::denied;
}

QList<Contact> VCardFolderContactStore::contacts() const {
  const std::optional<QString> root = folder();
  if (!root || !readableFolder(*root)) return {};
  // Held for the whole read, so a second caller waits and then finds the cache filled.
  QMutexLocker lock(&mutex_);
  // Entries are keyed by relative path, so a "book.vcf" of the former folder could pass for one in
  // the new folder with the same size and time.
  if (cachedFolder_ != *root) {
    cache_.clear();
    cachedFolder_ = *root;
  }
  const QList<CardFile> files = cardFiles(*root);
  // The number marks what this read saw. If "a.vcf" and "b.vcf" carry 7 and "b.vcf" is then
  // deleted, the next read stamps "a.vcf" with 8 and drops the entry still at 7.
  const quint64 generation = ++generation_;
  QList<Contact> out;
  for (const CardFile& f : files) {
    auto cached = cache_.find(f.relative);
    if (cached == cache_.end() || cached->size != f.size || cached->modifiedNs != f.modifiedNs) {
      // The outdated entry goes before the checks below, so a file that has grown too large or
      // cannot be read does not keep its former contacts.
      if (cached != cache_.end()) cache_.erase(cached);
      if (f.size > kLargestCardFile) continue;
      const FileRead read = Files::read(*root, f.relative, kLargestCardFile);
      // Nothing is cached for a failed read, so the next call tries the file again even if its
      // size and time are the same.
      if (read.state != FileRead::State::Read) continue;
      cached = cache_.insert(f.relative, {f.size, f.modifiedNs, generation, VCardReader::read(read.bytes)});
    }
    cached->generation = generation;
    out.append(cached->contacts);
  }
  // Files gone since the last read are forgotten.
  cache_.removeIf([generation](const auto& entry) { return entry.value().generation != generation; });
  return out;
}
