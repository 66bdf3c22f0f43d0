#pragma once
// The kingdom map screen: the painted map and its buildings, the placed
// decorations, the markers of the features that live on the map, the
// heads-up row and, the first time, the guided tour. Children are stacked in
// the order the model gives, so clicks and hover follow what is drawn. The
// host hands it the data and the callbacks and plugs in the children other
// screens build (the live overlay, the contract board, the ticket workspace
// menu, the journey tracker and the live summary); a child not handed in is
// simply not there.
//
// While a tour stop is shown the map is drawn through the tour's camera: the
// whole map, markers included, scaled and shifted together, taking no click.

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "kingdom/map/kingdom_map_view_model.h"
#include "rules/calendar/capacity.h"
#include "rules/kingdom/weekly_boss.h"

class AnimationTick;
class KingdomCampaignMapBanner;
class KingdomExpeditionDepartureMarker;
class KingdomGuildBossMapMarker;
class KingdomJourneyTrackerView;
class KingdomMapLayersView;
class KingdomMapTopControls;
class KingdomRestCampfireMarker;
class KingdomSoloBossArenaMarker;
class KingdomTourOverlay;
class KingdomWorldBossBridgeHotspot;
class KingdomWorldBossHoverLabel;
class Preferences;
class Scheduler;

class KingdomMapView : public QWidget {
  Q_OBJECT

 public:
  using Layer = KingdomMapViewModel::Layer;

  struct Callbacks {
    std::function<void(KingdomRealmID)> onSelect;
    std::function<void()> onOpenCampaigns;
    std::function<void()> onOpenWeeklyBoss;
    std::function<void()> onOpenWorldBoss;
    std::function<void()> onOpenRest;
    std::function<void()> onOpenArchives;
    // The expedition post was clicked: the host presents the picker.
    std::function<void()> onOpenExpeditionPicker;
    std::function<void(bool)> onTourActiveChanged;
  };

  // What the map shows beyond the model's inputs.
  struct Extras {
    std::optional<WeeklyBoss::Boss> weeklyBoss;
    Capacity::Level restLevel = Capacity::Level::steady;
    bool restDeclaredToday = false;
    QString language = QStringLiteral("fr");
  };

  KingdomMapView(AnimationTick& tick, Scheduler& scheduler, Preferences& preferences, Callbacks callbacks,
                 QWidget* parent = nullptr);
  ~KingdomMapView() override;

  void setInputs(KingdomMapViewModel::Inputs inputs, Extras extras);
  void setAutoStartTour(bool autoStart);
  void setReduceMotion(bool reduce);
  // A child another screen builds, stacked at its layer's place: the live
  // overlay, the contract board, the ticket workspace menu (centred on its
  // point), the journey tracker and the live summary (in the heads-up row).
  void setLiveOverlay(QWidget* overlay);
  void setContractBoard(QWidget* board);
  void setTicketWorkspaceMenu(QWidget* menu);
  void setHeadsUpChildren(QWidget* journeyTracker, QWidget* summaryDock);
  // A character of the live overlay is hovered: the overlay rises above the
  // map's markers (an expedition raises it further).
  void setLiveHoverRaised(bool raised);

  KingdomMapViewModel& model() { return model_; }
  const KingdomMapViewModel& model() const { return model_; }
  KingdomMapLayersView* layersView() const { return layers_; }
  KingdomTourOverlay* tourOverlay() const { return tourOverlay_; }
  // The widget standing for a layer, if it is built and shown.
  QWidget* child(Layer layer) const;
  // The transform the camera shows now (between two stops while it flies).
  KingdomTourTransform shownTransform() const { return shown_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  class Camera;
  class HoverLabel;

  void relayout();
  void restack();
  void placeCentred(QWidget* widget, QPointF centre, QPoint anchorInWidget);
  void placeHeadsUpRow();
  void keepBannerClearOfHeadsUp();
  // The heads-up row's panels on show, in the map's coordinates.
  QList<QRect> headsUpPanels() const;
  void tourChanged();
  void flyTo(KingdomTourTransform target, std::optional<double> seconds);

  AnimationTick& tick_;
  Scheduler& scheduler_;
  Callbacks callbacks_;
  KingdomMapViewModel model_;
  Extras extras_;
  bool appeared_ = false;

  QWidget* content_;
  KingdomMapLayersView* layers_;
  HoverLabel* hoverLabel_;
  KingdomWorldBossBridgeHotspot* bridge_;
  KingdomWorldBossHoverLabel* bridgeLabel_;
  KingdomExpeditionDepartureMarker* post_;
  KingdomRestCampfireMarker* campfire_;
  KingdomSoloBossArenaMarker* arena_ = nullptr;
  KingdomGuildBossMapMarker* guildBoss_ = nullptr;
  KingdomCampaignMapBanner* banner_;
  QWidget* headsUp_;
  KingdomMapTopControls* topControls_;
  QPointer<KingdomJourneyTrackerView> journeyTracker_;
  QPointer<QWidget> liveOverlay_;
  QPointer<QWidget> contractBoard_;
  QPointer<QWidget> ticketMenu_;
  Camera* camera_;
  KingdomTourOverlay* tourOverlay_;

  KingdomTourTransform shown_;
  KingdomTourTransform from_;
  KingdomTourTransform to_;
  double flightMs_ = 0;
  qint64 flightStartMs_ = 0;
  bool flying_ = false;
};
