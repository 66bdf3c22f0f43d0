/*
 * Builds the updates tab once, in its constructor, then keeps it in step with its model. Clicks go
 * straight to the model; its changed() signal and each showing of the tab lead to refresh(), which
 * sets the button, the switch and the footer again.
 */
#include "app/settings/updates_settings_tab.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/icon_catalogue.h"
#include "app/ui/localized.h"
#include "app/ui/theme.h"

using SettingsForm::Section;

namespace {

constexpr int kIconSize = 54;

}  // namespace

UpdatesSettingsTab::UpdatesSettingsTab(UpdatesSettingsModel* model, QWidget* parent)
    : SettingsForm::Page(parent), model_(model) {
  // From here the tab deletes the model, so the caller must not.
  model_->setParent(this);

  Section* header = addSection();
  auto* identity = new QWidget(header);
  auto* row = new QHBoxLayout(identity);
  row->setContentsMargins(0, 4, 0, 4);
  row->setSpacing(12);
  auto* icon = new QLabel(identity);
  icon->setPixmap(QIcon(QStringLiteral(":/kelvara/app/kelvara.svg")).pixmap(kIconSize, kIconSize));
  icon->setFixedSize(kIconSize, kIconSize);
  row->addWidget(icon, 0, Qt::AlignVCenter);
  auto* names = new QVBoxLayout();
  names->setSpacing(2);
  auto* name = new SettingsForm::ThemedLabel(QStringLiteral("Kelvara"), Theme::text, identity);
  name->setObjectName(QStringLiteral("appName"));
  name->setFont(Theme::body(15, true));
  names->addWidget(name);
  auto* version = new SettingsForm::ThemedLabel(model_->versionLine(), Theme::textDim, identity);
  version->setObjectName(QStringLiteral("versionLine"));
  version->setFont(Theme::body(13));
  // Keeps the label from reading a version string as rich text.
  version->setTextFormat(Qt::PlainText);
  names->addWidget(version);
  row->addLayout(names);
  row->addStretch(1);
  header->addRow(identity);

  section_ = addSection();
  check_ = new QPushButton(localized("Rechercher les mises à jour…"), section_);
  check_->setObjectName(QStringLiteral("checkForUpdates"));
  check_->setFlat(true);
  // The icon's colour is taken here once; refresh() does not redraw it.
  check_->setIcon(QIcon(IconCatalogue::pixmap(QStringLiteral("arrow.triangle.2.circlepath"),
                                              Theme::color(Theme::primary, this), 16)));
  QWidget* checkRow = section_->addRow(check_);
  // Without an alignment the layout would stretch the button over the row's width.
  checkRow->layout()->setAlignment(check_, Qt::AlignLeft);
  connect(check_, &QPushButton::clicked, model_, &UpdatesSettingsModel::checkForUpdates);

  autoCheck_ = new SettingsForm::Switch(section_);
  autoCheck_->setObjectName(QStringLiteral("automaticChecks"));
  autoCheck_->setAccessibleName(localized("Vérifier automatiquement les mises à jour"));
  section_->addRow(QString(), localized("Vérifier automatiquement les mises à jour"), autoCheck_);
  // clicked comes from the user only, so setChecked() in refresh() does not write the setting back
  // to the updater.
  connect(autoCheck_, &SettingsForm::Switch::clicked, model_, &UpdatesSettingsModel::setAutoCheck);
  finish();

  connect(model_, &UpdatesSettingsModel::changed, this, &UpdatesSettingsTab::refresh);
  // changed() reports later changes only, so the first state is set by hand, once the three
  // widgets that refresh() uses exist.
  refresh();
}

void UpdatesSettingsTab::showEvent(QShowEvent* event) {
  // Must come before refresh(), which reads the model's copy; otherwise a setting changed
  // elsewhere would show its old value.
  model_->reloadAutoCheck();
  refresh();
  SettingsForm::Page::showEvent(event);
}

void UpdatesSettingsTab::refresh() {
  check_->setEnabled(model_->canCheck());
  autoCheck_->setChecked(model_->autoCheck());
  autoCheck_->setEnabled(model_->hasFeed());
  section_->setFooter(model_->lastCheckText());
}
