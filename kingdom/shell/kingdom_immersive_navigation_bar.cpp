/*
 * Shows the kingdom's navigation either folded, as one button with the current place's symbol, or
 * unfolded, as a strip of calendar, map and realm buttons. rebuild() replaces the buttons whenever
 * the selection or the fold changes. During a fold the live widgets paint nothing: pictures of
 * both faces, taken before and after the rebuild, are cross-faded by a layer in the parent, driven
 * by the fold spring. A second spring slides the highlight between entries, and a separate layer
 * draws the shadow while the unfolded strip is at rest.
 */
#include "kingdom/shell/kingdom_immersive_navigation_bar.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "app/ui/eased_value.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/mixed_color.h"
#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "kingdom/map/kingdom_map_building_hotspot.h"
#include "kingdom/taskmap/kingdom_task_paint.h"
#include "kingdom/ui/kingdom_press_button_style.h"

namespace {

constexpr int kStripPadding = 6;
constexpr int kStripSpacing = 5;
const QSize kEntrySize(34, 30);
const QSize kCollapsedSize(42, 36);
// The folded face's scale when the strip is fully present; it grows from here to 1 as the strip
// leaves.
constexpr double kFoldedFromScale = 0.92;
// The fold's own spring; the highlight follows the spring of a realm chosen.
constexpr Spring kFoldSpring{0.2, 0.85};
constexpr Spring kHighlightSpring{0.18, 0.85};

// Draws the bar's faces while they move; takes no click.
class MotionLayer : public QWidget {
 public:
  MotionLayer(QWidget* parent, std::function<void(QPainter&)> paint) : QWidget(parent), paint_(std::move(paint)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setObjectName(QStringLiteral("kingdom-nav-motion"));
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The folded picture is drawn at changing scales between 0.92 and 1, which would look jagged
    // without smoothing.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paint_(painter);
  }

 private:
  std::function<void(QPainter&)> paint_;
};

// The strip's soft shadow, under the bar; it fades with whatever fades the
// bar, and takes no click.
class ShadowLayer : public QWidget {
 public:
  static constexpr int kRadius = 12;
  static constexpr int kDrop = 5;

  ShadowLayer(QWidget* parent, const QWidget* bar) : QWidget(parent), bar_(bar) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setObjectName(QStringLiteral("kingdom-nav-shadow"));
    hide();
  }
  // The bar's opacity as whatever fades it sets it.
  double barOpacity() const {
    const auto* fade = bar_ ? qobject_cast<const QGraphicsOpacityEffect*>(bar_->graphicsEffect()) : nullptr;
    // A missing or disabled effect means that the bar is drawn at full opacity.
    return fade && fade->isEnabled() ? fade->opacity() : 1.0;
  }
  double paintedOpacity() const { return painted_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    // Remembered so that the bar's paintEvent can tell whether the shadow is out of date.
    painted_ = barOpacity();
    QPainter painter(this);
    painter.setOpacity(painted_);
    // The insets undo the margins followShadow() adds, so the shape matches the bar: a bar 42 high
    // gets a layer 12 + 42 + 17 = 71 high, and 71 - 12 - 17 is 42 again.
    KingdomTaskPaint::softShadow(painter, QRectF(rect()).adjusted(kRadius, kRadius, -kRadius, -kRadius - kDrop), 12,
                                 Qt::black, 0.24, kRadius, {0, kDrop});
  }

 private:
  QPointer<const QWidget> bar_;
  double painted_ = 1;
};

// Replaces the colour's own alpha rather than multiplying it.
QColor alpha(QColor color, double a) {
  color.setAlphaF(float(a));
  return color;
}

