/*
 * Builds the map's small row of icon buttons and passes their clicks to the callbacks given at
 * construction. The replay button can be hidden and shown later, and the row shrinks or grows with
 * it; the archives button stays.
 */
#include "kingdom/map/kingdom_map_top_controls.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include "app/ui/icon_catalogue.h"
#include "app/ui/localized.h"
#include "app/ui/theme.h"

namespace {

// An icon-only square: the title is the tooltip and what a screen reader says.
class ControlButton : public QAbstractButton {
 public:
  // Symbols are listed by preference, and an empty action is allowed: the click then does nothing.
  // The connection has the button as its context, so it ends with the button.
  ControlButton(const QString& title, QStringList symbols, const QString& identifier, std::function<void()> action,
                QWidget* parent)
      : QAbstractButton(parent), symbols_(std::move(symbols)) {
    setFixedSize(KingdomMapTopControls::kButtonSize, KingdomMapTopControls::kButtonSize);
    setCursor(Qt::PointingHandCursor);
    setToolTip(title);
    setAccessibleName(title);
    setObjectName(identifier);
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
      if (action) action();
    });
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Half a pixel inwards, because the 1-pixel outline is centred on the path. In a 38-pixel
    // square it runs from 0.5 to 37.5 and its outer edge isn't cut off.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 11, 11);
    QColor fill = Theme::color(Theme::cardElevated, this);
    fill.setAlphaF(0.94);
    painter.fillPath(shape, fill);
    QColor stroke = Theme::color(Theme::border, this);
    stroke.setAlphaF(0.6);
    painter.setPen(QPen(stroke, 1));
    painter.drawPath(shape);
    // The first symbol the catalogue knows.
    for (const QString& symbol : symbols_) {
      if (!IconCatalogue::resourcePath(symbol)) continue;
      // Eleven pixels off each side of 38 leave a 16-pixel icon. If the catalogue knows none of
      // the symbols, just the empty frame is drawn.
      IconCatalogue::paint(painter, QRectF(rect()).adjusted(11, 11, -11, -11), symbol,
                           Theme::color(Theme::primary, this));
      break;
    }
  }

 private:
  QStringList symbols_;
};

}  // namespace

KingdomMapTopControls::KingdomMapTopControls(std::function<void()> onOpenArchives, bool showsReplayTour,
                                             std::function<void()> onReplayTour, QWidget* parent)
    : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(kSpacing);
  replay_ = new ControlButton(localized("Revoir la visite"), {QStringLiteral("sparkles.tv.fill"), QStringLiteral("sparkles")},
                              QStringLiteral("kingdom-tour-replay"), std::move(onReplayTour), this);
  archives_ = new ControlButton(localized("Archives du Royaume"),
                                {QStringLiteral("book.closed.fill"), QStringLiteral("scroll")},
                                QStringLiteral("kingdom-archives-open"), std::move(onOpenArchives), this);
  row->addWidget(replay_);
  row->addWidget(archives_);
  // Comes after both buttons are in the row, since it sizes the row to what is shown.
  setShowsReplayTour(showsReplayTour);
}

void KingdomMapTopControls::setShowsReplayTour(bool shows) {
  replay_->setVisible(shows);
  // The layout leaves a hidden button out of its size hint, so the row has to be sized again after
  // each change.
  adjustSize();
}

QList<QAbstractButton*> KingdomMapTopControls::buttons() const {
  QList<QAbstractButton*> out;
  // Asks for the button's own hidden flag. isVisible() would also be false while a parent isn't on
  // screen yet, and the button would be missing from the list.
  if (!replay_->isHidden()) out.append(replay_);
  out.append(archives_);
  return out;
}
