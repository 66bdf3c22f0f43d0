/*
 * Draws the journey card as one of two faces, a small button when folded or the full card, and
 * animates the passage between them. A click or a change of inputs goes to the model; rebuild then
 * makes a fresh face from what the model says, and followFold sizes, scales and fades the faces as
 * the fold value runs between 0 (open) and 1 (folded). contentCollapsed_ records which face is
 * showing, so fold and setCrowded can tell whether a rebuild is still due. The view paints the
 * background itself, behind whichever face is there.
 */
#include "kingdom/journey/kingdom_journey_tracker_view.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/ui/card_shadow_effect.h"
#include "app/ui/choice_list.h"
#include "app/ui/control_click_guard.h"
#include "app/ui/divider.h"
#include "app/ui/eased_value.h"
#include "app/ui/localized.h"
#include "app/ui/panel_button.h"
#include "app/ui/scale_effect.h"
#include "app/ui/symbol_view.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "kingdom/campaigns/campaign_panel_parts.h"
#include "kingdom/panels/world_quests_palette.h"
#include "platform/preferences/preferences.h"
#include "rules/core/text.h"
#include "rules/kingdom/world_quests_labels.h"

using Model = KingdomJourneyTrackerModel;
using CampaignPanelParts::wrapped;

namespace {

// The button has no text, so the label is given twice: as a tooltip for the pointer and as the
// name a screen reader speaks.
PanelButton* iconButton(const QString& symbol, int size, const QString& label, QWidget* parent) {
  auto* button = new PanelButton({}, parent);
  button->add(new SymbolView(symbol, size, Theme::textDim, button));
  button->setToolTip(label);
  button->setAccessibleName(label);
  button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return button;
}

}  // namespace

KingdomJourneyTrackerView::KingdomJourneyTrackerView(Preferences& preferences, const Clock& clock,
                                                     Model::Inputs inputs, Model::Callbacks callbacks,
                                                     AnimationTick* tick, QWidget* parent)
    : QWidget(parent), preferences_(preferences), guard_(new ControlClickGuard(this, clock)) {
  setObjectName(QStringLiteral("journey-tracker"));
  model_ = std::make_unique<Model>(preferences, std::move(inputs), std::move(callbacks));
  // Both fold values start at the state the model already has, so a card saved as folded appears
  // folded instead of closing on screen.
  const qreal folded = model_->isCollapsed() ? 1.0 : 0.0;
  springFold_ = new EasedValue(tick, Spring{0.2, 0.85}, folded, this);
  chevronFold_ = new EasedValue(tick, kChevronFoldMs, QEasingCurve::InOutQuad, folded, this);
  // Exactly one of the two values leads at a time. followFold reads its numbers from folding_,
  // whichever of the two sent the signal.
  folding_ = springFold_;
  for (EasedValue* value : {springFold_, chevronFold_})
    connect(value, &EasedValue::moved, this, &KingdomJourneyTrackerView::followFold);
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  // The card floats over the map.
  shadow_ = new CardShadowEffect(QColor(0, 0, 0, 77), 16, QPointF(0, 4), this);
  shadow_->setCornerRadius(cornerRadius(folded));
  setGraphicsEffect(shadow_);
  // A change made anywhere (another window, the file) folds or unfolds the card.
  connect(&preferences_, &Preferences::changed, this, [this](const QString& key) {
    if (key == QLatin1String(Model::kCollapsedKey)) rebuild();
  });
  // Comes last because rebuild and followFold use layout_, shadow_ and folding_, all set above.
  rebuild();
}

KingdomJourneyTrackerView::~KingdomJourneyTrackerView() = default;

// Rebuilds even when the fold stays the same, because the widgets hold copies of the old texts and
// are not updated in place.
void KingdomJourneyTrackerView::setInputs(Model::Inputs inputs) {
  model_->setInputs(std::move(inputs));
  rebuild();
}

void KingdomJourneyTrackerView::fold(bool collapsed, bool byChevron) {
  // Set before the model is told: writing the preference can run rebuild through the changed
  // signal, and rebuild reads this flag to choose the motion. It is cleared at the end so that
  // later rebuilds use the spring.
  byChevron_ = byChevron;
  model_->setCollapsed(collapsed);
  // A fold for room changes no preference: nothing else rebuilds the card.
  if (model_->isCollapsed() != contentCollapsed_) rebuild();
  byChevron_ = false;
}

