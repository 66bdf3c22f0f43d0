/*
 * Shows the running campaigns as cards above a chronicle of closed ones, and turns clicks into
 * calls on the model. Handlers do not refresh anything: a change in either store signals back, and
 * the whole body is rebuilt from fresh model rows under a header that stays. Closing a campaign
 * takes two stages, a pending close in the model and then the answer to a question asked through
 * the caller's callback. Reports open over the sheet through the overlay host of its window, one
 * at a time, whether from a chronicle row or when the sheet is shown.
 */
#include "kingdom/campaigns/kingdom_campaign_sheet.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>

#include "app/ui/divider.h"
#include "app/ui/localized.h"
#include "app/ui/overlay_host.h"
#include "app/ui/symbol_view.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "kingdom/campaigns/campaign_panel_parts.h"
#include "kingdom/campaigns/kingdom_campaign_bilan_view.h"
#include "kingdom/campaigns/kingdom_campaign_sheet_model.h"
#include "kingdom/panels/world_quests_palette.h"
#include "kingdom/stores/kingdom_campaign_chronicle_store.h"
#include "kingdom/stores/kingdom_campaign_store.h"
#include "platform/clock/clock.h"
#include "rules/core/text.h"

using namespace CampaignPanelParts;
using Model = KingdomCampaignSheetModel;

namespace {

// A disabled action still gets its button, in the faint colour and unclickable, so the row keeps
// its shape. The caller sets the object name and connects the click.
PanelButton* actionButton(const Model::Action& action, QWidget* parent) {
  auto* button = new PanelButton({Theme::cardElevated, 0.7, Theme::border, 0.5, 1, false, 8, false}, parent);
  button->row()->setContentsMargins(9, 5, 9, 5);
  button->row()->setSpacing(5);
  const ColorPair color = action.disabled ? Theme::textFaint : Theme::textDim;
  button->add(new SymbolView(action.icon, 9, color, button));
  button->add(new ThemedText(action.title, Theme::body(10, true), color, button));
  button->setAccessibleName(action.title);
  button->setEnabled(!action.disabled);
  button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return button;
}

// A chapter title struck through once its chapter is done.
class ChapterTitle : public ThemedText {
 public:
  ChapterTitle(const Model::ChapterRow& r, QWidget* parent)
      : ThemedText(r.title, Theme::body(11, r.bold), r.titleColor, parent), struck_(r.struck) {}

 protected:
  // The text is painted first so that the line lies over it.
  void paintEvent(QPaintEvent* event) override {
    ThemedText::paintEvent(event);
    if (!struck_) return;
    QPainter painter(this);
    painter.setPen(QPen(Theme::color(Theme::textFaint, this), 1));
    // The label usually stretches wider than its text, so the line stops at the text's own width,
    // or at the label's edge when the text is longer. In a label of 200, a text of 120 gives a
    // line of 120 and a text of 260 gives 200.
    const int width = std::min(QFontMetrics(textFont()).horizontalAdvance(text()), this->width());
    // The half pixel puts the one-pixel line on the middle of a pixel row when the height is even:
    // 14 gives 7.5. One line of text is assumed.
    const qreal y = height() / 2.0 + 0.5;
    painter.drawLine(QPointF(0, y), QPointF(width, y));
  }

 private:
  bool struck_;
};

}  // namespace

KingdomCampaignSheet::KingdomCampaignSheet(KingdomCampaignStore& store, const Clock& clock, Inputs inputs,
                                           QWidget* parent)
    : QWidget(parent), store_(store), clock_(clock), inputs_(std::move(inputs)) {
  setObjectName(QStringLiteral("campaign-sheet"));
  setFixedSize(kWidth, kHeight);
  // Reads the member `inputs_`, since the `inputs` parameter has already been moved from. The
  // model has to exist before the header, which asks it for the count.
  model_ = std::make_unique<Model>(store_, clock_, inputs_.completedIDs, inputs_.anchorAvailable,
                                   inputs_.autoOpenBilanOutcome);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  Header h = header(this, QStringLiteral("flag.checkered"), WorldQuestsPalette::cyan, localized("Campagnes"), 19,
                    model_->activeCountLabel(), [this] {
                      // The callbacks are tested at each click because a caller may leave them
                      // empty; the button then does nothing.
                      if (inputs_.onDismiss) inputs_.onDismiss();
                    });
  // Kept because the header is built once: `rebuild` replaces only the body and has to update this
  // text by itself.
  countLabel_ = h.subtitle;
  auto* create = new PanelButton({Theme::amber, 1.0, std::nullopt, 1.0, 0, false, 8, false}, h.widget);
  create->setObjectName(QStringLiteral("campaign-sheet-new"));
  create->row()->setContentsMargins(10, 6, 10, 6);
  create->row()->setSpacing(5);
  create->add(new SymbolView(QStringLiteral("plus"), 10, Theme::onAccentText, create));
  create->add(new ThemedText(localized("Nouvelle"), Theme::body(11, true), Theme::onAccentText, create));
  create->setToolTip(localized("Lancer une campagne"));
  create->setAccessibleName(localized("Nouvelle"));
  create->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  connect(create, &QAbstractButton::clicked, this, [this] {
    if (inputs_.onCreateNew) inputs_.onCreateNew();
  });
  // Inserting at count minus one puts the button just before the header row's last item: with
  // three items it goes in at index 2.
  h.row->insertWidget(h.row->count() - 1, create);
  outer->addWidget(h.widget);
  outer->addWidget(new Divider(Qt::Horizontal, 0.4, this));
  body_ = column(0);
  outer->addLayout(body_, 1);

  // Closing a campaign touches both stores and can therefore rebuild twice, which does no harm
  // since each rebuild starts from an emptied body. With the sheet as receiver, both connections
  // end with it.
  connect(&store_, &KingdomCampaignStore::campaignsChanged, this, &KingdomCampaignSheet::rebuild);
  connect(&store_.chronicle(), &KingdomCampaignChronicleStore::entriesChanged, this, &KingdomCampaignSheet::rebuild);
  // The signals only report changes, so the first fill is called directly.
  rebuild();
}