// The half-pixel inset centres the one-pixel border within the pixels at the edge, so it is
// neither clipped nor smeared over two.
void roundedGlass(QPainter& painter, const QRectF& rect, double radius, const QWidget* widget, double borderAlpha) {
  QPainterPath path;
  path.addRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  // The desktop has no translucent material under a widget: the elevated
  // card at 85 % stands in for it.
  painter.fillPath(path, alpha(Theme::color(Theme::cardElevated, widget), 0.85));
  painter.setPen(QPen(alpha(Theme::color(Theme::border, widget), borderAlpha), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path);
}

}  // namespace

QList<KingdomImmersiveNavigationBar::Entry> KingdomImmersiveNavigationBar::entries(
    const QList<KingdomRealmSpot>& spots, KingdomRealmID selectedRealm, bool isMapSelected) {
  using Kind = Entry::Kind;
  // The calendar, divider and map entries carry a realm merely to fill the field; rebuild() reads
  // it for realm entries alone.
  QList<Entry> list{
      {Kind::calendar, KingdomRealmID::family, localized("Calendrier"), QStringLiteral("calendar"),
       QStringLiteral("kingdom-nav-calendar"), false},
      {Kind::divider, KingdomRealmID::family, {}, {}, {}, false},
      {Kind::map, KingdomRealmID::family, localized("Carte du royaume"), QStringLiteral("map.fill"),
       QStringLiteral("kingdom-nav-map"), isMapSelected},
  };
  for (const KingdomRealmSpot& spot : spots) {
    // No realm is marked while the map is selected. A selected realm absent from the spots leaves
    // the strip without any highlighted entry.
    list.append({Kind::realm, spot.id, localized(KingdomMapBuildingHotspot::title(spot.id)),
                 KingdomMapBuildingHotspot::symbol(spot.id), QStringLiteral("kingdom-nav-") + toString(spot.id),
                 !isMapSelected && spot.id == selectedRealm});
  }
  return list;
}

// Falls back to the map's symbol when the selected realm is not among the spots, so the folded
// button has a symbol in every case.
QString KingdomImmersiveNavigationBar::collapsedSymbol(const QList<KingdomRealmSpot>& spots,
                                                       KingdomRealmID selectedRealm, bool isMapSelected) {
  if (!isMapSelected) {
    for (const KingdomRealmSpot& spot : spots) {
      if (spot.id == selectedRealm) return KingdomMapBuildingHotspot::symbol(spot.id);
    }
  }
  return QStringLiteral("map.fill");
}

// Presence 1 leaves the strip in place and 0 puts it one full height lower: a strip 42 high at
// presence 0.25 is drawn 31.5 lower.
QRectF KingdomImmersiveNavigationBar::stripFrame(const QRectF& frame, double presence) {
  return frame.translated(0, frame.height() * (1 - presence));
}

// Runs against the strip's presence: 1 at presence 0, 0.96 at 0.5 and 0.92 at 1.
double KingdomImmersiveNavigationBar::foldedScale(double presence) {
  return kFoldedFromScale + (1 - kFoldedFromScale) * (1 - presence);
}

KingdomImmersiveNavigationBar::KingdomImmersiveNavigationBar(AnimationTick* tick,
                                                             std::function<void()> onOpenCalendar,
                                                             std::function<void()> onOpenMap,
                                                             std::function<void(KingdomRealmID)> onOpenRealm,
                                                             QWidget* parent)
    : QWidget(parent), onOpenCalendar_(std::move(onOpenCalendar)), onOpenMap_(std::move(onOpenMap)),
      onOpenRealm_(std::move(onOpenRealm)), row_(new QHBoxLayout(this)),
      fold_(new EasedValue(tick, kFoldSpring, 0, this)), highlight_(new EasedValue(tick, kHighlightSpring, 1, this)) {
  setObjectName(QStringLiteral("kingdom-immersive-navigation-bar"));
  row_->setSpacing(kStripSpacing);
  // The faces may reach past the bar while they move: they are drawn by a
  // layer of the parent, kept just beneath the bar so that what stands
  // above the bar (a popover) stays above them.
  if (parent) motion_ = new MotionLayer(parent, [this](QPainter& painter) { paintMotion(painter); });
  if (parent) shadow_ = new ShadowLayer(parent, this);
  connect(fold_, &EasedValue::moved, this, &KingdomImmersiveNavigationBar::followFold);
  // A sliding highlight is painted partly by the bar (fills and highlight) and partly by the
  // buttons (symbols), so both must repaint at each step.
  connect(highlight_, &EasedValue::moved, this, [this] {
    for (QWidget* item : items_) item->update();
    update();
  });
  rebuild();
}

