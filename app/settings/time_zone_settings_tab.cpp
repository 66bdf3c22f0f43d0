/*
 * Builds one form section whose widgets send the user's edits to the model and take their state
 * back from it. An edit goes to the model, into the preferences, and returns as the changed signal
 * that runs refresh(). That method fills the widgets, sets the target of the eased value and notes
 * which rows are called for. placeDetails() turns these into visibility, height and opacity, and
 * runs again each time the eased value moves.
 */
#include "app/settings/time_zone_settings_tab.h"

#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "app/ui/eased_value.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/localized.h"
#include "app/ui/theme.h"

using SettingsForm::Section;

// The eased value starts at 1 when the switch is already on, so the tab is built with its rows
// open instead of unfolding them.
TimeZoneSettingsTab::TimeZoneSettingsTab(TimeZoneSettingsModel* model, AnimationTick* tick, QWidget* parent)
    : SettingsForm::Page(parent),
      model_(model),
      details_(
          new EasedValue(tick, kDetailsMs, QEasingCurve::InOutQuad, model->showsDetails() ? 1 : 0, this)) {
  model_->setParent(this);
  section_ = addSection();

  enabled_ = new SettingsForm::Switch(section_);
  enabled_->setObjectName(QStringLiteral("timeTravel"));
  enabled_->setAccessibleName(localized("Voyage temporel"));
  QWidget* enabledRow = section_->addRow(QStringLiteral("globe"), localized("Voyage temporel"), enabled_);
  Section::labelOf(enabledRow)->setCaption(localized("Fuseaux secondaires sur l'agenda"));
  connect(enabled_, &SettingsForm::Switch::clicked, model_, &TimeZoneSettingsModel::setEnabled);

  zonesBox_ = new QWidget(section_);
  auto* zonesLayout = new QVBoxLayout(zonesBox_);
  zonesLayout->setContentsMargins(0, 0, 0, 0);
  zonesLayout->setSpacing(6);
  // The box is wrapped in a row of the section; placeDetails() folds that wrapper, reached as the
  // box's parent.
  section_->addRow(zonesBox_);

  auto* add = new QPushButton(localized("Ajouter un fuseau"), section_);
  add->setObjectName(QStringLiteral("addZone"));
  add->setIcon(
      QIcon(IconCatalogue::pixmap(QStringLiteral("plus.circle"), Theme::color(Theme::primary, this), 16)));
  add->setFlat(true);
  addRow_ = section_->addRow(add);
  connect(add, &QPushButton::clicked, model_, &TimeZoneSettingsModel::addZone);

  scrubber_ = new SettingsForm::Switch(section_);
  scrubber_->setObjectName(QStringLiteral("scrubber"));
  scrubber_->setAccessibleName(localized("Curseur d'heure"));
  scrubberRow_ =
      section_->addRow(QStringLiteral("cursorarrow.rays"), localized("Curseur d'heure"), scrubber_);
  Section::labelOf(scrubberRow_)->setCaption(localized("Affiche l'heure des fuseaux au survol"));
  connect(scrubber_, &SettingsForm::Switch::clicked, model_, &TimeZoneSettingsModel::setScrubber);

  auto* hours = new QWidget(section_);
  auto* hoursLayout = new QHBoxLayout(hours);
  hoursLayout->setContentsMargins(0, 0, 0, 0);
  hoursLayout->setSpacing(10);
  start_ = new SettingsForm::Stepper(hours);
  start_->setObjectName(QStringLiteral("workStart"));
  end_ = new SettingsForm::Stepper(hours);
  end_->setObjectName(QStringLiteral("workEnd"));
  auto* arrow = new SettingsForm::ThemedLabel(QStringLiteral("→"), Theme::textDim, hours);
  hoursLayout->addWidget(start_);
  hoursLayout->addWidget(arrow);
  hoursLayout->addWidget(end_);
  hoursRow_ = section_->addRow(QStringLiteral("briefcase"), localized("Heures ouvrées"), hours);
  connect(start_, &SettingsForm::Stepper::stepped, model_, &TimeZoneSettingsModel::stepWorkStart);
  connect(end_, &SettingsForm::Stepper::stepped, model_, &TimeZoneSettingsModel::stepWorkEnd);

  section_->setFooter(
      localized("Ajoute une 2ᵉ colonne d'heures aux vues jour et semaine et ombre la plage où vos "
                "heures ouvrées se recoupent — pour voir d'un coup d'œil quand joindre l'autre "
                "fuseau."));
  finish();

  connect(model_, &TimeZoneSettingsModel::changed, this, &TimeZoneSettingsTab::refresh);
  connect(details_, &EasedValue::moved, this, &TimeZoneSettingsTab::placeDetails);
  // Must stay after all the widgets are made, since refresh() and placeDetails() use every one of
  // them without a null check.
  refresh();
}

