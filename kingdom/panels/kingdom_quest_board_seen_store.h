#pragma once
// The contract-board offers the user has already seen ("invite:…",
// "linear:…"), kept in the preferences across launches so that an offer shows
// as new only until it was looked at or accepted. Identifiers of offers that
// no longer exist stay: the set has no limit and no expiry.
//
// The preference is read once, at creation: a missing key or a value that is
// not a list of texts reads as nothing seen. One instance per process.

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include "platform/preferences/preferences.h"

class KingdomQuestBoardSeenStore : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* kKey = "kingdom.questBoard.seenOfferIDs";

  explicit KingdomQuestBoardSeenStore(Preferences& preferences, QObject* parent = nullptr);

  const QSet<QString>& seen() const { return seen_; }
  bool isSeen(const QString& offerID) const { return seen_.contains(offerID); }

  // Adds the identifiers; when the set grew, writes it whole, sorted, and
  // says so through seenChanged. Nothing new writes and says nothing.
  void markSeen(const QStringList& offerIDs);

 signals:
  void seenChanged();

 private:
  Preferences& preferences_;
  QSet<QString> seen_;
};
