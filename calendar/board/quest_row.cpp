/*
 * Shows one quest as a line painted by hand, with a join button under it when a meeting was found.
 * The row works out the accent and hands it to the line, which prepares its texts once and
 * afterwards just paints them. A left click on the line runs a callback that the row turns into
 * its detailRequested signal, while the join button calls its own function with the meeting's URL.
 * Nothing here is updated in place: the values are fixed at construction, so a changed quest or
 * title mode needs a new row.
 */
#include "calendar/board/quest_row.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/ui/icon_catalogue.h"
#include "app/ui/pixel_sprite.h"
#include "app/ui/theme.h"
#include "calendar/board/quest_board_model.h"

namespace {

constexpr int kLineMinHeight = 48;
constexpr double kBarWidth = 3;
constexpr double kTimeWidth = 38;
constexpr double kSprite = 18;
constexpr double kSpacing = 10;

}  // namespace

// The clickable line: painted in one piece, so that a long name or title is
// cut at its end rather than pushing the pill out.
class QuestRowLine : public QWidget {
 public:
  QuestRowLine(const Quest& quest, bool highlighted, ColorPair accent, const QTimeZone& zone,
               CalendarTitleMode titleMode, QWidget* parent)
      : QWidget(parent),
        quest_(quest),
        highlighted_(highlighted),
        accent_(accent),
        names_(QuestRowText::names(quest, titleMode)) {
    setMinimumHeight(kLineMinHeight);
    setCursor(Qt::PointingHandCursor);
    // The texts are painted, not held by labels, so assistive tools would find no name without
    // this.
    setAccessibleName(names_.first);
    time_ = QuestRowText::time(quest.startDate, zone);
    xp_ = QuestRowText::xp(quest.baseXp);
  }

  // The width is just a starting value. The layout stretches the line, and painting fits the name
  // to the real width.
  QSize sizeHint() const override { return {200, kLineMinHeight}; }
  bool highlighted() const { return highlighted_; }
  const QPair<QString, QString>& names() const { return names_; }
  std::function<void()> onClick;

 protected:
  // Qt sends the release to the widget that took the press, even when the pointer has left it. The
  // bounds test lets the user cancel by dragging away. The callback runs last, so nothing of the
  // line is used after it.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick)
      onClick();
  }

  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor accent = Theme::color(accent_, this);
    const QRectF box = rect();
    if (highlighted_) {
      QColor tint = accent;
      tint.setAlphaF(0.13f);
      QPainterPath path;
      path.addRoundedRect(box, 8, 8);
      p.fillPath(path, tint);
    }
    // The left edge of the next part, moved on after each: the bar at 4, the time at 17, the
    // sprite at 65 and the name at 93.
    double x = 4;
    // The colour bar, the full height but 8 above and below.
    QPainterPath bar;
    bar.addRoundedRect(QRectF(x, 8, kBarWidth, box.height() - 16), 1.5, 1.5);
    p.fillPath(bar, accent);
    x += kBarWidth + kSpacing;
    p.setFont(Theme::body(12, true));
    p.setPen(Theme::color(Theme::primary, this));
    p.drawText(QRectF(x, 0, kTimeWidth, box.height()), Qt::AlignLeft | Qt::AlignVCenter, time_);
    x += kTimeWidth + kSpacing;
    // Centred by height: in a line of 48 the sprite starts at 15. The quest's emoji is passed
    // along with the sprite's key.
    PixelSprite::paint(p, QRectF(x, (box.height() - kSprite) / 2, kSprite, kSprite),
                       std::optional<QString>(QStringLiteral("archetype_") + quest_.archetypeId), quest_.emoji);
    x += kSprite + kSpacing;

    // The pill at the trailing edge, 8 in.
    const QFont pillFont = Theme::body(10, true);
    // The emoji is measured and drawn with the widget's own font at 10 pixels, not the pill's
    // font, so the two widths have to be measured apart.
    QFont emojiFont = font();
    emojiFont.setPixelSize(10);
    const double emojiWidth = QFontMetricsF(emojiFont).horizontalAdvance(quest_.threat.emoji);
    const double xpWidth = QFontMetricsF(pillFont).horizontalAdvance(xp_);
    const double pillHeight = QFontMetricsF(pillFont).height() + 6;
    // Padding, emoji, gap, XP, padding: an emoji 12 wide and a text 20 wide give 7 + 12 + 3 + 20 +
    // 7 = 49. In a line of 300 the pill then starts at 300 - 8 - 49 = 243.
    const double pillWidth = 7 + emojiWidth + 3 + xpWidth + 7;
    const QRectF pill(box.width() - 8 - pillWidth, (box.height() - pillHeight) / 2, pillWidth, pillHeight);
    QPainterPath capsule;
    // A radius of half the height turns both ends into half circles.
    capsule.addRoundedRect(pill, pillHeight / 2, pillHeight / 2);
    p.fillPath(capsule, Theme::color(Theme::cardElevated, this));
    QColor stroke = Theme::color(Theme::border, this);
    stroke.setAlphaF(0.12f);
    p.setPen(QPen(stroke, 1));
    p.drawPath(capsule);
    p.setFont(emojiFont);
    p.setPen(Theme::color(Theme::text, this));
    p.drawText(QRectF(pill.left() + 7, pill.top(), emojiWidth, pill.height()), Qt::AlignCenter,
               quest_.threat.emoji);
    p.setFont(pillFont);
    p.setPen(Theme::color(Theme::textDim, this));
    p.drawText(QRectF(pill.left() + 7 + emojiWidth + 3, pill.top(), xpWidth, pill.height()), Qt::AlignCenter,
               xp_);

    // The name over the other one (none for real titles), each on one line
    // cut at its end.
    const double textWidth = std::max(0.0, pill.left() - 6 - x);
    const QFont nameFont = Theme::body(13, true);
    const QFont titleFont = Theme::body(10);
    const QFontMetricsF nameMetrics(nameFont), titleMetrics(titleFont);
    const bool under = !names_.second.isEmpty();
    // The one or two lines are centred as a block. With heights of 16 and 12 the block is 16 + 1 +
    // 12 = 29 and starts at 9.5 in a line of 48; the name alone would start at 16.
    const double block = nameMetrics.height() + (under ? 1 + titleMetrics.height() : 0);
    const double top = (box.height() - block) / 2;
    p.setFont(nameFont);
    p.setPen(Theme::color(Theme::text, this));
    p.drawText(QRectF(x, top, textWidth, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
               nameMetrics.elidedText(names_.first, Qt::ElideRight, textWidth));
    if (!under) return;
    p.setFont(titleFont);
    p.setPen(Theme::color(Theme::textFaint, this));
    p.drawText(QRectF(x, top + nameMetrics.height() + 1, textWidth, titleMetrics.height()),
               Qt::AlignLeft | Qt::AlignVCenter,
               titleMetrics.elidedText(names_.second, Qt::ElideRight, textWidth));
  }

 private:
  // A copy, so that later repaints do not depend on the list the quest came from.
  Quest quest_;
  bool highlighted_;
  ColorPair accent_;
  QPair<QString, QString> names_;
  QString time_;
  QString xp_;
};

