/*
 * Shows either a short note or the hero's header, name and identity sections, depending on whether
 * there is a record; the map identity section is added in both cases. refresh() runs at each
 * change of the model and fills everything but the name field. That field is filled on
 * construction and on each showing, and is sent to the model only on Return.
 */
#include "app/settings/tovik_settings_tab.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/settings/map_identity_section.h"
#include "app/ui/localized.h"
#include "app/ui/pixel_sprite.h"
#include "app/ui/theme.h"

using SettingsForm::Section;

// The sprite, the title and the vocation box start out empty; the refresh() at the end fills them,
// so it must come after all the widgets are made.
TovikSettingsTab::TovikSettingsTab(TovikSettingsModel* model, KingdomActorIdentityStore& identity,
                                   QWidget* parent, VaultStore* vault, LinearAuthStore* linear)
    : SettingsForm::Page(parent), model_(model) {
  model_->setParent(this);

  empty_ = addSection();
  empty_->setObjectName(QStringLiteral("noHero"));
  auto* none =
      new SettingsForm::ThemedLabel(localized("Aucun héros pour l'instant."), Theme::textDim, empty_);
  none->setFont(Theme::body(13));
  empty_->addRow(none);

  header_ = addSection();
  header_->setObjectName(QStringLiteral("heroHeader"));
  auto* headerRow = new QWidget(header_);
  auto* headerLayout = new QHBoxLayout(headerRow);
  headerLayout->setContentsMargins(0, 2, 0, 2);
  headerLayout->setSpacing(14);
  sprite_ = new PixelSpriteView(std::nullopt, QString(), 48, headerRow);
  sprite_->setFixedSize(48, 48);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  title_ = new SettingsForm::ThemedLabel(QString(), Theme::text, headerRow);
  title_->setFont(Theme::body(15, true));
  vocationLine_ = new SettingsForm::ThemedLabel(QString(), Theme::textDim, headerRow);
  vocationLine_->setFont(Theme::body(12));
  texts->addWidget(title_);
  texts->addWidget(vocationLine_);
  headerLayout->addWidget(sprite_);
  headerLayout->addLayout(texts, 1);
  header_->addRow(headerRow);

  nameSection_ = addSection();
  name_ = new QLineEdit(nameSection_);
  name_->setObjectName(QStringLiteral("heroName"));
  name_->setMinimumWidth(240);
  nameSection_->addRow(QString(), localized("Nom du héros"), name_);
  nameSection_->setFooter(
      localized("Le nom qui s'affiche dans la barre du héros et sur ta carte de partage."));
  // Leaving the field without Return stores nothing, and the next showing puts the record's name
  // back.
  connect(name_, &QLineEdit::returnPressed, this, [this] { model_->commitName(name_->text()); });

  identitySection_ = addSection();
  pronoun_ = new QComboBox(identitySection_);
  pronoun_->setObjectName(QStringLiteral("pronoun"));
  for (const auto& pronoun : TovikSettingsModel::pronouns()) pronoun_->addItem(pronoun.label, pronoun.value);
  identitySection_->addRow(QStringLiteral("person.text.rectangle"), localized("Pronom"), pronoun_);
  vocation_ = new QComboBox(identitySection_);
  vocation_->setObjectName(QStringLiteral("vocation"));
  identitySection_->addRow(QStringLiteral("shield.lefthalf.filled"), localized("Vocation"), vocation_);
  identitySection_->setFooter(
      localized("La vocation choisit l'allure de ton héros dans le mode de jeu actuel."));
  // activated comes only from the user's choice, so refresh() can refill and select in both boxes
  // without writing to the model.
  connect(pronoun_, &QComboBox::activated, this,
          [this](int i) { model_->setPronoun(pronoun_->itemData(i).toString()); });
  // The items carry no data: the position alone names the role, so the box must be filled in the
  // order of vocations().
  connect(vocation_, &QComboBox::activated, this,
          [this](int i) { model_->setVocation(TovikSettingsModel::vocations().value(i)); });

  addWidget(new MapIdentitySection(identity, vault, linear, widget()));
  finish();

  connect(model_, &TovikSettingsModel::changed, this, &TovikSettingsTab::refresh);
  refresh();
  name_->setText(model_->nameFieldText());
}

void TovikSettingsTab::showEvent(QShowEvent* event) {
  SettingsForm::Page::showEvent(event);
  name_->setText(model_->nameFieldText());
}

// Leaves the name field alone, so a record that changes while the user is typing does not wipe the
// text.
void TovikSettingsTab::refresh() {
  const bool record = model_->hasRecord();
  empty_->setVisible(!record);
  for (Section* section : {header_, nameSection_, identitySection_}) section->setVisible(record);
  // The hidden sections keep their last contents; they are filled again when a record arrives,
  // before the user sees them.
  if (!record) return;

  sprite_->setSprite(model_->spriteAssetName(), model_->avatar());
  title_->setText(model_->name());
  const auto line = model_->vocationLine();
  // Hidden when there is no line, so that the header keeps no gap under the name.
  vocationLine_->setVisible(line.has_value());
  vocationLine_->setText(line.value_or(QString()));

  pronoun_->setCurrentIndex(model_->pronounIndex());
  // The names depend on the narrative mode, so the box is refilled each time. Clearing it loses
  // the selection, which is why the current role is selected only after the items are back.
  vocation_->clear();
  for (const VocationRole role : TovikSettingsModel::vocations())
    vocation_->addItem(model_->vocationName(role));
  vocation_->setCurrentIndex(int(TovikSettingsModel::vocations().indexOf(model_->vocation())));
}
