/*
 * Shows an appointment above the quest made from it and animates the quest card into view. The
 * constructor builds the page with the cards hidden and starts an asynchronous look for a real
 * event; its result, a click on the sample button and a change of mode all end in recompute().
 * That method forges the quest, refreshes the texts and restarts the reveal, which the shared
 * animation tick then drives. DemoForge holds the appointment and the quest, so the widgets just
 * mirror it.
 */
#include "social/onboarding/demo_step.h"

#include <QCoroTask>
#include <QVBoxLayout>

#include "app/ui/animation_tick.h"
#include "app/ui/localized.h"
#include "app/ui/panel_button.h"
#include "app/ui/spring_easing.h"
#include "app/ui/symbol_view.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "platform/clock/clock.h"
#include "social/onboarding/demo_quest_card.h"
#include "social/onboarding/onboarding_layout.h"
#include "social/onboarding/onboarding_model.h"

namespace {

constexpr Spring kReveal{0.42, 0.68};

}  // namespace

DemoStep::DemoStep(OnboardingModel& model, AnimationTick& tick, std::function<void()> onBack,
                   std::function<void()> onContinue, QWidget* parent)
    : QWidget(parent), model_(model), tick_(tick), forgedMode_(model.rpgMode()) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(40, 28, 40, 28);
  column->setSpacing(20);
  column->addStretch(1);

  auto* header = new QVBoxLayout;
  header->setSpacing(9);
  header->addWidget(OnboardingLayout::title(localized("Voici la magie"), 24, this), 0, Qt::AlignHCenter);
  // No appointment is known yet, so this starts with the wording for a sample; showEventCards()
  // replaces it once the look has ended.
  subtitle_ =
      OnboardingLayout::sentence(forge_.subtitle(model_.rpgMode()), 13, Theme::textDim, kColumnWidth, this);
  header->addWidget(subtitle_, 0, Qt::AlignHCenter);
  column->addLayout(header);

  cards_ = new QWidget(this);
  cards_->setFixedWidth(kColumnWidth);
  auto* cards = new QVBoxLayout(cards_);
  cards->setContentsMargins(0, 0, 0, 0);
  cards->setSpacing(12);
  auto* before =
      new PanelBox({.fill = Theme::card, .stroke = Theme::border, .strokeWidth = 1.5, .radius = 12}, cards_);
  before->setObjectName(QStringLiteral("demo-event"));
  auto* beforeRow = new QHBoxLayout;
  beforeRow->setContentsMargins(12, 12, 12, 12);
  beforeRow->setSpacing(12);
  auto* tile =
      new PanelBox({.fill = Theme::card, .stroke = Theme::border, .strokeWidth = 1.5, .radius = 9}, before);
  tile->setFixedSize(36, 36);
  tile->column()->addWidget(new SymbolView(QStringLiteral("calendar"), 17, Theme::textDim, tile), 0,
                            Qt::AlignCenter);
  beforeRow->addWidget(tile);
  auto* words = new QVBoxLayout;
  words->setSpacing(2);
  eventTitle_ = new ThemedText(QString(), Theme::body(14, true), Theme::text, before);
  eventTime_ = new ThemedText(QString(), Theme::body(11), Theme::textFaint, before);
  words->addWidget(eventTitle_);
  words->addWidget(eventTime_);
  beforeRow->addLayout(words, 1);
  before->column()->addLayout(beforeRow);
  cards->addWidget(before);
  cards->addWidget(new SymbolView(QStringLiteral("arrow.down"), 15, Theme::textFaint, cards_), 0,
                   Qt::AlignHCenter);
  after_ = new DemoQuestCard(cards_);
  after_->setObjectName(QStringLiteral("demo-quest"));
  after_->hide();
  cards->addWidget(after_);
  // Stays hidden until there is an appointment to show, so the empty labels are not seen while the
  // look is under way.
  cards_->hide();
  column->addWidget(cards_, 0, Qt::AlignHCenter);

  sample_ = new PanelButton({}, this);
  sample_->row()->setSpacing(6);
  sample_->add(new SymbolView(QStringLiteral("dice"), 14, Theme::primary, sample_));
  sampleTitle_ = new ThemedText(forge_.sampleButtonTitle(), Theme::body(12, true), Theme::primary, sample_);
  sample_->add(sampleTitle_);
  sample_->setText(sampleTitle_->text());
  sample_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  connect(sample_, &QAbstractButton::clicked, this, &DemoStep::reroll);
  column->addWidget(sample_, 0, Qt::AlignHCenter);

  auto* footer = new QHBoxLayout;
  OnboardingLayout::backAndContinue(footer, this, false, std::move(onBack), std::move(onContinue));
  column->addLayout(footer);
  column->addStretch(1);

  // A mode chosen while the step shows forges the same appointment again.
  connect(&model_, &OnboardingModel::changed, this, [this] {
    // The model's signal carries no detail, so the mode is compared with the one last forged;
    // other changes must not restart the reveal. Before the first look ends there is nothing to
    // forge, and recompute() will read the current mode then.
    if (model_.rpgMode() == forgedMode_ || !forge_.event()) return;
    recompute();
  });
  loadInitial();
}

