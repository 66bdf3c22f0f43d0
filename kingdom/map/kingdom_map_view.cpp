/*
 * Assembles the kingdom map: the painted layers, the markers on top, the heads-up row, and the
 * guided tour with its camera. The view model decides what is shown, where and in which order;
 * this widget turns those answers into child widgets, positions and stacking. New inputs, resizes
 * and most hovers end in relayout(), which places everything and then calls restack(). Map and
 * markers live inside content_, while the camera and the tour card are its siblings above it, so
 * that the camera can take a picture of the map without catching itself. A tour step changes the
 * model first and then goes through tourChanged() to flyTo().
 */
#include "kingdom/map/kingdom_map_view.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>

#include "app/ui/animation_tick.h"
#include "app/ui/kingdom_map_projection.h"
#include "app/ui/theme.h"
#include "kingdom/journey/kingdom_journey_tracker_view.h"
#include "kingdom/live/kingdom_live_overlay_view.h"
#include "kingdom/map/kingdom_campaign_map_banner.h"
#include "kingdom/map/kingdom_expedition_departure_marker.h"
#include "kingdom/map/kingdom_guild_boss_map_marker.h"
#include "kingdom/map/kingdom_map_building_overlay_view.h"
#include "kingdom/map/kingdom_map_layers_view.h"
#include "kingdom/map/kingdom_map_top_controls.h"
#include "kingdom/map/kingdom_solo_boss_arena_marker.h"
#include "kingdom/map/tour/kingdom_tour_overlay.h"
#include "kingdom/panels/kingdom_rest_campfire_marker.h"
#include "kingdom/weeklyboss/kingdom_world_boss_bridge_hotspot.h"
#include "kingdom/weeklyboss/kingdom_world_boss_hover_label.h"

namespace {

// Slow at both ends, for t from 0 to 1: 0.25 gives 0.125, 0.5 gives 0.5 and 0.75 gives 0.875.
double easeInOut(double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; }

// Straight-line blend of scale and offset; t = 0 gives a, t = 1 gives b. Easing is applied to t by
// the caller.
KingdomTourTransform between(const KingdomTourTransform& a, const KingdomTourTransform& b, double t) {
  return {a.scale + (b.scale - a.scale) * t, a.offset + (b.offset - a.offset) * t};
}

}  // namespace

// The card of the building under the pointer, above the markers; takes no
// click.
class KingdomMapView::HoverLabel : public QWidget {
 public:
  HoverLabel(const KingdomMapView& view, QWidget* parent) : QWidget(parent), view_(view) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!view_.model_.shows(Layer::buildingHoverLabel)) return;
    // The layers view still tracks the label though its own drawing of it is switched off. Both
    // widgets fill content_, so the label's coordinates fit here unchanged.
    const auto label = view_.layers_->hoverLabel();
    if (!label) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    label->paint(painter, Theme::appearanceOf(this));
  }

 private:
  const KingdomMapView& view_;
};

// The map seen through the tour's camera: a picture of the whole map stack,
// markers included, scaled and shifted. It covers the map, which takes no
// click meanwhile.
class KingdomMapView::Camera : public QWidget {
 public:
  Camera(KingdomMapView& view, QWidget* parent) : QWidget(parent), view_(view) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    // Taken afresh on each paint, so markers that move during the tour move in the picture too.
    // content_ must not contain this widget, or the grab would paint the camera again.
    const QPixmap picture = view_.content_->grab();
    const KingdomTourTransform t = view_.shown_;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Shift first, then scale, so a map point p lands at offset + scale × p. With scale 2 and
    // offset (-100, -50), the point (80, 60) is drawn at (60, 70).
    painter.translate(t.offset.width(), t.offset.height());
    painter.scale(t.scale, t.scale);
    painter.drawPixmap(QPointF(0, 0), picture);
  }

 private:
  KingdomMapView& view_;
};