// Rebuilds only when crowding really changes the face. A card already folded by the user's choice
// stays as it is, without losing its widgets or restarting a motion.
void KingdomJourneyTrackerView::setCrowded(bool crowded) {
  model_->setCrowded(crowded);
  if (model_->isCollapsed() != contentCollapsed_) rebuild();
}

namespace {

// Deletion waits for the event loop because a rebuild can start from a click on a button inside
// this very face; deleting it at once would destroy the sender during its own signal. Hiding and
// unparenting take it off the card straight away.
void dropFace(QWidget* face) {
  face->hide();
  face->setParent(nullptr);
  face->deleteLater();
}

}  // namespace

// Replaces the face in one of two ways. If the fold changed, the old face is kept in leaving_ to
// fade out; if only the contents changed, it is dropped and the new one takes its place. Either
// way content_ and contentCollapsed_ are up to date before the fold value moves, since followFold
// works on content_ with each step.
void KingdomJourneyTrackerView::rebuild() {
  const bool collapsed = model_->isCollapsed();
  if (content_) {
    layout_->removeWidget(content_);
    if (contentCollapsed_ != collapsed) {
      // The face going away stays for its fade, out of the layout and the clicks.
      if (leaving_) dropFace(leaving_);
      leaving_ = content_;
      leaving_->setAttribute(Qt::WA_TransparentForMouseEvents);
      ScaleEffect::on(leaving_)->keepPicture();
    } else {
      dropFace(content_);
    }
  }
  content_ = collapsed ? compactButton() : unfoldedCard();
  contentCollapsed_ = collapsed;
  layout_->addWidget(content_);
  content_->show();
  // Example: the spring stands at 0.4 when the chevron is clicked. Both values are set to 0.4, the
  // chevron's value becomes folding_, and it goes on from 0.4 to 1, so the card does not jump.
  EasedValue* way = byChevron_ ? chevronFold_ : springFold_;
  if (way != folding_) {
    // The other way takes over from where the fold stands.
    const qreal at = folding_->value();
    folding_->jumpTo(at);
    way->jumpTo(at);
    folding_ = way;
  }
  folding_->moveTo(collapsed ? 1.0 : 0.0);
  // Called directly as well as through the signal: when only the contents changed the fold value
  // has nowhere to go, yet the new face may need another height.
  followFold();
}

// The height is asked of the layout and not of the widget, whose own size may still be that of an
// earlier moment. When folded there is no card to measure, and the result is the full width at the
// button's height.
QSize KingdomJourneyTrackerView::unfoldedSize() const {
  if (model_->isCollapsed() || !content_) return {kWidth, kFoldedSide};
  // Wrapped titles decide the card's height at its fixed width.
  QLayout* layout = content_->layout();
  return {kWidth, layout->hasHeightForWidth() ? layout->totalHeightForWidth(kWidth)
                                               : layout->totalSizeHint().height()};
}

qreal KingdomJourneyTrackerView::cornerRadius(qreal folded) { return 12 + (9 - 12) * folded; }

// Applies one step of the fold to the shadow, the size and both faces. It needs content_, so
// rebuild must have run first.
void KingdomJourneyTrackerView::followFold() {
  const qreal t = folding_->value();
  shadow_->setCornerRadius(cornerRadius(t));
  // While folding, the starting height is already the button's, so the height drops at once and
  // only the width shrinks. While unfolding, width and height grow together towards the measured
  // card.
  const QSize open = model_->isCollapsed() ? QSize(kWidth, kFoldedSide) : unfoldedSize();
  // Kept from the last time the card was unfolded; folding leaves it untouched.
  if (!model_->isCollapsed()) openSize_ = open;
  const int w = int(std::lround(open.width() + (kFoldedSide - open.width()) * t));
  const int h = int(std::lround(open.height() + (kFoldedSide - open.height()) * t));
  // The lower bound holds back the spring: a t past 1 would otherwise make the card narrower than
  // its button.
  setFixedSize(std::max(w, kFoldedSide), std::max(h, kFoldedSide));
  if (folding_->moving()) {
    // How far the new face has come, past 1 while the spring overshoots.
    const qreal p = model_->isCollapsed() ? t : 1 - t;
    const double from = model_->isCollapsed() ? kButtonScale : kCardScale;
    ScaleEffect* coming = ScaleEffect::on(content_);
    // The scale runs from its starting value at p = 0 to full size at p = 1 and may pass it with
    // the spring. Opacity is clamped because p can leave the range 0 to 1.
    coming->setScale(from + (1 - from) * p);
    coming->setOpacity(std::clamp<qreal>(p, 0, 1));
    if (leaving_) {
      const double to = model_->isCollapsed() ? kCardScale : kButtonScale;
      // The opposite of the arriving face: at p = 0.25 this one is at 0.75 opacity and a quarter
      // of the way to its end scale.
      ScaleEffect* going = ScaleEffect::on(leaving_);
      going->setScale(1 + (to - 1) * p);
      going->setOpacity(std::clamp<qreal>(1 - p, 0, 1));
      // The leaving face is out of the layout, so it is centred by hand. height() is the size set
      // above: in a card now 100 high, a face of 200 goes to -50 and is cut evenly at top and
      // bottom.
      leaving_->move(0, (height() - leaving_->height()) / 2);
      leaving_->show();
    }
  } else {
    // A standing face is drawn as itself.
    content_->setGraphicsEffect(nullptr);
    if (leaving_) dropFace(leaving_);
    // Cleared because the face is now due for deletion; the next step or rebuild would otherwise
    // use it again.
    leaving_ = nullptr;
  }
  // The background's corners depend on the fold value, so a repaint is needed even when the
  // rounded size did not change.
  update();
}

