/*
 * Shows the vigil sheet as a fixed header over a scrolling column that is painted by hand, with
 * real text fields laid over it for the pledges. One walk over the model's sections serves both
 * layout and drawing: the layout walk records heights, places to press and field positions, and
 * mouse, tooltips and assistive tools all read those records. A change in the model leads to a
 * refresh, which sets the gold's target, lays the column out again and then decides which timers
 * and animation ticks are needed. Those run while the sheet is visible and are released when it is
 * hidden or destroyed.
 */
#include "social/vigil/vigil_view.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <functional>

#include "app/ui/animation_tick.h"
#include "app/ui/choice_list.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/painted_accessible.h"
#include "app/ui/theme.h"
#include "app/ui/title_text.h"
#include "platform/color_scheme/desktop_motion.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"
#include "rules/kingdom/world_boss_vigil.h"
#include "social/scourge/scourge_pen.h"
#include "social/scourge/scourge_press_places.h"
#include "social/scourge/scourge_section_label.h"
#include "social/scourge/scourge_sheet_frame.h"
#include "social/scourge/scourge_sheet_header.h"
#include "social/vigil/vigil_campfire.h"
#include "social/vigil/vigil_campfire_scene.h"
#include "social/vigil/vigil_candle_slot.h"
#include "social/vigil/vigil_gold_count_up.h"

namespace {

using Pen = ScourgePen;
using Section = VigilSheetModel::Section;
using Target = VigilView::Target;

constexpr qreal kMargin = 16;
constexpr qreal kGap = 16;
// The number of text fields made and of rows drawn. The two must agree, since the fields are
// placed over the rows by index.
constexpr qsizetype kPledgeLines = 3;
constexpr qreal kResolvedFireHeight = 120;
const QString kCoin = QStringLiteral("🪙");

qreal lineHeight(const QFont& font) { return QFontMetricsF(font).height(); }

// A title in a menu shows as typed: an ampersand is not a shortcut.

}  // namespace

// The scrolling column: the sections of the model, drawn in order.
// Assistive tools find the fire, the places around it and the live gold as
// pictures named as the sheet reads them, and the places to press as
// buttons.
class VigilColumn : public QWidget, public PaintedItems {
 public:
  // The pledge fields are created once and kept hidden until relayout() finds the editor on show.
  // They are children of the column, so they scroll along with the painting beneath them.
  VigilColumn(VigilSheetModel& model, AnimationTick& tick, QWidget* parent)
      : QWidget(parent), model_(model), tick_(tick) {
    PaintedAccessible::install();
    // Move events must arrive with no button held, or the pointer could not react to the places it
    // passes over.
    setMouseTracking(true);
    for (qsizetype i = 0; i < kPledgeLines; ++i) {
      auto* field = new QLineEdit(this);
      field->setFrame(false);
      field->setPlaceholderText(Format::format(Loc::text("Engagement %lld"), {qint64(i + 1)}));
      field->setFont(Theme::body(12));
      // The field has no background of its own, so that the rounded row painted by the column
      // shows through.
      field->setAttribute(Qt::WA_TranslucentBackground);
      field->setStyleSheet(QStringLiteral("background: transparent;"));
      field->hide();
      // textEdited fires for the user's typing and not for setText(), so relayout() can fill a
      // field without the text coming back here as an edit.
      connect(field, &QLineEdit::textEdited, this, [this, i](const QString& text) { model_.setPledge(i, text); });
      fields_.append(field);
    }
  }

  // Null for a line outside the three.
  QLineEdit* field(qsizetype line) const { return fields_.value(line); }
  VigilGoldCountUp& gold() { return gold_; }
  QList<QRectF> targets(Target target) const { return targets_.value(target); }
  QRectF campfire() const { return campfire_; }
  // Whether the campfire shown moves: a breathing fire or a flickering candle.
  bool sceneMoves() const { return sceneMoves_; }

  // A walk with no painter: it measures and also rebuilds the recorded places. The height is
  // rounded up so that a fraction of a pixel at the bottom is not cut.
  int layoutHeight() { return int(std::ceil(walk(Pen(nullptr, this)))); }
  // The walk has to run before the fields are positioned, because it is what fills fieldRects_.
  void relayout() {
    const bool editing = model_.pledgeEditorVisible();
    for (qsizetype i = 0; i < fields_.size(); ++i) {
      QLineEdit* field = fields_.at(i);
      const QString line = model_.service().pledgeLines().value(i);
      // Written only on a difference: setText() moves the cursor to the end, which would disturb
      // someone typing in the middle of a line.
      if (field->text() != line) field->setText(line);
      field->setVisible(editing);
    }
    // The minimum height is what makes the column longer than its viewport and so scrollable. It
    // may resize the widget and come back here through resizeEvent; the second pass finds the same
    // height and stops.
    setMinimumHeight(layoutHeight());
    // fieldRects_ is empty while the editor is not on show, hence the second bound.
    for (qsizetype i = 0; i < fields_.size() && i < fieldRects_.size(); ++i)
      fields_.at(i)->setGeometry(fieldRects_.at(i).toAlignedRect());
    update();
  }

