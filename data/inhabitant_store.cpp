/*
 * Keeps the book, its version and the ledger in memory and reconciles them with the local file and
 * the shared copy. Changes arrive by two paths: commit raises the version, saves and writes the
 * shared copy, while adoptCloudIfDifferent merges the shared copy in and saves locally only. Both
 * raise revision_, by which adopt recognises a result worked out from an older state. Merging
 * unites the records and ledgers and takes the greater version, so repeating it with the same
 * shared copy changes nothing.
 */
#include "data/inhabitant_store.h"

#include <QHash>
#include <algorithm>
#include <optional>
#include <utility>

#include "rules/core/calendar_time.h"
#include "rules/core/canonical_order.h"
#include "rules/core/text.h"
#include "rules/kingdom/inhabitant_ingestion.h"

InhabitantStore::InhabitantStore(const AppFolders& folders, CloudKeyValueStore& cloud, Scheduler& scheduler,
                                 const Clock& clock, QObject* parent)
    : QObject(parent),
      clock_(clock),
      file_(folders, QLatin1String(kFileName), clock),
      cloud_(cloud, QLatin1String(kCloudKey), folders, clock) {
  // The order matters: loadLocal replaces the members outright, so it has to come before the
  // shared copy is merged in, and the reseed must compare the merged state, not the bare file.
  loadLocal();
  adoptCloudIfDifferent();
  reseedCloudIfLocalAhead();

  // Only the second callback writes back. The first just adopts, so a change from outside is not
  // answered with a write of our own.
  cloud_.follow(
      this, scheduler, [this] { adoptCloudIfDifferent(); },
      [this] {
        adoptCloudIfDifferent();
        reseedCloudIfLocalAhead();
      });
}

void InhabitantStore::ingest(const QList<InhabitantObservation>& observations,
                             const QList<InhabitantReputationEvent>& reputation) {
  if (observations.isEmpty() && reputation.isEmpty()) return;
  adopt(ingestion()(observations, reputation));
}

std::function<InhabitantIngestion(const QList<InhabitantObservation>&,
                                  const QList<InhabitantReputationEvent>&)>
InhabitantStore::ingestion() const {
  // Captures copies and never `this`, so a worker can run it while the store moves on. The time is
  // taken once here, so everyone in one ingest gets the same stamp.
  return [revision = revision_, book = book_, counted = ledger_,
          now = CalendarTime::formatIso8601(clock_.now(), QTimeZone::utc())](
             const QList<InhabitantObservation>& observations,
             const QList<InhabitantReputationEvent>& reputation) {
    return InhabitantIngestion::of(revision, book, counted, observations, reputation, now);
  };
}

bool InhabitantStore::adopt(const InhabitantIngestion& ingestion) {
  // Checked before anything is assigned. A result worked out at revision 3 is refused once an
  // adoption has moved the store to 4, since committing it would drop what that adoption brought.
  if (ingestion.revision != revision_) return false;
  // Set before commit, which saves and shares ledger_. commit compares only the people, so a
  // ledger that grew has to force it; otherwise an interaction that altered no record would not be
  // saved.
  ledger_ = ingestion.counted;
  commit(ingestion.inhabitants, ingestion.countedGrew);
  return true;
}

QList<Inhabitant> InhabitantStore::merge(const QList<Inhabitant>& local, const QList<Inhabitant>& cloud) {
  // Ids compare as the same text whatever their normal form.
  QHash<QString, Inhabitant> byID;
  QStringList order;
  for (const Inhabitant& inhabitant : local) {
    const QString id = Text::nfc(inhabitant.id);
    // An id repeated in the local list keeps its first position but its last record.
    if (!byID.contains(id)) order.append(id);
    byID.insert(id, inhabitant);
  }
  for (const Inhabitant& theirs : cloud) {
    const QString id = Text::nfc(theirs.id);
    auto it = byID.find(id);
    if (it == byID.end()) {
      byID.insert(id, theirs);
      order.append(id);
      continue;
    }
    const Inhabitant& ours = *it;
    // A missing date becomes empty text, which sorts before any date: never seen loses to seen,
    // and two never seen tie, which keeps ours.
    const bool theirsIsLater = Text::compareCanonically(theirs.lastSeenISO.value_or(QString()),
                                                        ours.lastSeenISO.value_or(QString())) > 0;
    // Built in a copy because `ours` refers into the hash entry that is overwritten at the end.
    Inhabitant merged = theirsIsLater ? theirs : ours;
    merged.aliases = ours.aliases;
    merged.aliases.unite(theirs.aliases);
    *it = merged;
  }
  QList<Inhabitant> result;
  result.reserve(order.size());
  for (const QString& id : order) result.append(byID.value(id));
  return result;
}

