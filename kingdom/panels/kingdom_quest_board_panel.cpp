/*
 * Builds the board's panel as a tree of widgets, once, in the constructor. The offers and the
 * world quests first pass through the panel model, which settles texts, symbols and colours; the
 * code here only lays them out and connects the buttons. Offers and model rows are matched by
 * index, so both must keep the same order. Clicks lead out through `onAccept_` or the giver alias
 * store, and nothing here rebuilds the rows afterwards. The two menus are put together when they
 * are opened, and the context menu asks the store again at that moment.
 */
#include "kingdom/panels/kingdom_quest_board_panel.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/ui/divider.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/kit_buttons.h"
#include "app/ui/localized.h"
#include "app/ui/panel_button.h"
#include "app/ui/symbol_view.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "kingdom/panels/kingdom_quest_board_panel_model.h"
#include "kingdom/panels/world_quests_palette.h"
#include "kingdom/stores/kingdom_giver_alias_store.h"

namespace {

constexpr int kPadding = 16;
// 312 - 2 * 16 = 280, the width the offer list and the empty sentence are held to.
constexpr int kInnerWidth = KingdomQuestBoardPanel::kWidth - 2 * kPadding;

// The layout comes back without a parent: the caller has to add it to another layout or a widget,
// which then owns it. The margins are cleared because nested layouts would otherwise add the
// style's own.
QHBoxLayout* rowLayout(int spacing) {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(spacing);
  return row;
}

QVBoxLayout* columnLayout(int spacing) {
  auto* column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spacing);
  return column;
}

// One line is the plain case and leaves the label's wrapping alone. Any other `maxLines` turns
// word wrap on; callers pass 2 for an offer's title and 0 for the empty sentence and the
// objectives' titles.
ThemedText* line(const QString& text, const QFont& font, ColorPair color, QWidget* parent, int maxLines = 1) {
  auto* label = new ThemedText(text, font, color, parent);
  if (maxLines != 1) {
    label->setWordWrap(true);
    label->setMaximumLines(maxLines);
  }
  return label;
}

// A divider with room above and below.
QWidget* spacedDivider(double opacity, int room, QWidget* parent) {
  // The room is the holder's own margin, so the columns that use these dividers keep a spacing of
  // 0, or the gaps would add up.
  auto* holder = new QWidget(parent);
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, room, 0, room);
  column->addWidget(new Divider(Qt::Horizontal, opacity, holder));
  return holder;
}

QLayout* headerRow(const QString& symbol, ColorPair tint, const QString& title, const QString& subtitle,
                   QWidget* parent) {
  auto* row = rowLayout(9);
  row->addWidget(new SymbolView(symbol, 15, tint, parent), 0, Qt::AlignVCenter);
  auto* texts = columnLayout(1);
  texts->addWidget(line(title, Theme::display(16), Theme::text, parent));
  texts->addWidget(line(subtitle, Theme::body(11), Theme::textDim, parent));
  // The stretch gives the texts all the width the symbol leaves.
  row->addLayout(texts, 1);
  return row;
}

// The offer's row, whose context menu the panel builds on demand.
class OfferRowWidget : public QWidget {
 public:
  // Keeps the identifier and not the offer: the panel looks the offer up when the menu is asked
  // for.
  OfferRowWidget(KingdomQuestBoardPanel* panel, QString offerID, QWidget* parent)
      : QWidget(parent), panel_(panel), offerID_(std::move(offerID)) {}

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override {
    // Built afresh for each request, since the giver may have been tied or untied since the last
    // one.
    QMenu* menu = panel_->contextMenu(offerID_, this);
    // A giver that is not tied yields an empty menu, and then nothing opens. Otherwise `exec`
    // returns once the menu has closed.
    if (!menu->isEmpty()) menu->exec(event->globalPos());
    // This row has to dispose of the menu, shown or not: its parent would otherwise keep one more
    // menu for each right click.
    menu->deleteLater();
  }

 private:
  KingdomQuestBoardPanel* panel_;
  QString offerID_;
};

}  // namespace

