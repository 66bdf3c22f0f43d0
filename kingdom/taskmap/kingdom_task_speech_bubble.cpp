/*
 * Lays out a short text in a bubble, paints it, and runs its life from showing to closing. The
 * text fixes the column width, the column fixes the wrapped lines, and these fix the card, the
 * widget's size and the painting, so all of them agree. The close button, the timer and the owner
 * all end in close(), which tells the owner and starts the way out. Motion is one value between 0
 * and 1 that glide() steers and followPresence() turns into scale, opacity, hiding and, after
 * leave(), deletion.
 */
#include "kingdom/taskmap/kingdom_task_speech_bubble.h"

#include <QPainter>
#include <QSignalBlocker>
#include <QTextLayout>
#include <algorithm>

#include "app/ui/animation_tick.h"
#include "app/ui/eased_value.h"
#include "app/ui/localized.h"
#include "app/ui/scale_effect.h"
#include "app/ui/theme.h"
#include "app/ui/title_text.h"
#include "kingdom/taskmap/kingdom_task_paint.h"
#include "rules/core/text.h"

namespace {

constexpr int kPaddingX = 10;
constexpr int kPaddingY = 8;
constexpr int kSpacing = 6;
constexpr qreal kCornerRadius = 9;
constexpr int kCloseSize = 18;
constexpr int kShadowRadius = 5;
constexpr int kShadowDrop = 4;
// Room for the shadow on the sides and below.
constexpr int kShadowRoom = KingdomTaskSpeechBubble::kCardInset;
// Ties the inset published in the header to the shadow, 5 + 4 = 9: changing one side alone stops
// the build.
static_assert(kShadowRoom == kShadowRadius + kShadowDrop);

// Wrapping, card height and drawing all take this font; with different ones the lines would not
// fit the card measured for them.
QFont textFont() { return Theme::body(11, true); }

}  // namespace

double KingdomTaskSpeechBubble::textColumnWidth(const QString& text) {
  // Split at each line feed, keeping empty pieces; a CR LF pair is one
  // character of its own and does not split.
  int longest = 0;
  qsizetype start = 0;
  // Runs one step past the last character so that the final piece, which no line feed ends, is
  // counted too.
  for (qsizetype i = 0; i <= text.size(); ++i) {
    const bool end = i == text.size();
    // `end` is tested first because text.at(i) is out of range at i == size.
    if (!end && (text.at(i) != QLatin1Char('\n') || (i > 0 && text.at(i - 1) == QLatin1Char('\r')))) continue;
    longest = std::max(longest, Text::graphemeCount(text.mid(start, i - start)));
    start = i + 1;
  }
  // Two characters count as 5 and give 35.5, raised to 40; twenty give 142; fifty count as 32 and
  // give 227.2.
  const double width = std::clamp(longest, 5, 32) * 7.1;
  return std::clamp(width, 40.0, 228.0);
}

KingdomTaskSpeechBubble::KingdomTaskSpeechBubble(QString text, ColorPair tint, bool autoCloses, Scheduler& scheduler,
                                                 std::function<void()> onClose, QWidget* parent)
    : QWidget(parent),
      text_(std::move(text)),
      tint_(tint),
      autoCloses_(autoCloses),
      scheduler_(scheduler),
      onClose_(std::move(onClose)) {
  setAttribute(Qt::WA_TranslucentBackground);
  const QString closeText = localized("Fermer");
  closeButton_ = new KingdomTaskSymbolButton({QStringLiteral("xmark"), Theme::textDim, 9, {kCloseSize, kCloseSize}},
                                             closeText, this);
  connect(closeButton_, &QAbstractButton::clicked, this, [this] { close(); });
  // Fixed once here, since neither the text nor its font changes later.
  setFixedSize(sizeHint());
  const QRectF card = cardRect();
  // Puts the button in the card's top right corner. For a column of 142 the card spans 9 to 195,
  // the button starts at 195 - 10 - 18 = 167, and the text ends at 161, which leaves the spacing
  // of 6.
  closeButton_->move(int(card.right() - kPaddingX - kCloseSize), int(card.top() + kPaddingY + 1));
  startWait();
}

