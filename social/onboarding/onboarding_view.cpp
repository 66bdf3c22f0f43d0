#include "social/onboarding/onboarding_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "rules/quest/vocations.h"

namespace {

QPushButton* button(const QString& title, bool primary, QWidget* parent) {
  auto* b = new QPushButton(title, parent);
  b->setFont(Theme::body(13, true));
  b->setObjectName(primary ? QStringLiteral("onboarding-primary") : QStringLiteral("onboarding-secondary"));
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

// One selectable row of the mode, pronoun and vocation choices.
QPushButton* choiceRow(const QString& text, bool selected, QWidget* parent) {
  auto* row = new QPushButton(text, parent);
  row->setCheckable(true);
  row->setChecked(selected);
  row->setFont(Theme::body(13, selected));
  row->setMinimumHeight(40);
  row->setObjectName(QStringLiteral("onboarding-choice"));
  return row;
}

QWidget* stepFrame(QWidget* parent, const QString& title, const QString& sentence, QVBoxLayout** body) {
  auto* step = new QWidget(parent);
  auto* column = new QVBoxLayout(step);
  column->setContentsMargins(40, 24, 40, 32);
  column->setSpacing(12);
  column->addStretch();
  column->addWidget(new ThemedText(title, Theme::display(26), Theme::primary, step), 0, Qt::AlignHCenter);
  auto* text = new QLabel(sentence, step);
  text->setWordWrap(true);
  text->setAlignment(Qt::AlignCenter);
  text->setFont(Theme::body(13));
  text->setFixedWidth(440);
  column->addWidget(text, 0, Qt::AlignHCenter);
  column->addSpacing(12);
  *body = column;
  return step;
}

// "Retour" and the primary button, centred at the foot of a step.
QPushButton* footer(QVBoxLayout* column, QWidget* step, const QString& primary,
                    const std::function<void()>& back) {
  column->addStretch();
  auto* row = new QHBoxLayout;
  row->setSpacing(12);
  row->addStretch();
  if (back) {
    auto* retour = button(localized("Retour"), false, step);
    QObject::connect(retour, &QPushButton::clicked, step, back);
    row->addWidget(retour);
  }
  auto* next = button(primary, true, step);
  next->setDefault(true);
  row->addWidget(next);
  row->addStretch();
  column->addLayout(row);
  return next;
}

}  // namespace

OnboardingView::OnboardingView(Preferences& preferences, CloudKeyValueStore& cloud, TovikStore& character,
                               std::function<void()> onFinish, QWidget* parent)
    : QWidget(parent), model_(preferences, cloud, character), onFinish_(std::move(onFinish)) {
  setObjectName(QStringLiteral("onboarding"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  rebuild();
}

void OnboardingView::advance() {
  if (model_.advance()) rebuild();
}

void OnboardingView::retreat() {
  if (model_.retreat()) rebuild();
}

void OnboardingView::rebuild() {
  // The old step may be the one whose button asked for this: it goes later,
  // out of sight and out of the way.
  if (content_) {
    column_->removeWidget(content_);
    content_->hide();
    content_->setObjectName(QString());
    content_->deleteLater();
  }
  switch (model_.step()) {
    case OnboardStep::welcome:
      content_ = welcomeStep();
      break;
    case OnboardStep::mode:
      content_ = modeStep();
      break;
    case OnboardStep::persona:
      content_ = personaStep();
      break;
    case OnboardStep::permissions:
      content_ = permissionsStep();
      break;
    case OnboardStep::demo:
      content_ = demoStep();
      break;
    case OnboardStep::done:
      content_ = doneStep();
      break;
  }
  content_->setObjectName(QStringLiteral("onboarding-step-%1").arg(int(model_.step())));
  column_->addWidget(content_);
  update();
}

QWidget* OnboardingView::welcomeStep() {
  QVBoxLayout* column = nullptr;
  QWidget* step =
      stepFrame(this, localized("Bienvenue, héros"),
                localized("Kelvara transforme ton agenda en épopée : chaque rendez-vous devient une "
                          "quête, chaque journée un chapitre. Quelques autorisations et l'aventure "
                          "commence."),
                &column);
  auto* icon = new QLabel(step);
  icon->setPixmap(QIcon(QStringLiteral(":/kelvara/app/kelvara.svg")).pixmap(96, 96));
  column->insertWidget(1, icon, 0, Qt::AlignHCenter);
  QPushButton* start = footer(column, step, localized("Commencer"), {});
  connect(start, &QPushButton::clicked, this, &OnboardingView::advance);
  return step;
}

QWidget* OnboardingView::modeStep() {
  QVBoxLayout* column = nullptr;
  QWidget* step = stepFrame(
      this, localized("Ton registre d'aventure"),
      localized("Le mode habille toute l'épopée — menaces, quêtes, combats. Modifiable à tout moment."),
      &column);
  for (const auto& entry : EnumTable<RPGMode>::cases) {
    const RPGMode mode = entry.value;
    QPushButton* row = choiceRow(
        emoji(mode) + QStringLiteral("  ") + displayName(mode) + QStringLiteral(" — ") + tagline(mode),
        mode == model_.rpgMode(), step);
    connect(row, &QPushButton::clicked, this, [this, mode] {
      model_.setRpgMode(mode);
      rebuild();
    });
    column->addWidget(row);
  }
  QPushButton* next = footer(column, step, localized("Continuer"), [this] { retreat(); });
  connect(next, &QPushButton::clicked, this, &OnboardingView::advance);
  return step;
}

QWidget* OnboardingView::personaStep() {
  QVBoxLayout* column = nullptr;
  QWidget* step = stepFrame(
      this, localized("Ton héros"),
      localized("Donne-lui un nom, un pronom et une vocation. Tu pourras tout changer plus tard."), &column);
  column->addWidget(new ThemedText(localized("Nom du héros"), Theme::body(12, true), Theme::textDim, step));
  auto* name = new QLineEdit(model_.tovikName(), step);
  name->setObjectName(QStringLiteral("onboarding-name"));
  name->setPlaceholderText(localized("Comment t'appelle-t-on ?"));
  column->addWidget(name);
  column->addWidget(new ThemedText(localized("Pronom"), Theme::body(12, true), Theme::textDim, step));
  struct Pronoun {
    const char* value;
    const char* label;
    const char* emoji;
  };
  const Pronoun pronouns[] = {{"héros", "Le brave du quotidien", "⚔️"},
                              {"héroïne", "La vaillante du foyer", "🛡️"}};
  for (const auto& [value, label, mark] : pronouns) {
    const QString v = QString::fromUtf8(value);
    QPushButton* row = choiceRow(QString::fromUtf8(mark) + QStringLiteral("  ") + localized(label),
                                 model_.pronoun() == v, step);
    connect(row, &QPushButton::clicked, this, [this, v] {
      model_.setPronoun(v);
      rebuild();
    });
    column->addWidget(row);
  }
  column->addWidget(new ThemedText(localized("Vocation"), Theme::body(12, true), Theme::textDim, step));
  for (const auto& entry : EnumTable<VocationRole>::cases) {
    const VocationRole role = entry.value;
    const VocationDisplay shown = Vocations::display(role, model_.rpgMode());
    QPushButton* row =
        choiceRow(shown.emoji + QStringLiteral("  ") + shown.name + QStringLiteral(" — ") + shown.tagline,
                  model_.vocationRole() == role, step);
    connect(row, &QPushButton::clicked, this, [this, role] {
      model_.setVocationRole(role);
      rebuild();
    });
    column->addWidget(row);
  }
  QPushButton* next = footer(column, step, localized("Continuer"), [this] { retreat(); });
  auto ready = [this, next] { next->setEnabled(model_.personaComplete()); };
  ready();
  connect(name, &QLineEdit::textEdited, this, [this, ready](const QString& text) {
    model_.setTovikName(text);
    ready();
  });
  connect(next, &QPushButton::clicked, this, &OnboardingView::advance);
  return step;
}

QWidget* OnboardingView::permissionsStep() {
  QVBoxLayout* column = nullptr;
  QWidget* step = stepFrame(this, localized("Les pouvoirs de Kelvara"),
                            localized("Tout reste sur ton ordinateur."), &column);
  QPushButton* next = footer(column, step, localized("Continuer"), [this] { retreat(); });
  connect(next, &QPushButton::clicked, this, &OnboardingView::advance);
  return step;
}

QWidget* OnboardingView::demoStep() {
  QVBoxLayout* column = nullptr;
  QWidget* step = stepFrame(this, localized("Voici la magie"),
                            localized("Chaque rendez-vous t'attend en quête."), &column);
  QPushButton* next = footer(column, step, localized("Continuer"), [this] { retreat(); });
  connect(next, &QPushButton::clicked, this, &OnboardingView::advance);
  return step;
}

QWidget* OnboardingView::doneStep() {
  QVBoxLayout* column = nullptr;
  QWidget* step = stepFrame(this, QStringLiteral("⚔️"),
                            localized("Chaque rendez-vous t'attend déjà en quête."), &column);
  QPushButton* start = footer(column, step, localized("Entrer dans l'aventure"), {});
  start->setObjectName(QStringLiteral("onboarding-finish"));
  connect(start, &QPushButton::clicked, this, [this] {
    if (onFinish_) onFinish_();
  });
  return step;
}

void OnboardingView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QLinearGradient fill(0, 0, 0, height());
  fill.setColorAt(0, Theme::color(Theme::raised, this));
  fill.setColorAt(1, Theme::color(Theme::base, this));
  painter.fillRect(rect(), fill);
}