KingdomQuestBoardPanel::KingdomQuestBoardPanel(QList<QuestOffers::Offer> offers,
                                               std::function<void(const QuestOffers::Offer&)> onAccept,
                                               std::optional<QString> headerTitle,
                                               QList<KingdomMapActor> linkableActors,
                                               std::optional<WorldQuests::DailyBoard> worldQuestsBoard,
                                               KingdomGiverAliasStore& giverAliases, QWidget* parent,
                                               KingdomQuestBoardElsewhere elsewhere)
    : QWidget(parent),
      offers_(std::move(offers)),
      onAccept_(std::move(onAccept)),
      linkableActors_(std::move(linkableActors)),
      giverAliases_(giverAliases) {
  setObjectName(QStringLiteral("quest-board-panel"));
  setFixedWidth(kWidth);
  // Reads the members, since the parameters they came from have been moved away. The function
  // handed over is used during this call alone, so capturing `this` in it is no concern later.
  const KingdomQuestBoardPanelModel model = KingdomQuestBoardPanelModel::make(
      offers_, headerTitle, !linkableActors_.isEmpty(), worldQuestsBoard,
      [this](const QuestOffers::Offer& offer) { return giverAliases_.hasAlias(offer); }, elsewhere);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
  column->setSpacing(0);
  // Present when the day's board has at least one objective; otherwise neither the section nor its
  // divider takes up room.
  if (model.worldQuests) {
    column->addWidget(worldQuestsSection(model, this));
    column->addWidget(spacedDivider(0.4, 12, this));
  }
  column->addLayout(headerRow(model.headerSymbol, Theme::amber, model.title, model.subtitle, this));
  if (model.emptyText) {
    column->addSpacing(8);
    // Held to the panel's inner width, the sentence measures its height
    // wrapped there: measured on one line, the panel would cut it.
    ThemedText* empty = line(*model.emptyText, Theme::body(11), Theme::textFaint, this, 0);
    empty->setMaximumWidth(kInnerWidth);
    column->addWidget(empty);
    // Leaves `list_` null, which is how `offerList()` tells that there are no offers.
    return;
  }
  column->addSpacing(12);

  // Has no parent yet: the scroll area takes ownership in `setWidget` below.
  auto* list = new QWidget;
  list->setFixedWidth(kInnerWidth);  // until it is known whether it scrolls
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  // The same index picks the offer and its model row. The divider goes before each row but the
  // first, so none trails after the last.
  for (qsizetype i = 0; i < offers_.size(); ++i) {
    if (i > 0) rows->addWidget(spacedDivider(0.4, 10, list));
    rows->addWidget(offerRow(offers_.at(i), model, i, list));
  }
  list_ = new QScrollArea(this);
  list_->setObjectName(QStringLiteral("quest-board-offers"));
  list_->setFrameShape(QFrame::NoFrame);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The viewport and the list each fill their own background, so both have to be told not to.
  list_->viewport()->setAutoFillBackground(false);
  list_->setWidget(list);
  // The scroll area fills the widget it is given; the panel's card shows through.
  list->setAutoFillBackground(false);
  list->adjustSize();
  // Wrapped titles make the height depend on the width, so the height is asked for a given width;
  // the size hint serves when no part of the list wraps.
  const auto heightAt = [list](int width) {
    return list->hasHeightForWidth() ? list->heightForWidth(width) : list->sizeHint().height();
  };
  // Taller than the panel allows, the list scrolls: laid out beside the
  // scroll bar, or the bar would hide the ends of its lines and buttons.
  int width = kInnerWidth;
  int height = heightAt(width);
  if (height > kMaxListHeight) {
    // Narrower lines may wrap more, so the height is measured again. With a bar 12 wide, for
    // example, a list 500 high at 280 is laid out at 268 and may come out taller than 500. A list
    // of exactly 420 still fits and keeps the full width.
    width -= list_->verticalScrollBar()->sizeHint().width();
    height = heightAt(width);
  }
  list->setFixedWidth(width);
  list->resize(width, height);
  // A short list gets just its own height, say 200, and leaves no gap; a list of 500 is held to
  // 420 and scrolls.
  list_->setFixedHeight(std::min(height, kMaxListHeight));
  column->addWidget(list_);
}

