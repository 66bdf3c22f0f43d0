/*
 * Builds the sheet in two stages. The constructor lays out the header and an empty scroll area
 * once; rebuild() then fills the scrolled column from a fresh view model, at first show and again
 * on either of the store's two signals. The card buttons change nothing on screen themselves: they
 * call the store, whose signal leads back to rebuild(). No pointer to a card is kept, since each
 * rebuild replaces them all. The close button and Escape both end in onClose_, which leaves the
 * actual closing to the caller.
 */
#include "kingdom/panels/kingdom_rest_view.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/ui/divider.h"
#include "app/ui/localized.h"
#include "app/ui/panel_button.h"
#include "app/ui/symbol_view.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "kingdom/panels/kingdom_rest_store.h"
#include "kingdom/panels/kingdom_rest_view_model.h"
#include "kingdom/panels/world_quests_palette.h"
#include "platform/clock/clock.h"
#include "rules/core/calendar_time.h"
#include "rules/core/text.h"

namespace {

// The Ignored width policy matters because the scroll area has no horizontal bar: a label asking
// for its full text width would push the card past the viewport, where it could not be reached.
ThemedText* wrapped(const QString& text, const QFont& font, ColorPair color, QWidget* parent) {
  auto* label = new ThemedText(text, font, color, parent);
  label->setWordWrap(true);
  // The card's width decides, not the text's length.
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  return label;
}

// The row comes back without a parent, so the caller must pass it to setLayout or addLayout, which
// takes ownership.
QHBoxLayout* rowOf(int spacing) {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(spacing);
  return row;
}

// Padding and spacing go on the box's own column, the layout that callers then fill, so contents
// must be added through column() to get them.
PanelBox* card(const PanelStyle& style, int padding, int spacing, QWidget* parent) {
  auto* box = new PanelBox(style, parent);
  box->column()->setContentsMargins(padding, padding, padding, padding);
  box->column()->setSpacing(spacing);
  return box;
}

// The gauge: one capsule per level, filled up to today's.
class CapacityGauge : public QWidget {
 public:
  CapacityGauge(QList<bool> filled, ColorPair color, QWidget* parent)
      : QWidget(parent), filled_(std::move(filled)), color_(color) {
    setFixedHeight(8);
    setObjectName(QStringLiteral("capacity-gauge"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal spacing = 5;
    // The gaps are taken off before dividing, so the capsules fill the width exactly. At 400
    // pixels with three capsules: (400 - 5 * 2) / 3 = 130 each, starting at 0, 135 and 270 and
    // ending at 400.
    const qreal width = (this->width() - spacing * (filled_.size() - 1)) / qreal(filled_.size());
    for (qsizetype i = 0; i < filled_.size(); ++i) {
      // Colours are resolved at each paint, not stored, so the gauge keeps the pair and not one
      // appearance's shade. Unfilled capsules use the sheet's base colour at 60 % opacity and stay
      // visible as empty slots.
      QColor fill = Theme::color(filled_.at(i) ? color_ : Theme::base, this);
      if (!filled_.at(i)) fill.setAlphaF(0.6);
      painter.setBrush(fill);
      // A radius of 4 is half the fixed height of 8, which makes the ends full half circles.
      // Changing one means changing the other.
      painter.drawRoundedRect(QRectF(i * (width + spacing), 0, width, height()), 4, 4);
    }
  }

 private:
  QList<bool> filled_;
  ColorPair color_;
};

}  // namespace

// The store and the clock are held by reference and must outlive the view. onClose is called
// without a check, so it must hold a callable.
KingdomRestView::KingdomRestView(KingdomRestStore& store, const Clock& clock, std::function<void()> onClose,
                                 QWidget* parent)
    : QWidget(parent), store_(store), clock_(clock), onClose_(std::move(onClose)) {
  setFixedSize(kWidth, kHeight);
  // Without a focus policy the sheet could not take the keyboard focus by click or Tab, and
  // keyPressEvent would not see Escape.
  setFocusPolicy(Qt::StrongFocus);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  auto* header = new QWidget(this);
  auto* headerRow = rowOf(11);
  header->setLayout(headerRow);
  headerRow->setContentsMargins(16, 16, 16, 16);
  auto* tile = new PanelBox({Theme::cardElevated, 1.0, Theme::border, 1.0, 1.5, false, 9, false}, header);
  tile->setFixedSize(34, 34);
  tile->column()->setContentsMargins(8, 8, 8, 8);
  tile->column()->addWidget(new SymbolView(QStringLiteral("moon.stars.fill"), 17, WorldQuestsPalette::cyan, tile));
  headerRow->addWidget(tile);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(1);
  titles->addWidget(new ThemedText(localized("Repos & capacité"), Theme::display(17), Theme::text, header));
  titles->addWidget(
      new ThemedText(localized("Ta charge d'agenda, pas ta valeur"), Theme::body(11), Theme::textDim, header));
  // The stretch gives the titles all the spare width and so pushes the close button to the right
  // edge.
  headerRow->addLayout(titles, 1);
  auto* close = new PanelButton({}, header);
  close->setObjectName(QStringLiteral("rest-close"));
  close->add(new SymbolView(QStringLiteral("xmark.circle.fill"), 16, Theme::textFaint, close));
  // The button shows a symbol alone, so the tooltip and the accessible name are its only words.
  close->setToolTip(localized("Fermer"));
  close->setAccessibleName(localized("Fermer"));
  connect(close, &QAbstractButton::clicked, this, [this] { onClose_(); });
  headerRow->addWidget(close);
  outer->addWidget(header);
  outer->addWidget(new Divider(Qt::Horizontal, 0.4, this));

  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  // Lets the scroll area fit content_ to the viewport's width; the wrapped labels take their line
  // length from it.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  content_ = new QWidget(scroll);
  content_->setAutoFillBackground(false);
  column_ = new QVBoxLayout(content_);
  column_->setContentsMargins(16, 16, 16, 16);
  column_->setSpacing(16);
  // The layout must already be on content_ when it is handed over, or the scroll area cannot size
  // it.
  scroll->setWidget(content_);
  // Needed a second time: setWidget turns the background fill back on, which would cover the
  // colour painted by paintEvent.
  content_->setAutoFillBackground(false);
  outer->addWidget(scroll, 1);

  connect(&store_, &KingdomRestStore::assessmentChanged, this, &KingdomRestView::rebuild);
  connect(&store_, &KingdomRestStore::restDeclarationsChanged, this, &KingdomRestView::rebuild);
  rebuild();
}

// The clock is read at each call, so a button built before midnight and clicked after it acts on
// the new day.
QString KingdomRestView::today() const { return CalendarTime::dayKey(clock_.now(), clock_.timeZone()); }

void KingdomRestView::rebuild() {
  while (QLayoutItem* item = column_->takeAt(0)) {
    // The button being clicked may be among them: detached now, deleted later.
    if (QWidget* widget = item->widget()) {
      // Detaching takes the old cards out of content_ at once, so a search by object name finds
      // just the new ones, while deleteLater lets a click handler still running on an old button
      // finish.
      widget->hide();
      widget->setParent(nullptr);
      widget->deleteLater();
    }
    // takeAt gives up ownership of the item, which is separate from the widget it holds. The
    // closing stretch is an item without a widget, hence the check above.
    delete item;
  }
  // One model serves the whole rebuild, so the cards agree with each other. It dies at the end of
  // this method, which is why the click handlers capture the view and not the model.
  const KingdomRestViewModel m = KingdomRestViewModel::make(store_.assessment(), store_.isRestDeclared(today()));
  column_->addWidget(gaugeBlock(content_, m));
  if (m.showsAdvice) column_->addWidget(adviceBlock(content_));
  column_->addWidget(restBlock(content_, m));
  column_->addWidget(repriseNote(content_));
  // Takes up the spare height below the cards, which would otherwise be spread among them when
  // they are shorter than the viewport.
  column_->addStretch(1);
}

// Lays out, from top to bottom, the level's title, the capsules, the description, the score's
// terms and, if the model has one, the reduced quest target. All wording and the level's colour
// come from the model, so a new level needs no change here.
QWidget* KingdomRestView::gaugeBlock(QWidget* parent, const KingdomRestViewModel& m) {
  PanelBox* box = card({Theme::card, 1.0, Theme::border, 0.5, 1, false, 11, false}, 14, 10, parent);
  box->setObjectName(QStringLiteral("rest-gauge"));
  auto* title = rowOf(8);
  title->addWidget(new SymbolView(m.gaugeSymbol, 15, m.levelColor, box));
  title->addWidget(new ThemedText(m.title, Theme::display(16), Theme::text, box), 1);
  box->column()->addLayout(title);
  box->column()->addWidget(new CapacityGauge(m.filledCapsules, m.levelColor, box));
  box->column()->addWidget(wrapped(m.description, Theme::body(11), Theme::textDim, box));

  auto* breakdown = new QVBoxLayout;
  breakdown->setSpacing(4);
  breakdown->setContentsMargins(0, 2, 0, 0);
  breakdown->addWidget(new ThemedText(m.scoreLine, Theme::body(10, true), Theme::text, box));
  for (const KingdomRestViewModel::ScoreRow& row : m.scoreRows) {
    auto* line = rowOf(5);
    line->addWidget(new ThemedText(QStringLiteral("•"), Theme::body(9), Theme::textDim, box));
    // The stretch on the text sends the points to the right edge, where they line up from row to
    // row.
    line->addWidget(new ThemedText(row.text, Theme::body(9), Theme::textDim, box), 1);
    line->addSpacing(4);
    line->addWidget(new ThemedText(row.points, Theme::body(9), Theme::textDim, box));
    breakdown->addLayout(line);
  }
  box->column()->addLayout(breakdown);
  // The text is unset on a steady day; the line is then left out altogether and leaves no gap.
  if (m.reducedQuests) {
    auto* reduced = rowOf(5);
    reduced->addWidget(new SymbolView(QStringLiteral("arrow.down.circle.fill"), 10, m.levelColor, box));
    auto* text = wrapped(*m.reducedQuests, Theme::body(10, true), m.levelColor, box);
    text->setObjectName(QStringLiteral("rest-reduced-quests"));
    reduced->addWidget(text, 1);
    box->column()->addLayout(reduced);
  }
  return box;
}

// Takes no model because its words are constant; rebuild() decides whether the card exists.
QWidget* KingdomRestView::adviceBlock(QWidget* parent) {
  PanelBox* box = card({Theme::ember, 0.1, Theme::ember, 0.4, 1, false, 11, false}, 12, 6, parent);
  box->setObjectName(QStringLiteral("rest-advice"));
  auto* title = rowOf(7);
  title->addWidget(new SymbolView(QStringLiteral("calendar.badge.clock"), 13, Theme::ember, box));
  title->addWidget(new ThemedText(localized("Ce qui peut attendre demain"), Theme::body(11, true), Theme::text, box), 1);
  box->column()->addLayout(title);
  // The adjacent literals join into one string before localized sees it, so the space that ends
  // the first piece is part of the sentence.
  box->column()->addWidget(wrapped(localized("Reporte sans culpabiliser ce qui n'est pas critique. Une journée dense "
                                             "n'efface aucun de tes acquis, et rien n'est retiré si tout n'est pas fait."),
                                   Theme::body(11), Theme::textDim, box));
  return box;
}

// The card has two forms, chosen by m.restToday: a plain button that cancels today's rest, or a
// filled one that declares it. Either click goes to the store alone, and the other form appears
// with the rebuild that the store's signal sets off.
QWidget* KingdomRestView::restBlock(QWidget* parent, const KingdomRestViewModel& m) {
  PanelBox* box = card({Theme::card, 1.0, Theme::border, 0.5, 1, false, 11, false}, 14, 8, parent);
  box->setObjectName(QStringLiteral("rest-sanctuary"));
  auto* title = rowOf(7);
  title->addWidget(new SymbolView(m.sanctuarySymbol, 13, WorldQuestsPalette::cyan, box));
  title->addWidget(
      new ThemedText(Text::uppercased(localized("Sanctuaire")), Theme::body(11, true), Theme::textDim, box), 1);
  box->column()->addLayout(title);
  box->column()->addWidget(wrapped(m.sanctuaryText, Theme::body(11), Theme::textDim, box));

  PanelButton* button = nullptr;
  if (m.restToday) {
    button = new PanelButton({}, box);
    button->row()->setSpacing(5);
    button->add(new SymbolView(QStringLiteral("arrow.uturn.backward"), 11, Theme::textDim, button));
    button->add(new ThemedText(m.sanctuaryButton, Theme::body(11, true), Theme::textDim, button));
    connect(button, &QAbstractButton::clicked, this, [this] { store_.cancelRest(today()); });
  } else {
    button = new PanelButton({WorldQuestsPalette::cyan, 1.0, std::nullopt, 1.0, 0, false, 0, true}, box);
    button->row()->setContentsMargins(12, 7, 12, 7);
    button->row()->setSpacing(5);
    button->add(new SymbolView(QStringLiteral("moon.zzz.fill"), 12, Theme::onAccentText, button));
    button->add(new ThemedText(m.sanctuaryButton, Theme::body(12, true), Theme::onAccentText, button));
    connect(button, &QAbstractButton::clicked, this, [this] {
      // The day is read once and used as both the rest day and the day of declaring. Two reads
      // could fall on either side of midnight and give two different days.
      const QString day = today();
      store_.declareRest(day, day);
    });
  }
  // Both forms share one object name, so a lookup finds the button whichever is shown. Its words
  // sit in a child label, so the accessible name has to be set on the button itself.
  button->setObjectName(QStringLiteral("rest-sanctuary-button"));
  button->setAccessibleName(m.sanctuaryButton);
  auto* buttonRow = rowOf(0);
  buttonRow->addWidget(button);
  // Keeps the button at its natural width at the left instead of stretching it across the card.
  buttonRow->addStretch(1);
  box->column()->addLayout(buttonRow);
  return box;
}

// Also constant, and shown whatever the level or the rest state. The card's spacing is 0 because
// it holds a single row.
QWidget* KingdomRestView::repriseNote(QWidget* parent) {
  PanelBox* box = card({Theme::amber, 0.08, Theme::amber, 0.35, 1, false, 11, false}, 12, 0, parent);
  auto* row = rowOf(10);
  row->addWidget(new SymbolView(QStringLiteral("sparkles"), 14, Theme::amber, box));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(1);
  auto* caption = new ThemedText(Text::uppercased(localized("Bonus de reprise")), Theme::body(9, true),
                                 Theme::textDim, box);
  caption->setTracking(1);
  texts->addWidget(caption);
  texts->addWidget(wrapped(localized("À ton retour après un repos, une XP reposée t'attend — une fois par semaine, "
                                     "jamais farmable."),
                           Theme::body(11), Theme::textDim, box));
  row->addLayout(texts, 1);
  box->column()->addLayout(row);
  return box;
}

void KingdomRestView::keyPressEvent(QKeyEvent* event) {
  // Escape counts without modifiers only; other keys go to the base class, which lets them travel
  // on to the parent.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    onClose_();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void KingdomRestView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The scroll area and its content paint no background, so this one fill is what shows behind the
  // header and between the cards.
  painter.fillRect(rect(), Theme::color(Theme::base, this));
}
