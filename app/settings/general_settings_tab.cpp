/*
 * Builds the general settings page and keeps it in step with its model. The constructor creates
 * the sections in the order they are displayed and connects each control to a model setter. The
 * model answers with its changed signal, and refresh() then copies its state back into the
 * widgets, so the page keeps no setting of its own. Controls that list enum cases translate
 * between row and case by position. The folder and program dialogs are passed in as callables,
 * which lets a caller replace them.
 */
#include "app/settings/general_settings_tab.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimeEdit>

#include "app/ui/localized.h"
#include "app/ui/theme.h"

using SettingsForm::Section;
using SettingsForm::Switch;

namespace {

// Returns an empty string when the dialog is cancelled, which the caller takes as "keep the
// current folder".
QString pickFolder(QWidget* parent, const QString& current) {
  return QFileDialog::getExistingDirectory(parent, localized("Dossier des calendriers"), current);
}

QString pickProgram(QWidget* parent, const QString& current) {
  // Starts in the folder of the program already chosen, or in the home folder when there is none:
  // an empty path would otherwise resolve to the working directory.
  QFileDialog dialog(parent, localized("Choisir un programme"),
                     current.isEmpty() ? QDir::homePath() : QFileInfo(current).absolutePath());
  dialog.setFileMode(QFileDialog::ExistingFile);
  // Only programs are offered: folders to walk through, files that may run.
  dialog.setFilter(QDir::AllDirs | QDir::Files | QDir::Executable | QDir::NoDotAndDotDot);
  // Cancelling gives an empty string, the same signal as in pickFolder.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

// Turns a picker row into its enum case. The labels of a picker must therefore follow the order of
// allCases<E>(). An index outside the list, such as -1, gives a value-initialised E instead of
// reading past the end.
template <class E>
E caseAt(int index) {
  return allCases<E>().value(index);
}

// The way back from case to row, used by refresh(). A value missing from the list gives -1, which
// a combo box shows as no selection.
template <class E>
int indexOf(E value) {
  return int(allCases<E>().indexOf(value));
}

}  // namespace

// Makes a labelled switch row whose setter is given as a pointer to a model method, so each new
// switch needs one call and no slot. Returns the switch; callers that need the whole row take its
// parentWidget().
Switch* GeneralSettingsTab::addSwitch(Section* section, const QString& symbol, const QString& title,
                                      void (GeneralSettingsModel::*set)(bool), const char* name) {
  auto* control = new Switch(section);
  control->setObjectName(QLatin1String(name));
  control->setAccessibleName(title);
  section->addRow(symbol, title, control);
  // refresh() calls setChecked() without blocking signals, so this has to stay on a signal for the
  // user's click: one that also fires on programmatic changes would write each refresh back to the
  // model.
  connect(control, &Switch::clicked, this, [this, set](bool on) { (model_->*set)(on); });
  return control;
}

// Builds one row with a button to choose and one to remove the program of a focus hook. The object
// names are built from the given name: "focusOnProgram" gives "focusOnProgramChoose" and
// "focusOnProgramClear".
void GeneralSettingsTab::addFocusProgramRow(Section* section, GeneralSettingsModel::FocusHook hook,
                                            const QString& title, const char* name) {
  auto* buttons = new QWidget(section);
  auto* layout = new QHBoxLayout(buttons);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* choose = new QPushButton(localized("Choisir…"), buttons);
  choose->setObjectName(QLatin1String(name) + QStringLiteral("Choose"));
  choose->setAccessibleName(title);
  auto* clear = new QPushButton(localized("Retirer"), buttons);
  clear->setObjectName(QLatin1String(name) + QStringLiteral("Clear"));
  layout->addWidget(clear);
  layout->addWidget(choose);
  const QString symbol =
      hook == GeneralSettingsModel::FocusHook::on ? QStringLiteral("moon") : QStringLiteral("sun.max");
  QWidget* row = section->addRow(symbol, title, buttons);
  // Remembered so that refresh() can write the path into the row's caption and hide the remove
  // button when there is nothing to remove.
  focusPrograms_.append({hook, row, clear});
  connect(choose, &QPushButton::clicked, this, [this, hook] {
    // An empty answer means the dialog was cancelled and leaves the program as it is; removing it
    // is left to the other button.
    const QString program = chooseProgram_(this, model_->focusProgram(hook));
    if (!program.isEmpty()) model_->setFocusProgram(hook, program);
  });
  connect(clear, &QPushButton::clicked, this, [this, hook] { model_->clearFocusProgram(hook); });
}

// Either chooser may be left empty, in which case the real file dialog is used. Widgets that
// refresh() touches are kept in members, the others stay local and belong to their Qt parents.
GeneralSettingsTab::GeneralSettingsTab(GeneralSettingsModel* model, FolderChooser chooseFolder,
                                       QWidget* parent, ProgramChooser chooseProgram)
    : SettingsForm::Page(parent),
      model_(model),
      chooseFolder_(chooseFolder ? std::move(chooseFolder) : pickFolder),
      chooseProgram_(chooseProgram ? std::move(chooseProgram) : pickProgram) {
  // The page takes ownership: the model is deleted along with it, so it must live on the heap and
  // have no other owner.
  model_->setParent(this);

  Section* login = addSection();
  launchAtLogin_ = addSwitch(login, QStringLiteral("power"), localized("Lancer Kelvara au démarrage"),
                             &GeneralSettingsModel::setLaunchAtLogin, "launchAtLogin");

  Section* display = addSection();
  appearance_ = new SettingsForm::ChoiceList(GeneralSettingsModel::appearanceChoices(), display);
  appearance_->setObjectName(QStringLiteral("appearance"));
  display->addRow(QStringLiteral("circle.lefthalf.filled"), localized("Apparence"), appearance_);
  titleMode_ = new SettingsForm::ChoiceList(GeneralSettingsModel::titleModeChoices(), display);
  titleMode_->setObjectName(QStringLiteral("titleMode"));
  display->addRow(QStringLiteral("textformat.size"), localized("Titres du calendrier"), titleMode_);
  display->setFooter(
      localized("Ce qui s'affiche sur les blocs du calendrier. Le survol reste toujours détaillé "
                "(RPG + vrai titre + intro)."));
  // The list reports a row number, and caseAt turns it into the enum case the setter expects.
  connect(appearance_, &SettingsForm::ChoiceList::chosen, this,
          [this](int i) { model_->setAppearance(caseAt<AppearanceMode>(i)); });
  connect(titleMode_, &SettingsForm::ChoiceList::chosen, this,
          [this](int i) { model_->setTitleMode(caseAt<CalendarTitleMode>(i)); });

  Section* languageSection = addSection();
  language_ = new SettingsForm::ChoiceList(GeneralSettingsModel::languageChoices(), languageSection);
  language_->setObjectName(QStringLiteral("language"));
  languageSection->addRow(QStringLiteral("globe"), localized("Langue"), language_);
  languageSection->setFooter(
      localized("La langue suit ton système par défaut. En choisir une autre relance Kelvara : la "
                "fenêtre se ferme et se rouvre dans cette langue."));
  connect(language_, &SettingsForm::ChoiceList::chosen, this,
          [this](int i) { model_->setLanguage(caseAt<AppLanguage>(i)); });

  Section* calendars = addSection();
  auto* choose = new QPushButton(localized("Choisir…"), calendars);
  choose->setObjectName(QStringLiteral("chooseCalendarFolder"));
  // The row is kept because its caption shows the current folder and changes with it.
  folderRow_ = calendars->addRow(QStringLiteral("folder"), localized("Dossier des calendriers"), choose);
  defaultCalendar_ = new QComboBox(calendars);
  defaultCalendar_->setObjectName(QStringLiteral("defaultCalendar"));
  defaultCalendar_->setAccessibleName(localized("Calendrier par défaut"));
  defaultCalendarRow_ =
      calendars->addRow(QStringLiteral("calendar"), localized("Calendrier par défaut"), defaultCalendar_);
  Section::labelOf(defaultCalendarRow_)->setCaption(localized("Pour les nouveaux événements"));
  calendars->setFooter(
      localized("Un sous-dossier par calendrier et un fichier .ics par événement, comme les "
                "tiennent vdirsyncer et khal. Le changer recharge l'agenda aussitôt."));
  connect(choose, &QPushButton::clicked, this, [this] {
    const QString folder = chooseFolder_(this, model_->calendarFolder());
    if (!folder.isEmpty()) model_->setCalendarFolder(folder);
  });
  // activated fires for a choice by the user, not when the list is filled from code. The
  // calendar's id travels as item data, since two calendars may bear the same title.
  connect(defaultCalendar_, &QComboBox::activated, this,
          [this](int i) { model_->setDefaultCalendar(defaultCalendar_->itemData(i).toString()); });

  forgeSection_ = addSection();
  // The title names the current key, so the model supplies it and refresh() sets it again after
  // each change.
  forge_ = addSwitch(forgeSection_, QStringLiteral("hammer"), model_->forgeSwitchTitle(),
                     &GeneralSettingsModel::setForgeOn, "forge");
  hotKey_ = new SettingsForm::KeyField(forgeSection_);
  hotKey_->setObjectName(QStringLiteral("forgeHotKey"));
  hotKey_->setMinimumWidth(150);
  hotKey_->setToolTip(localized("Clique puis tape la combinaison ; Retour arrière revient à Alt+Espace."));
  forgeRow_ = forgeSection_->addRow(QStringLiteral("keyboard"), localized("Touche"), hotKey_);
  // Goes straight to the model. An empty key sequence is a valid value there and brings back the
  // default combination.
  connect(hotKey_, &SettingsForm::KeyField::captured, model_, &GeneralSettingsModel::setForgeHotKey);

  Section* menagerie = addSection();
  menagerie_ = addSwitch(menagerie, QStringLiteral("pawprint"), localized("La Ménagerie"),
                         &GeneralSettingsModel::setMenagerieOn, "menagerie");
  peonScene_ = addSwitch(menagerie, QStringLiteral("figure.walk"), localized("Le péon annonceur"),
                         &GeneralSettingsModel::setPeonSceneOn, "peonScene");
  // The row is reached through the switch, which relies on addRow making the row widget the direct
  // parent of its control. Extra nesting there would hide the wrong widget in refresh().
  peonSceneRow_ = peonScene_->parentWidget();
  peonVoice_ = addSwitch(menagerie, QStringLiteral("speaker.wave.2"), localized("Voix du péon"),
                         &GeneralSettingsModel::setPeonVoiceOn, "peonVoice");
  peonVoiceRow_ = peonVoice_->parentWidget();
  // The three previews share one row. Only the péon and voice buttons are kept as members, because
  // they can be hidden on their own; the flyby button shows whenever the row does.
  auto* tests = new QWidget(menagerie);
  auto* testsLayout = new QHBoxLayout(tests);
  testsLayout->setContentsMargins(0, 0, 0, 0);
  auto* testFlyby = new QPushButton(localized("Tester le survol"), tests);
  testFlyby->setObjectName(QStringLiteral("testFlyby"));
  testPeon_ = new QPushButton(localized("Tester le péon"), tests);
  testPeon_->setObjectName(QStringLiteral("testPeon"));
  testVoice_ = new QPushButton(localized("Tester la voix"), tests);
  testVoice_->setObjectName(QStringLiteral("testVoice"));
  testsLayout->addWidget(testFlyby);
  testsLayout->addWidget(testPeon_);
  testsLayout->addWidget(testVoice_);
  testsLayout->addStretch(1);
  testsRow_ = menagerie->addRow(tests);
  menagerie->setFooter(localized(
      "Ta journée a sa ménagerie : un griffon traverse l'écran en tirant la bannière de ton prochain "
      "rendez-vous (ton héros en selle), le péon annonce le travail et grogne à chaque action. Rien n'est "
      "cliquable, rien ne vole le focus."));
  connect(testFlyby, &QPushButton::clicked, this, [this] { model_->testFlyby(); });
  connect(testPeon_, &QPushButton::clicked, this, [this] { model_->testPeon(); });
  connect(testVoice_, &QPushButton::clicked, this, [this] { model_->testVoice(); });

  Section* heraldSection = addSection();
  herald_ = addSwitch(heraldSection, QStringLiteral("moon.stars"), localized("Héraut du soir"),
                      &GeneralSettingsModel::setHeraldOn, "herald");
  heraldTime_ = new QTimeEdit(heraldSection);
  heraldTime_->setObjectName(QStringLiteral("heraldTime"));
  heraldTime_->setDisplayFormat(QStringLiteral("HH:mm"));
  heraldTimeRow_ = heraldSection->addRow(QStringLiteral("clock"), localized("Heure de repli"), heraldTime_);
  heraldSection->setFooter(localized(
      "À la fin de ta dernière quête (entre 18 h et 22 h), le héraut t'appelle à rejouer ta journée, une "
      "fois que l'app compagnon du téléphone l'a publiée ; il n'y en a pas sur Linux, et le héraut s'y tait. "
      "L'heure de repli sert quand l'agenda du jour n'a pas de quête horaire."));
  // timeChanged fires on each edit, with no confirmation step, and also when setTime() is called
  // from code, which is why refresh() silences this widget.
  connect(heraldTime_, &QTimeEdit::timeChanged, this,
          [this](const QTime& time) { model_->setHeraldFallback(time); });

  Section* modeSection = addSection();
  mode_ = new QComboBox(modeSection);
  mode_->setObjectName(QStringLiteral("mode"));
  // Rows are added in the order of modes() but read back through allCases<RPGMode>(), so both must
  // list the modes in the same order or a click would select another mode.
  for (const RPGMode mode : GeneralSettingsModel::modes())
    mode_->addItem(GeneralSettingsModel::modeChoice(mode));
  modeSection->addRow(QStringLiteral("theatermasks"), localized("Mode de jeu"), mode_);
  modeSection->setFooter(
      localized("Le mode réhabille tout : bestiaire, titres et combats. Le changer relance Kelvara : la "
                "fenêtre se ferme et se rouvre dans le nouveau mode."));
  connect(mode_, &QComboBox::activated, this, [this](int i) { model_->setMode(caseAt<RPGMode>(i)); });

  Section* actorsSection = addSection();
  actors_ = new SettingsForm::Stepper(actorsSection);
  actors_->setObjectName(QStringLiteral("maxConcurrentActors"));
  actorsSection->addRow(QStringLiteral("person.3.sequence"), localized("Sprites actifs sur la carte"),
                        actors_);
  actorsSection->setFooter(localized(
      "Contrôle combien de personnages peuvent marcher simultanément. Les événements d'une même personne "
      "restent dans l'ordre ; en semaine, les tâches Todoist/Nestrova ne sont pas doublées par Linear ou le "
      "calendrier."));
  // The stepper reports a direction, not a value; the model works out the new count and keeps it
  // within bounds.
  connect(actors_, &SettingsForm::Stepper::stepped, this,
          [this](int delta) { model_->stepMaxConcurrentActors(delta); });

  Section* motion = addSection();
  ambient_ = addSwitch(motion, QStringLiteral("wind"), localized("Mouvements ambiants"),
                       &GeneralSettingsModel::setAmbientMotion, "ambientMotion");
  // The switch is the control of its row, so its parent is the row whose label takes the caption.
  Section::labelOf(ambient_->parentWidget())
      ->setCaption(localized("Flottement décoratif des personnages sur la carte"));
  motion->setFooter(
      localized("Décochez pour une carte immobile. Les animations coupées dans les réglages "
                "d'accessibilité du bureau désactivent de toute façon ces mouvements décoratifs."));

  Section* expeditions = addSection(localized("Expéditions"));
  addFocusProgramRow(expeditions, GeneralSettingsModel::FocusHook::on, localized("Programme Focus On"),
                     "focusOnProgram");
  addFocusProgramRow(expeditions, GeneralSettingsModel::FocusHook::off, localized("Programme Focus Off"),
                     "focusOffProgram");
  expeditions->setFooter(
      localized("Lancés sans argument quand une expédition part et quand elle se termine, si la case du "
                "départ est cochée : par exemple un script qui coupe les notifications."));
  finish();

  // The explicit call fills the page the first time, since nothing has changed yet to make the
  // model emit.
  connect(model_, &GeneralSettingsModel::changed, this, &GeneralSettingsTab::refresh);
  refresh();
}

// Copies the whole state whatever changed, because one setting can affect several rows: a new
// forge key alters the switch title, the footer, the key field and possibly the caption below it.
void GeneralSettingsTab::refresh() {
  // Without this, setTime() below would emit timeChanged and call the model's setter in the middle
  // of a refresh. It holds until the function returns.
  const QSignalBlocker quietTime(heraldTime_);
  launchAtLogin_->setChecked(model_->launchAtLogin());
  appearance_->setCurrent(indexOf(model_->appearance()));
  titleMode_->setCurrent(indexOf(model_->titleMode()));
  language_->setCurrent(indexOf(model_->language()));
  // Shortened in the middle, so that both the start of the path and the last folder stay readable.
  Section::labelOf(folderRow_)
      ->setCaption(QDir::toNativeSeparators(model_->calendarFolder()), Qt::ElideMiddle);
  refreshDefaultCalendar();

  forge_->setChecked(model_->forgeOn());
  Section::labelOf(forge_->parentWidget())->setTitle(model_->forgeSwitchTitle());
  // The accessible name was fixed when the switch was made and would go on announcing the old key
  // if only the visible title were updated.
  forge_->setAccessibleName(model_->forgeSwitchTitle());
  forgeSection_->setFooter(model_->forgeFooter());
  hotKey_->setKeys(model_->forgeHotKey());
  Section::labelOf(forgeRow_)->setCaption(model_->forgeKeyProblem());

  menagerie_->setChecked(model_->menagerieOn());
  peonScene_->setChecked(model_->peonSceneOn());
  peonVoice_->setChecked(model_->peonVoiceOn());
  peonSceneRow_->setVisible(model_->showsMenagerieOptions());
  peonVoiceRow_->setVisible(model_->showsMenagerieOptions());
  // The row follows the main switch, and the two buttons below follow their own option as well:
  // with the scene off and the voice on, the row shows the flyby and voice tests only.
  testsRow_->setVisible(model_->showsMenagerieOptions());
  testPeon_->setVisible(model_->showsPeonTest());
  testVoice_->setVisible(model_->showsVoiceTest());

  herald_->setChecked(model_->heraldOn());
  heraldTimeRow_->setVisible(model_->showsHeraldTime());
  // Set even while the row is hidden, so the right time is there as soon as it appears.
  heraldTime_->setTime(model_->heraldFallback());

  mode_->setCurrentIndex(indexOf(model_->mode()));
  actors_->setText(model_->actorsCaption());
  // Down comes first, then up. At a count of 1 only up is enabled, at 7 only down.
  actors_->setEnabledSteps(model_->canStepActorsDown(), model_->canStepActorsUp());
  ambient_->setChecked(model_->ambientMotion());
  for (const FocusProgramRow& program : focusPrograms_) {
    const QString path = model_->focusProgram(program.hook);
    Section::labelOf(program.row)
        ->setCaption(path.isEmpty() ? localized("Aucun programme choisi") : QDir::toNativeSeparators(path),
                     Qt::ElideMiddle);
    // Hidden, not disabled, while no program is set.
    program.clear->setVisible(!path.isEmpty());
  }
  // Rows shown or hidden change where the hairlines fall.
  widget()->update();
}

// Brings the calendar list in line with the model in two steps: the items, only if they differ,
// then the selection, which is set each time. It runs on each refresh, so most calls find the same
// items.
void GeneralSettingsTab::refreshDefaultCalendar() {
  // Refilling and reselecting would otherwise emit index changes that no user made.
  const QSignalBlocker quiet(defaultCalendar_);
  const QList<StoreCalendar> choices = model_->defaultCalendarChoices();
  // Counts are compared first, and the loop stops at the first difference, so no item is read
  // beyond either list. A renamed calendar or a new order counts as a difference too.
  bool same = defaultCalendar_->count() == choices.size();
  for (int i = 0; same && i < choices.size(); ++i)
    same = defaultCalendar_->itemText(i) == choices.at(i).title &&
           defaultCalendar_->itemData(i).toString() == choices.at(i).id;
  // Filled again only when the calendars changed: an open list stays open.
  if (!same) {
    // Clearing drops the selection as well, so the index has to be set again afterwards.
    defaultCalendar_->clear();
    for (const StoreCalendar& c : choices) defaultCalendar_->addItem(c.title, c.id);
  }
  const std::optional<QString> chosen = model_->defaultCalendarID();
  // With Maison and Travail listed and "home" as the default, findData gives 0. An id that is not
  // listed gives -1, the same as no default at all, and the box then shows no selection.
  defaultCalendar_->setCurrentIndex(chosen ? defaultCalendar_->findData(*chosen) : -1);
  // No calendar can be written: there is nothing to choose.
  defaultCalendarRow_->setVisible(!choices.isEmpty());
}