// Both layers are children of the bar's parent and would outlive the bar; the motion layer's paint
// function would then call into a destroyed object.
KingdomImmersiveNavigationBar::~KingdomImmersiveNavigationBar() {
  delete motion_;
  delete shadow_;
}

void KingdomImmersiveNavigationBar::followShadow() {
  if (!shadow_) return;
  // While folding, the strip is a moving picture away from the bar's geometry, so a shadow fixed
  // to that geometry would not match it.
  const bool stands = expanded_ && !fold_->moving() && isVisible();
  if (!stands) {
    shadow_->hide();
    return;
  }
  const int r = ShadowLayer::kRadius;
  const QRect room = geometry().adjusted(-r, -r, r, r + ShadowLayer::kDrop);
  // Grows the layer by the blur radius on every side, plus the drop at the bottom, so that the
  // shadow is not cut off.
  if (shadow_->geometry() != room) shadow_->setGeometry(room);
  shadow_->show();
  shadow_->stackUnder(this);
}

void KingdomImmersiveNavigationBar::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  followShadow();
}

void KingdomImmersiveNavigationBar::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // The shadow is a sibling, so hiding the bar does not hide it; isVisible() is already false
  // here, which makes followShadow() do so.
  followShadow();
}

void KingdomImmersiveNavigationBar::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  followShadow();
}

void KingdomImmersiveNavigationBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  followShadow();
}

double KingdomImmersiveNavigationBar::presence() const { return fold_->value(); }

// Relies on the "selected" property set by rebuild() and on the layout being up to date. Empty
// when folded or when nothing is selected.
QRectF KingdomImmersiveNavigationBar::selectedEntryFrame() const {
  if (!expanded_) return {};
  for (QWidget* item : items_) {
    if (item->property("selected").toBool()) return QRectF(item->geometry());
  }
  return {};
}

QRectF KingdomImmersiveNavigationBar::highlightFrame() const {
  const QRectF to = selectedEntryFrame();
  if (to.isEmpty() || !highlight_->moving() || highlightFrom_.isEmpty()) return to;
  const double h = highlight_->value();
  const auto mix = [h](qreal a, qreal b) { return a + (b - a) * h; };
  return QRectF(QPointF(mix(highlightFrom_.left(), to.left()), mix(highlightFrom_.top(), to.top())),
                QSizeF(mix(highlightFrom_.width(), to.width()), mix(highlightFrom_.height(), to.height())));
}

// Stores the current face and its place in the parent. It must run while expanded_ still matches
// the buttons, since that flag picks which picture is written.
void KingdomImmersiveNavigationBar::keepFacePicture() {
  if (!motion_ || !isVisible()) return;
  // A fold reversed halfway finds the bar veiled, and its buttons would paint nothing into the
  // picture; the veil is lifted for the render and put back afterwards.
  const bool veiled = veiled_;
  veiled_ = false;
  // Only what the face paints: a grab would lay the palette's window colour
  // under its translucent parts.
  const qreal ratio = devicePixelRatioF();
  // Sized in device pixels to stay sharp: 42 by 36 at a ratio of 2 makes 84 by 72 pixels, still
  // drawn at 42 by 36.
  QPixmap picture(size() * ratio);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::transparent);
  render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
  veiled_ = veiled;
  (expanded_ ? stripPicture_ : foldedPicture_) = picture;
  (expanded_ ? stripAt_ : foldedAt_) = geometry();
}

