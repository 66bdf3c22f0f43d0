/*
 * Draws the day's weather as an omen, in a clickable pill and in a fixed-width popover that adds a
 * caption and the flavor text. The pill keeps no content, only a reader it calls on refresh, on
 * paint and for its name; the popover holds its own content, replaced through setContent(). Sizes
 * are measured with the same fonts and constants that the painting uses, so a change to one must
 * be made in the other.
 */
#include "calendar/sidebar/weather_omen_pill.h"

#include <QPainter>
#include <QPainterPath>

#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"
#include "rules/quest/weather_kind.h"

namespace {

// The pill: 10 and 7 around a row spaced 7.
constexpr int kPillHPad = 10;
constexpr int kPillVPad = 7;
constexpr int kPillSpacing = 7;
constexpr int kPillSymbol = 13;
// The popover: 14 around two rows spaced 9.
constexpr int kPad = 14;
constexpr int kSpacing = 9;
constexpr int kSymbol = 18;
// The least gap between the popover's name and its temperature, on top of the row spacing.
constexpr int kMinGap = 8;

QFont tracked(QFont font, qreal spacing) {
  font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
  return font;
}

QFont captionFont() { return tracked(Theme::body(9, true), 1.5); }

QString caption() { return Loc::string("PRÉSAGE DU JOUR", "PRÉSAGE DU JOUR"); }

// Where the pill's name starts, and how wide it may be at `width`.
struct PillLayout {
  double tempLeft, nameLeft, nameWidth;
};

// The temperature starts at 10 + 13 + 7 = 30. If it is 24 wide, the name starts at 30 + 24 + 7 =
// 61, and in a pill 200 wide it gets 200 - 10 - 61 = 129. A pill too narrow for the name gives 0,
// not a negative width.
PillLayout pillLayout(const OmenPill::Content& c, int width) {
  const double tempLeft = kPillHPad + kPillSymbol + kPillSpacing;
  const double nameLeft =
      tempLeft + QFontMetrics(Theme::body(12, true)).horizontalAdvance(c.temperature) + kPillSpacing;
  return {tempLeft, nameLeft, std::max(0.0, width - kPillHPad - nameLeft)};
}

}  // namespace

namespace OmenPill {

std::optional<Content> content(const std::optional<WeatherService::Now>& weather, RPGMode mode) {
  // Empty content is what makes refresh() hide the pill.
  if (!weather) return std::nullopt;
  return Content{weather->symbol, Format::format(Loc::string("%lld°", "%lld°"), {weather->tempC}),
                 WeatherOmens::omen(mode, weatherKindFromWmoCode(weather->code))};
}

}  // namespace OmenPill

