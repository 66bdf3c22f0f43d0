/*
 * Draws the forge map as one widget, with the ticket stacks, the followed ticket's pin, a ticket
 * card in flight and the walking people painted, and the board, parchment, inbox, top bar and
 * speech bubbles as child widgets. The model's changed signal and a resize both run rebuild(),
 * which reads a scene from the model and the view size, lays out the stacks, sends people, pin and
 * card towards their new places and sets the panels. Painting, presses, tooltips and the painted
 * items share that layout and rebuild it first if the size has changed since. Presses call the
 * model, and its signal brings the result back here. People move by the tick's time since their
 * walk began, the pin and the card by eased values.
 */
#include "kingdom/forge/kingdom_ticket_forge_map_view.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <chrono>

#include "app/ui/animation_tick.h"
#include "app/ui/directional_pixel_sprite.h"
#include "app/ui/eased_value.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/mixed_color.h"
#include "app/ui/theme.h"
#include "app/ui/title_text.h"
#include "kingdom/forge/forge_board_panel.h"
#include "kingdom/forge/forge_choice_menu.h"
#include "kingdom/forge/forge_followed_ticket_marker.h"
#include "kingdom/forge/forge_panel_transition.h"
#include "kingdom/forge/forge_person_inbox_panel.h"
#include "kingdom/forge/forge_person_marker.h"
#include "kingdom/forge/forge_placement.h"
#include "kingdom/forge/forge_ticket_chip.h"
#include "kingdom/forge/forge_top_bar.h"
#include "kingdom/forge/kingdom_ticket_forge_model.h"
#include "kingdom/forge/parchment/forge_ticket_parchment_view.h"
#include "kingdom/map/kingdom_zone_map_background.h"
#include "kingdom/taskmap/kingdom_task_speech_bubble.h"
#include "platform/color_scheme/desktop_motion.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"

namespace {

constexpr double kHeaderHeight = 18;
constexpr double kInset = 8;

// The order is a shared index: scene() appends one stack centre per entry and placeStacks() reads
// the column, the centre and the scroll offset at the same position. Index 2 is review in each of
// them.
const ForgeTicketColumn kColumns[] = {ForgeTicketColumn::backlog, ForgeTicketColumn::active,
                                      ForgeTicketColumn::review, ForgeTicketColumn::done};

// The stand-in face of a person without a walk sheet, drawn once a size: a
// colour glyph is costly to draw again and again.
const QPixmap& wizard(int size, qreal devicePixelRatio) {
  // Entries are keyed by size alone, so another pixel ratio redraws the entry in place. The
  // returned reference points into the hash, where a later insertion may move it, so it is to be
  // used before the next call.
  static QHash<int, QPixmap> cached;
  QPixmap& face = cached[size];
  if (!face.isNull() && qFuzzyCompare(face.devicePixelRatio(), devicePixelRatio)) return face;
  // The pixmap holds size times ratio real pixels, 76 across for a size of 38 at ratio 2. Once the
  // ratio is set on it, the painter below still works in coordinates from 0 to size.
  face = QPixmap(QSize(size, size) * devicePixelRatio);
  face.setDevicePixelRatio(devicePixelRatio);
  face.fill(Qt::transparent);
  QPainter painter(&face);
  QFont font;
  font.setPixelSize(qMax(1, qRound(size * 0.82)));
  painter.setFont(TitleText::emojiFont(font).value_or(font));
  painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, ForgePersonMarker::kStandIn);
  return face;
}

}  // namespace

// Reads the model and the size and touches no widget, so the same input gives the same scene. The
// targets are where things should end up; the places on the way there come from the walkers and
// the eased values.
KingdomTicketForgeMapView::Scene KingdomTicketForgeMapView::scene(const KingdomTicketForgeModel& model,
                                                                  QSizeF viewSize) {
  Scene scene;
  for (ForgeTicketColumn column : kColumns)
    scene.stackCentres.append(ForgePlacement::projected(ForgePlacement::station(column), viewSize));
  if (const auto pin = ForgeFollowedTicketMarker::of(model))
    scene.pin = ForgePlacement::projected(ForgeFollowedTicketMarker::anchor(pin->column), viewSize);
  if (const auto& flight = model.activeTicketFlight()) {
    // A column id that does not parse leaves the scene without a flight.
    const auto from = fromString<ForgeTicketColumn>(flight->fromColumnID);
    const auto to = fromString<ForgeTicketColumn>(flight->toColumnID);
    if (from && to) {
      const QList<QPointF> route = ForgeTicketFlight::route(*from, *to);
      if (!route.isEmpty()) {
        // The step is held inside the route: with 5 points, a step of 7 rests on index 4, the last
        // one.
        const qsizetype index = std::clamp<qsizetype>(model.ticketFlightStep(), 0, route.size() - 1);
        scene.flight = ForgePlacement::projected(route[index], viewSize);
      }
    }
  }
  const QList<KingdomLivePerson> people = model.visiblePeople();
  const QHash<QString, QPointF> spaced = ForgePlacement::spacedPersonPoints(people, viewSize);
  for (const KingdomLivePerson& person : people) {
    // The first person with an id decides its target; a second entry with the same id is passed
    // over.
    if (scene.personTargets.contains(person.id)) continue;
    // A person the spacing gives no point for stands on their own projected map point.
    scene.personTargets.insert(person.id, spaced.contains(person.id)
                                              ? spaced.value(person.id)
                                              : ForgePlacement::projected(
                                                    ForgePlacement::personImagePoint(person), viewSize));
  }
  scene.showsParchment = model.selectedIssue().has_value();
  scene.showsBoard = model.boardScope().has_value();
  // The inbox gives way to both large panels: with a person selected and the board or the
  // parchment open, it stays hidden until they are closed.
  scene.showsInbox = model.selectedPerson().has_value() && !model.inboxShowsTeam() && !scene.showsBoard &&
                     !scene.showsParchment;
  return scene;
}