  // Built on demand from the rectangles of the last layout, with names taken from the model at the
  // time of asking. The part of a key before the colon is what pressPainted() reads back.
  QList<Item> paintedItems() override {
    QList<Item> items;
    const QList<Section> sections = model_.sections();
    // The section is checked first because campfire_ keeps its last rectangle after the fire has
    // left the sheet; liveGold_ behaves the same way.
    if (sections.contains(Section::campfire)) {
      const QList<VigilCampfireScene::Named>& named = campfireScene_.named();
      // The scene gives its rectangles relative to its own card, so they are moved to where the
      // card lies in the column.
      for (qsizetype i = 0; i < named.size(); ++i)
        items.append({QStringLiteral("scene:") + QString::number(i),
                      named.at(i).rect.translated(campfire_.topLeft()),
                      named.at(i).name,
                      {},
                      false});
    }
    if (sections.contains(Section::liveGold))
      items.append({QStringLiteral("gold"),
                    liveGold_,
                    VigilSheetModel::liveGoldAccessibility(model_.liveEstimate()),
                    {},
                    false});
    // Empty rectangles are skipped but still counted, so the number in a key stays the index
    // press() expects. If only the third line has a menu, its key is "menu:2" and not "menu:0".
    const auto pressable = [&](Target target, const char* key,
                               const std::function<QString(qsizetype)>& name) {
      const QList<QRectF> places = targets_.value(target);
      for (qsizetype i = 0; i < places.size(); ++i)
        if (!places.at(i).isEmpty())
          items.append({QString::fromLatin1(key) + QString::number(i), places.at(i), name(i)});
    };
    const std::optional<VigilSheetModel::Checklist> list = model_.checklist();
    pressable(Target::check, "check:", [&](qsizetype i) { return list ? list->labels.value(i) : QString(); });
    pressable(Target::cry,
              "cry:", [](qsizetype i) { return WorldBossVigil::cries().at(i).localizedMessage(); });
    pressable(Target::join, "join:", [](qsizetype) { return Loc::text("Rejoindre la prochaine veillée"); });
    pressable(Target::closeVigil, "close:", [](qsizetype) { return Loc::text("Fermer la veillée"); });
    pressable(Target::pledgeMenu, "menu:", [](qsizetype) { return Loc::text("Choisir une quête du jour"); });
    return items;
  }

  // The reverse of paintedItems(): the prefix selects the kind and the rest is the index, so
  // "check:1" presses the second pledge. The keys of the pictures and the gold match no prefix and
  // do nothing.
  void pressPainted(const QString& key) override {
    // These prefixes must stay the same as those given to pressable() above.
    static const std::pair<const char*, Target> kinds[] = {{"check:", Target::check},
                                                           {"cry:", Target::cry},
                                                           {"join:", Target::join},
                                                           {"close:", Target::closeVigil},
                                                           {"menu:", Target::pledgeMenu}};
    for (const auto& [prefix, target] : kinds) {
      const QLatin1String start(prefix);
      if (key.startsWith(start)) return press(target, key.mid(start.size()).toLongLong());
    }
  }

  // A press on the index-th place of a kind, as a click on it.
  void press(Target target, qsizetype index) {
    // Mouse and assistive presses both end here, so a condition on an action belongs in this
    // switch and not in either caller.
    switch (target) {
      case Target::join:
        model_.join();
        return;
      case Target::closeVigil:
        model_.closeVigil();
        return;
      case Target::cry:
        // The cry places stay recorded while cries are disabled, so the refusal has to happen
        // here. The range is checked as well, because the index may come from a key.
        if (model_.cryEnabled() && index >= 0 && index < WorldBossVigil::cries().size())
          model_.cry(WorldBossVigil::cries().at(index).key);
        return;
      case Target::check:
        model_.toggle(index);
        return;
      case Target::pledgeMenu:
        openMenu(index);
        return;
    }
  }

  // Opens the suggestions for one line, or returns null when there are none. The menu leaves out
  // titles used on the other lines but may still offer this line's own.
  ChoiceList* openMenu(qsizetype line) {
    const QList<VigilSuggestionGroup> groups = model_.menuSuggestions(line);
    if (groups.isEmpty()) return nullptr;
    QList<ChoiceList::Section> sections;
    for (const VigilSuggestionGroup& group : groups) {
      ChoiceList::Section section{group.label, {}};
      // The line and the title are captured by value: the choice is made after this method has
      // returned and its lists are gone.
      for (const QString& title : group.titles)
        section.choices.append({title, [this, line, title] { model_.setPledge(line, title); }});
      sections.append(section);
    }
    // Clearing is offered when the line holds something, even only spaces. The early return above
    // means this entry never stands alone in a menu.
    if (!model_.service().pledgeLines().value(line).isEmpty())
      sections.append({QString(), {{Loc::text("Effacer la ligne"), [this, line] {
                                      model_.setPledge(line, QString());
                                    }}}});
    const QList<QRectF> chevrons = targets(Target::pledgeMenu);
    // One anchor widget is made at first use and then moved from line to line. It lets mouse
    // events through, since it lies on the very chevron that opens the list.
    if (!menuAnchor_) {
      menuAnchor_ = new QWidget(this);
      menuAnchor_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // The recorded places end at the last line that has a menu, so a line past them gets an empty
    // rectangle instead of a read out of range.
    menuAnchor_->setGeometry(line < chevrons.size() ? chevrons.at(line).toAlignedRect() : QRect());
    return ChoiceList::popOver(menuAnchor_, sections);
  }

 protected:
  // The exposed area has to be stored before the walk, which uses it to skip sections.
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    exposed_ = event->rect();
    walk(Pen(&painter, this));
  }

