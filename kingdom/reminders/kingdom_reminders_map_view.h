#pragma once
// The reminders tower: the map of the four zones with their counts, the
// user's character walking between them, and the open zone's card (or, with
// no reminder at all, the card that asks for access or says the tower is
// empty). The shell hands in the reminders, the access flag, the character
// and two actions; the screen keeps only its view state.

#include <QCoroTask>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "kingdom/reminders/kingdom_reminders_map_model.h"
#include "kingdom/reminders/reminder_map_row.h"
#include "kingdom/reminders/reminder_tovik_marker.h"

class AnimationTick;
class ControlClickGuard;
class EasedValue;
class ReminderCardPicture;
class ReminderEmptyPanel;
class ReminderScopePanel;
class ReminderZoneMarker;
class UrlOpener;

struct KingdomRemindersMapInputs {
  QList<SideQuest> reminders;
  bool authorized = false;
  std::optional<TovikSyncPayload> payload;
  // The user's sprite as the live map draws it, when known.
  std::optional<QString> currentTovikSpriteAssetName;
  std::optional<KingdomCosmetics::Item> mount;
};

struct KingdomRemindersMapActions {
  // Reads the reminders again, asking for access when needed.
  std::function<void()> onRefresh;
  // Completes the reminder (the store credits the character); the tower
  // takes no further click on it until the task ends.
  std::function<QCoro::Task<>(const SideQuest&)> onComplete;
};

struct KingdomRemindersMapServices {
  const Clock& clock;
  Scheduler& scheduler;
  AnimationTick& tick;
  UrlOpener& opener;
  std::function<RPGMode()> mode;
  std::function<std::optional<TovikSyncPayload>()> storedPayload;
  std::function<bool()> animationsEnabled = {};
};

class KingdomRemindersMapView : public QWidget {
  Q_OBJECT

 public:
  // Panel widths: min(0.3 W, 410) for a zone's card, min(0.34 W, 390) for
  // the empty card.
  static double scopePanelWidth(double viewWidth) { return std::min(viewWidth * 0.3, 410.0); }
  static double emptyPanelWidth(double viewWidth) { return std::min(viewWidth * 0.34, 390.0); }

  KingdomRemindersMapView(KingdomRemindersMapInputs inputs, KingdomRemindersMapActions actions,
                          KingdomRemindersMapServices services, QWidget* parent = nullptr);
  ~KingdomRemindersMapView() override;

  void setInputs(KingdomRemindersMapInputs inputs);
  const KingdomRemindersMapInputs& inputs() const { return inputs_; }

  KingdomRemindersMapModel& model() { return *model_; }
  ReminderZoneMarker* marker(ReminderMapKind kind) const { return markers_.at(int(kind)); }
  const ReminderTovikMarker& tovik() const { return *tovik_; }
  ReminderScopePanel* scopePanel() const;
  ReminderEmptyPanel* emptyPanel() const;
  // The character's centre in the view now.
  QPointF tovikCentre() const;
  // The card's entrance (1 in place) and its spring to another zone's
  // place (1 arrived).
  double panelEntrance() const;
  double panelMove() const;
  // The card on its way out, while it fades.
  QWidget* leavingPanel() const { return leaving_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  ReminderTextContext textContext() const;
  void sync();
  void syncPanel(const QList<ReminderMapGroup>& groups);
  // `askedByCard`: the card's own layout request, which needs no undoing.
  void layoutChildren(bool askedByCard = false);
  void placeScope();
  ReminderCardPicture* panelPicture() const;
  void showPanelEntrance();
  // Takes the card off: at once, or fading out while the tower is on screen.
  void retire(QWidget* panel);
  void showPanelLeave();
  bool animates() const;
  void followGlide();
  void paintPanelShadow(QPainter& painter, QWidget* panel);
  const QImage& backdrop(Appearance appearance, qreal ratio);

  KingdomRemindersMapInputs inputs_;
  KingdomRemindersMapActions actions_;
  KingdomRemindersMapServices services_;
  ControlClickGuard* guard_;
  KingdomRemindersMapModel* model_;
  ReminderTovikMarker* tovik_;
  QList<ReminderZoneMarker*> markers_;
  QPointer<ReminderScopePanel> scope_;
  QPointer<ReminderEmptyPanel> empty_;
  std::optional<bool> emptyAuthorized_;
  QImage backdrop_;
  Appearance backdropAppearance_ = Appearance::light;
  QImage shadow_;
  QSize shadowFor_;
  EasedValue* entrance_;
  EasedValue* move_;
  EasedValue* leave_;
  QPointer<QWidget> leaving_;
  // The zone card's size and centre once arrived, where it set off from,
  // and the zone it was last placed for.
  QSize scopeSize_;
  QPointF scopeCentre_;
  QPointF scopeFrom_;
  std::optional<ReminderMapKind> scopePlacedFor_;
  bool appearing_ = false;
};