namespace {

// "Rejoindre <service>" across the row under the line, with the video mark
// before it and an arrow at its end.
class JoinMeetingButton : public QAbstractButton {
 public:
  JoinMeetingButton(const QString& text, QWidget* parent) : QAbstractButton(parent) {
    setText(text);
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    // Measured with the same font that paintEvent uses; the two must change together or the text
    // no longer fits its height.
    setFixedHeight(int(QFontMetricsF(Theme::body(11, true)).height()) + 12);
  }
  // QAbstractButton gives no usable hint of its own. The height is already fixed by the
  // constructor, so it can be returned here.
  QSize sizeHint() const override { return {200, height()}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor primary = Theme::color(Theme::primary, this);
    QColor fill = primary, stroke = primary;
    fill.setAlphaF(isDown() ? 0.2f : 0.12f);
    stroke.setAlphaF(0.35f);
    // Half a pixel in on each side, so that the outline, one wide and centred on the path, stays
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(box, 7, 7);
    p.fillPath(path, fill);
    p.setPen(QPen(stroke, 1));
    p.drawPath(path);
    const double mid = box.center().y();
    IconCatalogue::paint(p, QRectF(9, mid - 5, 10, 10), QStringLiteral("video.fill"), primary);
    p.setFont(Theme::body(11, true));
    p.setPen(primary);
    // Starts after the icon at 25 and ends 6 before the arrow: in a button of 300 the text is 251
    // wide and stops at 276, with the arrow at 282.
    p.drawText(QRectF(9 + 10 + 6, 0, width() - 9 - 10 - 6 - 9 - 9 - 6, height()), Qt::AlignLeft | Qt::AlignVCenter,
               text());
    IconCatalogue::paint(p, QRectF(width() - 9 - 9, mid - 4.5, 9, 9), QStringLiteral("arrow.up.right"), primary);
  }
};

}  // namespace

QuestRow::QuestRow(const Quest& quest, bool highlighted, std::optional<DayEvent> dayEvent,
                   std::optional<MeetingLink> meeting, const QTimeZone& zone, CalendarTitleMode titleMode,
                   std::function<void(const QUrl&)> openMeeting, QWidget* parent)
    : QWidget(parent), quest_(quest), dayEvent_(std::move(dayEvent)) {
  setObjectName(QStringLiteral("quest-row"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, meeting ? 2 : 0);
  column->setSpacing(5);
  // Reads the member, because the parameter was moved into it above. Without an event there is no
  // calendar colour, and the accent falls back to the rarity's.
  const std::optional<QString> colour = dayEvent_ ? dayEvent_->calendarColorHex.toOptional() : std::nullopt;
  line_ =
      new QuestRowLine(quest, highlighted, QuestRowText::accent(colour, quest.rarity), zone, titleMode, this);
  // The line is a child of this row and goes with it, so the captured pointer stays good for as
  // long as the line can call it.
  line_->onClick = [this] { emit detailRequested(); };
  column->addWidget(line_);
  if (meeting) {
    auto* join = new JoinMeetingButton(QuestRowText::join(meeting->provider), this);
    join->setObjectName(QStringLiteral("join-meeting"));
    // The connection owns the function and a copy of the URL, so a click does not depend on the
    // constructor's arguments. An empty function makes the click do nothing.
    connect(join, &QAbstractButton::clicked, this,
            [openMeeting = std::move(openMeeting), url = meeting->url] {
              if (openMeeting) openMeeting(url);
            });
    auto* inset = new QHBoxLayout;
    // The 8 on the right lines the button's end up with the pill's, which is also 8 from the edge.
    inset->setContentsMargins(51, 0, 8, 0);
    inset->addWidget(join);
    column->addLayout(inset);
    join_ = join;
  }
}

bool QuestRow::highlighted() const { return line_->highlighted(); }

// Refers into the line, so the result is good only while this row exists; a refresh of the board
// deletes it.
const QPair<QString, QString>& QuestRow::names() const { return line_->names(); }

QWidget* QuestRow::line() const { return line_; }