  // Text wraps to the width, so a new width can change the heights and move every place below.
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    relayout();
  }

  // Works on a copy of the rectangles and returns right after the press: the action may change the
  // model, which lays the column out again and rebuilds targets_. Empty rectangles contain no
  // point, so a line without a menu cannot be hit.
  void mousePressEvent(QMouseEvent* event) override {
    const QPointF at = event->position();
    for (const Target target :
         {Target::join, Target::closeVigil, Target::cry, Target::check, Target::pledgeMenu}) {
      const QList<QRectF> rects = targets_.value(target);
      for (qsizetype i = 0; i < rects.size(); ++i)
        if (rects.at(i).contains(at)) return press(target, i);
    }
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    ScourgePressPlaces::followPointer(this, ScourgePressPlaces::hit(targets_, event->position()).has_value());
  }

  // Tips exist for the two kinds of place that show no words, the cries and the menu chevrons.
  // Events other than tooltips go on to the base class, which also dispatches painting and mouse
  // handling.
  bool event(QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    if (ScourgePressPlaces::showTip(this, help, targets_.value(Target::cry),
                                    [](qsizetype i) { return WorldBossVigil::cries().at(i).localizedMessage(); }) ||
        ScourgePressPlaces::showTip(this, help, targets_.value(Target::pledgeMenu),
                                    [](qsizetype) { return Loc::text("Choisir une quête du jour"); }))
      return true;
    return ScourgePressPlaces::noTip(event);
  }

 private:
  // Lays out (and, with a painter, draws) the column; its full height.
  qreal walk(const Pen& pen) {
    // The places to press, the fields and the sections' heights come from
    // the layout; a drawing walk skips the sections it does not expose.
    drawingWalk_ = pen.drawing();
    // Only a layout walk starts the records afresh. A drawing walk may skip sections, so clearing
    // here would lose the places of those it does not visit.
    if (!drawingWalk_) {
      targets_.clear();
      fieldRects_.clear();
      heights_.clear();
      sceneMoves_ = false;
    }
    const qreal left = kMargin;
    const qreal width = this->width() - 2 * kMargin;
    qreal y = kMargin;
    const QList<Section> sections = model_.sections();
    for (qsizetype i = 0; i < sections.size(); ++i) {
      if (i > 0) y += kGap;
      const qreal sectionTop = y;
      // A section outside the exposed area is passed over by its recorded height, which leaves the
      // ones below where the layout put them. A first section at 16 with a height of 100 puts the
      // next at 16 + 100 + 16 = 132. The check on the size covers a section that has no height
      // recorded yet.
      if (drawingWalk_ && i < heights_.size() && !exposed_.intersects(QRectF(0, y, this->width(), heights_.at(i)))) {
        y += heights_.at(i);
        continue;
      }
      switch (sections.at(i)) {
        case Section::notEnlisted:
          y += notEnlistedCard(pen, y, left, width);
          break;
        case Section::resolved:
          // Relies on the model listing this section only while it has a room to show; the
          // optional is not tested here.
          y += resolvedBlock(pen, y, left, width, *model_.shownRoom());
          break;
        case Section::campfire: {
          const qreal height = campfireScene_.card(pen, y, left, width, scene());
          // Stored by the layout for two later users: the accessible pictures, and onFrame(),
          // which repaints just this rectangle.
          if (!drawingWalk_) campfire_ = QRectF(left, y, width, height);
          y += height;
          break;
        }
        case Section::lootStake:
          y += lootStake(pen, y, left, width);
          break;
        case Section::liveGold: {
          const qreal height = liveGold(pen, y, left, width);
          if (!drawingWalk_) liveGold_ = QRectF(left, y, width, height);
          y += height;
          break;
        }
        case Section::sessionCard:
          y += sessionCard(pen, y, left, width);
          break;
        case Section::status:
          y += statusCard(pen, y, left, width);
          break;
        case Section::pledgeEditor:
          y += pledgeEditor(pen, y, left, width);
          break;
        case Section::joinButton:
          // The zero height is a placeholder, as button() works out its own from the font.
          y += button(pen, QRectF(left, y, width, 0), Loc::text("Rejoindre la prochaine veillée"), Target::join);
          break;
        case Section::error:
          // As with the resolved room, the section's presence stands for the message being there.
          y += pen.text(QRectF(left, y, width, 0), *model_.service().lastError(), Theme::body(10, true),
                        Theme::ember);
          break;
      }
      // One entry for each section, in the order of sections(), so the same index serves the skip
      // test above.
      if (!drawingWalk_) heights_.append(y - sectionTop);
    }
    return y + kMargin;
  }

  // Gathers what the fire card needs at this instant. It is rebuilt on each walk that reaches the
  // fire, so a plain repaint is enough for cries to appear and fade and for flames to move.
  VigilCampfireScene::Scene scene() {
    const std::optional<VigilRoom> room = model_.shownRoom();
    VigilCampfireScene::Scene scene;
    // With no room yet, the fire is drawn at its lowest level.
    scene.fire = VigilSheetModel::fire(room ? room->fireLevel : 0);
    scene.places = model_.places(model_.clock().now());
    scene.animated = DesktopMotion::animationsEnabled();
    scene.nowMs = tick_.now();
    // Records whether this picture could move, whatever the motion setting; updateRedraws()
    // combines the two before it starts the tick.
    sceneMoves_ = scene.fire.breathes;
    for (const VigilSheetModel::Place& place : scene.places) sceneMoves_ |= place.flickers;
    return scene;
  }

  // The sheet's filled button: the join's in ember, the vigil's close on the
  // raised card. Its height.
  qreal button(const Pen& p, const QRectF& area, const QString& label, Target target) {
    const bool join = target == Target::join;
    const QFont font = Theme::display(join ? 14 : 13);
    const qreal padding = join ? 11 : 10;
    // The height is one line of text plus padding above and below; the height of the area passed
    // in is not used.
    const QRectF box(area.left(), area.top(), area.width(), lineHeight(font) + 2 * padding);
    if (join)
      p.rounded(box, 10, p.color(Theme::ember));
    else
      p.rounded(box, 10, p.color(Theme::cardElevated), p.color(Theme::border), 1);
    p.text(box.adjusted(0, padding, 0, 0), label, font, join ? Theme::onAccentText : Theme::text, 1,
           Qt::AlignHCenter | Qt::AlignTop);
    // Recorded after the box is known, and only on the layout walk, so drawing the button does not
    // add a second place.
    record(p, target, box);
    return box.height();
  }

  qreal notEnlistedCard(const Pen& pen, qreal y, qreal left, qreal width) {
    return pen.card(y, left, width, ScourgeCard::neutral(this), [&](const Pen& p, const QRectF& area) {
      const QFont titleFont = Theme::display(15);
      const qreal title = lineHeight(titleFont);
      // The icon is centred on the height of the title line. The title then starts 23 further
      // right: 15 for the icon and 8 of space.
      p.symbol(QRectF(area.left(), area.top() + (title - 15) / 2, 15, 15), QStringLiteral("flag.slash"),
               Theme::textDim);
      qreal at = area.top();
      at += p.text(QRectF(area.left() + 23, at, area.width() - 23, 0), Loc::text("Hisse d'abord ta bannière"),
                   titleFont, Theme::text);
      at += 10;
      at += p.text(QRectF(area.left(), at, area.width(), 0),
                   Loc::text("La Veillée d'armes se joue avec ton compte du Fléau. Ouvre la feuille du Fléau et "
                             "hisse ta bannière pour rejoindre un feu de camp."),
                   Theme::body(11), Theme::textDim);
      return at - area.top();
    });
  }

  // The countdown is computed from the clock at each drawing, so the once-a-second repaint
  // advances it without a new layout.
  qreal statusCard(const Pen& pen, qreal y, qreal left, qreal width) {
    const VigilSheetModel::StatusCard card = *model_.statusCard();
    return pen.card(y, left, width, ScourgeCard::neutral(this), [&](const Pen& p, const QRectF& area) {
      qreal at = area.top();
      at += p.text(QRectF(area.left(), at, area.width(), 0), card.title, Theme::display(14), Theme::text);
      // A card without a target closes up: the countdown and its gap of 6 are both left out.
      if (card.target) {
        at += 6;
        at += p.text(QRectF(area.left(), at, area.width(), 0),
                     VigilSheetModel::countdownString(*card.target, model_.clock().now()), Theme::num(22),
                     Theme::ember);
      }
      at += 6;
      at += p.text(QRectF(area.left(), at, area.width(), 0), card.detail, Theme::body(11), Theme::textDim);
      return at - area.top();
    });
  }

  qreal lootStake(const Pen& pen, qreal y, qreal left, qreal width) {
    return pen.card(y, left, width, ScourgeCard::tinted(pen.color(Theme::amber)),
                    [&](const Pen& p, const QRectF& area) {
                      qreal at = area.top();
                      const QFont coinFont = Theme::body(13);
                      // The taller of coin and label sets the height of the head, and each is
                      // centred in it.
                      const qreal head = std::max(lineHeight(coinFont), ScourgeSectionLabel::height());
                      const qreal coin = p.line(QPointF(area.left(), at + (head - lineHeight(coinFont)) / 2),
                                                   kCoin, coinFont, p.color(Theme::text));
                      p.label(QRectF(area.left() + coin + 7, at + (head - ScourgeSectionLabel::height()) / 2,
                                     area.width() - coin - 7, 0),
                              Loc::text("Butin de la veillée"));
                      at += head;
                      // The amounts are written here and not read from the model, so a change in
                      // the rates has to be made in both.
                      const struct {
                        QString amount;
                        QString caption;
                      } rows[] = {
                          {QString::number(40), Loc::text("garantis si tu tiens la veillée")},
                          {QStringLiteral("+") + QString::number(15), Loc::text("par compagnon qui tient à tes côtés")},
                          {QStringLiteral("+") + QString::number(10), Loc::text("par engagement que tu tiens")},
                      };
                      for (const auto& row : rows) at += 10 + stakeRow(p, at, area, row.amount, row.caption);
                      at += 10;
                      // The ceiling follows from the three rows: 40 + 3 companions × 15 + 3
                      // pledges × 10 = 115.
                      at += p.text(QRectF(area.left(), at, area.width(), 0),
                                   Format::format(Loc::text("Jusqu'à %lld or par veillée."), {qint64(115)}),
                                   Theme::body(10), Theme::textFaint);
                      return at - area.top();
                    });
  }

  // One line of the stake, the amount and its caption on one baseline.
  qreal stakeRow(const Pen& p, qreal top, const QRectF& area, const QString& amount, const QString& caption) {
    const QFont amountFont = Theme::display(17);
    const QFont captionFont = Theme::body(11);
    // At least 34 wide so that the captions line up under one another; an amount wider than that
    // pushes only its own caption. The extra 1 leaves room for the rounding of the text width.
    const qreal column = std::max<qreal>(34, QFontMetricsF(amountFont).horizontalAdvance(amount) + 1);
    const qreal amountHeight = p.text(QRectF(area.left(), top, column, 0), amount, amountFont, Theme::amber, 1,
                                      Qt::AlignLeft | Qt::AlignTop);
    // Text is placed by its top edge, so the smaller caption is lowered by the difference in
    // ascent. With ascents of 16 and 10, it would start 6 lower and share the baseline.
    const qreal lift = QFontMetricsF(amountFont).ascent() - QFontMetricsF(captionFont).ascent();
    const qreal captionHeight = p.text(QRectF(area.left() + column + 9, top + lift, area.width() - column - 9, 0),
                                       caption, captionFont, Theme::textDim);
    return std::max(amountHeight, lift + captionHeight);
  }

  // The figure comes from the count-up and not from the model, so during an animation it is still
  // on its way to the estimate. The accessible name gives the final estimate at once.
  qreal liveGold(const Pen& pen, qreal y, qreal left, qreal width) {
    const qint64 estimate = gold_.shown(tick_.now());
    return pen.card(y, left, width, ScourgeCard::tinted(pen.color(Theme::amber)),
                    [&](const Pen& p, const QRectF& area) {
                      const QFont figureFont = Theme::display(28);
                      const QFont coinFont = Theme::body(18);
                      const QString figure = QString::number(estimate);
                      const TitleText::LaidLine coin(kCoin, coinFont);
                      const qreal figureWidth = QFontMetricsF(figureFont).horizontalAdvance(figure) + 1;
                      // The figure and coin are measured first and keep their width; the label and
                      // note wrap in what remains, less a gap of 11.
                      const qreal trailing = figureWidth + 5 + coin.naturalWidth();
                      const qreal textWidth = area.width() - trailing - 11;
                      // Both columns are centred on each other, so their heights must be known
                      // before anything is drawn. This pen measures without painting.
                      const Pen measure = p.measuring();
                      const QFont noteFont = Theme::body(9);
                      const QString note = Loc::text("estimation — le verdict tombe à la fin");
                      const qreal leftHeight = measure.label(QRectF(0, 0, textWidth, 0), Loc::text("Or en jeu")) +
                                               2 + measure.text(QRectF(0, 0, textWidth, 0), note, noteFont,
                                                                Theme::textFaint);
                      const qreal rightHeight = lineHeight(figureFont);
                      const qreal height = std::max(leftHeight, rightHeight);
                      qreal at = area.top() + (height - leftHeight) / 2;
                      at += p.label(QRectF(area.left(), at, textWidth, 0), Loc::text("Or en jeu")) + 2;
                      p.text(QRectF(area.left(), at, textWidth, 0), note, noteFont, Theme::textFaint);
                      const qreal figureTop = area.top() + (height - rightHeight) / 2;
                      const qreal x = area.right() - trailing;
                      p.text(QRectF(x, figureTop, figureWidth, 0), figure, figureFont, Theme::amber, 1,
                             Qt::AlignLeft | Qt::AlignTop);
                      const qreal lift = QFontMetricsF(figureFont).ascent() - QFontMetricsF(coinFont).ascent();
                      // The coin is drawn straight on the painter, which a measuring pass does not
                      // have.
                      if (p.drawing()) {
                        p.painter()->setPen(p.color(Theme::text));
                        coin.draw(*p.painter(), QPointF(x + figureWidth + 5, figureTop + lift));
                      }
                      return height;
                    });
  }

  qreal sessionCard(const Pen& pen, qreal y, qreal left, qreal width) {
    const std::optional<VigilSheetModel::Checklist> list = model_.checklist();
    return pen.card(y, left, width, ScourgeCard::neutral(this), [&](const Pen& p, const QRectF& area) {
      qreal at = area.top();
      // With no checklist the divider goes too, and the card holds only the cries.
      if (list) {
        at += checklist(p, at, area, *list);
        at += 12;
        p.divider(area.left(), area.right(), at, 0.3);
        at += 1 + 12;
      }
      at += cryBar(p, at, area);
      return at - area.top();
    });
  }

  qreal checklist(const Pen& p, qreal top, const QRectF& area, const VigilSheetModel::Checklist& list) {
    qreal at = top;
    const QFont countFont = Theme::body(9, true);
    // The badge is measured first, so that the heading stops 8 short of it.
    const qreal countWidth = TitleText::LaidLine(list.badge, countFont).naturalWidth();
    const qreal head = std::max(ScourgeSectionLabel::height(), lineHeight(countFont));
    p.label(QRectF(area.left(), at + (head - ScourgeSectionLabel::height()) / 2, area.width() - countWidth - 8, 0),
            Loc::text("Tiens tes engagements"));
    p.line(QPointF(area.right() - countWidth, at + (head - lineHeight(countFont)) / 2), list.badge, countFont,
              p.color(list.complete ? Theme::amber : Theme::textDim));
    at += head;
    for (qsizetype i = 0; i < list.labels.size(); ++i) {
      at += 8;
      // A missing entry reads as not ticked, so a list of ticks shorter than the labels does no
      // harm.
      const bool ticked = list.ticked.value(i);
      const QFont font = Theme::body(12, ticked);
      const qreal height = std::max<qreal>(15, lineHeight(font));
      const QRectF row(area.left(), at, area.width(), height);
      p.symbol(QRectF(row.left(), row.top() + (height - 15) / 2, 15, 15),
               ticked ? QStringLiteral("checkmark.square.fill") : QStringLiteral("square"),
               ticked ? Theme::amber : Theme::textFaint);
      const qreal textLeft = row.left() + 15 + 9;
      // A long label is shortened to one line, which keeps the row at the height reserved for it.
      const QString label =
          QFontMetricsF(font).elidedText(list.labels.at(i), Qt::ElideRight, row.right() - textLeft);
      const qreal textTop = row.top() + (height - lineHeight(font)) / 2;
      p.text(QRectF(textLeft, textTop, row.right() - textLeft, 0), label, font,
             ticked ? Theme::text : Theme::textDim, 1, Qt::AlignLeft | Qt::AlignTop);
      if (ticked && p.drawing()) {
        // The strike is painted by hand in a fainter colour than the text. strikeOutPos() counts
        // upward from the baseline, so it is taken away from the ascent. The line is as long as
        // the shortened label, not the full one.
        const qreal middle = textTop + QFontMetricsF(font).ascent() - QFontMetricsF(font).strikeOutPos();
        p.painter()->fillRect(QRectF(textLeft, middle, QFontMetricsF(font).horizontalAdvance(label), 1),
                              p.color(Theme::textFaint));
      }
      // The whole row can be pressed, not just the box. Rows are recorded in label order, so the
      // index is the one toggle() takes.
      record(p, Target::check, row);
      at += height;
    }
    return at - top;
  }

  // The cries share the width equally with gaps of 8. Were there four in a width of 400, each
  // would get (400 - 24) / 4 = 94.
  qreal cryBar(const Pen& p, qreal top, const QRectF& area) {
    qreal at = top;
    at += p.label(QRectF(area.left(), at, area.width(), 0), Loc::text("Cris de guerre")) + 8;
    const QList<WorldBossVigil::Cry>& cries = WorldBossVigil::cries();
    const bool enabled = model_.cryEnabled();
    const QFont emojiFont = Theme::body(18);
    const qreal height = lineHeight(emojiFont) + 16;
    const qreal count = qreal(cries.size());
    const qreal width = (area.width() - 8 * (count - 1)) / count;
    for (qsizetype i = 0; i < cries.size(); ++i) {
      const QRectF box(area.left() + qreal(i) * (width + 8), at, width, height);
      if (p.drawing()) {
        QPainter& painter = *p.painter();
        // The reduced opacity of a disabled bar must not reach what is drawn next, hence the save
        // and restore around each box.
        painter.save();
        painter.setOpacity(enabled ? 1.0 : 0.4);
        p.rounded(box, 8, p.color(Theme::cardElevated), Pen::faded(p.color(Theme::border), 0.5), 1);
        const TitleText::LaidLine emoji(cries.at(i).emoji, emojiFont);
        painter.setPen(p.color(Theme::text));
        emoji.draw(painter, QPointF(box.center().x() - emoji.naturalWidth() / 2, box.top() + 8));
        painter.restore();
      }
      // Recorded even when cries are disabled, so their tips and accessible names remain; press()
      // refuses the action.
      record(p, Target::cry, box);
    }
    return at + height - top;
  }

  qreal pledgeEditor(const Pen& pen, qreal y, qreal left, qreal width) {
    return pen.card(y, left, width, ScourgeCard::neutral(this), [&](const Pen& p, const QRectF& area) {
      qreal at = area.top();
      at += p.label(QRectF(area.left(), at, area.width(), 0), Loc::text("Tes engagements du soir")) + 8;
      at += p.text(QRectF(area.left(), at, area.width(), 0),
                   Loc::text("Mise 1 à 3 quêtes à tenir pendant la veillée. Ces libellés restent sur ton "
                             "ordinateur — seul leur nombre est partagé."),
                   Theme::body(10), Theme::textFaint);
      // All three rows are drawn, filled or not, because each one has a text field waiting to be
      // placed on it.
      for (qsizetype i = 0; i < kPledgeLines; ++i) {
        at += 8;
        at += pledgeRow(p, at, area, i);
      }
      return at - area.top();
    });
  }

  // Paints the frame, flag and chevron of one line and reserves the space between them for its
  // text field. The field itself is a widget and is not drawn here.
  qreal pledgeRow(const Pen& p, qreal top, const QRectF& area, qsizetype line) {
    const bool hasMenu = !model_.menuSuggestions(line).isEmpty();
    const qreal inner = lineHeight(Theme::body(12)) + 6;
    const QRectF row(area.left(), top, area.width(), inner + 14);
    p.rounded(row, 8, p.color(Theme::cardElevated), Pen::faded(p.color(Theme::border), 0.5), 1);
    const qreal middle = row.center().y();
    p.symbol(QRectF(row.left() + 10, middle - 5, 10, 10), QStringLiteral("flag.fill"), Theme::ember, 0.7);
    const qreal fieldLeft = row.left() + 10 + 10 + 8;
    // Without a menu the field runs to 10 from the edge. With one it gives up 18 more, 10 for the
    // chevron and 8 of space.
    const qreal fieldRight = row.right() - 10 - (hasMenu ? 10 + 8 : 0);
    // One rectangle a line, in line order, which relayout() matches to the fields by index.
    if (counts(p)) fieldRects_.append(QRectF(fieldLeft, middle - inner / 2, fieldRight - fieldLeft, inner));
    if (hasMenu) {
      const QRectF chevron(row.right() - 10 - 10, middle - 5, 10, 10);
      p.symbol(chevron, QStringLiteral("chevron.up.chevron.down"), Theme::textDim);
      if (counts(p)) {
        // One place a line, an empty one for a line without a menu.
        QList<QRectF>& menus = targets_[Target::pledgeMenu];
        while (menus.size() < line) menus.append(QRectF());
        // The place to press is 6 larger on each side than the chevron, 22 by 22. The field ends 8
        // before the chevron, so the two do not overlap. With a menu on the third line alone, the
        // list is two empty rectangles and then this one.
        menus.append(chevron.adjusted(-6, -6, 6, 6));
      }
    }
    return row.height();
  }

  // Stacks the fire with its outcome, the gold card, the belfry card if earned, and the closing
  // button, 14 apart. It returns the total height, so the walk treats the block as a single
  // section.
  qreal resolvedBlock(const Pen& pen, qreal y, qreal left, qreal width, const VigilRoom& room) {
    const VigilSheetModel::Resolved block = VigilSheetModel::resolved(room);
    qreal at = y;
    at += pen.card(at, left, width, ScourgeCard::neutral(this), [&](const Pen& p, const QRectF& area) {
      // The tick is not started for this section, so the fire is given a still pose and stays as
      // drawn until the next repaint.
      if (p.drawing())
        VigilCampfire::paint(*p.painter(), QRectF(area.left(), area.top(), area.width(), kResolvedFireHeight),
                             VigilSheetModel::fire(block.fireLevel), false, 0);
      const qreal text = p.text(QRectF(area.left(), area.top() + kResolvedFireHeight + 10, area.width(), 0),
                                block.outcome, Theme::display(16), Theme::text, 1,
                                Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap);
      return kResolvedFireHeight + 10 + text;
    });
    at += 14;
    at += goldCard(pen, at, left, width, block.gold);
    if (block.belfry) {
      at += 14;
      at += pen.card(at, left, width, ScourgeCard::tinted(pen.color(Theme::ember)),
                     [&](const Pen& p, const QRectF& area) {
                       const qreal textLeft = area.left() + 15 + 10;
                       const qreal textWidth = area.width() - 15 - 10;
                       // The icon is centred against the title and detail together, so their
                       // height is measured before either is drawn.
                       const Pen measure = p.measuring();
                       const QFont titleFont = Theme::display(13);
                       const QString detail = Loc::text("Toutes les bougies ont tenu — la veillée a ébranlé le Fléau.");
                       const qreal height = measure.text(QRectF(0, 0, textWidth, 0), Loc::text("Coup de Beffroi"),
                                                         titleFont, Theme::ember) +
                                            1 + measure.text(QRectF(0, 0, textWidth, 0), detail, Theme::body(10),
                                                             Theme::textDim);
                       p.symbol(QRectF(area.left(), area.top() + (height - 15) / 2, 15, 15),
                                QStringLiteral("building.2.fill"), Theme::ember);
                       const qreal title = p.text(QRectF(textLeft, area.top(), textWidth, 0),
                                                  Loc::text("Coup de Beffroi"), titleFont, Theme::ember);
                       p.text(QRectF(textLeft, area.top() + title + 1, textWidth, 0), detail, Theme::body(10),
                              Theme::textDim);
                       return height;
                     });
    }
    at += 14;
    at += button(pen, QRectF(left, at, width, 0), Loc::text("Fermer la veillée"), Target::closeVigil);
    return at - y;
  }

  // The rows and the note are each drawn only if the model supplied them, and the card shrinks to
  // what is left. A vigil not held gets fainter colours and a dim figure.
  qreal goldCard(const Pen& pen, qreal y, qreal left, qreal width, const VigilSheetModel::GoldCard& gold) {
    const QColor amber = pen.color(Theme::amber);
    const ScourgeCard::Colors colors =
        gold.held ? ScourgeCard::tinted(amber)
                  : ScourgeCard::Colors{Pen::faded(amber, 0.04), Pen::faded(amber, 0.2)};
    return pen.card(y, left, width, colors, [&](const Pen& p, const QRectF& area) {
      qreal at = area.top();
      at += p.label(QRectF(area.left(), at, area.width(), 0), Loc::text("Or de la veillée")) + 12;
      const QFont figureFont = Theme::display(34);
      const QFont coinFont = Theme::body(22);
      const qreal figureWidth = QFontMetricsF(figureFont).horizontalAdvance(gold.figure) + 1;
      p.text(QRectF(area.left(), at, figureWidth, 0), gold.figure, figureFont,
             gold.held ? Theme::amber : Theme::textDim, 1, Qt::AlignLeft | Qt::AlignTop);
      // Lowers the coin by the difference in ascent, which sets it on the baseline of the larger
      // figure.
      const qreal lift = QFontMetricsF(figureFont).ascent() - QFontMetricsF(coinFont).ascent();
      p.line(QPointF(area.left() + figureWidth + 6, at + lift), kCoin, coinFont, p.color(Theme::text));
      at += lineHeight(figureFont);
      if (!gold.rows.isEmpty()) {
        at += 2;
        for (qsizetype i = 0; i < gold.rows.size(); ++i) {
          // 12 before the first row and 6 before the others. With the 2 added above, the first row
          // starts 14 below the figure.
          at += 12 - (i == 0 ? 0 : 6);
          at += breakdownRow(p, at, area, gold.rows.at(i));
        }
      }
      if (gold.note) {
        at += 12;
        at += p.text(QRectF(area.left(), at, area.width(), 0), *gold.note, Theme::body(11), Theme::textDim);
      }
      return at - area.top();
    });
  }

  // The value is measured first and kept whole against the right edge; the label has the rest,
  // less a gap of 8. Each is centred in the taller of the two lines.
  qreal breakdownRow(const Pen& p, qreal top, const QRectF& area, const VigilSheetModel::GoldRow& row) {
    const QFont labelFont = Theme::body(11);
    const QFont valueFont = Theme::body(12, true);
    const qreal height = std::max(lineHeight(labelFont), lineHeight(valueFont));
    const QString value = QStringLiteral("+") + QString::number(row.value);
    const qreal valueWidth = QFontMetricsF(valueFont).horizontalAdvance(value) + 1;
    p.text(QRectF(area.left(), top + (height - lineHeight(labelFont)) / 2, area.width() - valueWidth - 8, 0),
           row.label, labelFont, Theme::textDim);
    p.text(QRectF(area.right() - valueWidth, top + (height - lineHeight(valueFont)) / 2, valueWidth, 0), value,
           valueFont, Theme::amber, 1, Qt::AlignRight | Qt::AlignTop);
    return height;
  }

  // Places are taken from the layout's walk (a card drawing lays its
  // content twice, measured then drawn).
  bool counts(const Pen& p) const { return !drawingWalk_ && !p.drawing(); }
  // The order of the calls is the index: the second box recorded for a kind is the one press()
  // receives as 1.
  void record(const Pen& p, Target target, const QRectF& rect) {
    if (counts(p)) targets_[target].append(rect);
  }

  VigilSheetModel& model_;
  // Read for the time of the animations; the subscriptions themselves are held by the view.
  AnimationTick& tick_;
  VigilGoldCountUp gold_;
  // The pen alone cannot tell the two walks apart, because a card also measures with a pen that
  // does not draw in the middle of a drawing. Without this flag each repaint would record the
  // places once more.
  bool drawingWalk_ = false;
  // Owned by the column as child widgets; the list is only for access by line.
  QList<QLineEdit*> fields_;
  VigilCampfireScene campfireScene_;
  // For each kind, the rectangles in column coordinates as of the last layout.
  QHash<Target, QList<QRectF>> targets_;
  QList<QRectF> fieldRects_;
  // Valid for the sections of the last layout, so a change of sections needs a relayout() before
  // the next painting.
  QList<qreal> heights_;
  QRectF exposed_;
  QRectF campfire_;
  QRectF liveGold_;
  // Belongs to the last fire scene built; a layout without a fire leaves it false.
  bool sceneMoves_ = false;
  // Where the pledge list opens: the chevron the list belongs to.
  QPointer<QWidget> menuAnchor_;
};

