#pragma once
// The people of the kingdom: every person the user meets across the sources,
// with the keys they are recognised by and their reputation tally, plus the
// ledger of interactions already credited. Kept as one book in
// "inhabitants-v1.json" and, as the same JSON data, under "inhabitants.v1"
// in the shared key-value store, merged with it record by record. The file
// and the store hold every credited id; the shared copy only the greatest
// kLedgerLimit of them, so an interaction is credited once here however many
// the calendar holds.
//
// The shared copy is adopted when the store is created, four seconds later
// and on every change made from outside; adoption never raises the version
// and never writes to the shared store. Each commit raises the version and
// writes the book, merged with the shared copy, back to the shared store.
// One instance per process; everything runs on its thread. Neither a file
// nor a shared value that cannot be decoded is ever written over: each is
// kept aside and reported (problemReported).

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <chrono>
#include <functional>

#include "data/cloud_record_key.h"
#include "data/inhabitant_book.h"
#include "data/store_file.h"
#include "platform/clock/clock.h"
#include "platform/clock/scheduler.h"
#include "platform/cloud_kv/cloud_key_value_store.h"
#include "platform/paths/app_folders.h"
#include "rules/kingdom/inhabitant.h"
#include "rules/kingdom/inhabitant_ingestion.h"
#include "rules/kingdom/inhabitant_observation.h"
#include "rules/kingdom/inhabitant_reputation_event.h"

class InhabitantStore : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* kFileName = "inhabitants-v1.json";
  static constexpr const char* kCloudKey = "inhabitants.v1";
  static constexpr qsizetype kLedgerLimit = 20000;

  InhabitantStore(const AppFolders& folders, CloudKeyValueStore& cloud, Scheduler& scheduler,
                  const Clock& clock, QObject* parent = nullptr);

  const QList<Inhabitant>& book() const { return book_; }
  qint64 version() const { return version_; }
  const QSet<QString>& countedInteractions() const { return ledger_; }
  const QString& lastProblem() const { return lastProblem_; }
  // Its unreadable file and shared values kept aside so far, each reported
  // when it went.
  QList<KeptAside> keptAside() const { return file_.keptAside() + cloud_.keptAside(); }

  // Records every person seen (last seen now) and credits each interaction
  // not yet counted; saves and shares only when the book or the ledger
  // changed. Two empty lists change nothing.
  void ingest(const QList<InhabitantObservation>& observations,
              const QList<InhabitantReputationEvent>& reputation);
  // The same in two halves, the long one on a worker: `ingestion` works it
  // out over what the store holds now (read here, on the interface thread),
  // and `adopt` commits what it gave, unless the book or the ledger changed
  // meanwhile (false then, and nothing changes).
  std::function<InhabitantIngestion(const QList<InhabitantObservation>&,
                                    const QList<InhabitantReputationEvent>&)>
  ingestion() const;
  bool adopt(const InhabitantIngestion& ingestion);

  // Record by record: a record both books hold comes from the one seen last
  // (the local one on a tie, or when neither was seen), with the aliases of
  // both. Local ids in local order, then the cloud's new ones in its order.
  static QList<Inhabitant> merge(const QList<Inhabitant>& local, const QList<Inhabitant>& cloud);
  // At most kLedgerLimit ids: the greatest in string order stay. The shared
  // copy's rule, to keep it small; this device's file keeps every id.
  static QSet<QString> boundedLedger(const QSet<QString>& ledger);

 signals:
  void bookChanged();
  void problemReported(const QString& message);

 private:
  void loadLocal();
  void adoptCloudIfDifferent();
  void reseedCloudIfLocalAhead();
  // Without `force`, a list equal to the book changes nothing.
  void commit(const QList<Inhabitant>& inhabitants, bool force);
  void persistLocalOnly();
  void writeMergedToCloud(const InhabitantBook& book);
  void report(const QString& problem);
  // Whether writing `local` into the shared ledger would change it, that is
  // whether an id it lacks would survive the bound.
  static bool sharedLedgerLacks(const QSet<QString>& local, const QSet<QString>& shared);

  const Clock& clock_;
  StoreFile file_;
  CloudRecordKey cloud_;
  QList<Inhabitant> book_;
  qint64 version_ = 0;
  QSet<QString> ledger_;
  // Raised at every change of the book or the ledger.
  qint64 revision_ = 0;
  QString lastProblem_;
};