QSet<QString> InhabitantStore::boundedLedger(const QSet<QString>& ledger) {
  if (ledger.size() <= kLedgerLimit) return ledger;
  // Only the cut matters, not the order on either side of it: each id is
  // normalised once and partitioned, not sorted.
  QList<std::pair<QString, QString>> keyed;  // the normal form, then the id
  keyed.reserve(ledger.size());
  for (const QString& id : ledger) keyed.append({Text::nfc(id), id});
  // With 20005 ids the cut stands at index 5: the five smallest fall before it and 20000 stay. The
  // early return above keeps it from landing before begin().
  const auto cut = keyed.end() - kLedgerLimit;
  std::nth_element(keyed.begin(), cut, keyed.end(),
                   [](const auto& a, const auto& b) { return Text::scalarLess(a.first, b.first); });
  QSet<QString> kept;
  kept.reserve(kLedgerLimit);
  for (auto it = cut; it != keyed.end(); ++it) kept.insert(it->second);
  return kept;
}

bool InhabitantStore::sharedLedgerLacks(const QSet<QString>& local, const QSet<QString>& shared) {
  // What the shared copy would keep of the union: a full copy already holds
  // every local id at or above its own smallest.
  std::optional<QString> smallest;
  for (const QString& id : local) {
    if (shared.contains(id)) continue;
    // Below the limit a missing id counts as a change straight away. This also keeps min_element
    // below from running on an empty set.
    if (shared.size() < kLedgerLimit) return true;
    if (!smallest) {
      // Scans the whole shared ledger, so it is done once, and only when a full ledger lacks a
      // local id.
      smallest = *std::min_element(shared.cbegin(), shared.cend(), Text::canonicalLess);
    }
    if (Text::compareCanonically(id, *smallest) > 0) return true;
  }
  return false;
}

void InhabitantStore::loadLocal() {
  QString problem;
  const auto book = file_.load<InhabitantBook>(&problem);
  if (!problem.isEmpty()) report(problem);
  if (!book) return;
  book_ = book->inhabitants;
  version_ = book->version;
  ledger_ = book->countedInteractions;
  ++revision_;
  emit bookChanged();
}

void InhabitantStore::adoptCloudIfDifferent() {
  const auto cloud = cloud_.read<InhabitantBook>();
  if (!cloud.record) return;
  const QList<Inhabitant> merged = merge(book_, cloud.record->inhabitants);
  const qint64 version = std::max(version_, cloud.record->version);
  // A subset test: true when the shared ledger holds at least one id that is not here yet.
  const bool ledgerGrows = !ledger_.contains(cloud.record->countedInteractions);
  if (merged == book_ && !ledgerGrows && version == version_) return;
  const bool bookDiffers = merged != book_;
  book_ = merged;
  version_ = version;
  ledger_.unite(cloud.record->countedInteractions);
  ++revision_;
  if (bookDiffers) emit bookChanged();
  persistLocalOnly();
}

void InhabitantStore::reseedCloudIfLocalAhead() {
  if (book_.isEmpty()) return;
  const auto cloud = cloud_.read<InhabitantBook>();
  if (cloud.record) {
    // List equality includes order, so the same records in another order also count as not up to
    // date.
    const bool upToDate = merge(book_, cloud.record->inhabitants) == cloud.record->inhabitants &&
                          !sharedLedgerLacks(ledger_, cloud.record->countedInteractions) &&
                          cloud.record->version >= version_;
    if (upToDate) return;
  }
  writeMergedToCloud({book_, version_, ledger_});
}

void InhabitantStore::commit(const QList<Inhabitant>& inhabitants, bool force) {
  if (!force && inhabitants == book_) return;
  const bool bookDiffers = inhabitants != book_;
  book_ = inhabitants;
  ++revision_;
  // Never decreases; at the very top it stays there.
  if (version_ < std::numeric_limits<qint64>::max()) ++version_;
  if (bookDiffers) emit bookChanged();
  persistLocalOnly();
  writeMergedToCloud({book_, version_, ledger_});
}

void InhabitantStore::persistLocalOnly() {
  const FileStatus status = file_.save(InhabitantBook{book_, version_, ledger_});
  if (!status.ok()) report(status.error);
}

void InhabitantStore::writeMergedToCloud(const InhabitantBook& book) {
  // Read again right before writing, so records and ids the shared copy holds are merged in, not
  // replaced.
  const auto cloud = cloud_.read<InhabitantBook>();
  InhabitantBook merged = book;
  if (cloud.record) {
    merged.inhabitants = merge(book.inhabitants, cloud.record->inhabitants);
    merged.version = std::max(book.version, cloud.record->version);
    merged.countedInteractions.unite(cloud.record->countedInteractions);
  }
  // Bounded after the union, which can exceed the limit even when both sides are within it. Only
  // this copy is cut; ledger_ stays whole.
  merged.countedInteractions = boundedLedger(merged.countedInteractions);
  const CloudRecordKey::Write written = cloud_.write(merged, cloud);
  if (!written.report.isEmpty()) report(written.report);
}

void InhabitantStore::report(const QString& problem) {
  // Problems met in the constructor are signalled before anyone can connect, so the latest one is
  // also kept for reading.
  lastProblem_ = problem;
  emit problemReported(problem);
}
