#include "calendar/sidebar/linear_work_block_planner.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "calendar/sidebar/linear_sheet.h"
#include "rules/core/calendar_time.h"
#include "rules/core/loc.h"
#include "rules/linear/linear_work_block.h"

LinearWorkBlockPlanner::LinearWorkBlockPlanner(const LinearWorkBlockDraft& draft, QTimeZone zone,
                                               std::function<void()> onCancel, OnCreate onCreate,
                                               QWidget* parent)
    : QWidget(parent), zone_(std::move(zone)), onCreate_(std::move(onCreate)) {
  QVBoxLayout* column = LinearSheet::column(this);
  LinearSheet::addHeader(column, QString::fromUtf8("\u2694\uFE0F"), Theme::primary,
                         Loc::string("linearPlanner.title", "Passage en combat"), draft.issue, draft.state,
                         this);

  const QDateTime suggested = draft.suggestedStart.toTimeZone(zone_);
  auto* form = new QFormLayout;
  form->setSpacing(10);
  day_ = new QDateEdit(suggested.date(), this);
  day_->setCalendarPopup(true);
  time_ = new QTimeEdit(suggested.time(), this);
  time_->setDisplayFormat(QStringLiteral("HH:mm"));
  duration_ = new QComboBox(this);
  const struct {
    const char* key;
    const char* text;
    qint64 minutes;
  } lengths[] = {{"sideQuests.block30", "30 min", 30},
                 {"sideQuests.block60", "1 h", 60},
                 {"sideQuests.block90", "1 h 30", 90},
                 {"sideQuests.block120", "2 h", 120},
                 {"linearPlanner.block180", "3 h", 180}};
  for (const auto& l : lengths) duration_->addItem(Loc::string(l.key, l.text), QVariant(l.minutes));
  const int chosen = duration_->findData(QVariant(draft.suggestedDuration));
  if (chosen >= 0) duration_->setCurrentIndex(chosen);
  for (QWidget* field :
       {static_cast<QWidget*>(day_), static_cast<QWidget*>(time_), static_cast<QWidget*>(duration_)})
    field->setFont(Theme::body(12));
  form->addRow(
      LinearSheet::label(Loc::string("linearPlanner.day", "Jour"), Theme::body(12), Theme::text, this), day_);
  form->addRow(
      LinearSheet::label(Loc::string("linearPlanner.start", "Début"), Theme::body(12), Theme::text, this),
      time_);
  form->addRow(
      LinearSheet::label(Loc::string("linearPlanner.length", "Durée"), Theme::body(12), Theme::text, this),
      duration_);
  column->addLayout(form);

  QLabel* hint = LinearSheet::label(
      Loc::string("linearPlanner.hint",
                  "Créneau proposé automatiquement à partir des trous du calendrier visible."),
      Theme::body(11), Theme::textFaint, this);
  hint->setWordWrap(true);
  column->addWidget(hint);

  auto* buttons = new QHBoxLayout;
  cancel_ = new QPushButton(Loc::string("linearPlanner.cancel", "Annuler"), this);
  cancel_->setFlat(true);
  confirm_ = new QPushButton(Loc::string("linearPlanner.confirm", "Bloquer le temps"), this);
  confirm_->setDefault(true);
  buttons->addWidget(cancel_);
  buttons->addStretch(1);
  buttons->addWidget(confirm_);
  column->addLayout(buttons);
  connect(cancel_, &QPushButton::clicked, this, [onCancel = std::move(onCancel)] {
    if (onCancel) onCancel();
  });
  connect(confirm_, &QPushButton::clicked, this, &LinearWorkBlockPlanner::confirm);
}

QDateTime LinearWorkBlockPlanner::combine(const QDateTime& day, const QDateTime& time,
                                          const QTimeZone& zone) {
  return LinearWorkBlock::combine(day, time, zone);
}

void LinearWorkBlockPlanner::confirm() {
  // The pickers hold wall-clock values of the screen's zone.
  const QDateTime day(day_->date(), QTime(12, 0), zone_);
  const QDateTime time(day_->date(), time_->time(), zone_);
  const qint64 minutes = duration_->currentData().toLongLong();
  if (onCreate_) onCreate_(combine(day, time, zone_), minutes);
}

void LinearWorkBlockPlanner::paintEvent(QPaintEvent*) { LinearSheet::paintBackground(*this); }
