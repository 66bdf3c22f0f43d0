/*
 * Builds one checkable button per choice and keeps buttons and values in two lists that share an
 * index. Clicks and calls from the owner both go through setChosen(), and restyle() then derives
 * every segment's look from chosen_. The track behind the segments is painted by the widget
 * itself.
 */
#include "app/ui/segmented_choice.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include "app/ui/panel_button.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"

namespace {

constexpr int kInset = 2;

}  // namespace

SegmentedChoice::SegmentedChoice(const QList<QPair<QString, int>>& choices, QWidget* parent)
    : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(kInset, kInset, kInset, kInset);
  row->setSpacing(kInset);
  for (const auto& choice : choices) {
    const QString& title = choice.first;
    const int value = choice.second;
    auto* segment = new PanelButton(PanelStyle{}, this);
    segment->setObjectName(QStringLiteral("segment%1").arg(value));
    segment->setCheckable(true);
    segment->setText(title);
    segment->setAccessibleName(title);
    segment->row()->setContentsMargins(12, 5, 12, 5);
    auto* text = new ThemedText(title, Theme::body(12), Theme::textDim, segment);
    text->setAlignment(Qt::AlignCenter);
    segment->add(text, 1);
    segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A click on a checkable button toggles it first, so clicking the chosen segment would uncheck
    // it; setChosen() checks it again through restyle(). It runs before the signal, so a slot
    // already reads the new value from chosen(). The signal is also sent when the choice stays the
    // same.
    connect(segment, &QAbstractButton::clicked, this, [this, value] {
      setChosen(value);
      emit picked(value);
    });
    row->addWidget(segment, 1);
    segments_.append(segment);
    values_.append(value);
  }
  // The first choice starts chosen, without a signal; with no choices chosen_ stays 0.
  if (!values_.isEmpty()) chosen_ = values_.first();
  restyle();
}

void SegmentedChoice::setChosen(int value) {
  // A value that no segment carries leaves the choice as it was.
  if (!values_.contains(value)) return;
  chosen_ = value;
  restyle();
}

void SegmentedChoice::restyle() {
  for (qsizetype i = 0; i < segments_.size(); ++i) {
    PanelButton* segment = segments_[i];
    const bool on = values_[i] == chosen_;
    segment->setChecked(on);
    segment->setPanelStyle(on ? PanelStyle{.fill = Theme::primary, .capsule = true}
                              : PanelStyle{.capsule = true});
    if (auto* text = segment->findChild<ThemedText*>())
      text->setColor(on ? Theme::onAccentText : Theme::textDim);
  }
  update();
}

void SegmentedChoice::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Half a pixel in on each side, so that the 1-pixel outline lies within the widget: a height of
  // 30 gives a track of 29 with ends of radius 14.5.
  const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath path;
  path.addRoundedRect(track, track.height() / 2, track.height() / 2);
  p.fillPath(path, Theme::color(Theme::card, this));
  QColor edge = Theme::color(Theme::border, this);
  edge.setAlphaF(0.25f);
  p.setPen(QPen(edge, 1));
  p.drawPath(path);
}
