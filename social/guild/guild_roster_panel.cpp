/*
 * Lists the members of a guild in a scrolling column on a card that the panel paints itself. The
 * constructor builds the fixed frame of title and scroll area once; setBoard then empties and
 * refills the column for each board, with the hint first if there is one. Rows are not updated in
 * place, so pointers to earlier rows or to the hint do not survive a call to setBoard.
 */
#include "social/guild/guild_roster_panel.h"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/ui/divider.h"
#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "social/guild/guild_hall_model.h"
#include "social/guild/guild_member_row.h"
#include "social/guild/guild_panel_chrome.h"

namespace {

// Used by both the layout and paintEvent, so that content and card stay aligned: the content
// starts 2 + 14 = 16 from the panel's edge.
constexpr int kInset = 2;
constexpr int kPadding = 14;

// The panel's title row, painted.
class PanelTitle : public QWidget {
 public:
  explicit PanelTitle(QWidget* parent) : QWidget(parent) {
    // Rounded up, because cutting the fraction off would leave the title less height than it asks
    // for.
    setFixedHeight(int(std::ceil(GuildPanelChrome::titleHeight())));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    GuildPanelChrome::paintTitle(p, QRectF(rect()), QStringLiteral("deco_tavern"), QStringLiteral("🍺"),
                                 localized("Classement"), this);
  }
};

}  // namespace

QString GuildRosterPanel::emptyHallHint() {
  return localized(
      "La salle de guilde est vide — convie tes compagnons : chaque adresse pro de ton entreprise ouvre un "
      "siège "
      "à la table.");
}

// One value answers two questions for setBoard: whether the hint is shown at all and, if so, its
// bottom padding. An empty hall gives 0, which still means shown, so test for presence and not for
// a non-zero value.
std::optional<int> GuildRosterPanel::hintPadding(qsizetype members) {
  if (members > 1) return std::nullopt;
  return members == 1 ? 10 : 0;
}

GuildRosterPanel::GuildRosterPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("guild-roster"));
  setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kInset + kPadding, kInset + kPadding, kInset + kPadding, kInset + kPadding);
  layout->setSpacing(10);
  layout->addWidget(new PanelTitle(this));
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Hiding the bar does not stop the scrolling; a long ranking still moves with the wheel.
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Makes the column follow the width of the viewport, which the hint needs in order to wrap.
  scroll->setWidgetResizable(true);
  scroll->viewport()->setAutoFillBackground(false);
  column_ = new QWidget;
  rows_ = new QVBoxLayout(column_);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(0);
  scroll->setWidget(column_);
  // The panel's own card shows through (setting the widget filled it).
  column_->setAutoFillBackground(false);
  layout->addWidget(scroll, 1);
}

QSize GuildRosterPanel::sizeHint() const { return GuildHallModel::kRankingSize.toSize(); }

void GuildRosterPanel::setBoard(const GuildBoard& board, const Inputs& inputs) {
  // takeAt hands over the layout item but does not delete the widget, so both are deleted here.
  // For the closing stretch widget() is null, and deleting null does nothing.
  while (QLayoutItem* item = rows_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  // The widget it pointed to has just been deleted.
  hint_ = nullptr;
  if (const auto padding = hintPadding(board.board.size())) {
    hint_ = new ThemedText(emptyHallHint(), Theme::body(11), Theme::textDim, column_);
    hint_->setWordWrap(true);
    hint_->setObjectName(QStringLiteral("guild-roster-hint"));
    hint_->setContentsMargins(0, 0, 0, *padding);
    rows_->addWidget(hint_);
  }
  const auto roles = GuildHallModel::roles(board);
  for (qsizetype i = 0; i < board.board.size(); ++i) {
    const GuildBoard::Entry& entry = board.board[i];
    // The rank is the position in the board counted from 1, so members with equal scores still get
    // different numbers. A member without a role is passed as nullopt and not as a default role.
    GuildMemberRow::Inputs row{
        int(i + 1),
        entry,
        board.titles.value(entry.memberId),
        roles.contains(entry.memberId) ? std::optional(roles.value(entry.memberId)) : std::nullopt,
        inputs.todayKey,
        inputs.localMode,
        inputs.localVocation};
    rows_->addWidget(new GuildMemberRow(std::move(row), column_));
    // Dividers go between rows only: three members give three rows and two dividers.
    if (i + 1 < board.board.size()) {
      auto* gap = new QWidget(column_);
      gap->setObjectName(QStringLiteral("guild-roster-divider"));
      auto* gapLayout = new QVBoxLayout(gap);
      gapLayout->setContentsMargins(0, 7, 0, 7);
      gapLayout->addWidget(new Divider(Qt::Horizontal, 0.15, gap));
      rows_->addWidget(gap);
    }
  }
  // Takes up the spare height, so that a short list stays at the top.
  rows_->addStretch(1);
}

void GuildRosterPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The card is drawn inside the inset: a panel of 420 × 520 gets a card of 416 × 516.
  GuildPanelChrome::paintBackground(
      p, QRectF(rect()).adjusted(kInset, kInset, -kInset, -kInset),
      GuildPanelChrome::faded(Theme::color(Theme::kingdomOverlayStroke, this), 0.62), this);
}