// Takes the model over as a child, so the caller must not delete it. The scheduler and the tick
// are kept by reference and must outlive the view, whose destructor still cancels with them.
VigilView::VigilView(VigilSheetModel* model, Scheduler& scheduler, AnimationTick& tick, QWidget* parent)
    : QWidget(parent), model_(model), scheduler_(scheduler), tick_(tick) {
  model_->setParent(this);
  setFixedSize(VigilSheetModel::kWidth, VigilSheetModel::kHeight);
  // The sheet has to be able to hold the focus, or the Escape key would not reach keyPressEvent().
  setFocusPolicy(Qt::StrongFocus);
  header_ = new ScourgeSheetHeader(
      VigilSheetModel::title(), VigilSheetModel::subtitle(), [this] { model_->close(); }, 34,
      [this](QPainter& painter, const QRectF& tile) {
        IconCatalogue::paint(painter, QRectF(tile.center() - QPointF(9, 9), QSizeF(18, 18)),
                             QStringLiteral("flame.fill"), Theme::color(Theme::ember, this));
      },
      this);
  column_ = new VigilColumn(*model_, tick_, this);
  scroll_ = ScourgeSheetFrame::build(this, header_, column_);
  connect(model_, &VigilSheetModel::changed, this, &VigilView::refresh);
  // Lays the column out before the first showing. The sheet is not visible yet, so no timer starts
  // until showEvent().
  refresh();
}