// The handlers capture the index for the life of the row. This holds because refresh() adds and
// drops rows only at the end, so a row keeps its place while the zone it shows may change.
TimeZoneSettingsTab::ZoneRow TimeZoneSettingsTab::makeZoneRow(int index) {
  auto* row = new QWidget(zonesBox_);
  row->setObjectName(QStringLiteral("zone%1").arg(index));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  auto* title = new SettingsForm::RowLabel(QStringLiteral("clock"), localized("Fuseau"), row);
  auto* zone = new QComboBox(row);
  zone->setObjectName(QStringLiteral("zoneId"));
  for (const TTZone& choice : TimeZoneSettingsModel::choices()) zone->addItem(choice.label, choice.id);
  auto* label = new QLineEdit(row);
  label->setObjectName(QStringLiteral("zoneLabel"));
  label->setPlaceholderText(localized("Libellé"));
  label->setAlignment(Qt::AlignRight);
  label->setMaximumWidth(110);
  auto* remove = new QToolButton(row);
  remove->setObjectName(QStringLiteral("removeZone"));
  remove->setAutoRaise(true);
  remove->setIcon(QIcon(
      IconCatalogue::pixmap(QStringLiteral("minus.circle.fill"), Theme::color(Theme::textDim, this), 16)));
  remove->setAccessibleName(localized("Retirer ce fuseau"));
  layout->addWidget(title);
  layout->addWidget(zone, 1);
  layout->addWidget(label);
  layout->addWidget(remove);
  zonesBox_->layout()->addWidget(row);
  // activated comes only from the user's choice, so the setCurrentIndex() in refresh() does not
  // write back to the model.
  connect(zone, &QComboBox::activated, this,
          [this, zone, index](int i) { model_->setZoneId(index, zone->itemData(i).toString()); });
  // textEdited is likewise not sent by setText(), and it stores the label at each keystroke.
  connect(label, &QLineEdit::textEdited, this,
          [this, index](const QString& text) { model_->setZoneLabel(index, text); });
  connect(remove, &QToolButton::clicked, this, [this, index] { model_->removeZone(index); });
  return {row, zone, label};
}

void TimeZoneSettingsTab::refresh() {
  const bool details = model_->showsDetails();
  enabled_->setChecked(model_->enabled());
  const QList<TTZone> zones = model_->zones();
  // The last rows go, whichever zone was removed. With three zones, removing the first drops row
  // 2, and the loop below fills rows 0 and 1 with the former second and third zones.
  while (zoneRows_.size() > zones.size()) {
    // Later: the row's own remove button may be what is being handled.
    QWidget* gone = zoneRows_.takeLast().row;
    // Deletion waits for the event loop; without this the dropped row would stay on screen until
    // then.
    gone->hide();
    gone->deleteLater();
  }
  while (zoneRows_.size() < zones.size()) zoneRows_.append(makeZoneRow(int(zoneRows_.size())));
  for (qsizetype i = 0; i < zones.size(); ++i) {
    const ZoneRow& row = zoneRows_.at(i);
    // An identifier outside the choices gives -1, which leaves the box with nothing selected and
    // the stored zone untouched.
    row.zone->setCurrentIndex(model_->choiceIndex(int(i)));
    // Typing comes back here through the model. Setting the same text again would send the cursor
    // to the end, in the middle of an edit.
    if (row.label->text() != zones.at(i).label) row.label->setText(zones.at(i).label);
  }
  // Which rows the settings call for while the switch is on; they show as
  // far as they have come in.
  listsZones_ = !zones.isEmpty();
  offersAdd_ = model_->canAddZone();
  details_->moveTo(details ? 1 : 0);
  // Called directly because a change in the zones alone leaves the target where it was, yet may
  // alter the flags: adding the third zone must hide the add button.
  placeDetails();
  scrubber_->setChecked(model_->scrubber());
  const auto start = model_->startRange();
  const auto end = model_->endRange();
  start_->setText(TimeZoneSettingsModel::hourText(model_->workStart()));
  // An hour stored outside its range can only be stepped back towards it: with start 20 and a
  // range of 0 to 7, down is enabled and up is not.
  start_->setEnabledSteps(model_->workStart() > start.lowest, model_->workStart() < start.highest);
  end_->setText(TimeZoneSettingsModel::hourText(model_->workEnd()));
  end_->setEnabledSteps(model_->workEnd() > end.lowest, model_->workEnd() < end.highest);
  widget()->update();
}

void TimeZoneSettingsTab::placeDetails() {
  const qreal shown = details_->value();
  // Each row is paired with whether the settings call for it. The zone box is left out when it
  // holds no zone, so that no empty row shows.
  const std::pair<QWidget*, bool> rows[] = {{zonesBox_->parentWidget(), listsZones_},
                                            {addRow_, offersAdd_},
                                            {scrubberRow_, true},
                                            {hoursRow_, true}};
  for (const auto& [row, called] : rows) {
    // While folding, the value is still above 0, so a row stays visible until the very end.
    row->setVisible(called && shown > 0);
    // Rows at rest lose the effect and both height limits, as setFixedHeight() sets a minimum and
    // a maximum. Otherwise the zone box could not grow when a zone is added.
    if (!called || shown <= 0 || shown >= 1) {
      row->setGraphicsEffect(nullptr);
      row->setMinimumHeight(0);
      row->setMaximumHeight(QWIDGETSIZE_MAX);
      continue;
    }
    auto* opacity = qobject_cast<QGraphicsOpacityEffect*>(row->graphicsEffect());
    // The effect is made once per movement and reused at each step; the row owns it, and setting
    // null above deletes it.
    if (!opacity) row->setGraphicsEffect(opacity = new QGraphicsOpacityEffect(row));
    opacity->setOpacity(shown);
    // The size hint is not affected by the fixed height, so each step starts from the full height:
    // a hint of 40 at 0.5 gives 20.
    row->setFixedHeight(int(std::lround(shown * row->sizeHint().height())));
  }
}
