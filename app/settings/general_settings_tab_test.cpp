// QtTest first: its toString overloads must be seen before the enumerations' own.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>

#include "app/settings/general_settings_tab.h"

#include "app/forge_hot_key_sync.h"
#include "platform/hotkey/fake_global_hot_key.h"

#include "app/settings/testing/language_guard.h"
#include "data/testing/quest_store_fixture.h"
#include "platform/clock/manual_clock.h"
#include "platform/cloud_kv/memory_cloud_key_value_store.h"
#include "platform/login_item/memory_login_item.h"
#include "platform/preferences/memory_preferences.h"

namespace {

// Each test works on in-memory stores and counters, so a click can be traced to the preference or
// action it reaches. The clock stands at 18:00 UTC on 17 March 2025, which is 19:00 in Paris, so
// 20:30 is still ahead that evening.
struct GeneralSettingsTabTest : ::testing::Test {
  MemoryPreferences prefs;
  MemoryCloudKeyValueStore cloud;
  ManualClock clock{QDateTime(QDate(2025, 3, 17), QTime(18, 0), QTimeZone::utc()), QTimeZone("Europe/Paris")};
  MemoryLoginItem loginItem;
  LanguageGuard guard;
  // Built from `prefs` and `cloud`, which must therefore stay declared above it.
  LanguageStore language{prefs, cloud, {}};
  int hotKeySyncs = 0;
  int reschedules = 0;
  int relaunches = 0;
  QStringList folders;
  // What the program chooser answers.
  QString chosenProgram;
  // The forge key's holder, when a test gives one.
  ForgeHotKeySync* forgeKey = nullptr;
  // Declared after the stores, so it is destroyed before them: the model, a child of the tab, was
  // handed those stores.
  std::unique_ptr<GeneralSettingsTab> tab;