// Reports a close only if the timer was still pending; a bubble already closed, or one that does
// not close itself, goes silently. The state is cleared before the callback, so a close() made
// from it returns at once. The callback runs inside the destructor.
KingdomTaskSpeechBubble::~KingdomTaskSpeechBubble() {
  if (wait_ != 0 && shown_) {
    scheduler_.cancel(wait_);
    wait_ = 0;
    shown_ = false;
    if (onClose_) onClose_();
  }
}

void KingdomTaskSpeechBubble::startWait() {
  if (!autoCloses_ || !shown_) return;
  // 0 stands for no wait. The id is cleared before close(), so that cancelWait() does not cancel a
  // task that is already running.
  wait_ = scheduler_.after(kAutoCloseDelay, this, [this] {
    wait_ = 0;
    close();
  });
}

void KingdomTaskSpeechBubble::cancelWait() {
  if (wait_ == 0) return;
  scheduler_.cancel(wait_);
  wait_ = 0;
}

void KingdomTaskSpeechBubble::setAutoCloses(bool autoCloses) {
  if (autoCloses == autoCloses_) return;
  // Read before cancelWait(), which resets wait_.
  const bool wasWaiting = wait_ != 0;
  cancelWait();
  autoCloses_ = autoCloses;
  // A cancelled wait ends like a finished one.
  if (wasWaiting) {
    close();
    return;
  }
  startWait();
}

void KingdomTaskSpeechBubble::close() {
  if (!shown_) return;
  // Must be read before shown_ changes: without a running value, presence() answers from shown_,
  // and the way out would start at 0 instead of 1.
  const double at = presence();
  shown_ = false;
  cancelWait();
  // What is going takes no click and no longer changes.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  if (presence_ || tick_) ScaleEffect::on(this)->keepPicture();
  glide(0, kCloseSpring, at);
  // Told last, when the bubble already counts as closed, so a close() from the callback does
  // nothing and the owner hears of it once.
  if (onClose_) onClose_();
}

void KingdomTaskSpeechBubble::setAnimationTick(AnimationTick* tick) {
  tick_ = tick;
  if (presence_) presence_->setTick(tick);
}

void KingdomTaskSpeechBubble::appear(const Spring& spring) {
  if (!shown_) return;
  // The start at 0 is explicit because a bubble that has not moved yet reports a presence of 1.
  glide(1, spring, 0.0);
}

void KingdomTaskSpeechBubble::leave(const Spring& spring) {
  if (leaving_) return;
  // Set before close(): without a tick the way out can end inside that call, and followPresence()
  // must already know to delete the bubble.
  leaving_ = true;
  if (shown_) {
    close();
    // Its own way out gives way to the owner's.
    if (presence_ && presence_->moving()) glide(0, spring);
    return;
  }
  // Already closed, so the owner is not told again. glide() ends in followPresence(), which
  // deletes the bubble once it rests at 0.
  glide(0, spring);
}

double KingdomTaskSpeechBubble::presence() const {
  if (presence_) return presence_->value();
  return shown_ ? 1 : 0;
}

void KingdomTaskSpeechBubble::glide(double target, const Spring& spring, std::optional<double> from) {
  // Taken before the old value is deleted below, so that a change of spring carries on from the
  // same place.
  const double at = from.value_or(presence());
  if (!presence_ || presenceSpring_ != spring) {
    delete presence_;
    presence_ = new EasedValue(tick_, spring, at, this);
    presenceSpring_ = spring;
    connect(presence_, &EasedValue::moved, this, &KingdomTaskSpeechBubble::followPresence);
  } else {
    // A start of its own, not a step of the way.
    const QSignalBlocker quiet(presence_);
    presence_->jumpTo(at);
  }
  presence_->moveTo(target);
  // Applies the starting state at once instead of waiting for the next moved signal, and settles
  // things if there is no way to go.
  followPresence();
}

void KingdomTaskSpeechBubble::followPresence() {
  const double p = presence_->value();
  if (!presence_->moving()) {
    // Standing or gone, it is drawn as itself.
    setGraphicsEffect(nullptr);
    if (p > 0) return;
    hide();
    // Deferred because this can run from a signal of presence_, a child that would be destroyed
    // with the bubble.
    if (leaving_) deleteLater();
    return;
  }
  ScaleEffect* effect = ScaleEffect::on(this);
  // Halfway, the scale is 0.98 + 0.02 × 0.5 = 0.99. An overshoot to 1.1 gives 1.002, while the
  // opacity is held at 1.
  effect->setScale(kFromScale + (1 - kFromScale) * p);
  effect->setOpacity(std::clamp(p, 0.0, 1.0));
}

