/*
 * Builds and paints a fixed-width card for one quest. The constructor takes its strings from
 * HoverCard::texts and stacks them in a column, with the sprite box beside the name at the top.
 * The contents therefore decide the height, which idealHeight() reports to whoever positions the
 * card.
 */
#include "calendar/grid/hover_quest_card.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/ui/pixel_sprite.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "calendar/grid/hover_card_model.h"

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
    // The half-point inset keeps the outline, 1 wide and centred on its path, wholly inside the
    // widget; on the bare rect its outer half would be clipped.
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

ThemedText* text(const QString& content, const QFont& font, ColorPair color, int maxLines, QWidget* parent) {
  auto* t = new ThemedText(content, font, color, parent);
  // Zero leaves the label's own sizing alone, as the facts row wants. With a limit, the Ignored
  // policy drops the text's natural width, so a long name takes the width the layout gives it
  // instead of asking for more than the card has.
  if (maxLines > 0) {
    t->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);  // wraps to the column
    t->setWordWrap(true);
    t->setMaximumLines(maxLines);
  }
  return t;
}

}  // namespace

HoverQuestCard::HoverQuestCard(const Quest& quest, QColor accent, const QTimeZone& zone,
                               const std::optional<DayEvent>& event, QWidget* parent)
    : QWidget(parent), quest_(quest) {
  setObjectName(QStringLiteral("hover-quest-card"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFixedWidth(int(HoverCard::width));
  const HoverCard::Texts texts = HoverCard::texts(quest, zone, event);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
  column->setSpacing(kSpacing);

  auto* head = new QHBoxLayout;
  head->setSpacing(9);
  head->addWidget(new SpriteBox(quest, accent, this), 0, Qt::AlignTop);
  // Stretch 1 gives the name all that the box leaves: 264 - 2 * 14 - 30 - 9 = 197 wide.
  head->addWidget(text(texts.name, Theme::display(19), Theme::text, 3, this), 1, Qt::AlignTop);
  column->addLayout(head);

  auto* facts = new QHBoxLayout;
  facts->setSpacing(10);
  facts->addWidget(text(texts.threat, Theme::body(11), Theme::ember, 0, this), 0, Qt::AlignVCenter);
  facts->addWidget(text(texts.xp, Theme::body(11, true), Theme::primary, 0, this), 0, Qt::AlignVCenter);
  facts->addStretch(1);
  facts->addWidget(text(texts.start, Theme::body(11), Theme::textFaint, 0, this), 0, Qt::AlignVCenter);
  column->addLayout(facts);

  // An empty text gets no widget at all, since a blank one would still cost the column its
  // spacing.
  if (!texts.title.isEmpty()) column->addWidget(text(texts.title, Theme::body(11), Theme::textDim, 3, this));
  if (!texts.intro.isEmpty()) column->addWidget(text(texts.intro, Theme::body(11), Theme::textDim, 4, this));
}

int HoverQuestCard::idealHeight() const {
  // Wrapped lines make the height depend on the width, so the layout is asked for the height at
  // the card's actual width. The size hint serves only when the layout has no such dependency or
  // gives no positive answer.
  const int h = layout()->hasHeightForWidth() ? layout()->heightForWidth(width()) : -1;
  return h > 0 ? h : sizeHint().height();
}

void HoverQuestCard::paintEvent(QPaintEvent*) {
  // Square, borderless: the shadow laid around it sets it off.
  QPainter(this).fillRect(rect(), Theme::color(Theme::raised, this));
}
