/*
 * Lays out one booking as a rounded card. The constructor reads the row once and builds the status
 * mark, name, badge and detail texts, then the note field and the buttons when the row calls for
 * them. Nothing refreshes these widgets from a new row later, so a changed booking needs a new
 * view. The mark and the badge look their colour up at each paint, and the buttons only pass their
 * clicks on to the two callbacks.
 */
#include "calendar/openings/openings_booking_row_view.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>

#include "app/ui/icon_catalogue.h"
#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "calendar/openings/openings_sheet_parts.h"

using namespace OpeningsSheetParts;

namespace {

// The status symbol on a faint disc of its colour.
class StatusMark : public QWidget {
 public:
  StatusMark(QString symbol, ColorPair color, QWidget* parent)
      : QWidget(parent), symbol_(std::move(symbol)), color_(color) {
    setFixedSize(24, 24);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor disc = Theme::color(color_, this);
    disc.setAlphaF(0.14);
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(rect());
    // Taking 4.5 off each side of the 24 by 24 disc leaves a 15 by 15 square for the symbol.
    IconCatalogue::paint(p, QRectF(rect()).adjusted(4.5, 4.5, -4.5, -4.5), symbol_,
                         Theme::color(color_, this));
  }

 private:
  QString symbol_;
  ColorPair color_;
};

// The status text on a capsule of its colour.
class Badge : public QWidget {
 public:
  Badge(QString text, ColorPair color, QWidget* parent)
      : QWidget(parent), text_(std::move(text)), color_(color) {
    setFont(Theme::body(10, true));
    const QFontMetrics metrics(font());
    // Measured once, in the badge's own font, which is why the font is set first. The text gets 7
    // pixels at each side and 3 above and below: one 40 wide gives a badge 54 wide.
    setFixedSize(metrics.horizontalAdvance(text_) + 14, metrics.height() + 6);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = Theme::color(color_, this);
    fill.setAlphaF(0.12);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    p.setPen(Theme::color(color_, this));
    p.drawText(rect(), Qt::AlignCenter, text_);
  }

 private:
  QString text_;
  ColorPair color_;
};

// The guest's note, at most three lines, the last one cut, on a raised
// rounded field.
class NoteView : public QWidget {
 public:
  static constexpr int kMaxLines = 3;
  static constexpr int kInset = 8;

  NoteView(QString note, QWidget* parent) : QWidget(parent), note_(std::move(note)) {
    setFont(Theme::body(11));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The flag makes a layout ask heightForWidth(), and the fixed vertical policy then gives the
    // note just the height its wrapped lines need.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
  }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override {
    // The inner width has to be the one paintEvent() uses, or the painted lines would not match
    // the height reserved. At 200 wide the text wraps at 184, and three lines of 14 need 3 * 14 +
    // 16 = 58.
    return int(lines(width - 2 * kInset).size()) * lineHeight() + 2 * kInset;
  }
  QSize sizeHint() const override { return {200, heightForWidth(200)}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = Theme::color(Theme::raised, this);
    fill.setAlphaF(0.65);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()), 8, 8);
    p.setPen(Theme::color(Theme::textDim, this));
    int y = kInset;
    for (const QString& line : lines(width() - 2 * kInset)) {
      p.drawText(QRect(kInset, y, width() - 2 * kInset, lineHeight()), Qt::AlignLeft | Qt::AlignVCenter,
                 line);
      y += lineHeight();
    }
  }

 private:
  int lineHeight() const { return QFontMetrics(font()).lineSpacing(); }

  // Wrapped at words (line breaks kept), at most three; the third ends in
  // an ellipsis when text remains.
  QStringList lines(int width) const {
    QStringList out;
    // A view no wider than its two insets has no room for text: no lines, and a height of the
    // insets alone.
    if (width <= 0) return out;
    const QFontMetrics metrics(font());
    // QTextLayout breaks at the separator character, not at a plain newline. One character
    // replaces one, so the positions the layout gives are valid in `text`.
    const QString text = QString(note_).replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(text, font());
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      if (out.size() == kMaxLines - 1) {
        // The third line takes all the rest of the note, its breaks and runs of spaces folded into
        // single spaces, and is cut only when that is too wide. Four short lines a, b, c and d
        // show as a, b and "c d".
        out.append(metrics.elidedText(text.mid(line.textStart()).simplified(), Qt::ElideRight, width));
        break;
      }
      // Trimming drops the space or separator the line was broken at.
      out.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return out;
  }

  QString note_;
};

}  // namespace