// Withdraws the timers and tick subscriptions while the column they repaint still exists.
VigilView::~VigilView() { stopRedraws(); }

QWidget* VigilView::column() const { return column_; }
QLineEdit* VigilView::pledgeField(qsizetype line) const { return column_->field(line); }
QList<QRectF> VigilView::targets(Target target) const { return column_->targets(target); }
// Null when the line has no suggestions, as from a press on it.
ChoiceList* VigilView::openPledgeMenu(qsizetype line) { return column_->openMenu(line); }

// The order counts. The gold's target comes first so that the layout reads the new count, and the
// redraws come last because the layout is what finds out whether the scene moves.
void VigilView::refresh() {
  // When the live gold is not on show, the count-up keeps its former target instead of running
  // unseen.
  if (model_->sections().contains(Section::liveGold))
    column_->gold().setTarget(model_->liveEstimate(), tick_.now(), DesktopMotion::animationsEnabled());
  column_->relayout();
  updateRedraws();
}

// Starts or stops the frames of the gold's count-up to match its state. Calling it again with
// nothing changed has no effect.
void VigilView::followGold() {
  const bool moving = isVisible() && column_->gold().moving(tick_.now());
  if (moving && !goldFrames_) {
    // A subscriber of its own, since the view itself is the one subscribed for the fire: ending
    // the gold's frames must not end the fire's.
    goldFrames_ = new QObject(this);
    tick_.subscribe(goldFrames_, [this](qint64 now) {
      column_->update();
      // When the count arrives, this calls back into followGold(), which unsubscribes from within
      // the callback. That is why the subscriber goes through deleteLater() and is not deleted on
      // the spot.
      if (!column_->gold().moving(now)) followGold();
    });
  } else if (!moving && goldFrames_) {
    tick_.unsubscribe(goldFrames_);
    goldFrames_->deleteLater();
    goldFrames_ = nullptr;
  }
}

