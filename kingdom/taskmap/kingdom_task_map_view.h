#pragma once
// The household task map: the districts' picture, a button per district, a
// figure per household member (with their latest words in a bubble), the
// scope panel of the member or district picked, and, while no vault is
// connected, the panel that invites to connect one. Every change of data
// goes back to the shell through its callbacks; the map owns only its
// selection.
//
// On the shared tick, a panel picked comes in growing from 0.98 as it fades
// in, and one let go leaves the same way, on the spring of the pick; a panel
// that stays glides to its new place. Hover cards and bubbles come and go
// on the hover's spring. Without motion all of it happens at once, and a
// still map keeps no frame running.

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "kingdom/taskmap/kingdom_task_map_model.h"
#include "kingdom/taskmap/kingdom_task_panel_row_model.h"
#include "app/ui/spring_easing.h"
#include "kingdom/taskmap/kingdom_task_scope_model.h"

class AnimationTick;
class Clock;
class ControlClickGuard;
class EasedValue;
class Scheduler;
class UrlOpener;
class KingdomLiveHoverCard;
class KingdomTaskProfileMarker;
class KingdomTaskScopePanel;
class KingdomTaskSpeechBubble;
class KingdomTaskZoneButton;

struct KingdomTaskMapViewInputs {
  KingdomTaskMapModel model;
  QList<KingdomProductiveItem> productiveItems;
  bool hasNestrovaFolder = false;
  QList<KingdomTaskIntegrationSource> connectedSources;
  KingdomTaskRowContext rowContext;
  QLocale locale;
};

class KingdomTaskMapView : public QWidget {
  Q_OBJECT

 public:
  // A focused member's panel opens at once, whether or not they are on the
  // map (an unknown one opens nothing).
  // The clock times the click guard of the tasks' complete buttons.
  KingdomTaskMapView(Scheduler& scheduler, const Clock& clock, UrlOpener& opener,
                     std::optional<QString> focusedProfileID = {}, QWidget* parent = nullptr);
  ~KingdomTaskMapView() override;

  // The map takes no further click on the task until the completion ends.
  std::function<QCoro::Task<>(const VaultSideQuest&)> onCompleteTask;
  std::function<void()> onRefresh;  // the shell's; the map never calls it
  std::function<void()> onConnect;
  std::function<void()> onClose;  // the shell's; the map never calls it

  // A selected member or district that the new model no longer holds is
  // let go.
  void setInputs(KingdomTaskMapViewInputs inputs);
  const KingdomTaskMapViewInputs& inputs() const { return inputs_; }
  // The hovers spring on this tick; without one they change at once.
  void setAnimationTick(AnimationTick* tick);

  // Each selection clears the other; picking the selected one again keeps
  // its panel open.
  void selectProfile(const QString& id);
  void selectZone(const QString& id);
  void clearSelection();
  const std::optional<QString>& selectedProfileID() const { return selectedProfileID_; }
  const std::optional<QString>& selectedZoneID() const { return selectedZoneID_; }

  // What is on the map now (for the shell's tests and the screenshots).
  KingdomTaskScopePanel* scopePanel() const;
  QWidget* connectPanel() const { return connectPanel_; }
  QList<KingdomTaskZoneButton*> zoneButtons() const { return zoneButtons_; }
  QList<KingdomTaskProfileMarker*> markers() const { return markers_; }
  KingdomTaskSpeechBubble* bubble(const QString& ownerKey) const;
  static QString zoneOwnerKey(const QString& zoneID) { return QStringLiteral("zone:") + zoneID; }
  static QString profileOwnerKey(const QString& id) { return QStringLiteral("profile:") + id; }

  QSize sizeHint() const override { return {1100, 720}; }

  // The pick's springs: a member or a district, and the close.
  static constexpr Spring kPickSpring{0.18, 0.85};
  static constexpr Spring kClearSpring{0.16, 0.85};
  static constexpr double kPanelFromScale = 0.98;
  // The panels going away, still drawn while they fade.
  QList<KingdomTaskScopePanel*> leavingPanels() const;
  // The member's hover card while it shows or fades.
  KingdomLiveHoverCard* markerCard() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Escape closes the open scope panel as its close button does; with none
  // open the key goes on to the shell.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct BubbleSlot {
    QString key;
    QPointer<KingdomTaskSpeechBubble> bubble;
  };

  void rebuildFigures();
  void syncSelectionMarks();
  // With a spring, panels come and go on it; without, at once.
  void syncPanel(std::optional<Spring> motion = std::nullopt);
  void syncBubbles(bool byHover = false);
  void panelPresence(KingdomTaskScopePanel* panel, const Spring& spring, double target);
  void layoutChildren();
  void placeBubble(const QString& ownerKey, const QRect& owner, int offsetY);
  void movePanel(const QPoint& target);
  void select(const std::function<void()>& change, const Spring& spring);

  Scheduler& scheduler_;
  UrlOpener& opener_;
  ControlClickGuard* guard_;
  AnimationTick* tick_ = nullptr;
  KingdomTaskMapViewInputs inputs_;
  bool hasInputs_ = false;
  std::optional<QString> selectedProfileID_;
  std::optional<QString> selectedZoneID_;
  QList<KingdomTaskZoneButton*> zoneButtons_;
  QList<KingdomTaskProfileMarker*> markers_;
  QHash<QString, BubbleSlot> bubbles_;
  QPointer<KingdomTaskScopePanel> memberPanel_;
  QPointer<KingdomTaskScopePanel> zonePanel_;
  QPointer<KingdomLiveHoverCard> markerCard_;
  QString markerCardOwner_;
  QWidget* hoverLayer_;
  QWidget* connectPanel_;
  // A panel that stays while the selection moves glides to its new place.
  bool glideNextMove_ = false;
  QPoint panelFrom_;
  QPoint panelTo_;
  EasedValue* panelGlide_;
};
