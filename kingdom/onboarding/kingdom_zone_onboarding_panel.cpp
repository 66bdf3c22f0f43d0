/*
 * Builds a card offering to connect a zone's sources, and the dimming overlay that carries it. The
 * panel lays out its rows once, in its constructor; from then on a click only runs a callback it
 * was given. The overlay owns the panel, centres it on each resize and fades as a whole. appear()
 * and leave() both go through fadeTo(), whose eased value reports back to applyOpacity(). That
 * last step sets or drops the opacity effect and, once a leaving overlay reaches 0, hides and
 * deletes it.
 */
#include "kingdom/onboarding/kingdom_zone_onboarding_panel.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/ui/divider.h"
#include "app/ui/eased_value.h"
#include "app/ui/localized.h"
#include "app/ui/panel_button.h"
#include "app/ui/symbol_view.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"

namespace {

// An icon on a rounded tile.
class IconTile : public QWidget {
 public:
  // The symbol is a child widget centred by the layout, so paintEvent() has only the background to
  // draw.
  IconTile(const QString& symbol, int side, int symbolSize, qreal radius, ColorPair tint, ColorPair fill,
           qreal fillOpacity, QWidget* parent)
      : QWidget(parent), radius_(radius), fill_(fill), fillOpacity_(fillOpacity) {
    setFixedSize(side, side);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new SymbolView(symbol, symbolSize, tint, this), 0, Qt::AlignCenter);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The colour pair is resolved at each paint, not stored as a fixed colour. The opacity scales
    // the colour's own alpha instead of replacing it: at 0.14 an opaque fill ends at 0.14, a
    // half-transparent one at 0.07.
    QColor fill = Theme::color(fill_, this);
    fill.setAlphaF(fill.alphaF() * fillOpacity_);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), radius_, radius_);
  }

 private:
  qreal radius_;
  ColorPair fill_;
  qreal fillOpacity_;
};

ThemedText* text(const QString& value, const QFont& font, ColorPair color, QWidget* parent) {
  return new ThemedText(value, font, color, parent);
}

// A button of text only, in a theme colour.
PanelButton* textButton(const QString& title, ColorPair color, const QString& id, QWidget* parent) {
  auto* button = new PanelButton(PanelStyle{.radius = 6}, parent);
  button->row()->setContentsMargins(4, 3, 4, 3);
  button->add(text(title, Theme::body(11, true), color, button));
  button->setObjectName(id);
  // The title is drawn by a child label, not set as the button's own text, so assistive tools need
  // it given here.
  button->setAccessibleName(title);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

}  // namespace

// The body must read the members, not the parameters: `context`, `actions` and `onDismiss` have
// been moved from by the time it runs. sourceRow() also relies on connections_ being set already.
KingdomZoneOnboardingPanel::KingdomZoneOnboardingPanel(KingdomZoneOnboardingContext context,
                                                       KingdomZoneConnections connections,
                                                       KingdomZoneOnboardingActions actions,
                                                       std::function<void()> onDismiss, QWidget* parent)
    : QWidget(parent),
      context_(std::move(context)),
      connections_(connections),
      actions_(std::move(actions)),
      onDismiss_(std::move(onDismiss)) {
  setObjectName(QStringLiteral("zone-onboarding-panel"));
  setFixedWidth(kWidth);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(18, 18, 18, 18);
  column->setSpacing(14);

  auto* header = new QHBoxLayout;
  header->setSpacing(11);
  header->addWidget(new IconTile(context_.symbol(), 36, 17, 9, Theme::primary, Theme::primary, 0.14, this));
  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  auto* eyebrow = text(localized("Zone à connecter").toUpper(), Theme::body(9, true), Theme::textFaint, this);
  eyebrow->setTracking(1);
  titles->addWidget(eyebrow);
  titles->addWidget(text(context_.title(), Theme::display(20), Theme::text, this));
  header->addLayout(titles);
  header->addStretch(1);
  column->addLayout(header);

  auto* explanation = text(context_.conceptText(), Theme::body(12.5), Theme::textDim, this);
  explanation->setWordWrap(true);
  // The card's width decides, not the text's length.
  explanation->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  column->addWidget(explanation);

  auto* sources = new QVBoxLayout;
  sources->setSpacing(7);
  for (KingdomZoneOnboardingSource source : context_.sources()) sources->addWidget(sourceRow(source));
  column->addLayout(sources);

  column->addWidget(new Divider(Qt::Horizontal, 0.3, this));

  auto* buttons = new QHBoxLayout;
  auto* dismiss =
      textButton(context_.dismissTitle(), Theme::textFaint, QStringLiteral("zone-onboarding-dismiss"), this);
  connect(dismiss, &QAbstractButton::clicked, this, [this] {
    // An empty callback is allowed and makes the click do nothing. The panel doesn't hide or close
    // itself here; that is left to the callback.
    if (onDismiss_) onDismiss_();
  });
  buttons->addWidget(dismiss);
  buttons->addStretch(1);
  auto* settings = textButton(localized("Tout gérer dans les Réglages"), Theme::primary,
                              QStringLiteral("zone-onboarding-settings"), this);
  connect(settings, &QAbstractButton::clicked, this, [this] {
    if (!actions_.openSettingsTab) return;
    // Only the factions zone leads to the guild tab. Family, tickets or the welcome card, for
    // example, open the integrations tab.
    const bool guildZone = context_.zone() == KingdomRealmID::factions;
    actions_.openSettingsTab(guildZone ? SettingsTab::guild : SettingsTab::integrations);
  });
  buttons->addWidget(settings);
  column->addLayout(buttons);

  // A widget holds a single graphics effect, and the shadow takes the panel's. The fade therefore
  // sits on the overlay, where it covers the dim, the card and this shadow together.
  auto* shadow = new QGraphicsDropShadowEffect(this);
  shadow->setColor(QColor(0, 0, 0, 64));
  shadow->setBlurRadius(36);
  shadow->setOffset(0, 8);
  setGraphicsEffect(shadow);
}