KingdomMapView::KingdomMapView(AnimationTick& tick, Scheduler& scheduler, Preferences& preferences,
                               Callbacks callbacks, QWidget* parent)
    : QWidget(parent), tick_(tick), scheduler_(scheduler), callbacks_(std::move(callbacks)) {
  model_.setTourHost(&scheduler, &preferences);
  // Reads layers_ and camera_, which are created further down, so nothing may set it off before
  // the constructor is done.
  model_.onTourChanged = [this] {
    layers_->setLevel(model_.displayedLevel());
    camera_->update();
  };
  model_.onTourActiveChanged = [this](bool active) {
    if (callbacks_.onTourActiveChanged) callbacks_.onTourActiveChanged(active);
  };

  content_ = new QWidget(this);
  layers_ = new KingdomMapLayersView(tick, {}, content_);
  layers_->onSelect = [this](KingdomRealmID realm) {
    if (callbacks_.onSelect) callbacks_.onSelect(realm);
  };
  // The layers view keeps its own label; the map follows the same hover.
  auto* hotspots = layers_->hotspotOverlay();
  // Wraps the handler the layers view had already set: inner is copied before the assignment
  // replaces it. It runs first, so that the label is up to date when hoverLabel_ repaints.
  // Dropping it would leave the layers view without its hover.
  hotspots->onHoverChanged = [this, inner = hotspots->onHoverChanged](const KingdomMapBuildingHotspot& hotspot,
                                                                      bool entered) {
    if (inner) inner(hotspot, entered);
    model_.buildingHoverChanged(hotspot, entered);
    relayout();
    hoverLabel_->update();
  };
  // The map draws the card above its markers.
  layers_->setShowsHoverLabel(false);
  hoverLabel_ = new HoverLabel(*this, content_);

  bridge_ = new KingdomWorldBossBridgeHotspot(
      [this] {
        if (callbacks_.onOpenWorldBoss) callbacks_.onOpenWorldBoss();
      },
      [this](bool hovered) {
        model_.setWorldBossHovered(hovered);
        relayout();
      },
      KingdomWorldBossBridgeHotspot::kBridge, content_);
  bridgeLabel_ = new KingdomWorldBossHoverLabel(KingdomWorldBossBridgeHotspot::kBridge, content_);
  bridgeLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);

  post_ = new KingdomExpeditionDepartureMarker(
      false,
      [this] {
        if (callbacks_.onOpenExpeditionPicker) callbacks_.onOpenExpeditionPicker();
      },
      &tick, content_);
  campfire_ = new KingdomRestCampfireMarker(
      Capacity::Level::steady, false,
      [this] {
        if (callbacks_.onOpenRest) callbacks_.onOpenRest();
      },
      &tick, content_);
  banner_ = new KingdomCampaignMapBanner(
      {}, 0, 0,
      [this] {
        if (callbacks_.onOpenCampaigns) callbacks_.onOpenCampaigns();
      },
      content_);

  headsUp_ = new QWidget(content_);
  headsUp_->setAttribute(Qt::WA_TranslucentBackground);
  auto* row = new QHBoxLayout(headsUp_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addStretch(1);
  topControls_ = new KingdomMapTopControls(
      [this] {
        if (callbacks_.onOpenArchives) callbacks_.onOpenArchives();
      },
      false,
      [this] {
        // The model moves first, because tourChanged() reads the new stop, level and camera target
        // from it. The two buttons of the tour overlay keep the same order.
        model_.startTour();
        tourChanged();
      },
      headsUp_);
  row->addWidget(topControls_, 0, Qt::AlignTop);
  // The row is as tall as its tallest panel: the journey card unfolding
  // asks for room the row must give.
  headsUp_->installEventFilter(this);

  // Made before the tour overlay, so it lies below it and the tour's card isn't covered. restack()
  // keeps the two in this order.
  camera_ = new Camera(*this, this);
  camera_->hide();
  tourOverlay_ = new KingdomTourOverlay(
      [this] {
        model_.nextTourStop();
        tourChanged();
      },
      [this] {
        model_.endTour();
        tourChanged();
      },
      this);
  tourOverlay_->setTick(&tick);
  tourOverlay_->hide();
}

// A flight in progress has a callback on the tick that captures this view; it must be gone before
// the view is.
KingdomMapView::~KingdomMapView() { tick_.unsubscribe(this); }

