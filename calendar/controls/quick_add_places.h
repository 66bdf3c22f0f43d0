#pragma once
// The place side of a quick-add sentence: the place words feed the location
// service's suggestions 250 ms after they last changed, the highlighted
// suggestion is resolved into the place that creating will use, and a
// suggestion picked with the mouse stays while the words only grow from it.
// Every quick-add field with place suggestions keeps its place state here.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <optional>

#include <QCoroTask>

#include "platform/clock/scheduler.h"
#include "rules/calendar/geo_coordinate.h"
#include "rules/calendar/place.h"
#include "rules/calendar/place_completion.h"

class LocationService;

class QuickAddPlaces : public QObject {
  Q_OBJECT

 public:
  static constexpr int maxShown = 4;
  static constexpr std::chrono::milliseconds debounce{250};

  // What creating needs, taken before the field is cleared.
  struct Submission {
    std::optional<Place> place;
    QList<PlaceCompletion> completions;
    int selected = 0;
  };

  QuickAddPlaces(LocationService& location, Scheduler& scheduler, QObject* parent = nullptr);
  ~QuickAddPlaces() override;

  // The suggestions listed: the service's first four.
  QList<PlaceCompletion> shown() const;
  // Listed while nothing was picked and there are suggestions for words.
  bool listVisible() const;
  int selected() const { return selected_; }
  const std::optional<Place>& selectedPlace() const { return selectedPlace_; }
  const QString& lastQuery() const { return lastQuery_; }
  bool picked() const { return picked_; }
  const std::optional<GeoCoordinate>& userCoordinate() const { return userCoordinate_; }

  // The place words of the sentence now (empty when it names no place).
  void updateQuery(const QString& words);
  // Ends the search and forgets every place.
  void reset();
  // Gaining the keyboard fetches the user's position once (until one comes
  // back); losing it resets.
  void focusChanged(bool focused);
  // Moves the highlight over the listed suggestions, wrapping, and resolves it.
  void move(int delta);
  // Highlights a suggestion and resolves it into the selected place.
  void resolveSelection(int index);
  // A click on a listed suggestion: it closes the list and stays while the
  // words only grow from those of the moment.
  void pick(int index);

  Submission submission() const;
  // The submission's place, else the highlighted suggestion's (the first one
  // when nothing was moved), else none.
  static QCoro::Task<std::optional<Place>> placeFor(LocationService& location, Submission submission);

 signals:
  void changed();

 private:
  void forgetPlace();
  static QCoro::Task<> resolveInto(QPointer<QuickAddPlaces> self, PlaceCompletion completion, quint64 ticket);
  static QCoro::Task<> locate(QPointer<QuickAddPlaces> self);

  LocationService& location_;
  Scheduler& scheduler_;
  QString lastQuery_;
  QString pickedQuery_;
  bool picked_ = false;
  int selected_ = 0;
  std::optional<Place> selectedPlace_;
  std::optional<GeoCoordinate> userCoordinate_;
  bool locating_ = false;
  Scheduler::TaskId search_ = 0;
  // Bumped whenever the selected place is forgotten or asked again: a
  // resolution that comes back under another ticket is dropped.
  quint64 ticket_ = 0;
};
