#pragma once
// The quest card's "LIEU" block: the small map once the place's coordinate
// is known, the place's text, the driving line once it is known, and the
// button that opens driving directions on the web map.

#include <QPointer>
#include <QWidget>

#include "app/place_services.h"
#include "calendar/card/location_block_model.h"

class PlaceMapView;
class ThemedText;
class FilledCardButton;

class LocationBlock : public QWidget {
  Q_OBJECT

 public:
  // The model and the services must outlive the block.
  LocationBlock(LocationBlockModel& model, const PlaceServices& services, QWidget* parent = nullptr);

  PlaceMapView* map() const { return map_; }
  ThemedText* travelLine() const { return travel_; }
  FilledCardButton* directionsButton() const { return directions_; }

  // What the directions button opens now; absent when it does nothing.
  std::optional<QUrl> directionsUrl() const;

 private:
  void follow();

  LocationBlockModel& model_;
  const PlaceServices& services_;
  PlaceMapView* map_;
  ThemedText* travel_;
  FilledCardButton* directions_;
};