// Compares what the sheet needs now with what is already running and changes only the difference,
// so repeated refreshes neither stack timers nor restart their periods.
void VigilView::updateRedraws() {
  // A refresh can come while the sheet is hidden; whatever is running is dropped, and showEvent()
  // starts it again.
  if (!isVisible()) {
    stopRedraws();
    return;
  }
  const QList<Section> sections = model_->sections();
  const std::optional<VigilSheetModel::StatusCard> status =
      sections.contains(Section::status) ? model_->statusCard() : std::nullopt;
  // A countdown or the cry bar on screen: once a second.
  const bool everySecond = (status && status->target) || sections.contains(Section::sessionCard);
  if (everySecond && !second_) {
    second_ = scheduler_.every(std::chrono::seconds(1), this, [this] { column_->update(); });
  } else if (!everySecond && second_) {
    scheduler_.cancel(*second_);
    second_.reset();
  }
  // Cries come and go over the candles while the vigil burns.
  const bool places = model_->isBurning() && sections.contains(Section::campfire);
  // Repaints are enough here: the bubbles are chosen from the current time when the scene is
  // built, so no layout is needed.
  if (places && !half_) {
    half_ = scheduler_.every(std::chrono::milliseconds(500), this, [this] { column_->update(); });
  } else if (!places && half_) {
    scheduler_.cancel(*half_);
    half_.reset();
  }
  // Three conditions: motion is allowed, something in the picture can move, and the fire is on the
  // sheet. Losing any one of them ends the tick.
  const bool animate = DesktopMotion::animationsEnabled() && column_->sceneMoves() &&
                       sections.contains(Section::campfire);
  if (animate && !animating_) {
    // The current frames are noted before subscribing, so the first call does not repaint a
    // picture that has not changed.
    fireFrame_ = VigilCampfire::frame(tick_.now());
    flickerFrame_ = VigilCandleSlot::flickerFrame(tick_.now());
    // The first call is asked for now; after that, the time returned by onFrame() sets the next.
    tick_.subscribeAt(this, tick_.now(), [this](qint64 now) { return onFrame(now); });
  } else if (!animate && animating_) {
    tick_.unsubscribe(this);
  }
  animating_ = animate;
  followGold();
}