OpeningsBookingRowView::OpeningsBookingRowView(OpeningsBookingRow row, std::function<void()> onApprove,
                                               std::function<void()> onDecline, AnimationTick* tick,
                                               QWidget* parent)
    : QWidget(parent), row_(std::move(row)) {
  // The body reads row_, since `row` has been moved from by now.
  const ColorPair status = toneColor(row_.statusColor);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(11, 11, 11, 11);
  column->setSpacing(8);

  auto* first = new QHBoxLayout;
  first->setSpacing(10);
  first->addWidget(new StatusMark(row_.iconName, status, this), 0, Qt::AlignTop);
  auto* lines = new QVBoxLayout;
  lines->setSpacing(3);
  auto* nameLine = new QHBoxLayout;
  nameLine->setSpacing(7);
  auto* name = new ElidedText(Theme::body(13, true), Theme::text, Qt::ElideRight, this);
  name->setText(row_.nameLabel);
  name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  nameLine->addWidget(name, 0, Qt::AlignVCenter);
  nameLine->addWidget(new Badge(row_.statusLabel, status, this), 0, Qt::AlignVCenter);
  // The stretch takes the spare width, so the badge stays beside the name instead of drifting to
  // the right edge.
  nameLine->addStretch(1);
  lines->addLayout(nameLine);
  auto* detail = new ElidedText(Theme::body(11), Theme::textDim, Qt::ElideRight, this);
  detail->setText(row_.detailLine);
  lines->addWidget(detail);
  if (!row_.request.email.isEmpty()) {
    auto* email = new ElidedText(Theme::body(11), Theme::textFaint, Qt::ElideRight, this);
    email->setText(row_.request.email);
    lines->addWidget(email);
  }
  first->addLayout(lines, 1);
  column->addLayout(first);

  if (!row_.request.note.isEmpty()) column->addWidget(new NoteView(row_.request.note, this));

  // Without buttons approve_ and decline_ stay null, and their getters return that, so a caller
  // has to check.
  if (row_.hasButtons) {
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    const QMargins padding(10, 7, 10, 7);
    approve_ = new SheetButton(localized("Accepter"),
                               {QStringLiteral("checkmark.circle.fill"), Theme::body(11, true),
                                Theme::onAccentText, Theme::primary, std::nullopt, 1, 0, 8, padding},
                               this);
    decline_ = new SheetButton(localized("Refuser"),
                               {QStringLiteral("xmark.circle"), Theme::body(11, true), Theme::ember,
                                Theme::card, Theme::ember, 0.55, 1.5, 8, padding},
                               this);
    // A disabled button emits no clicked(), so no second answer can leave this row while the first
    // one runs.
    approve_->setEnabled(!row_.isWorking);
    decline_->setEnabled(!row_.isWorking);
    // Calling an empty std::function throws, so the lambdas test it and a click without a callback
    // does nothing.
    connect(approve_, &QAbstractButton::clicked, this, [onApprove = std::move(onApprove)] {
      if (onApprove) onApprove();
    });
    connect(decline_, &QAbstractButton::clicked, this, [onDecline = std::move(onDecline)] {
      if (onDecline) onDecline();
    });
    buttons->addWidget(approve_);
    buttons->addWidget(decline_);
    if (row_.isWorking) {
      auto* spinner = new Spinner(tick, this);
      spinner->setSpinning(true);
      buttons->addWidget(spinner, 0, Qt::AlignVCenter);
    }
    buttons->addStretch(1);
    column->addLayout(buttons);
  }
}

void OpeningsBookingRowView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Theme::color(Theme::card, this));
  p.setPen(QPen(Theme::color(Theme::border, this), 1.5));
  // Inset by half the 1.5 pen, so the outline is not cut at the widget's edges.
  p.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 12, 12);
}