// Defined here, where the model's type is complete, as deleting it requires.
KingdomCampaignSheet::~KingdomCampaignSheet() = default;

// No widget below the header survives this call, so nothing may hold on to a card or a row across
// a store change. It can run inside the click of a button that it removes.
void KingdomCampaignSheet::rebuild() {
  clear(body_);
  countLabel_->setText(model_->activeCountLabel());
  // The empty state takes the whole body and returns early, so no chronicle is drawn with it.
  if (model_->showsEmptyState()) {
    body_->addWidget(emptyState(this), 1);
    return;
  }
  QVBoxLayout* col = nullptr;
  QScrollArea* scroll = scrollColumn(this, 16, 14, col);
  scroll->setObjectName(QStringLiteral("campaign-sheet-list"));
  QWidget* content = scroll->widget();
  const QList<Model::Section> sections = model_->sections();
  for (qsizetype s = 0; s < sections.size(); ++s) {
    auto* section = column(10);
    section->addWidget(new ThemedText(Text::uppercased(sections.at(s).title), Theme::body(10, true), Theme::textDim,
                                      content));
    for (qsizetype i = 0; i < sections.at(s).cards.size(); ++i) section->addWidget(card(s, i, content));
    col->addLayout(section);
  }
  // Null means there are no closed campaigns, and then neither heading nor spacing is added.
  if (QWidget* rows = chronicle(content)) col->addWidget(rows);
  col->addStretch(1);
  body_->addWidget(scroll, 1);
}