double KingdomTaskSpeechBubble::column() const {
  if (!column_) column_ = textColumnWidth(text_);
  return *column_;
}

QStringList KingdomTaskSpeechBubble::shownLines() const {
  if (lines_) return *lines_;
  // Each line end of the text starts a line, then the lines wrap to the
  // column.
  const QString prepared = TitleText::withLineSeparators(text_);
  QTextLayout layout(prepared, textFont());
  QTextOption option;
  // Breaks between words where it can, and inside a word that is wider than the column.
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  const qreal width = column();
  QStringList lines;
  layout.beginLayout();
  // Text past the sixth line is dropped without a mark.
  while (lines.size() < kMaxLines) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    // Shown as written, less the space a wrap broke at and the line's end.
    QString shown = prepared.mid(line.textStart(), line.textLength());
    while (!shown.isEmpty() && shown.back().isSpace()) shown.chop(1);
    lines.append(shown);
  }
  layout.endLayout();
  // At least one line, so that callers can count on a non-empty result.
  if (lines.isEmpty()) lines.append(QString());
  lines_ = lines;
  return lines;
}

QRectF KingdomTaskSpeechBubble::cardRect() const {
  const int lines = int(shownLines().size());
  // At least the button's 18 plus the 1 it sits lower than the text, so it fits beside a single
  // short line.
  const qreal textHeight = std::max<qreal>(lines * QFontMetricsF(textFont()).lineSpacing(), kCloseSize + 1);
  const qreal width = 2 * kPaddingX + column() + kSpacing + kCloseSize;
  return {qreal(kShadowRoom), qreal(kShadowRoom), width, 2 * kPaddingY + textHeight};
}

QSize KingdomTaskSpeechBubble::sizeHint() const {
  const QRectF card = cardRect();
  // Below the card come the tail, 9 less the 1 it overlaps, then 9 + 5 of room: with the inset
  // above, the widget is 22 taller than the card rounded up.
  return QSize(int(std::ceil(card.width())) + 2 * kShadowRoom,
               int(std::ceil(card.height())) + kTailSize.height() - 1 + kShadowRoom + kShadowRadius);
}

void KingdomTaskSpeechBubble::paintEvent(QPaintEvent*) {
  if (presence() <= 0) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF card = cardRect();
  KingdomTaskPaint::softShadow(p, card, kCornerRadius, Theme::color(Theme::primary, this), 0.18, kShadowRadius,
                               {0, kShadowDrop});
  const QColor fill = KingdomTaskPaint::withOpacity(Theme::color(Theme::cardElevated, this), 0.96);
  const QColor edge = KingdomTaskPaint::withOpacity(Theme::color(tint_, this), 0.62);
  const QPainterPath shape = KingdomTaskPaint::roundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius);
  p.fillPath(shape, fill);
  p.setPen(QPen(edge, 1));
  p.drawPath(shape);

  // The tail, over the card's bottom border where they meet; its top edge
  // is not stroked so it reads as part of the card.
  const QPointF tailTop(card.center().x() - kTailSize.width() / 2.0, card.bottom() - 1);
  QPainterPath tail;
  tail.moveTo(tailTop);
  tail.lineTo(tailTop + QPointF(kTailSize.width(), 0));
  tail.lineTo(tailTop + QPointF(kTailSize.width() / 2.0, kTailSize.height()));
  tail.closeSubpath();
  p.fillPath(tail, fill);
  QPainterPath tailEdge;
  // Left open, down one side and up the other, so the pen draws no line across the top.
  tailEdge.moveTo(tailTop);
  tailEdge.lineTo(tailTop + QPointF(kTailSize.width() / 2.0, kTailSize.height()));
  tailEdge.lineTo(tailTop + QPointF(kTailSize.width(), 0));
  p.drawPath(tailEdge);

  p.setFont(textFont());
  p.setPen(Theme::color(Theme::text, this));
  const qreal lineHeight = QFontMetricsF(textFont()).lineSpacing();
  qreal y = card.top() + kPaddingY;
  for (const QString& line : shownLines()) {
    p.drawText(QRectF(card.left() + kPaddingX, y, column(), lineHeight),
               Qt::AlignLeft | Qt::AlignVCenter, line);
    y += lineHeight;
  }
}