// Brings the motion layer, the veil and the shadow in line with the fold spring. Runs at each step
// and once straight from setExpanded(). Without a parent there is no motion layer, so the bar is
// never veiled and the faces switch at once.
void KingdomImmersiveNavigationBar::followFold() {
  const bool moving = fold_->moving() && motion_;
  if (moving) {
    // Room for both faces and the strip's way down.
    QRect room = foldedAt_;
    // Joins the strip's resting place with the place one height below, the end of the path
    // stripFrame() gives it.
    if (!stripAt_.isEmpty()) room |= stripAt_ | stripAt_.translated(0, stripAt_.height());
    if (motion_->geometry() != room) motion_->setGeometry(room);
    if (motion_->isHidden()) {
      motion_->show();
      motion_->stackUnder(this);
    }
    motion_->update();
  } else if (motion_) {
    motion_->hide();
    // At rest the live buttons paint again, so the pictures are released.
    stripPicture_ = QPixmap();
    foldedPicture_ = QPixmap();
  }
  // The buttons need repainting when the veil falls or lifts, not at every step between.
  if (veiled_ != moving) {
    veiled_ = moving;
    for (QWidget* item : items_) item->update();
    update();
  }
  followShadow();
}

// Draws both faces by the same presence: at 0.25 the strip has opacity 0.25 and the folded button
// opacity 0.75 at scale 0.98.
void KingdomImmersiveNavigationBar::paintMotion(QPainter& painter) const {
  if (!isVisible()) return;
  // The stored geometries are in the parent's coordinates; subtracting the layer's position turns
  // them into its own.
  const QPoint origin = motion_->pos();
  const double p = fold_->value();
  if (!stripPicture_.isNull()) {
    painter.save();
    // The spring's value may leave the range 0 to 1, which an opacity cannot.
    painter.setOpacity(std::clamp(p, 0.0, 1.0));
    painter.drawPixmap(stripFrame(QRectF(stripAt_), p).topLeft() - origin, stripPicture_);
    painter.restore();
  }
  if (!foldedPicture_.isNull()) {
    painter.save();
    painter.setOpacity(std::clamp(1 - p, 0.0, 1.0));
    const QPointF centre = QRectF(foldedAt_).center() - origin;
    const double scale = foldedScale(p);
    // Moves the origin to the centre and back so that the button scales about its middle rather
    // than the layer's corner.
    painter.translate(centre);
    painter.scale(scale, scale);
    painter.translate(-centre);
    painter.drawPixmap(foldedAt_.topLeft() - origin, foldedPicture_);
    painter.restore();
  }
}

void KingdomImmersiveNavigationBar::setSelection(const QList<KingdomRealmSpot>& spots, KingdomRealmID selectedRealm,
                                                 bool isMapSelected) {
  // An unchanged selection must not rebuild: that would replace the buttons, perhaps under a
  // press, and stop a slide in progress.
  if (spots == spots_ && selectedRealm == selectedRealm_ && isMapSelected == isMapSelected_) return;
  // The highlight slides from where it is drawn to its new entry, when the
  // strip stands unfolded with an entry highlighted before and after.
  const QRectF from = isVisible() && !fold_->moving() ? highlightFrame() : QRectF();
  spots_ = spots;
  selectedRealm_ = selectedRealm;
  isMapSelected_ = isMapSelected;
  // The starting frame had to be read before this, since the old buttons it is measured from are
  // discarded here.
  rebuild();
  const QRectF to = selectedEntryFrame();
  // Ends any earlier slide first, so that the highlight rests on its entry if no new slide starts.
  highlight_->jumpTo(1);
  if (!from.isEmpty() && !to.isEmpty() && from != to) {
    highlightFrom_ = from;
    highlight_->jumpTo(0);
    highlight_->moveTo(1);
  }
}