// Takes positions, not a card, and asks the model for its sections again. Positions are good only
// within the rebuild that computed them, which is why the click handlers capture ids.
QWidget* KingdomCampaignSheet::card(qsizetype section, qsizetype index, QWidget* parent) {
  // This has to be a copy: the list returned by `sections()` is a temporary, and a reference into
  // it would dangle after this line.
  const Model::Card c = model_->sections().at(section).cards.at(index);
  auto* box = new PanelBox({Theme::card, 1.0, Theme::border, 0.6, 1, false, 11, false}, parent);
  box->setObjectName(QStringLiteral("campaign-card"));
  box->setAccessibleName(c.accessibilityLabel);
  box->column()->setContentsMargins(12, 12, 12, 12);
  box->column()->setSpacing(9);

  auto* top = row(8);
  auto* texts = column(2);
  auto* title = wrapped(c.title, Theme::body(13, true), Theme::text, box);
  title->setMaximumLines(2);
  texts->addWidget(title);
  if (!c.intent.isEmpty()) {
    auto* intent = wrapped(c.intent, Theme::body(11), Theme::textDim, box);
    intent->setMaximumLines(2);
    texts->addWidget(intent);
  }
  auto* realmLine = row(6);
  realmLine->addWidget(new ThemedText(c.realmLabel, Theme::body(10), WorldQuestsPalette::cyan, box));
  realmLine->addWidget(new ThemedText(QStringLiteral("·"), Theme::body(10), Theme::textFaint, box));
  realmLine->addWidget(new ThemedText(c.chapterLine, Theme::body(10), Theme::textFaint, box));
  realmLine->addStretch(1);
  texts->addLayout(realmLine);
  top->addLayout(texts, 1);
  top->addWidget(badge(c.badge.label, 9, c.badge.color, c.badge.color, 0.15, 7, 2, box), 0, Qt::AlignTop);
  box->column()->addLayout(top);

  auto* chapters = column(5);
  for (const Model::ChapterRow& r : c.chapters) {
    auto* line = row(8);
    auto* symbol = new SymbolView(r.symbol, 11, r.symbolColor, box);
    // A fixed width lines up the titles whatever the width of each symbol.
    symbol->setFixedWidth(16);
    line->addWidget(symbol);
    auto* lines = column(1);
    lines->addWidget(new ChapterTitle(r, box));
    lines->addWidget(new ThemedText(r.state, Theme::body(9), Theme::textFaint, box));
    line->addLayout(lines, 1);
    if (r.declared) line->addWidget(badge(localized("déclaré"), 9, Theme::amber, Theme::amber, 0.16, 5, 1, box));
    if (r.showsDeclare) {
      PanelButton* declare = amberButton(localized("Chapitre accompli"), 10, 8, 4, 7, box);
      declare->setObjectName(QStringLiteral("campaign-declare"));
      declare->setAccessibleName(r.declareAccessibilityLabel);
      // Both ids are captured by value, because the card and the chapter row are locals that are
      // gone when the click comes.
      connect(declare, &QAbstractButton::clicked, this,
              [this, id = c.id, chapter = r.id] { model_->declareChapter(id, chapter); });
      line->addWidget(declare);
    }
    chapters->addLayout(line);
  }
  box->column()->addLayout(chapters);

  auto* actions = row(8);
  // A card may have no status action; its row then holds only the close button. Any kind other
  // than sleep is treated as a wake, for the object name and for the handler alike.
  if (c.statusAction) {
    PanelButton* button = actionButton(*c.statusAction, box);
    button->setObjectName(c.statusAction->kind == Model::ActionKind::sleep ? QStringLiteral("campaign-sleep")
                                                                           : QStringLiteral("campaign-wake"));
    const bool sleep = c.statusAction->kind == Model::ActionKind::sleep;
    connect(button, &QAbstractButton::clicked, this, [this, id = c.id, sleep] {
      if (sleep) model_->makeDormant(id);
      else model_->wake(id);
    });
    actions->addWidget(button);
    if (c.wakeHint) actions->addWidget(wrapped(*c.wakeHint, Theme::body(9), Theme::textFaint, box), 1);
  }
  // Pushes the close button to the right edge. A hint beside the status button already takes the
  // free width with its stretch of 1, so the spacer gets 0 then and 1 otherwise.
  actions->addStretch(c.wakeHint ? 0 : 1);
  PanelButton* close = actionButton(c.close, box);
  close->setObjectName(QStringLiteral("campaign-close"));
  // Only starts the question; the campaign stays open until the answer.
  connect(close, &QAbstractButton::clicked, this, [this, id = c.id] { askClose(id); });
  actions->addWidget(close);
  box->column()->addLayout(actions);

  // The effect fades the card with everything in it, buttons included, and is created only for
  // cards below full opacity.
  if (c.opacity < 1.0) {
    auto* effect = new QGraphicsOpacityEffect(box);
    effect->setOpacity(c.opacity);
    box->setGraphicsEffect(effect);
  }
  return box;
}

QWidget* KingdomCampaignSheet::chronicle(QWidget* parent) {
  const QList<Model::ChronicleRow> rows = model_->chronicleRows();
  if (rows.isEmpty()) return nullptr;
  auto* section = new QWidget(parent);
  auto* col = column(10);
  section->setLayout(col);
  col->addWidget(
      new ThemedText(Text::uppercased(localized("Chronique")), Theme::body(10, true), Theme::textDim, section));
  for (const Model::ChronicleRow& r : rows) {
    auto* button = new PanelButton({Theme::card, 0.6, std::nullopt, 1.0, 0, false, 9, false}, section);
    button->setObjectName(QStringLiteral("campaign-chronicle-row"));
    button->setAccessibleName(r.accessibilityLabel);
    button->row()->setContentsMargins(10, 8, 10, 8);
    button->row()->setSpacing(10);
    auto* seal = new PanelBox({Theme::cardElevated, 1.0, Theme::border, 1.0, 1, false, 7, false}, button);
    // Margins of 6 on each side leave 14 of the 26, just enough for the symbol of 13.
    seal->setFixedSize(26, 26);
    seal->column()->setContentsMargins(6, 6, 6, 6);
    seal->column()->addWidget(new SymbolView(r.sealSymbol, 13, r.sealColor, seal));
    button->add(seal);
    auto* texts = new QWidget(button);
    auto* lines = column(1);
    texts->setLayout(lines);
    lines->addWidget(new ThemedText(r.title, Theme::body(12, true), Theme::text, texts));
    auto* sub = row(5);
    sub->addWidget(new ThemedText(r.summary, Theme::body(10), Theme::textFaint, texts));
    sub->addWidget(new ThemedText(r.date, Theme::body(10), Theme::textFaint, texts));
    sub->addStretch(1);
    lines->addLayout(sub);
    button->add(texts, 1);
    if (r.isNew) button->add(badge(localized("Nouveau"), 9, Theme::onAccentText, Theme::amber, 1.0, 6, 2, button));
    button->add(new SymbolView(QStringLiteral("chevron.right"), 10, Theme::textFaint, button));
    connect(button, &QAbstractButton::clicked, this, [this, id = r.id] { openChronicle(id); });
    col->addWidget(button);
  }
  return section;
}