void DemoStep::loadInitial() {
  // Passing this as context ties the callback to the step: if the step is destroyed before the
  // look ends, the callback is not run.
  QCoro::connect(model_.nextEventForPreview(), this, [this](std::optional<DayEvent> found) {
    const Clock& clock = model_.clock();
    forge_.show(found, clock.now(), clock.timeZone());
    recompute();
  });
}

void DemoStep::reroll() {
  const Clock& clock = model_.clock();
  forge_.reroll(clock.now(), clock.timeZone());
  recompute();
}

void DemoStep::showEventCards() {
  const Clock& clock = model_.clock();
  const RPGMode mode = model_.rpgMode();
  subtitle_->setText(forge_.subtitle(mode));
  // The two sentences can wrap to different numbers of lines, so the minimum height is taken again
  // from the new text at the column's width.
  subtitle_->setMinimumHeight(subtitle_->heightForWidth(kColumnWidth));
  sampleTitle_->setText(forge_.sampleButtonTitle());
  // The button's own text is kept equal to the label drawn inside it.
  sample_->setText(sampleTitle_->text());
  sample_->updateGeometry();
  if (!forge_.event()) return;
  eventTitle_->setText(forge_.event()->title);
  eventTime_->setText(forge_.timeLine(clock.now(), clock.timeZone()));
  cards_->show();
}

void DemoStep::recompute() {
  // Recorded before forging, so that later model changes are compared with the mode in use.
  forgedMode_ = model_.rpgMode();
  if (!forge_.forge(forgedMode_, model_.clock().timeZone())) return;
  showEventCards();
  after_->setQuest(*forge_.quest());
  after_->show();
  // Hidden at once, then the spring after a short wait.
  revealed_ = false;
  after_->setReveal(0);
  // If the tick reads 1000 now, the spring starts at 1120: a tick at 1100 gives -0.02 s and leaves
  // the card hidden, one at 1320 gives 0.2 s.
  revealStartMs_ = tick_.now() + kRevealDelayMs;
  const double settling = kReveal.settlingDuration();
  // The callback outlives this call, so settling is captured by value. The start time is a member,
  // and a new recompute() moves it.
  tick_.subscribe(this, [this, settling](qint64 nowMs) {
    const double seconds = double(nowMs - revealStartMs_) / 1000;
    if (seconds <= 0) return;
    if (seconds >= settling) {
      // Ends on exactly 1, whatever small offset the spring still has, and then stops listening to
      // the tick.
      after_->setReveal(1);
      revealed_ = true;
      tick_.unsubscribe(this);
      return;
    }
    after_->setReveal(kReveal.value(seconds));
  });
  // The card is still at reveal 0 here; revealed() turns true later, from the tick.
  emit forged();
}