void KingdomMapView::setInputs(KingdomMapViewModel::Inputs inputs, Extras extras) {
  // Overwrites whatever the caller put there: the flag follows from the extras, so the model and
  // the arena marker below can't disagree. It has to be read before extras is moved away.
  inputs.hasWeeklyBoss = extras.weeklyBoss.has_value();
  model_.setInputs(std::move(inputs));
  extras_ = std::move(extras);
  // From here on the model's copy is used, as the parameter has been moved from.
  const KingdomMapViewModel::Inputs& in = model_.inputs();

  layers_->setProgressiveBuildings(in.buildingArt);
  layers_->setLevel(model_.displayedLevel());
  layers_->setWeather(in.world.displayedWeather);
  layers_->setScourge(in.world.rageLevel, in.world.scourgeEffects);
  const KingdomMapWorldState::Tint& tint = in.world.buildingTint;
  layers_->setBuildingTint(QColor::fromRgbF(float(tint.red), float(tint.green), float(tint.blue)));
  layers_->setSpots(in.spots, in.selectedRealm);
  layers_->setGuildSeason(in.guildSeason);
  layers_->setLanguage(extras_.language);
  layers_->setAnimated(in.world.animated);

  post_->setDisabledLandmark(!model_.expeditionPostEnabled());
  bridge_->setRaisesBanner(in.worldBossRaisesBanner);
  bridgeLabel_->setRaisesBanner(in.worldBossRaisesBanner);
  campfire_->setInputs(extras_.restLevel, extras_.restDeclaredToday);

  // The arena marker exists only while there is a weekly boss. The pointer goes back to null on
  // deletion, since child() and relayout() take null to mean that there is no marker.
  if (extras_.weeklyBoss) {
    if (!arena_) {
      arena_ = new KingdomSoloBossArenaMarker(
          *extras_.weeklyBoss,
          [this] {
            if (callbacks_.onOpenWeeklyBoss) callbacks_.onOpenWeeklyBoss();
          },
          &tick_, content_);
    }
    arena_->setBoss(*extras_.weeklyBoss);
  } else {
    delete arena_;
    arena_ = nullptr;
  }

  // The season is dereferenced inside, so the model may answer true only when guildSeason is set.
  if (model_.showsGuildBoss()) {
    if (!guildBoss_) {
      guildBoss_ = new KingdomGuildBossMapMarker(*in.guildSeason, scheduler_, &tick_, content_);
      // setReduceMotion() reaches just a marker that already exists, so a new one is given the
      // current setting here.
      guildBoss_->setReduceMotion(model_.reduceMotion());
    }
    guildBoss_->setSeason(*in.guildSeason);
    guildBoss_->setLanguage(extras_.language);
  } else {
    delete guildBoss_;
    guildBoss_ = nullptr;
  }
  // Also what makes new markers appear: a child added to a visible parent stays hidden until
  // restack() shows it.
  relayout();
}

void KingdomMapView::setAutoStartTour(bool autoStart) {
  model_.setAutoStartTour(autoStart);
  // One flag drives both: where the tour may start by itself, the button to replay it is offered
  // as well.
  topControls_->setShowsReplayTour(autoStart);
  relayout();
}

void KingdomMapView::setReduceMotion(bool reduce) {
  model_.setReduceMotion(reduce);
  layers_->setReduceMotion(reduce);
  tourOverlay_->setReduceMotion(reduce);
  if (guildBoss_) guildBoss_->setReduceMotion(reduce);
}

void KingdomMapView::setLiveOverlay(QWidget* overlay) {
  liveOverlay_ = overlay;
  // Changing the parent hides a widget in Qt; the relayout below shows it again if the model lists
  // its layer. The contract board and the ticket menu depend on this too. Null takes the overlay
  // off the map's layout.
  if (overlay) overlay->setParent(content_);
  relayout();
}

void KingdomMapView::setLiveHoverRaised(bool raised) {
  model_.setLiveHoverRaised(raised);
  // Restacking is enough here, as no position is worked out anew.
  restack();
}