// An empty `animated` function falls back to the desktop's own motion setting. The function is
// called again at each layout and paint, so a change of that setting takes effect without a new
// view.
KingdomTicketForgeMapView::KingdomTicketForgeMapView(KingdomTicketForgeModel& model, AnimationTick& tick,
                                                     Scheduler& scheduler, const Clock& clock,
                                                     QuestName questName, std::function<bool()> animated,
                                                     QWidget* parent)
    : QWidget(parent),
      model_(model),
      tick_(tick),
      scheduler_(scheduler),
      questName_(std::move(questName)),
      animated_(animated ? std::move(animated) : std::function<bool()>(&DesktopMotion::animationsEnabled)) {
  // The stacks, the pin and the people are painted: assistive tools learn of them from the view.
  PaintedAccessible::install();
  // Qt does not clear the widget before a paint with this attribute, so paintEvent() has to cover
  // the whole area itself. It does so by drawing the backdrop first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // It takes the keyboard: Escape closes the open ticket, Tab walks what it paints.
  setFocusPolicy(Qt::StrongFocus);
  // These values are fractions, not positions: pin_ and cardGlide_ hold the two ends they are
  // applied to. The moves start at 1, which is arrived, and the presence at 0, which is unseen.
  pinMove_ = new EasedValue(&tick_, Spring{0.22, 0.85}, 1, this);
  cardMove_ = new EasedValue(&tick_, 340, QEasingCurve::InOutQuad, 1, this);
  cardPresence_ = new EasedValue(&tick_, 350, QEasingCurve::InOutQuad, 0, this);
  for (EasedValue* value : {pinMove_, cardMove_, cardPresence_})
    connect(value, &EasedValue::moved, this, qOverload<>(&QWidget::update));
  // The card outlives its flight so that it can fade out, and is dropped when the fade has ended
  // at 0. The test on the model keeps a new card, whose presence also starts at 0, from being
  // dropped before it has faded in.
  connect(cardPresence_, &EasedValue::moved, this, [this] {
    if (cardPresence_->value() <= 0 && !cardPresence_->moving() && !model_.activeTicketFlight()) card_.reset();
  });
  // Made in their order from back to front: the inbox, the board, the
  // parchment, the top bar over them all.
  inbox_ = new ForgePersonInboxPanel(this);
  inbox_->hide();
  ForgeBoardPanel::Actions board;
  // Another scope keeps the column the board is on, by passing the current one back.
  board.onSelectScope = [this](const ForgeBoardScope& scope) { model_.openBoard(scope, model_.boardColumnID()); };
  board.onSelectColumn = [this](const std::optional<QString>& id) { model_.selectBoardColumn(id); };
  board.onOpen = [this](const LinearIssue& issue) { model_.openTicket(issue); };
  board.onToggleFollow = [this](const LinearIssue& issue) { model_.toggleFollow(issue); };
  board.onClose = [this] { model_.closeBoard(); };
  board.questName = [this](const LinearIssue& issue) { return this->questName(issue); };
  board_ = new ForgeBoardPanel(std::move(board), this);
  board_->hide();
  parchment_ = new ForgeTicketParchmentView(&model_, clock, this);
  parchment_->hide();
  // The board slides in from the left edge, the parchment grows from 0.98.
  boardShow_ = new ForgePanelTransition(board_, this, tick_,
                                        {1, true, Spring{0.18, 0.85}, Spring{0.16, 0.85},
                                         ForgePanelTransition::Shadow{0.3, 16, 8, ForgeBoardPanel::kCornerRadius}});
  parchmentShow_ = new ForgePanelTransition(
      parchment_, this, tick_,
      {0.98, false, Spring{0.18, 0.85}, Spring{0.18, 0.85},
       ForgePanelTransition::Shadow{0.2, 22, 12, ForgeTicketParchmentView::kCornerRadius, Theme::primary}});
  topBar_ = new ForgeTopBar(model_, this);
  // rebuild() uses each panel and both transitions, so the signal is connected after they all
  // exist. The direct call then lays out what the model already holds, without waiting for its
  // first change.
  connect(&model_, &KingdomTicketForgeModel::changed, this, &KingdomTicketForgeMapView::rebuild);
  rebuild();
}

// The tick is let go first, so no frame reaches the view while it comes apart. The panels are
// deleted by hand because the QWidget base would delete its children only after the members, an
// owned model among them, are gone. Clearing the walks destroys the walkers, which cancel their
// pending ends on the scheduler.
KingdomTicketForgeMapView::~KingdomTicketForgeMapView() {
  tick_.unsubscribe(this);
  for (const Bubble& bubble : std::as_const(bubbles_)) delete bubble.widget;
  bubbles_.clear();
  walks_.clear();
  // The panels call on the model: they go first.
  delete parchment_;
  parchment_ = nullptr;
  delete board_;
  board_ = nullptr;
  delete topBar_;
  topBar_ = nullptr;
  // An owned model is destroyed as a member, before the QObject base drops its connections. A
  // signal sent while it goes would otherwise run rebuild() on deleted panels.
  if (ownedModel_) disconnect(ownedModel_.get(), nullptr, this, nullptr);
}

// Takes over the lifetime alone: model_ is a reference bound in the constructor, and nothing here
// points it at another model.
void KingdomTicketForgeMapView::adopt(std::unique_ptr<ForgeLinear> linear,
                                      std::unique_ptr<KingdomTicketForgeModel> model) {
  ownedLinear_ = std::move(linear);
  ownedModel_ = std::move(model);
}

// Gives the point where the person is drawn at this moment, not their target, so painting, hit
// tests and bubbles agree during a walk. Someone without a walk gives nullopt. For a person who
// has not walked yet the elapsed time has no effect, since their walker's duration is 0.
std::optional<QPointF> KingdomTicketForgeMapView::personPoint(const QString& personID) const {
  const auto found = walks_.constFind(personID);
  if (found == walks_.constEnd()) return std::nullopt;
  const qint64 elapsed = tick_.now() - found->startMs;
  return found->walker->point(Scheduler::Duration(elapsed));
}

KingdomTaskSpeechBubble* KingdomTicketForgeMapView::bubble(const QString& personID) const {
  return bubbles_.value(personID).widget;
}

const ForgeWalker* KingdomTicketForgeMapView::walker(const QString& personID) const {
  const auto found = walks_.constFind(personID);
  return found == walks_.constEnd() ? nullptr : found->walker.get();
}