WeatherOmenPill::WeatherOmenPill(Read read, QWidget* parent)
    : QAbstractButton(parent), read_(std::move(read)) {
  setObjectName(QStringLiteral("weather-omen-pill"));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  setToolTip(Loc::string("Présage du jour — le ciel dans la voix de ta quête",
                         "Présage du jour — le ciel dans la voix de ta quête"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Runs the reader during construction, so it must be callable by then.
  refresh();
}

// Needed whenever a reading arrives or goes away: painting reads the content afresh but never
// changes the visibility.
void WeatherOmenPill::refresh() {
  setVisible(read_().has_value());
  update();
}

QSize WeatherOmenPill::sizeHint() const {
  // The tallest of the symbol and the two fonts sets the height. The width of 0 leaves the real
  // width to the layout and the expanding policy.
  const int line = std::max({kPillSymbol, QFontMetrics(Theme::body(12, true)).height(),
                             QFontMetrics(Theme::body(11, true)).height()});
  return {0, kPillVPad + line + kPillVPad};
}

QSize WeatherOmenPill::minimumSizeHint() const { return sizeHint(); }

QString WeatherOmenPill::shownName() const {
  const auto c = read_();
  if (!c) return {};
  // Cut to the width paintEvent() draws it in; the conversion to int rounds down, so the text is
  // never allowed more than that.
  return QFontMetrics(Theme::body(11, true))
      .elidedText(c->omen.name, Qt::ElideRight, int(pillLayout(*c, width()).nameWidth));
}

void WeatherOmenPill::paintEvent(QPaintEvent*) {
  // Read at each paint: the narrative mode of this moment speaks.
  const auto c = read_();
  // The reading can go away between two calls of refresh(), while the pill is still visible.
  if (!c) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Inset by half the 1.5 pen: a stroke is centred on its path, so its outer half would otherwise
  // be clipped at the widget's edge.
  const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
  QPainterPath shape;
  shape.addRoundedRect(box, 10, 10);
  p.fillPath(shape, Theme::color(Theme::card, this));
  p.setPen(QPen(Theme::color(Theme::border, this), 1.5));
  p.drawPath(shape);

  const double mid = height() / 2.0;
  IconCatalogue::paint(p, QRectF(kPillHPad, mid - kPillSymbol / 2.0, kPillSymbol, kPillSymbol), c->symbol,
                       Theme::color(Theme::amber, this));
  const PillLayout l = pillLayout(*c, width());
  p.setFont(Theme::body(12, true));
  p.setPen(Theme::color(Theme::text, this));
  p.drawText(QRectF(l.tempLeft, 0, l.nameLeft - l.tempLeft, height()), Qt::AlignLeft | Qt::AlignVCenter,
             c->temperature);
  p.setFont(Theme::body(11, true));
  p.setPen(Theme::color(Theme::textDim, this));
  // shownName() calls the reader again, so the name fits this layout as long as the reader answers
  // the same within one paint.
  p.drawText(QRectF(l.nameLeft, 0, l.nameWidth, height()), Qt::AlignLeft | Qt::AlignVCenter, shownName());
}

OmenPopover::OmenPopover(OmenPill::Content content, QWidget* parent)
    : QWidget(parent), content_(std::move(content)) {
  setObjectName(QStringLiteral("omen-popover"));
  setFixedWidth(kWidth);
  setFixedHeight(sizeHint().height());
}

void OmenPopover::setContent(OmenPill::Content content) {
  // Equal content skips both the resize and the repaint.
  if (content == content_) return;
  content_ = std::move(content);
  // The flavor text may wrap to another number of lines, so the fixed height has to follow the new
  // content, which must be stored first.
  setFixedHeight(sizeHint().height());
  update();
}

namespace {

int headerHeight() {
  // Caption above name, 1 apart. paintEvent() repeats this sum to centre the stack, so keep the
  // two in step.
  const int stack = QFontMetrics(captionFont()).height() + 1 + QFontMetrics(Theme::display(15)).height();
  return std::max({kSymbol, stack, QFontMetrics(Theme::display(16)).height()});
}

double nameWidth(const QString& temperature) {
  // Padding takes 28 and the symbol with its gaps 18 + 9 + 9 + 8 + 9 = 53, so the name gets kWidth
  // - 81 less the temperature's width.
  const int inner = OmenPopover::kWidth - 2 * kPad;
  const int temp = QFontMetrics(Theme::display(16)).horizontalAdvance(temperature);
  // Symbol, stack, spacer and temperature, spaced 9.
  return std::max(0, inner - kSymbol - kSpacing - kSpacing - kMinGap - kSpacing - temp);
}

}  // namespace

int OmenPopover::flavorHeight() const {
  // The great height leaves the width as the only limit on wrapping. Font, width and wrap flag
  // must match the last drawText() of paintEvent(), or the text could outgrow the space kept for
  // it.
  return QFontMetrics(Theme::body(12))
      .boundingRect(QRect(0, 0, kWidth - 2 * kPad, 100000), Qt::TextWordWrap, content_.omen.flavor)
      .height();
}

QSize OmenPopover::sizeHint() const {
  return {kWidth, kPad + headerHeight() + kSpacing + flavorHeight() + kPad};
}

QString OmenPopover::shownName() const {
  return QFontMetrics(Theme::display(15))
      .elidedText(content_.omen.name, Qt::ElideRight, int(nameWidth(content_.temperature)));
}

void OmenPopover::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Within the popover's card and its rounded corners.
  QPainterPath card;
  card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
  p.fillPath(card, Theme::color(Theme::raised, this));
  const int header = headerHeight();
  // The middle of the header row, on which the symbol and the caption and name stack are both
  // centred.
  const double mid = kPad + header / 2.0;
  IconCatalogue::paint(p, QRectF(kPad, mid - kSymbol / 2.0, kSymbol, kSymbol), content_.symbol,
                       Theme::color(Theme::amber, this));

  const QFontMetrics captionMetrics(captionFont());
  const QFontMetrics nameMetrics(Theme::display(15));
  const double stackTop = mid - (captionMetrics.height() + 1 + nameMetrics.height()) / 2.0;
  const double left = kPad + kSymbol + kSpacing;
  const double width = nameWidth(content_.temperature);
  p.setFont(captionFont());
  p.setPen(Theme::color(Theme::textFaint, this));
  p.drawText(QRectF(left, stackTop, kWidth - kPad - left, captionMetrics.height()),
             Qt::AlignLeft | Qt::AlignVCenter, caption());
  p.setFont(Theme::display(15));
  p.setPen(Theme::color(Theme::primary, this));
  p.drawText(QRectF(left, stackTop + captionMetrics.height() + 1, width, nameMetrics.height()),
             Qt::AlignLeft | Qt::AlignVCenter, shownName());

  p.setFont(Theme::display(16));
  p.setPen(Theme::color(Theme::text, this));
  // Right-aligned across the whole row; it stays clear of the name because nameWidth() has already
  // set its width aside.
  p.drawText(QRectF(kPad, kPad, kWidth - 2 * kPad, header), Qt::AlignRight | Qt::AlignVCenter,
             content_.temperature);

  p.setFont(Theme::body(12));
  p.setPen(Theme::color(Theme::textDim, this));
  // Starts where sizeHint() counts it, one spacing below the header, which leaves exactly the
  // bottom padding under it.
  p.drawText(QRectF(kPad, kPad + header + kSpacing, kWidth - 2 * kPad, flavorHeight()),
             Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, content_.omen.flavor);
}
