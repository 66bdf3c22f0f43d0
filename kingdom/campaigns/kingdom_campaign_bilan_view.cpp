#include "kingdom/campaigns/kingdom_campaign_bilan_view.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>

#include "app/ui/divider.h"
#include "app/ui/localized.h"
#include "app/ui/symbol_view.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "kingdom/campaigns/campaign_panel_parts.h"
#include "kingdom/campaigns/kingdom_campaign_bilan_model.h"
#include "kingdom/panels/world_quests_palette.h"
#include "rules/core/loc.h"
#include "rules/core/text.h"

using namespace CampaignPanelParts;
using Model = KingdomCampaignBilanModel;

namespace {

QWidget* fact(const Model::Fact& f, QWidget* parent) {
  auto* box = new PanelBox({Theme::card, 1.0, Theme::border, 0.5, 1, false, 9, false}, parent);
  box->column()->setContentsMargins(12, 7, 12, 7);
  box->column()->setSpacing(1);
  auto* value = new ThemedText(f.value, Theme::display(15), Theme::text, box);
  value->setAlignment(Qt::AlignHCenter);
  auto* label = new ThemedText(f.label, Theme::body(9), Theme::textFaint, box);
  label->setAlignment(Qt::AlignHCenter);
  box->column()->addWidget(value);
  box->column()->addWidget(label);
  box->setAccessibleName(f.value + QLatin1Char(' ') + f.label);
  box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return box;
}

QWidget* chapterRow(const Model::ChapterRow& r, QWidget* parent) {
  auto* box = new PanelBox({Theme::card, 0.6, std::nullopt, 1.0, 0, false, 9, false}, parent);
  box->column()->setContentsMargins(10, 6, 10, 6);
  auto* line = row(8);
  auto* symbol = new SymbolView(r.symbol, 11, r.symbolColor, box);
  symbol->setFixedWidth(16);
  line->addWidget(symbol);
  auto* texts = column(1);
  texts->addWidget(new ThemedText(r.title, Theme::body(11, r.bold), r.titleColor, box));
  texts->addWidget(new ThemedText(r.dateLabel, Theme::body(9), Theme::textFaint, box));
  line->addLayout(texts, 1);
  if (r.declared) line->addWidget(badge(localized("déclaré"), 9, Theme::amber, Theme::amber, 0.16, 5, 1, box));
  box->column()->addLayout(line);
  box->setAccessibleName(r.accessibilityLabel);
  return box;
}

}  // namespace

KingdomCampaignBilanView::KingdomCampaignBilanView(const KingdomCampaignChronicle::Entry& entry,
                                                   const QTimeZone& zone, std::function<void()> onClose,
                                                   QWidget* parent)
    : QWidget(parent), onClose_(std::move(onClose)) {
  setObjectName(QStringLiteral("campaign-bilan"));
  setFixedSize(kWidth, kHeight);
  setFocusPolicy(Qt::StrongFocus);
  const Model m = Model::make(entry, zone, Loc::currentLanguage());

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  const Header h = header(this, m.headerSymbol, m.headerColor, localized("Bilan de campagne"), 17, m.datesLabel,
                          [this] {
                            if (onClose_) onClose_();
                          });
  outer->addWidget(h.widget);
  outer->addWidget(new Divider(Qt::Horizontal, 0.4, this));
  QVBoxLayout* col = nullptr;
  QScrollArea* scroll = scrollColumn(this, 16, 16, col);
  QWidget* content = scroll->widget();
  outer->addWidget(scroll, 1);

  auto* titleBlock = column(5);
  auto* titleRow = row(8);
  auto* title = wrapped(m.title, Theme::display(20), Theme::text, content);
  titleRow->addWidget(title, 1, Qt::AlignTop);
  titleRow->addWidget(badge(m.badge, 9, m.badgeColor, m.badgeColor, 0.15, 7, 2, content), 0, Qt::AlignTop);
  titleBlock->addLayout(titleRow);
  if (m.intentLine) {
    auto* intent = wrapped(*m.intentLine, Theme::body(12), Theme::textDim, content);
    intent->setItalic(true);
    titleBlock->addWidget(intent);
  }
  titleBlock->addWidget(new ThemedText(m.realmLabel, Theme::body(10, true), WorldQuestsPalette::cyan, content));
  col->addLayout(titleBlock);

  if (m.memoryTitle) {
    auto* card = new PanelBox({Theme::amber, 0.10, Theme::amber, 0.45, 1, false, 11, false}, content);
    card->setObjectName(QStringLiteral("campaign-bilan-memory"));
    card->column()->setContentsMargins(12, 12, 12, 12);
    auto* line = row(10);
    line->addWidget(new SymbolView(QStringLiteral("crown.fill"), 15, Theme::amber, card));
    auto* texts = column(1);
    auto* caption = new ThemedText(Text::uppercased(localized("Titre de mémoire")), Theme::body(9, true),
                                   Theme::textDim, card);
    caption->setTracking(1);
    texts->addWidget(caption);
    texts->addWidget(wrapped(*m.memoryTitle, Theme::display(14), Theme::amber, card));
    line->addLayout(texts, 1);
    card->column()->addLayout(line);
    card->setAccessibleName(localized("Titre de mémoire") + QLatin1Char(' ') + *m.memoryTitle);
    col->addWidget(card);
  }

  auto* facts = row(8);
  for (const Model::Fact& f : m.facts) facts->addWidget(fact(f, content));
  facts->addStretch(1);
  col->addLayout(facts);

  auto* chapters = column(7);
  chapters->addWidget(
      new ThemedText(Text::uppercased(localized("Chapitres")), Theme::body(10, true), Theme::textDim, content));
  for (const Model::ChapterRow& r : m.chapters) chapters->addWidget(chapterRow(r, content));
  col->addLayout(chapters);

  if (m.footer == Model::Footer::finalReward) {
    auto* line = row(8);
    line->addWidget(new SymbolView(QStringLiteral("sparkles"), 11, Theme::amber, content), 0, Qt::AlignTop);
    line->addWidget(wrapped(m.footerText, Theme::body(11), Theme::textDim, content), 1);
    col->addLayout(line);
  } else {
    col->addWidget(wrapped(m.footerText, Theme::body(11), Theme::textDim, content));
  }
  col->addStretch(1);
}

void KingdomCampaignBilanView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    if (onClose_) onClose_();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void KingdomCampaignBilanView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Theme::color(Theme::base, this));
}