void KingdomTicketForgeMapView::rebuild() {
  // The size is noted first, as the one this layout holds for; the lazy checks elsewhere compare
  // against it. The scene comes next because the steps below read it.
  laidOut_ = size();
  scene_ = scene(model_, size());
  placeStacks();
  placePeople(scene_);
  followPin();
  followFlight();
  placePanels();
  if (const auto issue = model_.selectedIssue()) {
    ForgeParchmentTicket ticket;
    ticket.issue = *issue;
    ticket.questName = questName(*issue);
    ticket.isFollowed = model_.followedTicketID() == issue->id;
    ticket.isLoadingDetail = model_.isLoadingDetail(issue->id);
    parchment_->setTicket(std::move(ticket));
    parchment_->setLinearLoading(model_.isLinearLoading());
    const double w = width();
    const double h = height();
    // The parchment takes a share of the view up to a fixed limit. A view of 1200 by 900 gives 768
    // by 738, centred on (768, 486); from 1375 wide on, the width stays at 880.
    const QSizeF size(std::min(0.64 * w, 880.0), std::min(0.82 * h, 760.0));
    QRectF frame(QPointF(), size);
    frame.moveCenter(QPointF(0.64 * w, 0.54 * h));
    parchmentShow_->setFrame(frame.toRect());
    parchmentShow_->setShown(true, animated_());
  } else {
    // Nothing here clears the ticket, so the parchment keeps its last contents while it goes away.
    parchmentShow_->setShown(false, animated_());
  }
  update();
}

void KingdomTicketForgeMapView::placePeople(const Scene& scene) {
  for (auto it = walks_.begin(); it != walks_.end();) {
    // A person who leaves takes their pending end of walk along.
    if (!scene.personTargets.contains(it.key()))
      it = walks_.erase(it);
    else
      ++it;
  }
  // Read once for the whole pass, so that the people sent off together all walk or all jump. A
  // resize that shifts the projected targets goes through here too, and people then walk to their
  // shifted places.
  const bool animated = animated_();
  for (auto it = scene.personTargets.constBegin(); it != scene.personTargets.constEnd(); ++it) {
    Walk& walk = walks_[it.key()];
    if (!walk.walker) {
      walk.sprite = std::make_shared<DirectionalPixelSprite>(tick_);
      connect(walk.sprite.get(), &DirectionalPixelSprite::frameChanged, this, qOverload<>(&QWidget::update));
      walk.walker = std::make_shared<ForgeWalker>(scheduler_, this, animated);
      walk.walker->show(it.value());
      continue;
    }
    // Rebuilds also come for changes that move nobody. Without this test each of them would start
    // a new walk to the same target and give it a fresh duration.
    if (walk.walker->current() == it.value()) continue;
    walk.walker->setAnimated(animated);
    // The elapsed time is that of the old walk, so startMs may change only after move() has used
    // it. Re-targeted 400 ms into a walk of 1600 ms, a person sets off from a quarter of the way.
    walk.walker->move(it.value(), size(), Scheduler::Duration(tick_.now() - walk.startMs));
    walk.startMs = tick_.now();
  }
  keepBubbles();
  updateTicking();
}

void KingdomTicketForgeMapView::keepBubbles() {
  // A bubble is kept while its words are the same, closed or not; new words
  // make a new one.
  QHash<QString, Bubble> kept;
  // Each bubble that is still wanted is taken out of bubbles_ and put into `kept`. What is left
  // after the loop belongs to people who have gone or have nothing to say, and is deleted.
  for (const KingdomLivePerson& person : model_.visiblePeople()) {
    const ForgePersonMarker marker{person, false};
    const std::optional<QString> key = marker.speechKey();
    if (!key || !scene_.personTargets.contains(person.id)) continue;
    Bubble bubble = bubbles_.take(person.id);
    if (bubble.key != *key || !bubble.widget) {
      delete bubble.widget;
      bubble.key = *key;
      // Reading speechText without a test relies on speechKey() giving a key only to people who
      // have text.
      bubble.widget = new KingdomTaskSpeechBubble(*person.speechText, marker.speechTint(), true, scheduler_, {}, this);
      bubble.widget->setAnimationTick(&tick_);
      // A press on the words selects nobody.
      bubble.widget->setAttribute(Qt::WA_NoMousePropagation);
      bubble.widget->stackUnder(inbox_);  // under every panel
      bubble.widget->show();
    }
    kept.insert(person.id, bubble);
  }
  for (const Bubble& gone : std::as_const(bubbles_)) delete gone.widget;
  bubbles_ = std::move(kept);
  placeBubbles();
}

void KingdomTicketForgeMapView::placeBubbles() {
  const std::optional<KingdomLivePerson> selected = model_.selectedPerson();
  for (auto it = bubbles_.cbegin(); it != bubbles_.cend(); ++it) {
    const std::optional<QPointF> point = personPoint(it.key());
    if (!point || !it->widget) continue;
    // The marker counts as 44 high when selected and 38 otherwise, so a selected person's bubble
    // sits 3 higher. At y 300 the box starts from 278 instead of 281, less the lift in both cases.
    const double frame = selected && selected->id == it.key() ? 44 : 38;
    QRect box(QPoint(), it->widget->size());
    // Over the marker, centred on its top, lifted clear of the sprite.
    box.moveCenter(QPoint(qRound(point->x()), 0));
    box.moveTop(qRound(point->y() - frame / 2 - ForgePersonMarker::kSpeechLift));
    it->widget->setGeometry(box);
  }
}

void KingdomTicketForgeMapView::placePanels() {
  const double w = width();
  const double h = height();
  const auto selected = model_.selectedPerson();
  // The scene asks for the inbox, and the person is read again from the model, so both have to be
  // there before setPerson() takes one.
  if (scene_.showsInbox && selected) {
    inbox_->setPerson(*selected);
    QRect frame(QPoint(), inbox_->sizeHint());
    frame.moveCenter(QPointF(w / 2, h - 72).toPoint());
    inbox_->setGeometry(frame);
    inbox_->show();
  } else {
    inbox_->hide();
  }
  if (scene_.showsBoard) {
    ForgeBoardPanel::Inputs inputs;
    const auto person = model_.boardPerson();
    inputs.scopeTitle = person ? ForgeChoiceMenu::memberTitle(*person) : Loc::text("Toute l'équipe");
    if (person) inputs.scopePersonID = person->id;
    inputs.members = model_.boardMemberChoices();
    // No person means the whole team: the title, the missing person id and this flag then say the
    // same thing to the panel.
    inputs.isTeamScope = !person;
    inputs.sections = model_.boardSections();
    inputs.activeColumnID = model_.boardColumnID();
    inputs.selectedTicketID = model_.selectedTicketID();
    inputs.followedTicketID = model_.followedTicketID();
    board_->setInputs(std::move(inputs));
    // The smallest of three heights wins. In a view 800 high a long board gets 608, in one 1000
    // high 660 instead of 760, and a short board keeps its natural height. The frame is centred
    // vertically, so it shrinks from both ends.
    const int height = int(std::min({double(board_->naturalHeight()), 0.76 * h, 660.0}));
    QRect frame(0, 0, ForgeBoardPanel::kWidth, std::max(0, height));
    frame.moveCenter(QPointF(191, 0.52 * h).toPoint());
    boardShow_->setFrame(frame);
    boardShow_->setShown(true, animated_());
  } else {
    boardShow_->setShown(false, animated_());
  }
  topBar_->refresh();
  QRect bar(QPoint(), topBar_->sizeHint());
  bar.moveCenter(QPointF(w / 2, 34).toPoint());
  topBar_->setGeometry(bar);
  // Raised at each layout, so the bar stays above the bubbles and panels whatever was stacked
  // since.
  topBar_->raise();
}

