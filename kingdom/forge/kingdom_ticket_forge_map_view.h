#pragma once
// The ticket forge on screen: the workshop's picture filling the view under a
// shade, the four stacks of ticket chips at their stations, the pin on the
// followed ticket, the card flying between stacks, and the people standing
// by their stacks, walking in a straight line when their place changes. The
// parchment of the open ticket lies over the map. The widget paints the model
// and keeps no state of the forge: every press goes to the model.
//
// The frame tick runs only while someone walks; with the desktop's motion
// turned off people stand at their new place at once.

#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "app/ui/color_pair.h"
#include "app/ui/painted_accessible.h"
#include "kingdom/forge/forge_ticket_column.h"
#include "kingdom/forge/forge_ticket_stack.h"
#include "kingdom/forge/forge_walk_plan.h"

class AnimationTick;
class Clock;
class DirectionalPixelSprite;
class EasedValue;
class ForgePanelTransition;
class ForgeBoardPanel;
class ForgeLinear;
class ForgePersonInboxPanel;
class ForgeTopBar;
class KingdomTaskSpeechBubble;
class ForgeTicketParchmentView;
class KingdomTicketForgeModel;

class KingdomTicketForgeMapView : public QWidget, public PaintedItems {
  Q_OBJECT

 public:
  // Where each thing of the map stands for a view size, and which panels show.
  struct Scene {
    QList<QPointF> stackCentres;          // one a column, in column order
    std::optional<QPointF> pin;           // the followed ticket's
    std::optional<QPointF> flight;        // the flying card's centre
    QHash<QString, QPointF> personTargets;  // every visible person's
    bool showsInbox = false;
    bool showsBoard = false;
    bool showsParchment = false;
  };
  static Scene scene(const KingdomTicketForgeModel& model, QSizeF viewSize);

  // A ticket's quest name as the user's narrative mode writes it.
  using QuestName = std::function<QString(const LinearIssue&)>;

  // `model`, `tick`, `scheduler` and `clock` outlive the view. `animated` is
  // read at each new place (the desktop's setting by default).
  KingdomTicketForgeMapView(KingdomTicketForgeModel& model, AnimationTick& tick, Scheduler& scheduler,
                            const Clock& clock, QuestName questName = {}, std::function<bool()> animated = {},
                            QWidget* parent = nullptr);
  ~KingdomTicketForgeMapView() override;

  // The screen keeps its model and the model's store adapter, and lets them
  // go after its own pieces.
  void adopt(std::unique_ptr<ForgeLinear> linear, std::unique_ptr<KingdomTicketForgeModel> model);

  KingdomTicketForgeModel& model() const { return model_; }
  ForgeTicketParchmentView* parchment() const { return parchment_; }
  ForgeBoardPanel* board() const { return board_; }
  ForgePersonInboxPanel* inbox() const { return inbox_; }
  ForgeTopBar* topBar() const { return topBar_; }
  // The speech bubble over a person, while they have words.
  KingdomTaskSpeechBubble* bubble(const QString& personID) const;
  // A person's point as drawn now, and their walk.
  std::optional<QPointF> personPoint(const QString& personID) const;
  const ForgeWalker* walker(const QString& personID) const;
  bool followsAnimationTick() const { return ticking_; }
  // The pin and the flying card where they are drawn now: they glide to the
  // places the scene gives. The card's presence fades it in and out.
  std::optional<QPointF> shownPin() const;
  std::optional<QPointF> shownCard() const;
  double cardPresence() const;
  // All the pin covers, its identifier's label included, centred on its point.
  static QRectF pinBounds(QPointF centre, const QString& identifier);
  ForgePanelTransition* boardTransition() const { return boardShow_; }
  ForgePanelTransition* parchmentTransition() const { return parchmentShow_; }

  // What a press at a point does: the stack's header, a chip's box or main
  // part, or a person. Public for the tests.
  void pressAt(QPointF point);
  // The tooltip at a point: a stack's header, a chip's box or main part, the pin.
  QString toolTipAt(QPointF point);

