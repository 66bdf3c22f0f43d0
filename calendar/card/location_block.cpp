#include "calendar/card/location_block.h"

#include <QVBoxLayout>

#include "app/ui/place_map_view.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "calendar/card/card_rows.h"
#include "calendar/card/filled_card_button.h"
#include "rules/core/loc.h"

LocationBlock::LocationBlock(LocationBlockModel& model, const PlaceServices& services, QWidget* parent)
    : QWidget(parent), model_(model), services_(services) {
  setObjectName(QStringLiteral("questCard.location"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(new ThemedText(Loc::string("questCard.placeHeader", "LIEU"), Theme::display(11),
                                   Theme::textFaint, this));
  map_ = new PlaceMapView(services.tiles, this);
  column->addWidget(map_);
  column->addWidget(CardRows::row(QStringLiteral("mappin.and.ellipse"), model.inputs().place, Theme::textDim,
                                  this, Qt::AlignTop));
  travel_ = new ThemedText(QString(), Theme::body(13, true), Theme::primary, this);
  travel_->setObjectName(QStringLiteral("questCard.travel"));
  column->addWidget(travel_);
  directions_ = new FilledCardButton(Loc::string("questCard.directions", "Itinéraire"),
                                     QStringLiteral("arrow.triangle.turn.up.right.diamond.fill"),
                                     QStringLiteral("arrow.up.right"), Theme::primary, this);
  directions_->setObjectName(QStringLiteral("questCard.directions"));
  directions_->setToolTip(Loc::string("questCard.directionsHelp", "Ouvrir l'itinéraire"));
  connect(directions_, &QAbstractButton::clicked, this, [this] {
    if (const std::optional<QUrl> url = directionsUrl()) services_.urlOpener.open(*url);
  });
  column->addWidget(directions_);
  connect(&model_, &LocationBlockModel::changed, this, &LocationBlock::follow);
  follow();
}

std::optional<QUrl> LocationBlock::directionsUrl() const {
  const QString base =
      services_.preferences.stringValue(QLatin1String(LocationBlockModel::kDirectionsPreference))
          .value_or(QLatin1String(LocationBlockModel::kDirectionsDefault));
  return LocationBlockModel::directions(base, model_.coordinate(), model_.inputs().place);
}

void LocationBlock::follow() {
  if (const std::optional<GeoCoordinate> where = model_.coordinate())
    map_->setPlace(*where, model_.inputs().place);
  map_->setVisible(model_.coordinate().has_value());
  travel_->setText(model_.travelLabel().value_or(QString()));
  travel_->setVisible(model_.travelLabel().has_value());
}