void KingdomMapView::setContractBoard(QWidget* board) {
  contractBoard_ = board;
  if (board) board->setParent(content_);
  relayout();
}

void KingdomMapView::setTicketWorkspaceMenu(QWidget* menu) {
  ticketMenu_ = menu;
  if (menu) menu->setParent(content_);
  relayout();
}

void KingdomMapView::setHeadsUpChildren(QWidget* journeyTracker, QWidget* summaryDock) {
  auto* row = static_cast<QHBoxLayout*>(headsUp_->layout());
  // Null when the widget is of another type. It is still put in the row, but placeHeadsUpRow()
  // then never folds it.
  journeyTracker_ = qobject_cast<KingdomJourneyTrackerView*>(journeyTracker);
  if (journeyTracker) row->insertWidget(0, journeyTracker, 0, Qt::AlignTop);
  if (summaryDock) {
    // Two points to the left, as the dock sits closer to the controls.
    row->insertWidget(row->indexOf(topControls_), summaryDock, 0, Qt::AlignTop);
  }
  relayout();
}

// Maps a model layer to the widget that draws it. Eight layers share layers_, and optional widgets
// give null, so callers have to expect both repeats and null.
QWidget* KingdomMapView::child(Layer layer) const {
  switch (layer) {
    case Layer::background:
    case Layer::scourgeGround:
    case Layer::weather:
    case Layer::buildings:
    case Layer::scourgeSky:
    case Layer::decorations:
    case Layer::shade:
    case Layer::buildingHotspots:
      return layers_;
    case Layer::buildingHoverLabel:
      return hoverLabel_;
    case Layer::worldBossBridge:
      return bridge_;
    case Layer::worldBossHoverLabel:
      return bridgeLabel_;
    case Layer::ticketWorkspaceMenu:
      return ticketMenu_;
    case Layer::expeditionPost:
      return post_;
    case Layer::campfire:
      return campfire_;
    case Layer::soloBossArena:
      return arena_;
    case Layer::liveOverlay:
      return liveOverlay_;
    case Layer::contractBoard:
      return contractBoard_;
    case Layer::guildBoss:
      return guildBoss_;
    case Layer::headsUpRow:
      return headsUp_;
    case Layer::campaignBanner:
      return banner_;
  }
  return nullptr;
}

// Moves the widget so that the given point inside it sits on centre, then lets the model keep it
// in view. With centre (500, 300) and anchor (20, 30) the top left corner is asked for at (480,
// 270). The anchor need not be the widget's middle, and the widget must already have its size.
void KingdomMapView::placeCentred(QWidget* widget, QPointF centre, QPoint anchorInWidget) {
  if (!widget) return;
  widget->move(
      model_.keptInView(QRect((centre - QPointF(anchorInWidget)).toPoint(), widget->size())).topLeft());
}

void KingdomMapView::relayout() {
  // First of all, because the marker centres asked for below are worked out by the model for this
  // size.
  model_.setViewSize(QSizeF(size()));
  content_->setGeometry(rect());
  layers_->setGeometry(content_->rect());
  hoverLabel_->setGeometry(content_->rect());
  camera_->setGeometry(rect());
  tourOverlay_->setGeometry(rect());
  if (liveOverlay_) liveOverlay_->setGeometry(content_->rect());

  using M = KingdomMapViewModel::Marker;
  const QSizeF viewport(size());
  layers_->setDecorations(model_.decorations());
  bridge_->place(viewport);
  bridgeLabel_->place(viewport);
  placeCentred(post_, model_.markerCenter(M::expeditionPost), post_->frameCentre());
  placeCentred(campfire_, model_.markerCenter(M::campfire), campfire_->frameCentre());
  if (arena_) placeCentred(arena_, model_.markerCenter(M::soloBossArena), arena_->frameCentre());
  if (guildBoss_) placeCentred(guildBoss_, model_.markerCenter(M::guildBoss), guildBoss_->rect().center());
  if (contractBoard_) {
    placeCentred(contractBoard_, model_.markerCenter(M::contractBoard), contractBoard_->rect().center());
  }
  if (const auto centre = model_.ticketWorkspaceMenuCenter(); centre && ticketMenu_) {
    placeCentred(ticketMenu_, *centre, ticketMenu_->rect().center());
  }
  // Must come before the live overlay and the banner are handled: both use the panels' positions,
  // which are settled here.
  placeHeadsUpRow();
  if (auto* overlay = qobject_cast<KingdomLiveOverlayView*>(liveOverlay_.data()))
    overlay->setKeepClear(headsUpPanels());
  if (const auto banner = model_.campaignBanner()) {
    banner_->setCampaign(banner->title, banner->chapterIndex, banner->chapterTotal);
    placeCentred(banner_, banner->center, banner_->rect().center());
    keepBannerClearOfHeadsUp();
  }
  // Last, so that widgets are already in place when they are shown.
  restack();
}