// `index` must be the offer's place in the list the model was made from, as the texts shown come
// from `model.offers` and the actions from `offer`.
QWidget* KingdomQuestBoardPanel::offerRow(const QuestOffers::Offer& offer, const KingdomQuestBoardPanelModel& model,
                                          qsizetype index, QWidget* parent) {
  const KingdomQuestBoardPanelModel::OfferRow& shown = model.offers.at(index);
  auto* row = new OfferRowWidget(this, offer.id, parent);
  row->setObjectName(QStringLiteral("quest-offer-") + offer.id);
  auto* column = new QVBoxLayout(row);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);

  auto* summary = rowLayout(10);
  auto* mark = line(shown.mark, Theme::display(19), shown.markColor, row);
  // A fixed width keeps the titles aligned whether the mark is "!" or "?". With the spacing of 10
  // it makes the 24 by which the link and accept rows below are indented.
  mark->setFixedWidth(14);
  mark->setAlignment(Qt::AlignHCenter);
  summary->addWidget(mark, 0, Qt::AlignTop);
  auto* texts = columnLayout(2);
  ThemedText* title = line(shown.title, Theme::body(13, true), Theme::text, row, 2);
  // Held to its one-line height (its size measured unwrapped), the title
  // lost its second line, cut without an ellipsis: it takes the height of
  // its lines at the width it is given.
  QSizePolicy grows = title->sizePolicy();
  grows.setVerticalPolicy(QSizePolicy::Minimum);
  title->setSizePolicy(grows);
  texts->addWidget(title);
  texts->addWidget(line(shown.meta, Theme::body(11), Theme::textDim, row));
  texts->addWidget(line(shown.rewards, Theme::body(10), Theme::textFaint, row));
  summary->addLayout(texts, 1);
  auto* dot = new SymbolView(QStringLiteral("circle.fill"), 8, shown.rarityColor, row);
  dot->setFixedSize(8, 8);
  auto* dotColumn = columnLayout(0);
  // Lowers the dot from the top of the row towards the middle of the title's first line; the
  // stretch below keeps it there when the title takes two lines.
  dotColumn->addSpacing(5);
  dotColumn->addWidget(dot);
  dotColumn->addStretch(1);
  summary->addLayout(dotColumn);
  column->addLayout(summary);

  if (shown.showsLinkMenu) {
    PanelButton* link = KitButtons::withSymbol(
        KitButtons::link(localized("Rattacher à un habitant"), Theme::textDim, row, 11),
        QStringLiteral("person.crop.circle.badge.plus"), Theme::textDim);
    link->setObjectName(QStringLiteral("quest-offer-link-") + offer.id);
    // The offer is captured by value, as the reference passed in need not last until a click. The
    // choices are built at the click too.
    connect(link, &QAbstractButton::clicked, this,
            [this, link, offer] { ChoiceList::popOver(link, linkMenuSections(offer)); });
    auto* linkRow = rowLayout(0);
    linkRow->addSpacing(24);
    linkRow->addWidget(link);
    linkRow->addStretch(1);
    column->addLayout(linkRow);
  }

  auto* accept = new PanelButton({Theme::amber, 1.0, Theme::border, 1.0, 1.2, false, 8, false}, row);
  accept->setObjectName(QStringLiteral("quest-offer-accept-") + offer.id);
  // The visible label is a child widget and not the button's own text, so assistive tools need the
  // name set here.
  accept->setAccessibleName(shown.acceptLabel);
  accept->row()->setContentsMargins(11, 8, 11, 8);
  accept->row()->setSpacing(6);
  accept->add(new SymbolView(shown.acceptSymbol, 11, Theme::onAccentText, accept));
  accept->add(line(shown.acceptLabel, Theme::body(12, true), Theme::onAccentText, accept), 1);
  if (shown.acceptOpensOutside) accept->add(new SymbolView(QStringLiteral("arrow.up.right"), 9, Theme::onAccentText, accept));
  // Calls the function directly, so the panel must be given a real one whenever it has offers. It
  // receives the panel's copy of the offer, with the new flag as displayed.
  connect(accept, &QAbstractButton::clicked, this, [this, offer] { onAccept_(offer); });
  auto* acceptRow = rowLayout(0);
  acceptRow->addSpacing(24);
  acceptRow->addWidget(accept, 1);
  column->addLayout(acceptRow);
  return row;
}

