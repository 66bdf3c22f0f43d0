#pragma once
// The household vault: a folder of markdown files the companion app keeps
// (family profiles, recurring tasks, lists, completion events). A scan reads
// it whole; a completion ticks one task line in its file and, when a family
// member is credited, queues the completion for the companion app in
// "kelvara-completions.md".
//
// Only files that lie inside the vault once their links are followed are read
// or written, and only regular files of a bounded size. A child's folder and
// a profile's event file are named from the vault's own text: a name that is
// not one plain path segment is skipped.
//
// A write replaces a file only while it is still the one read: its stamp
// (size, modification time, inode) is looked at once more just before the
// rename. A file the companion app or a sync wrote in between is read again
// and the change made anew on what it holds now.
//
// The folder is chosen by the user and kept as an absolute path under
// "vault.coffre.bookmark". scan() and complete() touch only the file system
// and may run on any thread; the folder's preference is read on the caller's.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <functional>
#include <optional>

#include "platform/clock/clock.h"
#include "platform/preferences/preferences.h"
#include "rules/core/enum_coding.h"
#include "rules/integrations/side_quest_tick.h"
#include "rules/integrations/vault_activity_event.h"
#include "rules/integrations/vault_profile.h"
#include "rules/integrations/vault_side_quest.h"
#include "rules/integrations/vault_task_list.h"

class VaultTasksService {
 public:
  static constexpr const char* kBookmarkKey = "vault.coffre.bookmark";
  static constexpr const char* kCompletionLog = "kelvara-completions.md";
  // Far above any hand-kept markdown file.
  static constexpr qint64 kLargestFile = 8 * 1024 * 1024;
  // A write that finds its file changed since its read tries this many times
  // in all before it gives up.
  static constexpr int kWriteAttempts = 3;

  enum class WriteOutcome {
    written,   // the task's line was rewritten and the file replaced
    notFound,  // the file was read, but no open line matches the task
    // No folder; the file, or the log when a profile is credited, outside it;
    // unreadable, not UTF-8, or not saved.
    ioError,
    // The line repeats in a way that cannot be computed: it is left open and
    // unchanged, and nothing is queued for the companion app.
    unsupportedRecurrence,
    // The file changed between each read and its rename, kWriteAttempts
    // times: nothing was written.
    changedMeanwhile,
  };

  struct ScanResult {
    QList<VaultSideQuest> quests;  // at most 100, the earliest due first
    qint64 pending = 0;            // files not yet on this machine: none on a local folder
    QList<VaultProfile> profiles;
    QList<VaultTaskList> taskLists;
    QList<VaultTaskListItem> listItems;
    QList<VaultActivityEvent> activityEvents;  // oldest first
    QStringList tooLarge;  // files over kLargestFile, left unread, relative to the root
    bool readable = false;  // the folder was there to read: without it every list is empty
    bool operator==(const ScanResult&) const = default;
  };

  explicit VaultTasksService(Preferences& preferences) : preferences_(preferences) {}

  // The texts of the folder chooser.
  static QString chooserPrompt();
  static QString chooserMessage();

  bool hasFolder() const { return folder().has_value(); }
  // The chosen folder as stored; absent when none (or not an absolute path).
  std::optional<QString> folder() const;
  // Keeps an existing folder, given by its absolute path; false otherwise.
  bool setFolder(const QString& path);
  void forgetFolder();

  ScanResult scan(const Clock& clock) const;
  // The whole vault at `root`, as of `now`, days read in `zone`. Never fails:
  // what cannot be read gives less.
  static ScanResult scan(const QString& root, const QDateTime& now, const QTimeZone& zone);

  // Called with a file's absolute path just before a write renames its new
  // copy over it: where a test plays the companion app writing that file.
  using BeforeRename = std::function<void(const QString& path)>;

  // Ticks the quest's line in its file (a recurring line moves to its next
  // day), keeping the file's permissions and every other byte; then, when a
  // profile is credited, appends the completion to the log. Blocking: run it
  // on the write queue.
  static WriteOutcome complete(const QString& root, const VaultSideQuest& quest,
                               const std::optional<QString>& creditTo, const Clock& clock,
                               const BeforeRename& beforeRename = {});
  // What the tick's file shows of it now (VaultReading::traceOfTick): gone
  // when the file is no longer there or not text; none when the vault or
  // the file cannot be read now (the tick then waits).
  static std::optional<SideQuestTick::Trace> traceOfTick(const QString& root, const SideQuestTick& tick,
                                                         const QTimeZone& zone);
  // "- <UTC time, milliseconds> | <profile> | <star or -> | <file> | <title>"
  static QString completionLine(const VaultSideQuest& quest, const QString& profileId, const QDateTime& at);

 private:
  Preferences& preferences_;
};

template <>
struct EnumTable<VaultTasksService::WriteOutcome> {
  using O = VaultTasksService::WriteOutcome;
  static constexpr EnumCase<O> cases[] = {{O::written, "written"},
                                          {O::notFound, "notFound"},
                                          {O::ioError, "ioError"},
                                          {O::unsupportedRecurrence, "unsupportedRecurrence"},
                                          {O::changedMeanwhile, "changedMeanwhile"}};
};