void KingdomMapView::placeHeadsUpRow() {
  // Leaves 22 points free on each side. The width stops at 0: a view 30 wide would otherwise give
  // -14. The height is filled in below.
  const QRect row(22, 18, std::max(0, width() - 44), 0);
  // The open journey card would hide a realm's building at this size: it
  // stands folded until the user opens it.
  if (journeyTracker_) {
    // Tested with the open size rather than the current one, so folding the card doesn't change
    // the answer and make it unfold again. It runs before sizeHint() is read, as folding may
    // change the height of the row.
    journeyTracker_->setCrowded(model_.coversBuilding(QRectF(row.topLeft(), journeyTracker_->openSize())));
  }
  headsUp_->setGeometry(row.x(), row.y(), row.width(), headsUp_->sizeHint().height());
  // Applies the layout at once instead of on a later event, so headsUpPanels() reads the new
  // positions in this same pass.
  if (QLayout* layout = headsUp_->layout()) layout->activate();
}

QList<QRect> KingdomMapView::headsUpPanels() const {
  QList<QRect> panels;
  if (!model_.shows(Layer::headsUpRow)) return panels;
  // Just the direct children, so each panel counts as one block and not by its inner widgets. The
  // stretch between them is no widget, which leaves the gap free for the map.
  for (const QWidget* panel : headsUp_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (panel->isHidden() || panel->size().isEmpty()) continue;
    // From the row's coordinates to those of content_: with the row at (22, 18), a panel at (0, 0)
    // is reported at (22, 18).
    panels.append(panel->geometry().translated(headsUp_->pos()));
  }
  return panels;
}

void KingdomMapView::keepBannerClearOfHeadsUp() {
  // The banner hangs over its building; where the heads-up row's panels
  // come down that far, it stands just below them instead.
  for (const QRect& shown : headsUpPanels()) {
    if (!shown.intersects(banner_->geometry())) continue;
    // QRect::bottom() is the last row inside the panel, so + 7 leaves six free rows. A panel from
    // y = 18 with height 60 ends at 77, and the banner goes to 84. The next panel is tested
    // against the banner's new place.
    banner_->move(
        model_.keptInView(QRect(QPoint(banner_->x(), shown.bottom() + 7), banner_->size())).topLeft());
  }
}

void KingdomMapView::restack() {
  QList<QWidget*> shown;
  for (const KingdomMapViewModel::StackedLayer& layer : model_.layers()) {
    QWidget* widget = child(layer.layer);
    // The model lists layers from the bottom up. A widget that serves several of them keeps its
    // first, lowest place.
    if (!widget || shown.contains(widget)) continue;
    shown.append(widget);
  }
  // Raising redraws what is raised: children already in their order (every
  // publication of the kingdom lays the map out again) stay as they are.
  const QObjectList& order = content_->children();
  // Qt stacks siblings in the order of children(), so the shown widgets are in order if their
  // indexes rise: 2, 5, 9 is left alone, while 2, 9, 5 raises them all, one after the other.
  qsizetype last = -1;
  const bool inOrder = std::all_of(shown.cbegin(), shown.cend(), [&](QWidget* widget) {
    const qsizetype at = order.indexOf(widget);
    const bool after = at > last;
    last = at;
    return after;
  });
  if (!inOrder)
    for (QWidget* widget : shown) widget->raise();
  // The layers drawn by layers_ are not listed, so the map itself is never hidden here. All other
  // layers are shown or hidden by whether the model listed them.
  for (const Layer layer : {Layer::worldBossBridge, Layer::worldBossHoverLabel, Layer::ticketWorkspaceMenu,
                            Layer::soloBossArena, Layer::liveOverlay, Layer::contractBoard, Layer::guildBoss,
                            Layer::headsUpRow, Layer::campaignBanner, Layer::expeditionPost, Layer::campfire,
                            Layer::buildingHoverLabel}) {
    if (QWidget* widget = child(layer)) widget->setVisible(shown.contains(widget));
  }
  // Within this view the camera belongs second to last and the tour overlay last. Raising the
  // camera puts it above the overlay for a moment, which is why the overlay is checked afterwards.
  if (children().size() < 2 || children().at(children().size() - 2) != camera_) camera_->raise();
  if (children().last() != tourOverlay_) tourOverlay_->raise();
}

