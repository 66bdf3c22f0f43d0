#include "kingdom/actors/kingdom_actor_pile_view.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/ui/divider.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/overlay_host.h"
#include "app/ui/panel_button.h"
#include "app/ui/pixel_sprite.h"
#include "app/ui/symbol_view.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "rules/core/loc.h"

namespace {

QColor withAlpha(QColor color, double alpha) {
  color.setAlphaF(float(alpha));
  return color;
}

// The list's own background, in the base colour.
class PileList : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Theme::color(Theme::base, this));
    p.drawRoundedRect(QRectF(rect()), 10, 10);
  }
};

QWidget* actorRow(const KingdomMapActor& actor, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(12, 5, 12, 5);
  layout->setSpacing(9);
  auto* sprite = new PixelSpriteView(actor.spriteAssetName, QString::fromUtf8(KingdomActorPileModel::kFallbackEmoji),
                                     24, row);
  auto* spriteFrame = new QWidget(row);
  spriteFrame->setFixedSize(28, 28);
  sprite->setParent(spriteFrame);
  sprite->move(2, 2);
  layout->addWidget(spriteFrame);
  auto* name = new ThemedText(actor.displayName, Theme::body(12), Theme::text, row);
  name->setObjectName(QStringLiteral("actor-pile-row-") + actor.id);
  layout->addWidget(name, 1);
  return row;
}

}  // namespace

KingdomActorPileView::KingdomActorPileView(KingdomActorPileModel model, OverlayHost* overlay,
                                           std::function<void()> openRoster, QWidget* parent)
    : QAbstractButton(parent), model_(std::move(model)), overlay_(overlay), openRoster_(std::move(openRoster)) {
  setObjectName(model_.accessibilityID());
  setAccessibleName(model_.helpText());
  setToolTip(model_.helpText());
  setCursor(Qt::PointingHandCursor);
  setFixedSize(sizeHint());
  connect(this, &QAbstractButton::clicked, this, &KingdomActorPileView::toggleList);
}

void KingdomActorPileView::setActors(QList<KingdomMapActor> actors) {
  model_.actors = std::move(actors);
  setAccessibleName(model_.helpText());
  setToolTip(model_.helpText());
  if (list_ && overlay_) {
    // The open list follows its members.
    overlay_->close(list_);
    list_ = makeList();
    overlay_->showCardlessPopover(list_, this, [this] { list_ = nullptr; });
  }
  redraw();
}

void KingdomActorPileView::setDrawnByParent(bool drawnByParent) {
  if (drawnByParent_ == drawnByParent) return;
  drawnByParent_ = drawnByParent;
  setAttribute(Qt::WA_NoSystemBackground, drawnByParent);
  update();
  if (parentWidget()) parentWidget()->update(geometry());
}

void KingdomActorPileView::redraw() {
  if (drawnByParent_ && parentWidget()) {
    parentWidget()->update(geometry());
  } else {
    update();
  }
}

void KingdomActorPileView::paintInParent(QPainter& painter) const {
  paintMarker(painter, markerFrame().translated(pos()), model_, Theme::appearanceOf(this));
}

bool KingdomActorPileView::hitButton(const QPoint& pos) const { return markerFrame().contains(pos); }

void KingdomActorPileView::toggleList() {
  if (!overlay_) return;
  if (list_) {
    overlay_->close(list_);
    return;
  }
  list_ = makeList();
  overlay_->showCardlessPopover(list_, this, [this] { list_ = nullptr; });
}