// One isConnected() check decides both the icon's tint and whether the row ends in the mark or a
// button. It reads the connections copied at construction, so a source connected later gets its
// mark only in a newly built panel.
QWidget* KingdomZoneOnboardingPanel::sourceRow(KingdomZoneOnboardingSource source) {
  const bool connected = KingdomZoneOnboarding::isConnected(source, connections_);
  auto* row = new PanelBox(PanelStyle{.fill = Theme::card, .fillOpacity = 0.72, .radius = 9}, this);
  row->setObjectName(KingdomZoneOnboarding::id(source));
  row->column()->setContentsMargins(10, 8, 10, 8);
  auto* line = new QHBoxLayout;
  line->setSpacing(10);
  line->addWidget(new IconTile(KingdomZoneOnboarding::symbol(source), 26, 12, 7,
                               connected ? Theme::primaryBright : Theme::textDim, Theme::card, 1.0, row));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(1);
  texts->addWidget(text(KingdomZoneOnboarding::name(source), Theme::body(12, true), Theme::text, row));
  auto* detail = text(KingdomZoneOnboarding::detail(source), Theme::body(10), Theme::textFaint, row);
  detail->setWordWrap(true);
  detail->setMaximumLines(2);
  // The width hint is ignored so that a long detail wraps inside the row instead of widening it;
  // the stretch of 1 below then hands the texts whatever width the mark or button leaves.
  detail->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  texts->addWidget(detail);
  line->addLayout(texts, 1);
  if (connected) {
    auto* mark = new QWidget(row);
    mark->setObjectName(QStringLiteral("zone-onboarding-connected"));
    auto* markRow = new QHBoxLayout(mark);
    markRow->setContentsMargins(0, 0, 0, 0);
    markRow->setSpacing(4);
    markRow->addWidget(
        new SymbolView(QStringLiteral("checkmark.circle.fill"), 10, Theme::primaryBright, mark));
    markRow->addWidget(text(localized("Connectée"), Theme::body(10, true), Theme::primaryBright, mark));
    line->addWidget(mark);
  } else {
    const QString title = KingdomZoneOnboarding::actionTitle(source);
    auto* button = new PanelButton(PanelStyle{.fill = Theme::primary, .radius = 6}, row);
    button->row()->setContentsMargins(10, 4, 10, 4);
    button->add(text(title, Theme::body(11, true), Theme::onAccentText, button));
    button->setObjectName(QStringLiteral("zone-onboarding-connect-") + KingdomZoneOnboarding::id(source));
    button->setAccessibleName(title);
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // `source` is captured by value because the parameter is gone when the click comes.
    connect(button, &QAbstractButton::clicked, this, [this, source] { actions_.connect(source); });
    line->addWidget(button);
  }
  row->column()->addLayout(line);
  return row;
}

void KingdomZoneOnboardingPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset puts the 1-pixel stroke on pixel centres, which keeps it crisp and inside
  // the widget's bounds.
  const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QColor fill = Theme::color(Theme::cardElevated, this);
  fill.setAlphaF(0.97);
  QColor stroke = Theme::color(Theme::border, this);
  stroke.setAlphaF(0.45);
  painter.setPen(QPen(stroke, 1));
  painter.setBrush(fill);
  painter.drawRoundedRect(card, 14, 14);
}