// Dereferences `model.worldQuests`, so it may be called only when that is set; the constructor
// checks it first.
QWidget* KingdomQuestBoardPanel::worldQuestsSection(const KingdomQuestBoardPanelModel& model, QWidget* parent) {
  const KingdomQuestBoardPanelModel::WorldQuestsSection& s = *model.worldQuests;
  auto* section = new QWidget(parent);
  section->setObjectName(QStringLiteral("world-quests-section"));
  auto* column = new QVBoxLayout(section);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addLayout(headerRow(QStringLiteral("map.fill"), WorldQuestsPalette::cyan, localized("Quêtes du jour"),
                              s.subtitle, section));
  // No spacing here, as the dividers between objectives bring 8 above and below themselves.
  auto* objectives = columnLayout(0);
  for (qsizetype i = 0; i < s.objectives.size(); ++i) {
    const KingdomQuestBoardPanelModel::ObjectiveRow& o = s.objectives.at(i);
    if (i > 0) objectives->addWidget(spacedDivider(0.3, 8, section));
    auto* row = new QWidget(section);
    row->setObjectName(o.identifier);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto* symbol = new SymbolView(o.symbol, 14, o.symbolColor, row);
    symbol->setFixedWidth(16);
    layout->addWidget(symbol, 0, Qt::AlignTop);
    auto* texts = columnLayout(2);
    texts->addWidget(line(o.title, Theme::body(13, true), Theme::text, row, 0));
    texts->addWidget(line(o.realm, Theme::body(11), Theme::textDim, row));
    texts->addWidget(line(o.rewards, Theme::body(10), Theme::textFaint, row));
    layout->addLayout(texts, 1);
    objectives->addWidget(row);
  }
  column->addLayout(objectives);

  // One accent colour, used at two strengths, so the box changes with the chest's state as the
  // model decided it.
  auto* chest = new PanelBox({s.chest.accent, 0.12, s.chest.accent, 0.4, 1, false, 9, false}, section);
  chest->setObjectName(QStringLiteral("world-quests-chest-row"));
  chest->column()->setContentsMargins(10, 10, 10, 10);
  auto* chestRow = rowLayout(9);
  auto* chestSymbol = new SymbolView(s.chest.symbol, 15, s.chest.symbolColor, chest);
  chestSymbol->setFixedWidth(16);
  chestRow->addWidget(chestSymbol);
  auto* chestTexts = columnLayout(1);
  chestTexts->addWidget(line(s.chest.title, Theme::body(13, true), Theme::text, chest));
  chestTexts->addWidget(line(s.chest.rewards, Theme::body(10), Theme::textFaint, chest));
  chestRow->addLayout(chestTexts, 1);
  chest->column()->addLayout(chestRow);
  column->addWidget(chest);
  return section;
}

QList<ChoiceList::Section> KingdomQuestBoardPanel::linkMenuSections(const QuestOffers::Offer& offer) {
  ChoiceList::Section people;
  for (const KingdomMapActor& actor : linkableActors_)
    people.choices.append(
        {actor.displayName, [this, offer, id = actor.id] { giverAliases_.link(offer, id); }});
  return {people};
}

// An unknown identifier or a giver that is not tied gives an empty menu and not null, which lets
// the caller test `isEmpty()` without another check.
QMenu* KingdomQuestBoardPanel::contextMenu(const QString& offerID, QWidget* parent) {
  auto* menu = new QMenu(parent);
  for (const QuestOffers::Offer& offer : offers_) {
    if (offer.id != offerID || !giverAliases_.hasAlias(offer)) continue;
    QAction* unlink = menu->addAction(
        IconCatalogue::pixmap(QStringLiteral("person.crop.circle.badge.xmark"), Theme::color(Theme::ember, this), 14),
        localized("Ne plus rattacher ce donneur"));
    connect(unlink, &QAction::triggered, this, [this, offer] { giverAliases_.unlink(offer); });
    // One unlink item is enough, even if the identifier came up again further down the list.
    break;
  }
  return menu;
}