// Keeps the view on the tick only while someone glides. A walk begun at 1000 with a duration of
// 1050 counts until 2050; a walker with duration 0 never counts.
void KingdomTicketForgeMapView::updateTicking() {
  const qint64 now = tick_.now();
  const bool gliding = std::any_of(walks_.cbegin(), walks_.cend(), [now](const Walk& walk) {
    return now - walk.startMs < walk.walker->glideDuration().count();
  });
  // Subscribing and unsubscribing happen on a change alone, so this can run on each rebuild and
  // each frame.
  if (gliding == ticking_) return;
  ticking_ = gliding;
  if (gliding)
    tick_.subscribe(this, [this](qint64) {
      // The bubbles are widgets and must be moved by hand, while the people follow from the
      // repaint. updateTicking() comes last: on the first frame past the end of the last glide,
      // the bubbles are set at the targets and a repaint is asked for before the subscription
      // goes.
      placeBubbles();
      update();
      updateTicking();
    });
  else
    tick_.unsubscribe(this);
}

void KingdomTicketForgeMapView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  rebuild();
}

const QPixmap& KingdomTicketForgeMapView::backdrop() {
  // The art scaled to the view, under its shade, drawn again only for another
  // size or appearance: a frame of walking people then costs one copy.
  const Appearance look = Theme::appearanceOf(this);
  const qreal ratio = devicePixelRatioF();
  if (!backdrop_.isNull() && backdrop_.deviceIndependentSize() == QSizeF(size()) && backdropLook_ == look &&
      qFuzzyCompare(backdrop_.devicePixelRatio(), ratio))
    return backdrop_;
  backdrop_ = QPixmap(size() * ratio);
  backdrop_.setDevicePixelRatio(ratio);
  backdropLook_ = look;
  QPainter painter(&backdrop_);
  const QRectF frame = rect();
  painter.fillRect(frame, Theme::base.resolve(look));
  painter.setClipRect(frame);
  KingdomZoneMapBackground::ticketForge().paint(painter, frame, look);
  QLinearGradient shade(frame.topLeft(), frame.bottomLeft());
  // The shade's alpha runs from 20 of 255 at the top to 66 at the bottom, so the map darkens
  // downwards behind the stacks and people.
  shade.setColorAt(0, QColor(0, 0, 0, qRound(0.08 * 255)));
  shade.setColorAt(1, QColor(0, 0, 0, qRound(0.26 * 255)));
  painter.fillRect(frame, shade);
  return backdrop_;
}

QString KingdomTicketForgeMapView::questName(const LinearIssue& issue) const {
  // Without a naming function the ticket's own title stands in.
  return questName_ ? questName_(issue) : issue.title;
}

void KingdomTicketForgeMapView::paintEvent(QPaintEvent*) {
  // A paint may come with a size the layout was not made for, and the stacks and targets would
  // then lie in the wrong places.
  if (laidOut_ != size()) rebuild();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.drawPixmap(0, 0, backdrop());

  // From here on, the order is the order of depth: stacks, pin, flying card, people, then the
  // panels' shadows and leaving pictures. Child widgets are painted after this and so cover their
  // own shadows. The image has a margin of 1 round the card, hence the shift.
  for (StackPlace& place : stacks_) painter.drawPixmap(place.card.topLeft() - QPointF(1, 1), stackImage(place));
  if (const auto pin = shownPin()) paintPin(painter, *pin, pinIdentifier_, *pinColumn_);
  if (const auto card = shownCard()) paintFlight(painter, *card, *card_, cardPresence_->value());
  paintPeople(painter);
  boardShow_->paintShadow(painter);
  boardShow_->paintLeaving(painter);
  parchmentShow_->paintShadow(painter);
  parchmentShow_->paintLeaving(painter);
}

void KingdomTicketForgeMapView::followPin() {
  // A pin glides to its new column on a spring; a new ticket's pin, or a
  // change of title, moves nothing.
  const auto pin = ForgeFollowedTicketMarker::of(model_);
  if (!pin) {
    pinTicket_.reset();
    pinColumn_.reset();
    return;
  }
  const QPointF anchor = ForgeFollowedTicketMarker::anchor(pin->column);
  // Column and identifier change at once, so the pin wears its new column's tint from the start of
  // the glide. pinColumn_ is set and reset together with pinTicket_, which is why paintEvent() may
  // read it whenever shownPin() has a point.
  pinColumn_ = pin->column;
  pinIdentifier_ = pin->issue.identifier;
  if (pinTicket_ != pin->issue.id) {
    pinTicket_ = pin->issue.id;
    pin_ = {anchor, anchor};
    pinMove_->jumpTo(1);
    return;
  }
  // pin_ holds map anchors, not view points, so a resize gives the same anchor here and starts no
  // glide.
  if (pin_.to == anchor) return;
  // The new start is the pin's present place, so this has to come before jumpTo(0), which would
  // put the old glide back at its beginning. A pin halfway from one column to the next turns off
  // from the midpoint.
  pin_ = {pin_.at(pinMove_->value()), anchor};
  pinMove_->jumpTo(0);
  if (animated_())
    pinMove_->moveTo(1);
  else
    pinMove_->jumpTo(1);
}