// The order matters: picture the old face, switch and rebuild, picture the new one, then start the
// spring. Rebuilding first would lose the old face.
void KingdomImmersiveNavigationBar::setExpanded(bool expanded) {
  if (expanded == expanded_) return;
  keepFacePicture();
  expanded_ = expanded;
  rebuild();
  keepFacePicture();
  highlight_->jumpTo(1);
  fold_->moveTo(expanded ? 1 : 0);
  // Sets the layer and the veil at once, so the new face is not left to show at full strength
  // before the motion begins.
  followFold();
}

std::function<void()> KingdomImmersiveNavigationBar::select(std::function<void()> action) {
  return [this, action = std::move(action)] {
    // Folds before acting, so the action finds the bar already in its folded state. This discards
    // the button whose click is being handled.
    setExpanded(false);
    if (action) action();
  };
}

// The pointer holds until the next rebuild(). An identifier that is not on the current face gives
// null.
KingdomPressButton* KingdomImmersiveNavigationBar::button(const QString& identifier) const {
  for (QWidget* item : items_) {
    if (item->objectName() == identifier) return qobject_cast<KingdomPressButton*>(item);
  }
  return nullptr;
}

void KingdomImmersiveNavigationBar::rebuild() {
  // Deletion is deferred because rebuild() can run inside the clicked signal of one of these
  // buttons.
  for (QWidget* item : items_) item->deleteLater();
  // Hidden at once, or the old buttons would still appear in the picture taken straight after the
  // rebuild.
  for (QWidget* item : items_) item->hide();
  items_.clear();
  while (row_->count() > 0) delete row_->takeAt(0);
  if (!expanded_) {
    row_->setContentsMargins(0, 0, 0, 0);
    const QString symbol = collapsedSymbol(spots_, selectedRealm_, isMapSelected_);
    auto* folded = new KingdomPressButton(
        kCollapsedSize,
        [this, symbol](QPainter& painter, const QRectF& rect, const KingdomPressButton& self) {
          if (veiled_) return;
          roundedGlass(painter, rect, 11, &self, 0.65);
          IconCatalogue::paint(painter, QRectF(rect.center() - QPointF(8, 8), QSizeF(16, 16)), symbol,
                               Theme::color(Theme::text, &self));
        },
        this);
    folded->setObjectName(QStringLiteral("kingdom-nav-collapsed"));
    folded->setToolTip(localized("Changer de carte"));
    folded->setAccessibleName(localized("Changer de carte"));
    folded->setAccessibleDescription(localized("Afficher les cartes et territoires du royaume"));
    connect(folded, &QAbstractButton::clicked, this, [this] { setExpanded(true); });
    row_->addWidget(folded);
    // A child added to a parent that is already visible stays hidden until shown explicitly.
    folded->show();
    items_.append(folded);
  } else {
    row_->setContentsMargins(kStripPadding, kStripPadding, kStripPadding, kStripPadding);
    setAccessibleName(localized("Navigation du royaume"));
    for (const Entry& entry : entries(spots_, selectedRealm_, isMapSelected_)) {
      if (entry.kind == Entry::Kind::divider) {
        auto* divider = new QWidget(this);
        divider->setFixedSize(1, 26);
        divider->setAutoFillBackground(false);
        divider->setObjectName(QStringLiteral("kingdom-nav-divider"));
        row_->addWidget(divider);
        divider->show();
        // Dividers are listed too, so that they are discarded with the rest; the bar paints their
        // line from their geometry.
        items_.append(divider);
        continue;
      }
      auto* item = new KingdomPressButton(
          kEntrySize,
          [this, entry](QPainter& painter, const QRectF& rect, const KingdomPressButton& self) {
            if (veiled_) return;
            QPainterPath path;
            path.addRoundedRect(rect, 8, 8);
            // While the highlight slides, the strip draws the fills, the
            // highlight over them, and the chosen symbol turns as it comes.
            const bool sliding = highlight_->moving();
            if (!sliding)
              painter.fillPath(path, entry.selected ? Theme::color(Theme::primary, &self)
                                                    : alpha(Theme::color(Theme::card, &self), 0.72));
            QColor symbol = Theme::color(entry.selected ? Theme::onAccentText : Theme::text, &self);
            // The symbol's colour follows the highlight's progress, from the plain text colour to
            // the one readable on the accent.
            if (entry.selected && sliding) symbol = mixedColor(Theme::color(Theme::text, &self), symbol, highlight_->value());
            IconCatalogue::paint(painter, QRectF(rect.center() - QPointF(7.5, 7.5), QSizeF(15, 15)), entry.symbol,
                                 symbol);
          },
          this);
      item->setObjectName(entry.identifier);
      item->setToolTip(entry.title);
      item->setAccessibleName(entry.title);
      item->setCheckable(false);
      // Read back by selectedEntryFrame() and paintEvent() to find where the highlight belongs.
      item->setProperty("selected", entry.selected);
      std::function<void()> action;
      switch (entry.kind) {
        case Entry::Kind::calendar:
          action = onOpenCalendar_;
          break;
        case Entry::Kind::map:
          action = onOpenMap_;
          break;
        case Entry::Kind::realm:
          // The callback is tested at the click, so a bar without one just folds.
          action = [this, realm = entry.realm] {
            if (onOpenRealm_) onOpenRealm_(realm);
          };
          break;
        case Entry::Kind::divider:
          break;
      }
      connect(item, &QAbstractButton::clicked, this, select(std::move(action)));
      row_->addWidget(item);
      item->show();
      items_.append(item);
    }
  }
  adjustSize();
  // Lays the row out now instead of at the next event, because setSelection() reads the new
  // entry's geometry as soon as rebuild() returns.
  row_->activate();
  update();
  // Emitted before setExpanded() pictures the new face, so an owner connected directly can move
  // the bar first and the recorded place is the final one.
  emit sizeChanged();
}