QWidget* KingdomCampaignSheet::emptyState(QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(QStringLiteral("campaign-sheet-empty"));
  auto* col = column(12);
  box->setLayout(col);
  // This stretch and the one at the end share the free height equally, which centres the block.
  col->addStretch(1);
  col->addWidget(new SymbolView(QStringLiteral("flag.checkered"), 34, Theme::textFaint, box), 0, Qt::AlignHCenter);
  col->addWidget(new ThemedText(localized("Aucune campagne pour l'instant."), Theme::body(13, true), Theme::text, box),
                 0, Qt::AlignHCenter);
  auto* line = wrapped(localized("Ancre une longue quête sur un projet, un calendrier ou une liste qui existe déjà."),
                       Theme::body(11), Theme::textDim, box);
  line->setAlignment(Qt::AlignHCenter);
  line->setContentsMargins(40, 0, 40, 0);
  col->addWidget(line);
  PanelButton* launch = amberButton(localized("Lancer une campagne"), 12, 16, 8, 9, box);
  connect(launch, &QAbstractButton::clicked, this, [this] {
    if (inputs_.onCreateNew) inputs_.onCreateNew();
  });
  col->addWidget(launch, 0, Qt::AlignHCenter);
  col->addStretch(1);
  return box;
}

// The model is asked first and may end up with no pending close, in which case no question is put.
void KingdomCampaignSheet::askClose(const QString& campaignID) {
  model_->askClose(campaignID);
  if (!model_->pendingClose()) return;
  // Without a way to ask, the pending close is dropped: a campaign is never closed unconfirmed.
  if (!inputs_.askClose) {
    model_->keep();
    return;
  }
  // The answer may come after the sheet is gone, so both callbacks hold a guarded pointer and do
  // nothing once it is null.
  QPointer<KingdomCampaignSheet> self(this);
  inputs_.askClose(
      localized("Clore cette campagne ?"), model_->closeMessage(),
      [self] {
        if (self) self->model_->confirmClose();
      },
      [self] {
        if (self) self->model_->keep();
      });
}

void KingdomCampaignSheet::openChronicle(const QString& campaignID) {
  model_->openChronicle(campaignID);
  presentBilan();
}

// Shows the report of the model's current entry, if there is one. Called after a row click and at
// each show, so it returns while a report is already up.
void KingdomCampaignSheet::presentBilan() {
  const auto& entry = model_->bilanEntry();
  if (!entry || bilan_) return;
  // The host is searched from the top-level window, so the sheet must already be placed in one
  // that has it. Otherwise the entry stays set in the model and nothing is shown.
  OverlayHost* host = window()->findChild<OverlayHost*>();
  if (!host) return;
  QPointer<KingdomCampaignSheet> self(this);
  // The report's close button and Escape take it away through the host.
  auto shown = std::make_shared<QPointer<QWidget>>();
  // The close callback needs the view, which does not exist until its constructor returns, so it
  // captures a shared holder that is filled just after. The guarded pointer inside turns null when
  // the view is destroyed, and a late close then does nothing.
  auto* view = new KingdomCampaignBilanView(*entry, clock_.timeZone(), [host = QPointer<OverlayHost>(host), shown] {
    if (host && *shown) host->close(*shown);
  });
  *shown = view;
  bilan_ = view;
  // Runs when the host has taken the report away. Both resets matter: a `bilan_` left set would
  // block the next report, and an entry left in the model would reopen this one at the next show.
  host->showSheet(view, [self] {
    if (!self) return;
    self->bilan_ = nullptr;
    self->model_->closeBilan();
  });
  // The report needs keyboard focus for Escape to reach it rather than the sheet below.
  view->setFocus();
}

// The report asked for at construction is opened here because the constructor runs before the
// sheet has a window with a host.
void KingdomCampaignSheet::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  model_->appear();
  presentBilan();
}

void KingdomCampaignSheet::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The colour is looked up at each paint, so a repaint is enough to follow a theme change.
  painter.fillRect(rect(), Theme::color(Theme::base, this));
}