void KingdomTicketForgeMapView::followFlight() {
  // The card glides from route point to route point, 0.34 s a move, and
  // fades in and out growing from 0.84.
  const bool animated = animated_();
  const auto& flight = model_.activeTicketFlight();
  const auto from = flight ? fromString<ForgeTicketColumn>(flight->fromColumnID) : std::nullopt;
  const auto to = flight ? fromString<ForgeTicketColumn>(flight->toColumnID) : std::nullopt;
  // No flight, or one with an unknown column, sends the card away. The card itself stays until the
  // fade is over, since it is still painted.
  if (!from || !to) {
    if (card_) {
      if (animated)
        cardPresence_->moveTo(0);
      else
        cardPresence_->jumpTo(0);
      // With nothing left to fade, the card goes here instead of waiting for the value's signal.
      if (!cardPresence_->moving()) card_.reset();
    }
    return;
  }
  const QList<QPointF> route = ForgeTicketFlight::route(*from, *to);
  if (route.isEmpty()) return;
  const qsizetype step = std::clamp<qsizetype>(model_.ticketFlightStep(), 0, route.size() - 1);
  // A flight not seen before gets its card straight at its present step: one first met at step 2
  // fades in there and does not run through the earlier points.
  if (!card_ || card_->flight != flight->id) {
    // The identifier and the target column are copied, because the card is still painted while it
    // fades out, when the model no longer has the flight.
    card_ = Card{flight->id, flight->identifier, *to, step};
    cardGlide_ = {route[step], route[step]};
    cardMove_->jumpTo(1);
    cardPresence_->jumpTo(0);
    if (animated)
      cardPresence_->moveTo(1);
    else
      cardPresence_->jumpTo(1);
    return;
  }
  // A rebuild for some other change finds the same step and must not start the move again.
  if (card_->step == step) return;
  card_->step = step;
  // As with the pin, the present place becomes the new start before the value returns to 0, so a
  // step that comes before the 340 ms are over bends the path without a jump.
  cardGlide_ = {cardGlide_.at(cardMove_->value()), route[step]};
  cardMove_->jumpTo(0);
  if (animated)
    cardMove_->moveTo(1);
  else
    cardMove_->jumpTo(1);
}

std::optional<QPointF> KingdomTicketForgeMapView::shownPin() const {
  if (!pinTicket_) return std::nullopt;
  // The glide runs on the map and is projected at each call, so the pin keeps its place on the art
  // in a view of another size.
  return ForgePlacement::projected(pin_.at(pinMove_->value()), size());
}

std::optional<QPointF> KingdomTicketForgeMapView::shownCard() const {
  if (!card_) return std::nullopt;
  return ForgePlacement::projected(cardGlide_.at(cardMove_->value()), size());
}

double KingdomTicketForgeMapView::cardPresence() const { return card_ ? cardPresence_->value() : 0; }

void KingdomTicketForgeMapView::placeStacks() {
  // New places start without an image, so each layout also makes stackImage() draw the stacks
  // afresh with their present tickets.
  stacks_.clear();
  for (int i = 0; i < scene_.stackCentres.size(); ++i) {
    StackPlace place;
    place.stack = ForgeTicketStack::of(model_, kColumns[i]);
    const double listHeight = ForgeTicketStack::listHeight(place.stack.issues.size());
    // An empty column adds neither a list nor the gap of 5 above it and keeps the base height.
    const double height = ForgePlacement::stackHeight(0) + (listHeight > 0 ? 5 + listHeight : 0);
    place.card = QRectF(0, 0, ForgePlacement::kStackWidth, height);
    place.card.moveCenter(scene_.stackCentres[i]);
    const QRectF inner = place.card.adjusted(kInset, kInset, -kInset, -kInset);
    place.header = QRectF(inner.topLeft(), QSizeF(inner.width(), kHeaderHeight));
    // The list shows five chips at once and scrolls through the rest; only
    // the chips in sight are laid out.
    place.list = QRectF(inner.left(), place.header.bottom() + 5, inner.width(), listHeight);
    const double pitch = ForgeTicketStack::kChipHeight + ForgeTicketStack::kSpacing;
    const qsizetype count = place.stack.issues.size();
    // The last chip has no spacing after it, so one spacing is taken off the total. A list that
    // fits gives 0 and cannot scroll.
    const double most = std::max(0.0, count * pitch - ForgeTicketStack::kSpacing - listHeight);
    double& offset = stackScroll_[i];
    // The reference writes the clamped offset back, so a list that has lost tickets does not stay
    // scrolled past its new end.
    offset = std::clamp(offset, 0.0, most);
    place.scroll = offset;
    place.scrollRange = most;
    // The first chip at least partly in reach of the offset. With a pitch of 30 and an offset of
    // 70 it is index 2, and its top lies 10 above the list.
    const qsizetype first = qsizetype(offset / pitch);
    for (qsizetype index = first; index < count; ++index) {
      const double y = place.list.top() + index * pitch - offset;
      if (y >= place.list.bottom()) break;
      ChipPlace chip;
      chip.chip = QRectF(inner.left(), y, inner.width(), ForgeTicketStack::kChipHeight);
      // The hit areas are cut to the list, so a chip scrolled half out of it takes presses only
      // where it shows. chip.chip stays whole for painting, where a clip does the cutting.
      chip.box = ForgeTicketChip::boxRect(chip.chip) & place.list;
      chip.main = ForgeTicketChip::mainRect(chip.chip) & place.list;
      chip.issue = place.stack.issues[index];
      place.chips.append(chip);
    }
    stacks_.append(place);
  }
}

const QPixmap& KingdomTicketForgeMapView::stackImage(StackPlace& place) {
  // A stack changes with the forge or its scroll, not while people walk:
  // drawn once, its chips' texts shaped once.
  const Appearance look = Theme::appearanceOf(this);
  const qreal ratio = devicePixelRatioF();
  if (!place.image.isNull() && place.imageLook == look && qFuzzyCompare(place.image.devicePixelRatio(), ratio))
    return place.image;
  // The border is 1 wide and centred on the card's edge, so half of it falls outside the card. The
  // margin keeps it in the image.
  const QRectF room = place.card.adjusted(-1, -1, 1, 1);
  // toSize() rounds to the nearest pixel, so a width of 151.3 would become 151 and lose its last
  // part. The extra pixel makes room for it.
  place.image = QPixmap((room.size() * ratio).toSize() + QSize(1, 1));
  place.image.setDevicePixelRatio(ratio);
  place.image.fill(Qt::transparent);
  place.imageLook = look;
  QPainter painter(&place.image);
  painter.setRenderHint(QPainter::Antialiasing);
  // The card keeps its view coordinates; this shift brings the corner of `room` to the image's
  // origin, so paintStack() needs no coordinates of its own.
  painter.translate(-room.topLeft());
  paintStack(painter, place);
  return place.image;
}