QSize KingdomImmersiveNavigationBar::sizeHint() const { return row_->sizeHint(); }

// With these sizes the strip wins: 30 + 2 * 6 = 42 against 36 for the folded button. Needs no
// instance, so room can be reserved ahead.
int KingdomImmersiveNavigationBar::tallestHeight() {
  return std::max(kCollapsedSize.height(), kEntrySize.height() + 2 * kStripPadding);
}

void KingdomImmersiveNavigationBar::paintEvent(QPaintEvent*) {
  // Faded by its owner, the bar repaints: its shadow follows (only on a
  // change, so that the two never repaint each other in turn).
  if (auto* shadow = static_cast<ShadowLayer*>(shadow_.data());
      shadow && shadow->isVisible() && shadow->barOpacity() != shadow->paintedOpacity())
    shadow->update();
  // The folded button paints its own glass, and a veiled bar leaves the drawing to the motion
  // layer.
  if (!expanded_ || veiled_) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  roundedGlass(painter, QRectF(rect()), 12, this, 0.55);
  for (QWidget* item : items_) {
    if (item->objectName() == QLatin1String("kingdom-nav-divider")) {
      painter.fillRect(item->geometry(), alpha(Theme::color(Theme::border, this), 0.45));
    }
  }
  // Children paint over their parent, so a highlight drawn here would vanish beneath the buttons'
  // fills. During a slide the buttons leave out their fills and the bar draws them first, then the
  // highlight, with the symbols on top.
  if (highlight_->moving()) {
    for (QWidget* item : items_) {
      // The selected entry gets no card fill: the highlight is on its way there and becomes its
      // fill.
      if (item->objectName() == QLatin1String("kingdom-nav-divider") || item->property("selected").toBool()) continue;
      QPainterPath fill;
      fill.addRoundedRect(QRectF(item->geometry()), 8, 8);
      painter.fillPath(fill, alpha(Theme::color(Theme::card, this), 0.72));
    }
    QPainterPath path;
    path.addRoundedRect(highlightFrame(), 8, 8);
    painter.fillPath(path, Theme::color(Theme::primary, this));
  }
}
