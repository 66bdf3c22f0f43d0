#pragma once
// The user's own links from a quest offer's giver to a person on the kingdom
// map: each of the giver's alias keys ("email:…", "name:…") maps to the
// chosen actor id, so that the map hands that person the giver's offers
// before trying any match of its own.
//
// The map lives in the preference "kingdom.questBoard.giverAliases", read
// once at creation: a stored value of another shape (not a map, or any
// value that is not a text) is ignored whole and the store starts empty.
// Links are never removed by themselves: one pointing at a person no longer
// on the map stays until the user unlinks the offer.

#include <QHash>
#include <QObject>
#include <QString>

#include "platform/preferences/preferences.h"
#include "rules/kingdom/quest_offers.h"

class KingdomGiverAliasStore : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* kKey = "kingdom.questBoard.giverAliases";

  explicit KingdomGiverAliasStore(Preferences& preferences, QObject* parent = nullptr);

  // Alias key -> map actor id.
  const QHash<QString, QString>& aliases() const { return aliases_; }

  // Every alias key of the offer now names the actor; an offer without a
  // key changes and writes nothing.
  void link(const QuestOffers::Offer& offer, const QString& actorID);
  // Removes every alias key of the offer; when none was there, nothing is written.
  void unlink(const QuestOffers::Offer& offer);
  bool hasAlias(const QuestOffers::Offer& offer) const;

 signals:
  void aliasesChanged();

 private:
  void store();

  Preferences& preferences_;
  QHash<QString, QString> aliases_;
};
