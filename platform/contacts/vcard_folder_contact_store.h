#pragma once
// The address book as a folder of vCards, the layout vdirsyncer keeps in sync
// with a CardDAV server: the .vcf files of the folder and of its direct
// sub-folders (one per address book), in code-point order of their paths
// relative to the folder, then the cards in file order.
//
// The folder is the preference "contacts.vcardFolder", or when it is unset,
// the first of the fallback folders that exists ($XDG_DATA_HOME/contacts,
// then ~/.contacts). Only regular files under the folder and at most 1 MB
// are read; nothing is ever written. What was read is kept in memory and
// read again only for files whose size or modification time changed.

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QProcessEnvironment>
#include <QStringList>
#include <optional>

#include "platform/contacts/contact_store.h"
#include "platform/preferences/preferences.h"

class VCardFolderContactStore : public QObject, public ContactStore {
  Q_OBJECT

 public:
  static constexpr const char* kFolderKey = "contacts.vcardFolder";
  static constexpr qint64 kLargestCardFile = 1024 * 1024;

  // The preference is read here and whenever it changes, on the thread the
  // preferences live on; the store may then be read from any thread.
  VCardFolderContactStore(Preferences& preferences, QStringList fallbackFolders, QObject* parent = nullptr);
  ~VCardFolderContactStore() override { closeGate(); }

  // $XDG_DATA_HOME/contacts (else ~/.local/share/contacts), then ~/.contacts.
  static QStringList defaultFolders(const QProcessEnvironment& environment);

  ContactsAccess access() const override;
  QList<Contact> contacts() const override;

 private:
  struct CachedFile {
    qint64 size = -1;
    qint64 modifiedNs = 0;
    quint64 generation = 0;  // the last read that saw the file
    QList<Contact> contacts;
  };

  // The folder to read, if any: the configured one, else the first fallback
  // that exists.
  std::optional<QString> folder() const;
  void readPreference(Preferences& preferences);

  const QStringList fallbackFolders_;
  mutable QMutex mutex_;
  std::optional<QString> configured_;
  mutable QString cachedFolder_;
  mutable QHash<QString, CachedFile> cache_;  // by path relative to the folder
  mutable quint64 generation_ = 0;
};