QWidget* KingdomActorPileView::makeList() {
  auto* list = new PileList();
  list->setObjectName(QStringLiteral("actor-pile-list"));
  list->setFixedWidth(int(KingdomActorPileModel::kListWidth));
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new QWidget(list);
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(12, 12, 12, 8);
  headerRow->setSpacing(8);
  headerRow->addWidget(new SymbolView(KingdomActorPileModel::headerSymbol(model_.realm), 12, Theme::primaryBright, header));
  headerRow->addWidget(new ThemedText(Loc::text("Autres habitants"), Theme::body(13, true), Theme::text, header));
  headerRow->addStretch(1);
  column->addWidget(header);
  column->addWidget(new Divider(Qt::Horizontal, 0.3, list));

  auto* rows = new QWidget();
  rows->setAttribute(Qt::WA_TranslucentBackground);
  auto* rowColumn = new QVBoxLayout(rows);
  rowColumn->setContentsMargins(0, 4, 0, 4);
  rowColumn->setSpacing(0);
  for (const KingdomMapActor& actor : model_.actors) rowColumn->addWidget(actorRow(actor, rows));
  auto* scroll = new QScrollArea(list);
  scroll->setObjectName(QStringLiteral("actor-pile-rows"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidgetResizable(true);
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setWidget(rows);
  // The list shows the popover's own background through it.
  rows->setAutoFillBackground(false);
  scroll->setAutoFillBackground(false);
  scroll->setFixedHeight(std::min(rows->sizeHint().height(), int(KingdomActorPileModel::kListMaxHeight)));
  column->addWidget(scroll);
  column->addWidget(new Divider(Qt::Horizontal, 0.3, list));

  auto* roster = new PanelButton(PanelStyle{}, list);
  roster->setObjectName(QStringLiteral("actor-pile-roster"));
  roster->row()->setContentsMargins(12, 10, 12, 10);
  roster->row()->setSpacing(6);
  roster->add(new SymbolView(QStringLiteral("person.3.fill"), 12, Theme::primaryBright, roster));
  roster->add(new ThemedText(Loc::text("Voir l'annuaire"), Theme::body(12, true), Theme::primaryBright, roster), 1);
  roster->add(new SymbolView(QStringLiteral("chevron.right"), 9, Theme::primaryBright, roster));
  roster->setAccessibleName(Loc::text("Voir l'annuaire"));
  connect(roster, &QAbstractButton::clicked, this, [this] {
    if (overlay_ && list_) overlay_->close(list_);
    if (openRoster_) openRoster_();
  });
  column->addWidget(roster);
  return list;
}

void KingdomActorPileView::paintEvent(QPaintEvent*) {
  if (drawnByParent_) return;
  QPainter painter(this);
  paintMarker(painter, markerFrame(), model_, Theme::appearanceOf(this));
}

void KingdomActorPileView::paintMarker(QPainter& painter, const QRectF& frame, const KingdomActorPileModel& model,
                                       Appearance appearance) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const double side = KingdomActorPileModel::kTileSide;
  // The tile stack stands at the frame's lower right corner.
  const QPointF stackCentre = frame.bottomRight() - QPointF(side / 2, side / 2);
  const QList<KingdomActorPileModel::Tile> tiles = model.tiles();
  const QColor card = withAlpha(Theme::card.resolve(appearance), 0.92);
  const QColor border = withAlpha(Theme::border.resolve(appearance), 0.55);
  for (const auto& tile : tiles) {
    const QRectF box(stackCentre + tile.offset - QPointF(side / 2, side / 2), QSizeF(side, side));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawRoundedRect(box.translated(0, 3), 8, 8);
  }
  for (const auto& tile : tiles) {
    const QRectF box(stackCentre + tile.offset - QPointF(side / 2, side / 2), QSizeF(side, side));
    painter.setBrush(card);
    painter.setPen(QPen(border, 1));
    painter.drawRoundedRect(box, 8, 8);
    const double inset = (side - KingdomActorPileModel::kTileSprite) / 2;
    PixelSprite::paint(painter, box.adjusted(inset, inset, -inset, -inset), tile.spriteAssetName,
                       QString::fromUtf8(KingdomActorPileModel::kFallbackEmoji));
  }

  // The count badge: a capsule hanging off the lower right corner.
  const QFont font = Theme::num(11);
  const QString count = model.countText();
  const double width = std::max(20.0, QFontMetricsF(font).horizontalAdvance(count) + 10);
  const QRectF badge(frame.right() - width + 11, frame.bottom() - 18 + 7, width, 18);
  painter.setBrush(Theme::primaryBright.resolve(appearance));
  painter.setPen(QPen(QColor(0, 0, 0, int(0.32 * 255)), 0.8));
  painter.drawRoundedRect(badge, 9, 9);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(badge, Qt::AlignCenter, count);
  painter.restore();
}