// Each handle is reset after it is cancelled, so a second call finds nothing to do. This matters
// when a hidden sheet is then destroyed.
void VigilView::stopRedraws() {
  if (second_) scheduler_.cancel(*second_);
  if (half_) scheduler_.cancel(*half_);
  second_.reset();
  half_.reset();
  if (animating_) tick_.unsubscribe(this);
  animating_ = false;
  if (goldFrames_) {
    tick_.unsubscribe(goldFrames_);
    goldFrames_->deleteLater();
    goldFrames_ = nullptr;
  }
}

// Returns the time at which the tick should wake next.
qint64 VigilView::onFrame(qint64 nowMs) {
  // Only when the picture changes: the fire at 8 frames a second, the
  // candles at 7; the tick wakes for the first of their next frames.
  const qint64 fire = VigilCampfire::frame(nowMs);
  const qint64 flicker = VigilCandleSlot::flickerFrame(nowMs);
  if (fire != fireFrame_ || flicker != flickerFrame_) {
    fireFrame_ = fire;
    flickerFrame_ = flicker;
    // Repaints the fire's card alone, rounded outward to whole pixels. The walk then skips the
    // sections outside it.
    column_->update(column_->campfire().toAlignedRect());
  }
  // Rounded up to a whole millisecond. At 7 a second, frame 1 starts at 142.86 ms: waking at 142
  // would still find frame 0, so the result is (1000 + 6) / 7 = 143.
  const qint64 nextFlicker = (1000 * (flicker + 1) + VigilCandleSlot::kFlickersPerSecond - 1) /
                             VigilCandleSlot::kFlickersPerSecond;
  return std::min((fire + 1) * VigilCampfire::kFrameMs, nextFlicker);
}

// The saved pledge lines are loaded before the refresh that copies them into the fields. The
// refresh also starts the timers, now that the sheet counts as visible.
void VigilView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  model_->appear();
  refresh();
}

// Nothing repaints behind a hidden sheet; the next showing works out afresh what it needs.
void VigilView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  stopRedraws();
}

// A key that does not close the sheet goes on to the base class, so the usual handling of unused
// keys is kept.
void VigilView::keyPressEvent(QKeyEvent* event) {
  if (!ScourgeSheetFrame::closeOnEscape(event, header_)) QWidget::keyPressEvent(event);
}

void VigilView::paintEvent(QPaintEvent*) { ScourgeSheetFrame::paint(this, header_); }

// The figure at this moment of the count-up, which may still differ from the model's estimate.
qint64 VigilView::shownGold() const { return column_->gold().shown(tick_.now()); }