void KingdomTicketForgeMapView::paintStack(QPainter& painter, const StackPlace& place) {
  const ForgeTicketColumn column = place.stack.column;
  const QColor tint = Theme::color(ForgeTicketColumns::tint(column), this);
  QPainterPath shape;
  shape.addRoundedRect(place.card, 9, 9);
  painter.fillPath(shape, fadedColor(Theme::color(Theme::cardElevated, this), 0.88));
  painter.setPen(QPen(fadedColor(tint, 0.46), 1));
  painter.drawPath(shape);

  const QRectF& header = place.header;
  double x = header.left();
  IconCatalogue::paint(painter, QRectF(x, header.center().y() - 5, 10, 10), ForgeTicketColumns::symbol(column), tint);
  x += 16;
  painter.setFont(Theme::num(11));
  painter.setPen(Theme::color(Theme::text, this));
  const QString count = Format::format(Loc::text("%lld"), {place.stack.headerCount()});
  const double countWidth = QFontMetricsF(painter.font()).horizontalAdvance(count);
  painter.drawText(QRectF(x, header.top(), countWidth + 1, header.height()), Qt::AlignVCenter, count);
  x += countWidth + 6;
  painter.setFont(Theme::body(10, true));
  painter.setPen(Theme::color(Theme::textDim, this));
  // The title gets what is left between the count and the icon on the right. With the header's
  // right edge at 200 it ends at 186, the icon starts at 192, and a longer title is elided.
  const QRectF titleRect(x, header.top(), header.right() - 14 - x, header.height());
  painter.drawText(titleRect, Qt::AlignVCenter,
                   QFontMetricsF(painter.font()).elidedText(ForgeTicketColumns::title(column), Qt::ElideRight,
                                                            titleRect.width()));
  IconCatalogue::paint(painter, QRectF(header.right() - 8, header.center().y() - 4, 8, 8),
                       QStringLiteral("rectangle.grid.1x2"), Theme::color(Theme::textFaint, this));

  painter.save();
  // Chips at the top and bottom of a scrolled list reach past it and would otherwise paint over
  // the header and the card's edge.
  painter.setClipRect(place.list);
  for (const ChipPlace& chip : place.chips) {
    ForgeTicketChip::Inputs face;
    face.issue = chip.issue;
    face.questName = questName(chip.issue);
    face.tint = ForgeTicketColumns::tint(column);
    face.flags = place.stack.flags(chip.issue);
    face.showsIdentifier = false;
    ForgeTicketChip::paint(painter, chip.chip, face, this);
  }
  painter.restore();
  if (ForgeTicketStack::showsScrollIndicators(place.stack.issues.size()) && place.scrollRange > 0) {
    // The scroll indicator: a thumb in the card's right margin, as long as
    // the share of the list in sight.
    const double share = place.list.height() / (place.list.height() + place.scrollRange);
    // With a list 200 high and a scroll range of 300, the share is 0.4 and the thumb 80 long.
    // Scrolled by 150 it starts 60 below the list's top, and at 300 it ends at the list's bottom.
    // The 12 keeps it visible in a very long list, and the test above keeps the range from being 0
    // in the division.
    const double length = std::max(12.0, place.list.height() * share);
    const double top = place.list.top() + (place.list.height() - length) * (place.scroll / place.scrollRange);
    QPainterPath thumb;
    thumb.addRoundedRect(QRectF(place.card.right() - 5, top, 3, length), 1.5, 1.5);
    painter.fillPath(thumb, fadedColor(Theme::color(Theme::textDim, this), 0.55));
  }
}

void KingdomTicketForgeMapView::keyPressEvent(QKeyEvent* event) {
  // Escape closes the ticket's parchment, as its × does, then the board; an
  // Escape in the parchment's fields comes here too, which let it pass.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    // One press closes one thing: with both open, the parchment goes and the board stays for the
    // next Escape. With neither open the key goes on to QWidget.
    if (model_.selectedTicketID()) {
      model_.closeTicket();
      return;
    }
    if (model_.boardScope()) {
      model_.closeBoard();
      return;
    }
  }
  QWidget::keyPressEvent(event);
}

void KingdomTicketForgeMapView::wheelEvent(QWheelEvent* event) {
  const QPointF at = event->position();
  for (int i = 0; i < stacks_.size(); ++i) {
    const StackPlace& place = stacks_[i];
    if (!place.list.contains(at)) continue;
    const QPoint pixels = event->pixelDelta();
    // A notch scrolls one chip.
    const double step = !pixels.isNull() ? pixels.y()
                                         : event->angleDelta().y() / 120.0 *
                                               (ForgeTicketStack::kChipHeight + ForgeTicketStack::kSpacing);
    // A positive delta, the wheel turned up, lowers the offset and so shows earlier chips. The
    // clamp holds it between the first chip and the end of the list.
    stackScroll_[i] = std::clamp(place.scroll - step, 0.0, place.scrollRange);
    // `place` refers into stacks_, which this call clears, so it must not be read afterwards.
    placeStacks();
    update();
    return event->accept();
  }
  // Away from the lists the wheel is left to the parent widget.
  event->ignore();
}

QSizeF KingdomTicketForgeMapView::pinLabelSize(const QString& identifier) {
  // Measured with the font paintPin() draws in, and padded by 6 at each side and 3 above and
  // below. The painting and the accessible bounds both take their size from here.
  const QFontMetricsF metrics(Theme::num(10));
  return QSizeF(metrics.horizontalAdvance(identifier) + 12, metrics.height() + 6);
}

QRectF KingdomTicketForgeMapView::pinBounds(QPointF centre, const QString& identifier) {
  // The pin and its identifier, 5 apart, centred as one on the anchor.
  const QSizeF label = pinLabelSize(identifier);
  // With a label 19 high the whole is 64 high, so the circle starts 32 above the centre and the
  // label ends 32 below it.
  QRectF bounds(0, 0, std::max(40.0, label.width()), 40 + 5 + label.height());
  bounds.moveCenter(centre);
  return bounds;
}