// Brings the widgets in line after a tour step. Call it once the model has changed; the flight
// starts last, after the layout has given the model the current size.
void KingdomMapView::tourChanged() {
  layers_->setLevel(model_.displayedLevel());
  if (const auto stop = model_.tourStop()) {
    // Relies on the model having an index whenever it has a stop.
    tourOverlay_->setStop(*stop, *model_.tourIndex(), KingdomMapViewModel::tourWaypoints().size());
    tourOverlay_->appear();
  } else {
    tourOverlay_->disappear(model_.cardFadeSeconds().has_value());
  }
  relayout();
  flyTo(model_.tourTransform(), model_.flightSeconds());
}

void KingdomMapView::flyTo(KingdomTourTransform target, std::optional<double> seconds) {
  // Ends any flight still under way. The new one starts from shown_, the spot the old one had
  // reached, so a quick click on the next stop doesn't make the picture jump.
  tick_.unsubscribe(this);
  const bool tour = model_.tourShown();
  // Without a duration the camera jumps to its target. This also keeps zero out of flightMs_,
  // which the callback divides by.
  if (!seconds || *seconds <= 0) {
    shown_ = target;
    flying_ = false;
    camera_->setVisible(tour);
    camera_->update();
    return;
  }
  from_ = shown_;
  to_ = target;
  flightMs_ = *seconds * 1000;
  flightStartMs_ = tick_.now();
  flying_ = true;
  // Shown even when the tour has just ended, so that the way back is seen too; the camera is
  // hidden on landing.
  camera_->show();
  tick_.subscribe(this, [this](qint64 nowMs) {
    // A tick may come late: 900 ms into a flight of 800 counts as 1, so the camera doesn't
    // overshoot. At 200 ms t is 0.25, eased to 0.125, and a scale going from 1 to 3 stands at
    // 1.25.
    const double t = std::clamp(double(nowMs - flightStartMs_) / flightMs_, 0.0, 1.0);
    shown_ = between(from_, to_, easeInOut(t));
    if (t >= 1) {
      flying_ = false;
      tick_.unsubscribe(this);
      camera_->setVisible(model_.tourShown());
    }
    camera_->update();
  });
}

void KingdomMapView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
  // Taken after relayout() has told the model the new size. The camera is set to the new spot
  // directly, without a flight.
  shown_ = model_.tourTransform();
}

bool KingdomMapView::eventFilter(QObject* watched, QEvent* event) {
  // Reacts only when the wanted height differs from the present one. relayout() sets the row to
  // that height, so the layout requests it causes itself don't start another round.
  if (watched == headsUp_ && event->type() == QEvent::LayoutRequest &&
      headsUp_->height() != headsUp_->sizeHint().height()) {
    relayout();
  }
  return QWidget::eventFilter(watched, event);
}

void KingdomMapView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Runs its start-up once, at the first showing; hiding and showing the map again doesn't call
  // the model's appeared() a second time.
  if (appeared_) return;
  appeared_ = true;
  // Gives the model a view size before appeared(), which may start the tour.
  relayout();
  model_.appeared();
  if (model_.tourShown()) tourChanged();
}