  // What the view paints rather than builds as widgets, in the order it is
  // drawn, as assistive tools learn of it: each stack's header and the boxes
  // and main parts of its chips in sight, the pin, then the people.
  QList<Item> paintedItems() override;
  void pressPainted(const QString& key) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool event(QEvent* event) override;

 private:
  struct Walk {
    std::shared_ptr<ForgeWalker> walker;  // one owner: QHash wants copyable values
    std::shared_ptr<DirectionalPixelSprite> sprite;
    // What the cached layers under and over the sprite show.
    struct Decor {
      QString name;
      qint64 count = 0;
      bool selected = false;
      bool user = false;
      Appearance look = Appearance::light;
      qreal ratio = 1;
      bool operator==(const Decor&) const = default;
    } decor;
    QPixmap under;
    QPixmap over;
    qint64 startMs = 0;
  };
  // A glide between two map points.
  struct Glide {
    QPointF from;
    QPointF to;
    QPointF at(double progress) const { return from + (to - from) * progress; }
  };
  struct Card {
    QUuid flight;
    QString identifier;
    ForgeTicketColumn to = ForgeTicketColumn::backlog;
    qsizetype step = 0;
  };
  struct Bubble {
    QString key;  // the speech's id, else its words
    QPointer<KingdomTaskSpeechBubble> widget;
  };
  struct ChipPlace {
    QRectF chip;
    QRectF box;   // the follow box
    QRectF main;  // dot and title
    LinearIssue issue;
  };
  struct StackPlace {
    ForgeTicketStack stack;
    QRectF card;
    QRectF header;
    QRectF list;             // the chips' window
    double scroll = 0;       // how far the list is scrolled
    double scrollRange = 0;  // and can be
    QList<ChipPlace> chips;  // those in sight
    QPixmap image;           // the stack drawn, from 1 above and left of its card
    Appearance imageLook = Appearance::light;
  };

  void rebuild();
  std::optional<QString> personAt(QPointF point) const;
  static QString headerToolTip(ForgeTicketColumn column);
  void placePeople(const Scene& scene);
  void placePanels();
  void keepBubbles();
  void followPin();
  void followFlight();
  void placeBubbles();
  void updateTicking();
  void placeStacks();
  const QPixmap& stackImage(StackPlace& place);
  void paintStack(QPainter& painter, const StackPlace& place);
  static QSizeF pinLabelSize(const QString& identifier);
  void paintPin(QPainter& painter, QPointF centre, const QString& identifier, ForgeTicketColumn column);
  void paintFlight(QPainter& painter, QPointF centre, const Card& card, double presence);
  void paintPeople(QPainter& painter);
  QString questName(const LinearIssue& issue) const;
  const QPixmap& backdrop();

  std::unique_ptr<ForgeLinear> ownedLinear_;
  std::unique_ptr<KingdomTicketForgeModel> ownedModel_;
  KingdomTicketForgeModel& model_;
  AnimationTick& tick_;
  Scheduler& scheduler_;
  QuestName questName_;
  std::function<bool()> animated_;
  ForgeTicketParchmentView* parchment_ = nullptr;
  ForgeBoardPanel* board_ = nullptr;
  ForgePersonInboxPanel* inbox_ = nullptr;
  ForgeTopBar* topBar_ = nullptr;
  Scene scene_;
  QSize laidOut_;  // the size of the last layout: a hidden widget learns its size late
  QHash<QString, Walk> walks_;
  QHash<QString, Bubble> bubbles_;  // by person
  std::optional<QString> pinTicket_;
  std::optional<ForgeTicketColumn> pinColumn_;
  QString pinIdentifier_;
  Glide pin_;
  EasedValue* pinMove_;
  std::optional<Card> card_;
  Glide cardGlide_;
  EasedValue* cardMove_;
  EasedValue* cardPresence_;
  ForgePanelTransition* boardShow_ = nullptr;
  ForgePanelTransition* parchmentShow_ = nullptr;
  bool ticking_ = false;
  QPixmap backdrop_;
  Appearance backdropLook_ = Appearance::light;
  std::array<double, 4> stackScroll_{};  // by column, kept across layouts
  QList<StackPlace> stacks_;  // of the last layout: painted and pressed
};
