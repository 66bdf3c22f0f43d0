/*
 * Builds and paints the card for one quest. The constructor turns the composed texts into labels
 * stacked in a fixed-width column, leaving out the title and the introduction when they are empty,
 * and restyle() colours the labels from the theme. A palette or parent change runs restyle()
 * again, while the background looks its colour up at each paint. The height is left to the caller,
 * who can ask idealHeight() for it.
 */
#include "calendar/hover_quest_card.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/ui/pixel_sprite.h"
#include "app/ui/theme.h"
#include "calendar/hover_card_model.h"

namespace {

constexpr int kPadding = 14;
constexpr int kSpacing = 9;

QColor faded(QColor c, double a) {
  c.setAlphaF(float(a));
  return c;
}

// The archetype's sprite (or the quest's emoji) in a rounded box tinted
// with the accent.
class SpriteBox : public QWidget {
 public:
  SpriteBox(const Quest& quest, QColor accent, QWidget* parent)
      : QWidget(parent),
        asset_(QStringLiteral("archetype_") + quest.archetypeId),
        emoji_(quest.emoji),
        accent_(accent) {
    setFixedSize(30, 30);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    // Half a pixel in on each side keeps the one-pixel outline whole: centred on 0.5 and 29.5, it
    // fills the 30 by 30 widget without being cut.
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    p.fillPath(box, faded(accent_, 0.16));
    p.setPen(QPen(faded(accent_, 0.5), 1));
    p.drawPath(box);
    // A missing image's emoji is drawn in the pen's colour.
    p.setPen(Theme::color(Theme::text, this));
    PixelSprite::paint(p, QRectF(3, 3, 24, 24), std::optional<QString>(asset_), emoji_);
  }

 private:
  QString asset_;
  QString emoji_;
  QColor accent_;
};

QLabel* label(const QString& text, const QFont& font, bool wraps, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  // Without this QLabel would guess the format, and a quest text that looks like markup would be
  // rendered instead of shown as written.
  l->setTextFormat(Qt::PlainText);
  l->setFont(font);
  l->setWordWrap(wraps);
  return l;
}

}  // namespace

HoverQuestCard::HoverQuestCard(const Quest& quest, QColor accent, const QTimeZone& zone, QWidget* parent)
    : QWidget(parent), quest_(quest) {
  setObjectName(QStringLiteral("hover-quest-card"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFixedWidth(int(HoverCard::width));
  const HoverCard::Texts texts = HoverCard::texts(quest, zone);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
  column->setSpacing(kSpacing);

  auto* head = new QHBoxLayout;
  head->setSpacing(9);
  head->addWidget(new SpriteBox(quest, accent, this), 0, Qt::AlignTop);
  name_ = label(texts.name, Theme::display(19), true, this);
  head->addWidget(name_, 1, Qt::AlignTop);
  column->addLayout(head);

  auto* facts = new QHBoxLayout;
  facts->setSpacing(10);
  threat_ = label(texts.threat, Theme::body(11), false, this);
  xp_ = label(texts.xp, Theme::body(11, true), false, this);
  start_ = label(texts.start, Theme::body(11), false, this);
  facts->addWidget(threat_, 0, Qt::AlignVCenter);
  facts->addWidget(xp_, 0, Qt::AlignVCenter);
  // The stretch keeps threat and XP at the left and pushes the start time to the right edge.
  facts->addStretch(1);
  facts->addWidget(start_, 0, Qt::AlignVCenter);
  column->addLayout(facts);

  if (!texts.title.isEmpty()) {
    title_ = label(texts.title, Theme::body(11), true, this);
    column->addWidget(title_);
  }
  if (!texts.intro.isEmpty()) {
    intro_ = label(texts.intro, Theme::body(11), true, this);
    column->addWidget(intro_);
  }
  // Comes last because restyle() reads all six label pointers, and only title_ and intro_ start
  // out null.
  restyle();
}

int HoverQuestCard::idealHeight() const {
  // Wrapped labels make the height depend on the width, so the layout is asked for the height at
  // the card's own width. The size hint stands in when the layout has no such dependency or gives
  // no positive height.
  const int h = layout()->hasHeightForWidth() ? layout()->heightForWidth(width()) : -1;
  return h > 0 ? h : sizeHint().height();
}

void HoverQuestCard::restyle() {
  const auto paint = [this](QLabel* l, ColorPair pair) {
    // The title and introduction labels are null for a quest without those texts.
    if (!l) return;
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Theme::color(pair, this));
    // The palette is set on the label and not on the card, so it does not come back to the card's
    // changeEvent() as another PaletteChange.
    l->setPalette(pal);
  };
  paint(name_, Theme::text);
  paint(threat_, Theme::ember);
  paint(xp_, Theme::primary);
  paint(start_, Theme::textFaint);
  paint(title_, Theme::textDim);
  paint(intro_, Theme::textDim);
  update();
}

void HoverQuestCard::paintEvent(QPaintEvent*) {
  // Square, borderless: the shadow laid around it sets it off.
  QPainter(this).fillRect(rect(), Theme::color(Theme::raised, this));
}

void HoverQuestCard::changeEvent(QEvent* event) {
  // Shown in a window that switched appearance, or moved into another one.
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) restyle();
  QWidget::changeEvent(event);
}