  // Kept out of the constructor so that a test can first set the language, the preferences or
  // `forgeKey`. A second call replaces the previous tab.
  void open() {
    GeneralSettingsModel::Actions actions;
    // The request is counted even without a `forgeKey`. With one, the key is really synced, so the
    // refusal read afterwards reflects the key just typed.
    actions.syncForgeHotKey = [this] {
      ++hotKeySyncs;
      if (forgeKey) forgeKey->sync();
    };
    // Evaluated at the moment of the question, and false while no holder is set.
    actions.forgeKeyRefused = [this] { return forgeKey && forgeKey->refused(); };
    actions.rescheduleEveningCall = [this](const QDateTime&) { ++reschedules; };
    actions.relaunch = [this] { ++relaunches; };
    actions.useCalendarFolder = [this](const QString& folder) { folders.append(folder); };
    // A plain `new` without a matching delete: the tab makes the model its child and so destroys
    // it.
    auto* model = new GeneralSettingsModel(
        {prefs, cloud, language, loginItem, clock, QStringLiteral("/tmp/cal")}, std::move(actions));
    // Both choosers answer without opening a dialog. The program chooser reads `chosenProgram` at
    // the time of the click, so a test may change the answer after `open()`.
    tab = std::make_unique<GeneralSettingsTab>(
        model, [](QWidget*, const QString&) { return QStringLiteral("/srv/agendas"); }, nullptr,
        [this](QWidget*, const QString&) { return chosenProgram; });
    // Qt reports children of a window that was not shown as invisible, so the `isVisible()` checks
    // would all be false without this.
    tab->show();
  }
  template <class T>
  T* child(const char* name) const {
    // Null when no child has both this name and this type, so a renamed control shows up as a null
    // pointer in the calling test.
    return tab->findChild<T*>(QLatin1String(name));
  }
};

// Follows the program row through its states: nothing chosen, four refused answers, one accepted
// script, then cleared.
TEST_F(GeneralSettingsTabTest, OnlyAnExecutableChosenForAFocusHookIsKeptAndRetirerForgetsIt) {
  QTemporaryDir dir;
  const QString script = dir.filePath(QStringLiteral("dnd-on.sh"));
  QFile file(script);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const QString plain = dir.filePath(QStringLiteral("notes.txt"));
  QFile notes(plain);
  ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
  notes.close();
  // The owner's execute bit is the difference that matters between the two files: the script gets
  // it, notes.txt does not.
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const QString onKey = QStringLiteral("expedition.focusModeAutomation.onProgram");
  open();
  // The row sits two levels above the button; `labelOf` needs that row to find the caption.
  auto* row = child<QPushButton>("focusOnProgramChoose")->parentWidget()->parentWidget();
  // Read again at each call, because the caption changes after a choice and after a clear.
  auto caption = [&] { return SettingsForm::Section::labelOf(row)->caption(); };
  EXPECT_EQ(caption(), QStringLiteral("Aucun programme choisi"));
  EXPECT_FALSE(child<QPushButton>("focusOnProgramClear")->isVisible());

  // In turn: a bare name with no folder, a file without the execute bit, a folder, and the empty
  // answer of a cancelled dialog. The folder matters because folders usually carry execute bits
  // too, so testing the permission alone would let it through.
  for (const QString& refused : {QStringLiteral("dnd-on.sh"), plain, dir.path(), QString()}) {
    chosenProgram = refused;
    child<QPushButton>("focusOnProgramChoose")->click();
    EXPECT_FALSE(prefs.stringValue(onKey)) << refused.toStdString();
  }
  chosenProgram = script;
  child<QPushButton>("focusOnProgramChoose")->click();
  EXPECT_EQ(prefs.stringValue(onKey), script);
  // The two hooks have separate keys; choosing the "on" program must leave the "off" one unset.
  EXPECT_FALSE(prefs.stringValue(QStringLiteral("expedition.focusModeAutomation.offProgram")));
  EXPECT_EQ(caption(), script);
  ASSERT_TRUE(child<QPushButton>("focusOnProgramClear")->isVisible());
  child<QPushButton>("focusOnProgramClear")->click();
  EXPECT_FALSE(prefs.stringValue(onKey));
  EXPECT_EQ(caption(), QStringLiteral("Aucun programme choisi"));
}

TEST_F(GeneralSettingsTabTest, RowsFollowTheirSwitches) {
  open();
  auto* menagerie = child<SettingsForm::Switch>("menagerie");
  EXPECT_FALSE(menagerie->isChecked());
  EXPECT_FALSE(child<QWidget>("peonScene")->isVisible());
  EXPECT_FALSE(child<QPushButton>("testFlyby")->isVisible());
  menagerie->click();
  EXPECT_EQ(prefs.boolValue(QStringLiteral("menagerieEnabled")), true);
  EXPECT_TRUE(child<QWidget>("peonScene")->isVisible());
  EXPECT_TRUE(child<QPushButton>("testPeon")->isVisible());
  // Switching the scene off hides its own test button, while the voice's button stays because that
  // switch is still on.
  child<SettingsForm::Switch>("peonScene")->click();
  EXPECT_FALSE(child<QPushButton>("testPeon")->isVisible());
  EXPECT_TRUE(child<QPushButton>("testVoice")->isVisible());

  EXPECT_TRUE(child<QTimeEdit>("heraldTime")->isVisible());
  EXPECT_EQ(child<QTimeEdit>("heraldTime")->time(), QTime(20, 30));
  child<SettingsForm::Switch>("herald")->click();
  EXPECT_FALSE(child<QTimeEdit>("heraldTime")->isVisible());
  // Exactly one: the click on the switch reschedules, opening the tab does not.
  EXPECT_EQ(reschedules, 1);
}

TEST_F(GeneralSettingsTabTest, ATypedKeyIsStoredAndRegisteredAtOnce) {
  open();
  auto* field = child<SettingsForm::KeyField>("forgeHotKey");
  EXPECT_EQ(field->text(), QStringLiteral("Alt+Space"));
  // Modifiers alone are not a key yet.
  QTest::keyClick(field, Qt::Key_Control, Qt::ControlModifier);
  EXPECT_EQ(hotKeySyncs, 0);
  QTest::keyClick(field, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
  // Ctrl+Alt+K replaces the whole sequence; the Control pressed alone before it leaves no trace.
  EXPECT_EQ(field->keys(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_K));
  EXPECT_EQ(prefs.stringValue(QStringLiteral("forgeHotKey")), QStringLiteral("Ctrl+Alt+K"));
  EXPECT_EQ(hotKeySyncs, 1);
  // The switch's title quotes the key, so it has to be rewritten after a change as well as the
  // field.
  EXPECT_EQ(SettingsForm::Section::labelOf(child<SettingsForm::Switch>("forge")->parentWidget())->title(),
            QStringLiteral("Forge rapide globale (Ctrl+Alt+K)"));

  // Backspace alone: the default again.
  QTest::keyClick(field, Qt::Key_Backspace);
  // The entry is kept with an empty text rather than removed: an absent value would not compare
  // equal to `QString()`.
  EXPECT_EQ(prefs.stringValue(QStringLiteral("forgeHotKey")), QString());
  EXPECT_EQ(field->text(), QStringLiteral("Alt+Space"));
  EXPECT_EQ(hotKeySyncs, 2);
}

// The key's row says when another program holds the key, and the section
// asks for another one.
TEST_F(GeneralSettingsTabTest, AKeyHeldElsewhereIsNamedUnavailableUntilAnotherIsTyped) {
  FakeGlobalHotKey desktop;
  // Marks Alt+Space, the default, as held by someone else, in the combined integer form the fake
  // uses.
  desktop.taken.insert(QKeySequence(Qt::ALT | Qt::Key_Space)[0].toCombined());
  ForgeHotKeySync key(&desktop, prefs, [] {}, {});
  // Synced before the tab opens, so that the refusal is already known when the row is first drawn.
  key.sync();
  forgeKey = &key;
  open();
  auto* field = child<SettingsForm::KeyField>("forgeHotKey");
  ASSERT_TRUE(field);
  const SettingsForm::RowLabel* row = SettingsForm::Section::labelOf(field->parentWidget());
  // Looks through all labels of the tab, since the request is not part of the key's own row.
  const auto asksForAnother = [this] {
    for (const QLabel* label : tab->findChildren<QLabel*>())
      if (label->text().contains(QStringLiteral("tape une autre combinaison"))) return true;
    return false;
  };
  // The colon is preceded by a no-break space; a plain space would make the comparison fail.
  const QString unavailable = QStringLiteral("Indisponible\u00A0: déjà pris par une autre application");
  EXPECT_EQ(field->keys(), QKeySequence(Qt::ALT | Qt::Key_Space));
  EXPECT_EQ(row->caption(), unavailable);
  EXPECT_TRUE(asksForAnother());

  // Another key, free: the row says nothing more.
  QTest::keyClick(field, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_TRUE(key.registered());
  EXPECT_TRUE(row->caption().isEmpty());
  EXPECT_FALSE(asksForAnother());
  // Back to the held default, then the switch off: nothing to refuse then.
  QTest::keyClick(field, Qt::Key_Backspace);
  // Alt+Space is still in `taken`, so returning to the default is refused again.
  EXPECT_EQ(row->caption(), unavailable);
  child<SettingsForm::Switch>("forge")->click();
  EXPECT_TRUE(row->caption().isEmpty());
}

TEST_F(GeneralSettingsTabTest, TheFolderAndTheModeAct) {
  open();
  child<QPushButton>("chooseCalendarFolder")->click();
  EXPECT_EQ(folders, QStringList{QStringLiteral("/srv/agendas")});
  EXPECT_EQ(prefs.stringValue(QStringLiteral("calendar.folder")), QStringLiteral("/srv/agendas"));

  auto* mode = child<QComboBox>("mode");
  EXPECT_EQ(mode->currentIndex(), 0);
  EXPECT_EQ(mode->count(), 6);
  mode->setCurrentIndex(2);
  // `setCurrentIndex` does not emit `activated`, which Qt keeps for a choice made by the user, so
  // the test emits it by hand.
  emit mode->activated(2);
  EXPECT_EQ(prefs.stringValue(QStringLiteral("rpg_mode")), QStringLiteral("comic"));
  EXPECT_EQ(relaunches, 1);
}

// The row lists the writable calendars by name and writes the one picked;
// with none to write to, it is not there.
// The footers say what is so on this desktop, in both languages: no phone
// to sync with or replay on, and a change of language or mode restarts the
// app by itself rather than asking the user to.
TEST_F(GeneralSettingsTabTest, TheFootersPromiseNoPhoneAndNoRestartToDo) {
  for (const char* language : {"fr", "en"}) {
    SCOPED_TRACE(language);
    const Loc::LanguageScope scope(QString::fromLatin1(language));
    open();
    QStringList footers;
    for (QWidget* widget : tab->findChildren<QWidget*>())  // sections are no QObject of their own
      if (const auto* section = dynamic_cast<SettingsForm::Section*>(widget); section && section->footer())
        footers.append(section->footer()->text());
    // Guards the loop below, which would pass without checking anything if no footer were found.
    ASSERT_GE(footers.size(), 8);
    for (const QString& footer : footers) {
      EXPECT_FALSE(footer.contains(QStringLiteral("iPhone"))) << footer.toStdString();
      EXPECT_FALSE(footer.contains(QStringLiteral("relance Kelvara pour"))) << footer.toStdString();
      EXPECT_FALSE(footer.contains(QStringLiteral("restart Kelvara to"), Qt::CaseInsensitive))
          << footer.toStdString();
    }
    const QString restarts =
        QString::fromLatin1(qstrcmp(language, "fr") == 0 ? "relance Kelvara" : "restarts Kelvara");
    // The filter matches substrings, so each footer announcing the automatic restart counts once.
    EXPECT_EQ(footers.filter(restarts).size(), 2)
        << footers.join(u'|').toStdString();  // the language, the mode
  }
}

TEST(GeneralSettingsTabDefaultCalendar, TheRowListsTheWritableCalendarsAndStoresThePick) {
  QuestStoreFixture f;
  // The flag marks "Lectures" as not writable. The other two are given as Travail, Maison and must
  // come out sorted by name.
  f.calendars->setCalendars({calendarNamed("work", "Travail"), calendarNamed("books", "Lectures", false),
                             calendarNamed("home", "Maison")});
  QuestStore& store = f.make();
  MemoryLoginItem loginItem;
  LanguageGuard guard;
  LanguageStore language(f.preferences, f.cloud, {});
  GeneralSettingsTab tab(new GeneralSettingsModel(
      {f.preferences, f.cloud, language, loginItem, f.clock, QStringLiteral("/tmp/cal"), &store}, {}));
  tab.show();
  auto* list = tab.findChild<QComboBox*>(QStringLiteral("defaultCalendar"));
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->isVisible());
  QStringList shown;
  for (int i = 0; i < list->count(); ++i) shown.append(list->itemText(i));
  EXPECT_EQ(shown, (QStringList{"Maison", "Travail"}));
  EXPECT_EQ(list->currentText(), QStringLiteral("Maison"));

  list->setCurrentIndex(1);
  emit list->activated(1);
  // The pick is stored by identifier, "work", not by the name shown.
  EXPECT_EQ(f.preferences.stringValue(QuestStore::defaultCalendarKey), QStringLiteral("work"));
  EXPECT_EQ(list->currentText(), QStringLiteral("Travail"));

  // With the read-only calendar alone left, an outside change is enough to hide the row, without
  // reopening the tab.
  f.calendars->setCalendars({calendarNamed("books", "Lectures", false)});
  f.calendars->emitOutsideChange();
  EXPECT_FALSE(list->isVisible());
}

}  // namespace