// The panel is a child of the overlay and is destroyed with it, so a pointer from panel() must not
// outlive the overlay.
KingdomZoneOnboardingOverlay::KingdomZoneOnboardingOverlay(KingdomZoneOnboardingContext context,
                                                           KingdomZoneConnections connections,
                                                           KingdomZoneOnboardingActions actions,
                                                           std::function<void()> onDismiss, QWidget* parent)
    : QWidget(parent),
      panel_(new KingdomZoneOnboardingPanel(std::move(context), connections, std::move(actions),
                                            std::move(onDismiss), this)) {
  setObjectName(QStringLiteral("zone-onboarding-overlay"));
}

void KingdomZoneOnboardingOverlay::appear(AnimationTick* tick, bool fade) {
  // The tick has to be stored first, since fadeTo() hands it to the eased value it creates.
  // Deleting the old value makes a repeated appear() start afresh.
  tick_ = tick;
  delete fade_;
  fade_ = nullptr;
  // With no eased value yet, this first call creates one standing at the start, 0 or 1, and
  // applies it. The second call then finds it and moves it to 1.
  fadeTo(fade ? 0 : 1);
  fadeTo(1);
}

void KingdomZoneOnboardingOverlay::leave() {
  if (leaving_) return;
  // Set before fadeTo(), because without motion the value reaches 0 at once and applyOpacity()
  // must already know that the overlay is leaving. The early return above makes a second leave()
  // harmless.
  leaving_ = true;
  // The map below is the user's again while the panel fades.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  fadeTo(0);
}

qreal KingdomZoneOnboardingOverlay::opacity() const { return fade_ ? fade_->value() : 1.0; }

void KingdomZoneOnboardingOverlay::fadeTo(qreal target) {
  // fade_ is assigned before applyOpacity() runs, as that method dereferences it unchecked. The
  // explicit call is there to show the starting value.
  if (!fade_) {
    fade_ = new EasedValue(tick_, kFadeMs, QEasingCurve::InOutQuad, target, this);
    connect(fade_, &EasedValue::moved, this, &KingdomZoneOnboardingOverlay::applyOpacity);
    applyOpacity();
    return;
  }
  fade_->moveTo(target);
}

void KingdomZoneOnboardingOverlay::applyOpacity() {
  const qreal value = fade_->value();
  // All three conditions matter: a fade-in also starts at 0 and must not end the overlay. Deletion
  // is deferred because this may run inside a signal from fade_, which is a child of this overlay;
  // hide() takes the overlay off screen in the meantime.
  if (leaving_ && !fade_->moving() && value == 0) {
    hide();
    deleteLater();
    return;
  }
  if (value >= 1) {
    // At rest it is drawn as usual, without an offscreen pass.
    setGraphicsEffect(nullptr);
    return;
  }
  // Reaching 1 deleted the previous effect, since Qt deletes an effect when it is replaced. A
  // fade-out from rest therefore creates a new one, and later steps reuse it.
  auto* effect = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect());
  if (!effect) {
    effect = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(effect);
  }
  effect->setOpacity(value);
}

void KingdomZoneOnboardingOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Black at 77 of 255 is about 30% dim; halfway through a fade the overlay's opacity brings it
  // down to about 15%.
  painter.fillRect(rect(), QColor(0, 0, 0, 77));
}

void KingdomZoneOnboardingOverlay::resizeEvent(QResizeEvent*) {
  // No layout manages the panel, so its place is set here. The width is fixed and the height
  // follows from the wrapped texts: a card 400 high in a 900 by 700 overlay lands at (230, 150).
  const QSize size(KingdomZoneOnboardingPanel::kWidth,
                   panel_->heightForWidth(KingdomZoneOnboardingPanel::kWidth));
  // heightForWidth() gives -1 when the layout has no height that depends on width; the size hint
  // serves then.
  const QSize hint = size.height() > 0 ? size : panel_->sizeHint();
  panel_->setGeometry(QRect(QPoint((width() - hint.width()) / 2, (height() - hint.height()) / 2), hint));
}

// The dim takes every click and does nothing with it.
void KingdomZoneOnboardingOverlay::mousePressEvent(QMouseEvent* event) { event->accept(); }
// QWidget's default handlers ignore the event, which would pass it on to the parent. Clicks on
// bare parts of the card come up to the overlay this way and stop here.
void KingdomZoneOnboardingOverlay::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void KingdomZoneOnboardingOverlay::wheelEvent(QWheelEvent* event) { event->accept(); }