void KingdomTicketForgeMapView::paintPin(QPainter& painter, QPointF centre, const QString& identifier,
                                         ForgeTicketColumn column) {
  const QColor tint = Theme::color(ForgeTicketColumns::tint(column), this);
  painter.setFont(Theme::num(10));
  const QSizeF label = pinLabelSize(identifier);
  const QRectF circle(centre.x() - 20, pinBounds(centre, identifier).top(), 40, 40);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fadedColor(tint, 0.35));
  painter.drawEllipse(circle.adjusted(-4, -4, 4, 4));
  painter.setBrush(fadedColor(Theme::color(Theme::cardElevated, this), 0.94));
  painter.drawEllipse(circle);
  painter.setPen(QPen(fadedColor(tint, 0.85), 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(circle);
  IconCatalogue::paint(painter, QRectF(circle.center() - QPointF(8.5, 8.5), QSizeF(17, 17)), QStringLiteral("pin.fill"),
                       tint);
  QRectF labelRect(QPointF(centre.x() - label.width() / 2, circle.bottom() + 5), label);
  QPainterPath labelShape;
  labelShape.addRoundedRect(labelRect, 6, 6);
  painter.fillPath(labelShape, fadedColor(Theme::color(Theme::cardElevated, this), 0.92));
  painter.setPen(Theme::color(Theme::text, this));
  painter.drawText(labelRect, Qt::AlignCenter, identifier);
}

void KingdomTicketForgeMapView::paintFlight(QPainter& painter, QPointF centre, const Card& flight, double presence) {
  // An unseen card is skipped, though it may still exist at the very start or end of its fade.
  if (presence <= 0) return;
  painter.save();
  painter.setOpacity(std::min(1.0, presence));
  // At half presence the card is drawn at 0.92 of its size. The two translations round the scaling
  // make it grow about its centre instead of the view's corner.
  const double scale = 0.84 + 0.16 * presence;
  painter.translate(centre);
  painter.scale(scale, scale);
  painter.translate(-centre);
  const QColor tint = Theme::color(ForgeTicketColumns::tint(flight.to), this);
  painter.setFont(Theme::num(11));
  const QFontMetricsF metrics(painter.font());
  // The width adds up the left padding, the icon, a gap, the text and the right padding. The text
  // below therefore starts at 29, which is 10 + 13 + 6, and its width leaves out 39, which is 29 +
  // 10. A change here has to be made there as well.
  const QSizeF size(10 + 13 + 6 + metrics.horizontalAdvance(flight.identifier) + 10,
                    std::max(13.0, metrics.height()) + 14);
  QRectF card(QPointF(), size);
  card.moveCenter(centre);
  QPainterPath shape;
  shape.addRoundedRect(card, 8, 8);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fadedColor(tint, 0.38 / 3));
  // Three sheets reach 12, 8 and 4 past the card. They overlap most next to it, so the thin tint
  // adds up there and fades outwards in steps.
  for (int grow = 12; grow > 0; grow -= 4) painter.drawRoundedRect(card.adjusted(-grow, -grow, grow, grow), 12, 12);
  painter.fillPath(shape, fadedColor(Theme::color(Theme::cardElevated, this), 0.94));
  painter.setPen(QPen(fadedColor(tint, 0.9), 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(shape);
  const QColor text = Theme::color(Theme::text, this);
  IconCatalogue::paint(painter, QRectF(card.left() + 10, card.center().y() - 6.5, 13, 13),
                       QStringLiteral("doc.text.fill"), text);
  painter.setPen(text);
  painter.drawText(QRectF(card.left() + 29, card.top(), card.width() - 39, card.height()), Qt::AlignVCenter,
                   flight.identifier);
  painter.restore();
}

void KingdomTicketForgeMapView::paintPeople(QPainter& painter) {
  const std::optional<KingdomLivePerson> selected = model_.selectedPerson();
  const bool still = !animated_();
  const Appearance look = Theme::appearanceOf(this);
  const qreal ratio = devicePixelRatioF();
  for (const KingdomLivePerson& person : model_.visiblePeople()) {
    const auto found = walks_.find(person.id);
    if (found == walks_.end()) continue;
    Walk& walk = *found;
    const std::optional<QPointF> point = personPoint(person.id);
    const ForgePersonMarker marker{person, selected && selected->id == person.id};
    // The sprite is brought up to date at each paint from the person and their walker, so a new
    // facing or the end of a walk shows in the next frame without a separate call.
    walk.sprite->setAssetName(person.spriteAssetName, ForgePersonMarker::kStandIn);
    walk.sprite->setDirection(walk.walker->direction());
    walk.sprite->setMotion(walk.walker->walking(), ForgePersonMarker::kFrameRate, still);
    // The shadow, ring, badge and name are drawn once a look: a walking
    // frame only places them.
    const Walk::Decor decor{person.name, person.issueCount, marker.selected, person.isCurrentUser, look, ratio};
    // Taken with the marker at the origin, so the cached layers do not depend on where the person
    // is and can be reused at each point of a walk.
    const QRectF bounds = marker.bounds({0, 0});
    // A change in one field of the look, such as the issue count or the selection, redraws both
    // layers. They are separate because the sprite goes between them.
    if (!(walk.decor == decor) || walk.under.isNull()) {
      walk.decor = decor;
      for (auto [image, over] : {std::pair<QPixmap*, bool>{&walk.under, false}, {&walk.over, true}}) {
        *image = QPixmap((bounds.size() * ratio).toSize() + QSize(1, 1));
        image->setDevicePixelRatio(ratio);
        image->fill(Qt::transparent);
        QPainter layer(image);
        layer.setRenderHint(QPainter::Antialiasing);
        layer.translate(-bounds.topLeft());
        if (over)
          marker.paintOver(layer, {0, 0}, this);
        else
          marker.paintUnder(layer, {0, 0}, this);
      }
    }
    // The bounds' corner is an offset from the marker's point: with a corner at (-30, -25), a
    // person at (400, 300) has their layers drawn from (370, 275).
    const QPointF corner = *point + bounds.topLeft();
    painter.drawPixmap(corner, walk.under);
    marker.paintSprite(painter, *point, *walk.sprite, wizard(int(marker.spriteSize()), ratio));
    painter.drawPixmap(corner, walk.over);
  }
}

std::optional<QString> KingdomTicketForgeMapView::personAt(QPointF point) const {
  const std::optional<KingdomLivePerson> selected = model_.selectedPerson();
  // The last drawn lies on top.
  const QList<KingdomLivePerson> people = model_.visiblePeople();
  for (auto it = people.crbegin(); it != people.crend(); ++it) {
    const std::optional<QPointF> at = personPoint(it->id);
    // The hit test uses the point the person is drawn at now, so somebody walking is caught on the
    // way. The selection is passed in because the marker is built with it for painting too.
    if (at && ForgePersonMarker{*it, selected && selected->id == it->id}.hits(*at, point)) return it->id;
  }
  return std::nullopt;
}

void KingdomTicketForgeMapView::pressAt(QPointF point) {
  if (laidOut_ != size()) rebuild();
  // People are tried before the stacks because they are painted over them: a press on someone
  // standing in front of a chip goes to the person.
  if (const auto person = personAt(point)) return model_.targetInbox(ForgeBoardScope::person(*person));
  // Copies: a press changes the model, which lays the stacks out again.
  const QList<StackPlace> stacks = stacks_;
  for (const StackPlace& place : stacks) {
    for (const ChipPlace& chip : place.chips) {
      // Each hit returns at once, so one press does one thing, and the follow box comes before the
      // rest of its chip.
      if (chip.box.contains(point)) return model_.toggleFollow(chip.issue);
      if (chip.main.contains(point)) return model_.openTicket(chip.issue);
    }
    if (place.header.contains(point))
      return model_.openBoard(ForgeTicketStack::headerScope(model_), toString(place.stack.column));
  }
}

QString KingdomTicketForgeMapView::headerToolTip(ForgeTicketColumn column) {
  return Format::format(Loc::text("Voir tous les tickets « %@ » de la personne visée"),
                        {ForgeTicketColumns::title(column)});
}

namespace {

// paintedItems() builds the keys from these prefixes and pressPainted() takes them apart or
// compares against them, so both sides must use the same ones. The pin's key has no id after it,
// as one pin at most is listed.
const QString kStackKey = QStringLiteral("stack:");
const QString kFollowKey = QStringLiteral("follow:");
const QString kOpenKey = QStringLiteral("open:");
const QString kPinKey = QStringLiteral("pin");
const QString kPersonKey = QStringLiteral("person:");

}  // namespace

// Lists what can be seen now: chips scrolled out of a list have no place in the layout and so no
// item. Each chip gives two items, one for its follow box and one for opening it.
QList<PaintedItems::Item> KingdomTicketForgeMapView::paintedItems() {
  if (laidOut_ != size()) rebuild();
  QList<Item> things;
  for (const StackPlace& place : std::as_const(stacks_)) {
    const ForgeTicketColumn column = place.stack.column;
    things.append({kStackKey + toString(column), place.header,
                   Format::format(Loc::plural("forge.ticketsOf", place.stack.headerCount(), "%@, %lld ticket", "%@, %lld tickets"),
                                  {ForgeTicketColumns::title(column), place.stack.headerCount()}),
                   headerToolTip(column)});
    for (const ChipPlace& chip : place.chips) {
      const bool followed = place.stack.flags(chip.issue).followed;
      things.append({kFollowKey + chip.issue.id, chip.box, ForgeTicketChip::boxToolTip(chip.issue, followed), {}});
      things.append(
          {kOpenKey + chip.issue.id, chip.main, ForgeTicketChip::mainToolTip(chip.issue), questName(chip.issue)});
    }
  }
  // The place comes from the glide and the words from the model, so both must exist for the pin to
  // be listed.
  if (const auto at = shownPin()) {
    if (const auto pin = ForgeFollowedTicketMarker::of(model_))
      things.append({kPinKey, pinBounds(*at, pin->issue.identifier), pin->accessibleName(), pin->tooltip(), false});
  }
  const std::optional<KingdomLivePerson> selected = model_.selectedPerson();
  for (const KingdomLivePerson& person : model_.visiblePeople()) {
    const std::optional<QPointF> at = personPoint(person.id);
    if (!at) continue;
    const ForgePersonMarker marker{person, selected && selected->id == person.id};
    // The area joins the marker's frame with its badge, so that it takes in a badge reaching past
    // the frame.
    things.append({kPersonKey + person.id, marker.frame(*at).united(marker.badge(*at)), marker.accessibleName(),
                   marker.toolTip()});
  }
  return things;
}

void KingdomTicketForgeMapView::pressPainted(const QString& key) {
  if (laidOut_ != size()) rebuild();
  // The id is looked up among the visible people, so a key kept from before someone left does
  // nothing.
  if (key.startsWith(kPersonKey)) {
    const QString id = key.mid(kPersonKey.size());
    for (const KingdomLivePerson& person : model_.visiblePeople())
      if (person.id == id) return model_.targetInbox(ForgeBoardScope::person(id));
    return;
  }
  // Copies: a press changes the model, which lays the stacks out again.
  const QList<StackPlace> stacks = stacks_;
  for (const StackPlace& place : stacks) {
    if (key == kStackKey + toString(place.stack.column))
      return model_.openBoard(ForgeTicketStack::headerScope(model_), toString(place.stack.column));
    for (const ChipPlace& chip : place.chips) {
      if (key == kFollowKey + chip.issue.id) return model_.toggleFollow(chip.issue);
      if (key == kOpenKey + chip.issue.id) return model_.openTicket(chip.issue);
    }
  }
}

QString KingdomTicketForgeMapView::toolTipAt(QPointF point) {
  if (laidOut_ != size()) rebuild();
  for (const StackPlace& place : std::as_const(stacks_)) {
    for (const ChipPlace& chip : place.chips) {
      if (chip.box.contains(point)) return ForgeTicketChip::boxToolTip(chip.issue, place.stack.flags(chip.issue).followed);
      if (chip.main.contains(point)) return ForgeTicketChip::mainToolTip(chip.issue);
    }
    if (place.header.contains(point)) return headerToolTip(place.stack.column);
  }
  if (const auto person = personAt(point)) {
    for (const KingdomLivePerson& shown : model_.visiblePeople())
      if (shown.id == *person) return ForgePersonMarker{shown, false}.toolTip();
  }
  if (const auto pin = shownPin(); pin && QLineF(*pin, point).length() <= 20) {
    if (const auto pin = ForgeFollowedTicketMarker::of(model_)) return pin->tooltip();
  }
  return {};
}

bool KingdomTicketForgeMapView::event(QEvent* event) {
  // Tooltips are asked for by position because the stacks and people are no widgets with a tooltip
  // of their own. The other events keep their usual path through QWidget, which calls the handlers
  // above.
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  auto* help = static_cast<QHelpEvent*>(event);
  const QString text = toolTipAt(help->pos());
  // An empty text means nothing lies under the pointer, and a tooltip left from an earlier place
  // is taken away.
  if (text.isEmpty())
    QToolTip::hideText();
  else
    QToolTip::showText(help->globalPos(), text, this);
  // The event counts as handled in both cases, so it does not go on to the parent.
  return true;
}

void KingdomTicketForgeMapView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressAt(event->position());
}
