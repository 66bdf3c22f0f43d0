#pragma once
// A location service for screens' tests: a fixed status and position, and
// places by the text asked for; every call is kept.

#include <QHash>
#include <QStringList>

#include "location/location_service.h"

class FakeLocationService : public LocationService {
  Q_OBJECT

 public:
  LocationAuthorization authorization() const override { return status; }
  QList<PlaceCompletion> completions() const override { return suggestions; }

  QCoro::Task<LocationAuthorization> ensureAuthorization() override { co_return status; }
  QCoro::Task<std::optional<GeoCoordinate>> currentLocation() override;
  QCoro::Task<std::optional<Place>> resolve(PlaceCompletion completion) override;
  QCoro::Task<std::optional<Place>> resolve(QString query, std::optional<GeoCoordinate> near) override;
  void updateQuery(const QString& text, std::optional<GeoCoordinate>) override { queries.append(text); }
  void clear() override {
    suggestions.clear();
    emit completionsChanged();
  }
  // Sets the suggestions as a search answering would.
  void answer(const QList<PlaceCompletion>& completions) {
    suggestions = completions;
    emit completionsChanged();
  }
  // While held, resolving a suggestion waits for release().
  bool holdResolves = false;
  void release() { emit released(); }

  LocationAuthorization status = LocationAuthorization::notDetermined;
  std::optional<GeoCoordinate> position;  // given only with authorizedAlways
  QHash<QString, Place> places;           // by the text resolved
  QList<PlaceCompletion> suggestions;

  int locationCalls = 0;
  QStringList resolved;  // the texts resolve() was asked for
  QStringList queries;

 signals:
  void released();
};