// Builds the folded face. The arrow is amber when there is a main quest and dim when there is
// none; the tooltip names the quest, which the button has no room to show.
QWidget* KingdomJourneyTrackerView::compactButton() {
  auto* button = new PanelButton({}, this);
  button->setObjectName(QStringLiteral("journey-tracker-expand"));
  button->setFixedSize(kFoldedSide, kFoldedSide);
  button->row()->setAlignment(Qt::AlignCenter);
  const bool hasMain = model_->inputs().main.has_value();
  button->add(new SymbolView(QStringLiteral("location.north.circle.fill"), 16, hasMain ? Theme::amber : Theme::textDim,
                             button));
  button->setToolTip(model_->compactHelp());
  button->setAccessibleDescription(model_->compactHelp());
  button->setAccessibleName(localized("Ouvrir le Voyage du jour"));
  connect(button, &QAbstractButton::clicked, this, [this] { fold(false); });
  return button;
}

// Builds the open face from the model as it stands now: header, then the main quest or the empty
// state, then the day's objectives if there are any. Nothing here follows later changes, which is
// why new inputs mean a new card.
QWidget* KingdomJourneyTrackerView::unfoldedCard() {
  auto* card = new QWidget(this);
  auto* col = new QVBoxLayout(card);
  col->setContentsMargins(12, 12, 12, 12);
  col->setSpacing(0);
  // The fixed width is what lets wrapped titles settle on a height, which unfoldedSize then asks
  // for.
  card->setFixedWidth(kWidth);

  auto* header = CampaignPanelParts::row(8);
  header->addWidget(new SymbolView(QStringLiteral("location.north.circle.fill"), 14, Theme::amber, card));
  header->addWidget(new ThemedText(localized("Voyage du jour"), Theme::display(14), Theme::text, card), 1);
  PanelButton* menu = iconButton(QStringLiteral("ellipsis.circle"), 11, localized("Campagnes"), card);
  menu->setObjectName(QStringLiteral("journey-tracker-menu"));
  connect(menu, &QAbstractButton::clicked, this, [this, menu] {
    ChoiceList::popOver(menu, {{{},
                                {{localized("Lancer une campagne…"), [this] { model_->launchCampaign(); },
                                  QStringLiteral("flag.checkered")},
                                 {localized("Voir les campagnes"), [this] { model_->openCampaigns(); },
                                  QStringLiteral("list.bullet.rectangle")}}}});
  });
  header->addWidget(menu);
  PanelButton* chevron = iconButton(QStringLiteral("chevron.up"), 10, localized("Replier le traqueur"), card);
  chevron->setObjectName(QStringLiteral("journey-tracker-fold"));
  // The second argument picks the timed motion in place of the spring.
  connect(chevron, &QAbstractButton::clicked, this, [this] { fold(true, true); });
  header->addWidget(chevron);
  col->addLayout(header);
  col->addSpacing(8);
  col->addWidget(new Divider(Qt::Horizontal, 0.4, card));
  col->addSpacing(8);

  // A reference into the model's inputs, good while the card is being built. setInputs replaces
  // what it points to, so the click handlers below copy the id or ask the model again.
  const auto& main = model_->inputs().main;
  if (main) {
    auto* section = new QVBoxLayout;
    section->setSpacing(8);
    auto* labelRow = CampaignPanelParts::row(6);
    labelRow->addWidget(new ThemedText(Text::uppercased(model_->sectionLabel()), Theme::body(10, true),
                                       Theme::textDim, card),
                        1);
    const QList<Journey::Candidate> others = model_->switchItems();
    if (!others.isEmpty()) {
      PanelButton* swap =
          iconButton(QStringLiteral("arrow.triangle.swap"), 10, localized("Suivre une autre quête"), card);
      swap->setObjectName(QStringLiteral("journey-tracker-switch"));
      // The list is copied into the handler, so the menu offers the quests this card was built
      // with. Each choice holds its own id, since the loop variable is gone by the time it is
      // picked.
      connect(swap, &QAbstractButton::clicked, this, [this, swap, others] {
        ChoiceList::Section candidates;
        for (const Journey::Candidate& candidate : others)
          candidates.choices.append({candidate.title, [this, id = candidate.id] { model_->choose(id); }});
        ChoiceList::popOver(swap, {candidates});
      });
      labelRow->addWidget(swap);
    }
    section->addLayout(labelRow);

    // Title, territory and reward form a single button, so a click anywhere on them leads to the
    // map. Its accessible name carries the whole title, even when the two-line limit below cuts
    // it.
    auto* titleBlock = new PanelButton({}, card);
    titleBlock->setObjectName(QStringLiteral("journey-tracker-main"));
    titleBlock->setToolTip(localized("Voir le territoire sur la carte"));
    titleBlock->setAccessibleName(Model::mainAccessibilityLabel(*main));
    auto* blockBox = new QWidget(titleBlock);
    auto* block = new QVBoxLayout(blockBox);
    block->setContentsMargins(0, 0, 0, 0);
    block->setSpacing(3);
    auto* title = wrapped(main->title, Theme::body(13, true), Theme::text, blockBox);
    title->setMaximumLines(2);
    block->addWidget(title);
    auto* meta = CampaignPanelParts::row(6);
    // The last text in the row takes the spare width: the territory when there is no reward,
    // otherwise the reward. This keeps the texts together at the left.
    meta->addWidget(new ThemedText(WorldQuestsLabels::realmName(main->realm), Theme::body(10),
                                   WorldQuestsPalette::cyan, blockBox),
                    model_->rewardLine().isEmpty() ? 1 : 0);
    if (const QString reward = model_->rewardLine(); !reward.isEmpty()) {
      meta->addWidget(new ThemedText(QStringLiteral("·"), Theme::body(10), Theme::textFaint, blockBox));
      meta->addWidget(new ThemedText(reward, Theme::body(10), Theme::textFaint, blockBox), 1);
    }
    block->addLayout(meta);
    titleBlock->add(blockBox, 1);
    connect(titleBlock, &QAbstractButton::clicked, this, [this] { model_->focusMain(); });
    section->addWidget(titleBlock);

    auto* chip = new PanelButton({Theme::amber, 1.0, Theme::border, 1.0, 1, false, 8, false}, card);
    chip->setObjectName(QStringLiteral("journey-tracker-action"));
    chip->row()->setContentsMargins(10, 7, 10, 7);
    chip->row()->setSpacing(6);
    chip->add(new SymbolView(Model::actionIcon(*main), 10, Theme::onAccentText, chip));
    chip->add(new ThemedText(Model::actionLabel(*main), Theme::body(11, true), Theme::onAccentText, chip), 1);
    chip->setAccessibleName(Model::actionLabel(*main));
    // completes chooses the click path, using the same id prefixes that give the chip its
    // "Terminer" label.
    if (Model::completes(*main)) {
      // The card folds at once; the quest takes no further "Terminer" until
      // its completion has ended.
      ControlClickGuard::mark(chip, main->id);
      // guard_ belongs to the view and not to the chip, so it outlives this card, which the fold
      // replaces while performMain may still be running. The id is copied for the same reason.
      connect(chip, &QAbstractButton::clicked, this,
              [this, id = main->id] { guard_->complete(id, [this] { return model_->performMain(); }); });
    } else {
      // The returned task is dropped on purpose of nothing more than starting it: a QCoro task
      // runs from the call and does not need to be awaited.
      connect(chip, &QAbstractButton::clicked, this, [this] { model_->performMain(); });
    }
    section->addWidget(chip);

    if (const auto campaign = model_->campaignLine()) {
      auto* campaignRow = new PanelButton({}, card);
      campaignRow->setObjectName(QStringLiteral("journey-tracker-campaign"));
      campaignRow->row()->setSpacing(6);
      campaignRow->add(new SymbolView(QStringLiteral("flag.checkered"), 9, WorldQuestsPalette::cyan, campaignRow));
      campaignRow->add(new ThemedText(*campaign, Theme::body(10, true), Theme::textDim, campaignRow), 1);
      campaignRow->setToolTip(localized("Voir les campagnes"));
      // Dereferenced without a test because the label has a value exactly when campaignLine has
      // one, as checked above.
      campaignRow->setAccessibleName(*model_->campaignAccessibilityLabel());
      connect(campaignRow, &QAbstractButton::clicked, this, [this] { model_->openCampaigns(); });
      section->addWidget(campaignRow);
    }
    col->addLayout(section);
  } else {
    // Without a main quest the card offers planning the day instead. The header above and the
    // objectives below do not depend on this branch.
    auto* empty = new QVBoxLayout;
    empty->setSpacing(8);
    empty->addWidget(
        wrapped(localized("Aucune quête à suivre pour l'instant. Connecte une source ou planifie ta journée."),
                    Theme::body(11), Theme::textFaint, card));
    auto* plan = new PanelButton({Theme::card, 1.0, Theme::border, 1.0, 1, false, 8, false}, card);
    plan->setObjectName(QStringLiteral("journey-tracker-plan"));
    plan->row()->setContentsMargins(10, 6, 10, 6);
    plan->row()->setSpacing(6);
    plan->add(new SymbolView(QStringLiteral("calendar"), 10, Theme::text, plan));
    plan->add(new ThemedText(localized("Planifier ma journée"), Theme::body(11, true), Theme::text, plan));
    plan->setAccessibleName(localized("Planifier ma journée"));
    // Keeps the button at the width of its text; the column would otherwise stretch it across the
    // card.
    plan->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(plan, &QAbstractButton::clicked, this, [this] { model_->planDay(); });
    empty->addWidget(plan);
    col->addLayout(empty);
  }

  // Shown with or without a main quest. An empty list leaves out the divider and heading too, so
  // no bare title remains.
  const QList<Model::ObjectiveRow> objectives = model_->objectiveRows();
  if (!objectives.isEmpty()) {
    col->addSpacing(8);
    col->addWidget(new Divider(Qt::Horizontal, 0.3, card));
    col->addSpacing(8);
    auto* section = new QVBoxLayout;
    section->setSpacing(6);
    section->addWidget(new ThemedText(Text::uppercased(localized("Objectifs du jour")), Theme::body(10, true),
                                      Theme::textDim, card));
    for (const Model::ObjectiveRow& objective : objectives) {
      auto* rowButton = new PanelButton({}, card);
      rowButton->setObjectName(QStringLiteral("journey-tracker-objective"));
      rowButton->row()->setSpacing(7);
      rowButton->row()->setAlignment(Qt::AlignTop);
      auto* circle = new SymbolView(QStringLiteral("circle"), 10, WorldQuestsPalette::cyanDim, rowButton);
      // The row is aligned to the top, and the 2 pixels bring the circle down towards the first
      // line of a title that may wrap.
      circle->setContentsMargins(0, 2, 0, 0);
      rowButton->add(circle);
      auto* texts = new QWidget(rowButton);
      auto* lines = new QVBoxLayout(texts);
      lines->setContentsMargins(0, 0, 0, 0);
      lines->setSpacing(1);
      lines->addWidget(wrapped(objective.title, Theme::body(11), Theme::text, texts));
      lines->addWidget(new ThemedText(objective.line, Theme::body(9), Theme::textFaint, texts));
      rowButton->add(texts, 1);
      rowButton->setAccessibleName(objective.accessibilityLabel);
      // The handler keeps only the id, and the model looks the objective up again at the click, so
      // a row outlived by its objective does nothing.
      connect(rowButton, &QAbstractButton::clicked, this, [this, id = objective.id] { model_->focusObjective(id); });
      section->addWidget(rowButton);
    }
    col->addLayout(section);
  }
  card->adjustSize();
  return card;
}

// Uses the same radius formula as the shadow, so the outline and its shadow keep one shape
// throughout the fold.
void KingdomJourneyTrackerView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal radius = cornerRadius(folding_->value());
  // A one-pixel pen is centred on its path, so the half-pixel inset keeps the whole line inside
  // the widget: at a width of 40 the path runs from 0.5 to 39.5 and the line covers 0 to 40.
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QColor fill = Theme::color(Theme::cardElevated, this);
  fill.setAlphaF(0.94);
  QColor stroke = Theme::color(Theme::border, this);
  stroke.setAlphaF(0.6);
  painter.setBrush(fill);
  painter.setPen(QPen(stroke, 1));
  painter.drawRoundedRect(r, radius, radius);
}
