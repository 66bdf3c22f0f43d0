// The "Héros" tab over the real character store, and over no record at all.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "app/settings/map_identity_section.h"
#include "app/settings/tovik_settings_tab.h"
#include "data/testing/quest_store_fixture.h"
#include "data/testing/store_test_bed.h"
#include "data/tovik_store.h"
#include "platform/preferences/memory_preferences.h"
#include "rules/quest/vocations.h"
#include "services/linear/testing/linear_store_test_bed.h"
#include "services/vault/vault_store.h"
#include "services/vault/vault_write_queue.h"

namespace {

// Members are built in declaration order, so bed must stay above store and prefs above identity:
// each later one is constructed from the earlier.
struct TovikSettingsTest : ::testing::Test {
  StoreTestBed bed;
  TovikStore store{bed.folders, bed.cloud, bed.scheduler, bed.clock};
  MemoryPreferences prefs;
  KingdomActorIdentityStore identity{prefs};
  RPGMode mode = RPGMode::comic;

  // Returns an unparented model, so the caller must give it to a tab, which adopts it, or hold it
  // in a unique_ptr. It reads from `character`, but its editor writes to the fixture's store
  // whichever source is passed; a test with another source can therefore look for stray writes in
  // the store.
  TovikSettingsModel* model(CharacterSource& character) {
    // The first callback writes the name alone. The second writes name, pronoun, vocation and mode
    // together, so a change to one of them has to carry the current value of the others.
    TovikSettingsModel::Editor editor{
        [this](const QString& name) { store.setName(name); },
        [this](const QString& name, const std::optional<QString>& pronoun, VocationRole role, RPGMode m) {
          store.setIdentity(name, pronoun, role, m);
        }};
    // The mode is asked for through the lambda, not fixed here. Both the lambda and the editor
    // capture the fixture, so the model must be gone before the fixture is.
    return new TovikSettingsModel(character, std::move(editor), [this] { return mode; });
  }
};

TEST_F(TovikSettingsTest, ANameIsCommittedByReturnOnlyAndStoredTrimmed) {
  TovikSettingsTab tab(model(store), identity);
  tab.show();
  auto* field = tab.findChild<QLineEdit*>(QStringLiteral("heroName"));
  ASSERT_TRUE(field);
  EXPECT_EQ(field->text(), QStringLiteral("Héros"));

  field->setFocus();
  field->selectAll();
  // The selection makes the first key replace "Héros"; without it the typed text would be added to
  // the old name.
  QTest::keyClicks(field, QStringLiteral("  Aria la Brave  "));
  // Leaving the field must not commit: the store still holds "Héros" until Return is pressed.
  field->clearFocus();
  EXPECT_EQ(store.payload()->name, QStringLiteral("Héros"));

  field->setFocus();
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(store.payload()->name, QStringLiteral("Aria la Brave"));
  EXPECT_EQ(tab.model().name(), QStringLiteral("Aria la Brave"));
  // The field keeps what was typed.
  EXPECT_EQ(field->text(), QStringLiteral("  Aria la Brave  "));

  // Only spaces: the character keeps its name.
  field->setText(QStringLiteral("   "));
  // Three spaces trim to an empty name, which is refused, so the name committed before stays in
  // the store.
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(store.payload()->name, QStringLiteral("Aria la Brave"));
}

// The name shows where it does on this desktop: no phone companion here.
TEST_F(TovikSettingsTest, TheFootersNameNoPhone) {
  for (const char* language : {"fr", "en"}) {
    // Declared before the tab, so the tab is both built and destroyed while this language is in
    // force.
    const Loc::LanguageScope scope(QString::fromLatin1(language));
    TovikSettingsTab tab(model(store), identity);
    qsizetype footers = 0;
    for (QWidget* widget : tab.findChildren<QWidget*>())  // sections are no QObject of their own
      if (const auto* section = dynamic_cast<SettingsForm::Section*>(widget); section && section->footer()) {
        ++footers;
        EXPECT_FALSE(section->footer()->text().contains(QStringLiteral("iPhone")))
            << language << ": " << section->footer()->text().toStdString();
      }
    // Without this bound a tab with no footer at all would pass, since the loop above would have
    // compared nothing.
    EXPECT_GE(footers, 1);
  }
}

TEST_F(TovikSettingsTest, PronounAndVocationEachKeepTheOther) {
  // The tab adopts the model, so this pointer stays valid until the tab goes out of scope.
  auto* m = model(store);
  TovikSettingsTab tab(m, identity);
  // No pronoun yet: the first choice.
  EXPECT_EQ(m->pronounIndex(), 0);
  EXPECT_EQ(tab.findChild<QComboBox*>(QStringLiteral("pronoun"))->currentText(),
            QStringLiteral("Le brave du quotidien"));

  // The vocation goes in first so that the pronoun's write has something to lose: were the
  // vocation not passed along, "erudit" would be missing from the record below.
  m->setVocation(VocationRole::erudit);
  m->setPronoun(QStringLiteral("héroïne"));
  EXPECT_EQ(store.payload()->pronoun, QStringLiteral("héroïne"));
  EXPECT_EQ(store.payload()->vocation, QStringLiteral("erudit"));
  EXPECT_EQ(tab.findChild<QComboBox*>(QStringLiteral("pronoun"))->currentText(),
            QStringLiteral("La vaillante du foyer"));

  // The same check the other way round: a new vocation must leave "héroïne" in place.
  m->setVocation(VocationRole::funambule);
  EXPECT_EQ(store.payload()->pronoun, QStringLiteral("héroïne"));
  // The role's name and emoji depend on the mode, so this must be the mode that the fixture gives
  // the model.
  const VocationDisplay display = Vocations::display(VocationRole::funambule, RPGMode::comic);
  EXPECT_EQ(m->vocationLine(), display.emoji + u' ' + display.name);
  EXPECT_EQ(tab.findChild<QComboBox*>(QStringLiteral("vocation"))->currentText(), display.name);
}

TEST_F(TovikSettingsTest, StoredIdentitiesReadAsThePickersShowThem) {
  const struct {
    std::optional<QString> pronoun;
    std::optional<QString> vocation;
    int pronounIndex;
    VocationRole role;
  } cases[] = {
      {std::nullopt, std::nullopt, 0, VocationRole::gardien},
      {QStringLiteral("héroïne"), QStringLiteral("bourrin"), 1, VocationRole::bourrin},
      // Neither pronoun: no choice selected. An alias is no role: the first.
      {QStringLiteral("iel"), QStringLiteral("paladin"), -1, VocationRole::gardien},
  };
  for (const auto& c : cases) {
    // Each case starts from a newcomer's record and replaces only the two fields under test.
    CharacterSnapshot snapshot = InMemoryCharacterSource::newcomer();
    snapshot.pronoun = c.pronoun;
    snapshot.vocation = c.vocation;
    InMemoryCharacterSource character(snapshot);
    // No tab adopts this model, so the unique_ptr deletes it; being declared after `character`, it
    // goes before the source it reads.
    std::unique_ptr<TovikSettingsModel> m(model(character));
    // For "iel" the index is -1, which QComboBox takes as no current item.
    EXPECT_EQ(m->pronounIndex(), c.pronounIndex);
    EXPECT_EQ(m->vocation(), c.role);
  }
}

TEST_F(TovikSettingsTest, WithoutARecordOnlyTheNoteAndTheMapIdentityShow) {
  // A source built from nullopt has no character record, while the fixture's own store still has
  // one.
  InMemoryCharacterSource nobody(std::nullopt);
  auto* m = model(nobody);
  TovikSettingsTab tab(m, identity);
  // isVisible() is true only when the widget and its parents are shown, so without this call the
  // positive checks below would fail and the negative ones would prove nothing.
  tab.show();
  EXPECT_FALSE(m->hasRecord());
  EXPECT_TRUE(tab.findChild<QWidget*>(QStringLiteral("noHero"))->isVisible());
  EXPECT_FALSE(tab.findChild<QWidget*>(QStringLiteral("heroHeader"))->isVisible());
  EXPECT_FALSE(tab.findChild<QComboBox*>(QStringLiteral("pronoun"))->isVisible());
  EXPECT_FALSE(tab.findChild<QLineEdit*>(QStringLiteral("heroName"))->isVisible());
  EXPECT_TRUE(tab.findChild<MapIdentitySection*>()->isVisible());
  // Nothing can be written.
  m->setPronoun(QStringLiteral("héroïne"));
  // The editor would write to the fixture's store, whose hero exists, so a write let through would
  // turn "Héros" into "Aria" there.
  m->commitName(QStringLiteral("Aria"));
  EXPECT_EQ(store.payload()->name, QStringLiteral("Héros"));
  EXPECT_FALSE(store.payload()->pronoun);
}

TEST(MapIdentitySection, TypedAddressesAreStoredAsTypedAndBecomeTheQuestStoresOwn) {
  QuestStoreFixture f;
  QuestStore& quests = f.make();
  // The identity store and the quest store share the fixture's preferences; that is the way an
  // address typed in the section reaches the quests.
  KingdomActorIdentityStore identity(f.preferences);
  MapIdentitySection section(identity);
  section.show();

  auto* emails = section.findChild<QPlainTextEdit*>(QStringLiteral("emailAliases"));
  ASSERT_TRUE(emails);
  emails->setFocus();
  // No Return or button follows: the keystrokes alone store the text.
  QTest::keyClicks(emails, QStringLiteral("a@x.fr; B@Y.fr"));
  EXPECT_EQ(f.preferences.stringValue(QStringLiteral("kingdom.identity.emailAliases")),
            QStringLiteral("a@x.fr; B@Y.fr"));
  EXPECT_EQ(quests.ownAddresses(), (QSet<QString>{QStringLiteral("a@x.fr"), QStringLiteral("b@y.fr")}));

  auto* name = section.findChild<QLineEdit*>(QStringLiteral("displayName"));
  // Trimming applies to the stored value only. If the field were rewritten with it at each key, a
  // space typed between two words would be lost.
  QTest::keyClicks(name, QStringLiteral(" Lea "));
  EXPECT_EQ(name->text(), QStringLiteral(" Lea "));
  EXPECT_EQ(f.preferences.stringValue(QStringLiteral("kingdom.identity.displayName")), QStringLiteral("Lea"));

  auto* meetings = section.findChild<SettingsForm::Switch*>(QStringLiteral("animateMeetings"));
  // Nothing is stored yet, so the switch starts from its default, on; one click then stores an
  // explicit false.
  EXPECT_TRUE(meetings->isChecked());
  meetings->click();
  EXPECT_EQ(
      f.preferences.boolValue(QStringLiteral("kingdom.identity.animateCalendarMeetingsWithoutCurrentUser")),
      false);
}

// A picker of the identity offers `options`; choosing the one at `chosen`
// stores `id` under `key`, and "Automatique" removes the key.
void expectPicker(QComboBox* picker, const QStringList& options, int chosen, const MemoryPreferences& prefs,
                  const char* key, const QString& id) {
  // The options are compared with their order, since `chosen` is an index into them and
  // "Automatique" has to be at 0.
  QStringList offered;
  for (int i = 0; i < picker->count(); ++i) offered.append(picker->itemText(i));
  EXPECT_EQ(offered, options);
  picker->setCurrentIndex(chosen);
  // setCurrentIndex() does not emit activated(), which QComboBox keeps for a choice made by the
  // user, so the signal is sent by hand once the index is in place.
  emit picker->activated(chosen);
  EXPECT_EQ(prefs.stringValue(QString::fromLatin1(key)), id);
  picker->setCurrentIndex(0);
  emit picker->activated(0);
  // The key itself must be gone; an empty string left under it would fail here.
  EXPECT_FALSE(prefs.value(QString::fromLatin1(key)).has_value());
}

TEST_F(TovikSettingsTest, TheProfilePickerOffersTheVaultsProfilesAndAutomaticRemovesTheChoice) {
  VaultWriteQueue writes;
  SideQuestTickStore ticks(bed.folders, bed.clock);
  // The vault receives this canned result from the lambda below, which captures it by value, so
  // the profiles must be filled in before the vault is made.
  VaultTasksService::ScanResult scan;
  scan.profiles = {{QStringLiteral("papa"), QStringLiteral("Papa"), QString()},
                   {QStringLiteral("lea"), QStringLiteral("Léa"), QStringLiteral("enfant")}};
  VaultStore vault(
      VaultStore::Services{prefs, bed.clock, bed.scheduler, writes, ticks,
                           [scan](const QString&, const QDateTime&, const QTimeZone&) { return scan; }});
  vault.setHasFolder(true);
  // The spy is set before the section is shown, or a signal sent during show() would be missed.
  QSignalSpy read(&vault, &VaultStore::profilesChanged);
  MapIdentitySection section(identity, &vault);
  section.show();  // reads the vault once on screen
  // The count is tested first because wait() reports only signals that arrive after it is called;
  // a read already finished would make it time out.
  ASSERT_TRUE(read.count() > 0 || read.wait(5000));

  auto* picker = section.findChild<QComboBox*>(QStringLiteral("familyProfile"));
  ASSERT_TRUE(picker->isVisible());
  // Index 2 is "Léa", the second profile after "Automatique", and what is stored is its id "lea",
  // not its label.
  expectPicker(picker, {"Automatique", "Papa", "Léa"}, 2, prefs, KingdomActorIdentityStore::kFamilyProfileKey,
               "lea");
  EXPECT_TRUE(section.findChild<QPushButton*>(QStringLiteral("refreshVault"))->isEnabled());
}

TEST(MapIdentitySection, LinearMembersAreListedOnceByLabelInTheLocalesOrder) {
  // The arguments come as id, display, name, email, whereas LinearTeamMember takes the name before
  // the display name; the return line swaps them.
  const auto member = [](const char* id, std::optional<QString> display, std::optional<QString> name = {},
                         std::optional<QString> email = {}) {
    return LinearTeamMember{QString::fromLatin1(id), std::move(name), std::move(display), std::move(email)};
  };
  LinearTeamContext design;
  design.members = {member("e", QStringLiteral("Émile")), member("a", QStringLiteral("Ada"))};
  LinearTeamContext web;
  web.members = {member("a", QStringLiteral("Ada B")), member("b", QStringLiteral("Bob"))};
  LinearIssue issue;
  // "a" now has three labels: "Ada" and "Ada B" from the teams, "alice" from the issue. "z" has
  // neither name nor email and falls back to "Membre"; "m" has only an email, which becomes its
  // label.
  issue.teamMembers = {member("a", QStringLiteral("alice")), member("z", std::nullopt),
                       member("m", std::nullopt, std::nullopt, QStringLiteral("membre@x.fr")),
                       member("c", QStringLiteral("Bob"))};

  QStringList listed;
  // French collation puts "Émile" between "Bob" and "Membre"; a comparison by code point would put
  // it last.
  for (const LinearTeamMember& m :
       MapIdentitySection::linearMembers({design, web}, {issue}, QLocale(QStringLiteral("fr_FR")))) {
    listed.append(m.id + ":" + m.label());
  }
  // The issue's fields win for "a"; equal labels go by id.
  EXPECT_EQ(listed, (QStringList{"a:alice", "b:Bob", "c:Bob", "e:Émile", "z:Membre", "m:membre@x.fr"}));
}

// Once on screen it reads Linear (workspaces, then issues without forcing);
// its button forces the issues again.
TEST(MapIdentitySection, TheLinearPickerOffersTheMembersReadOnScreenAndAutomaticRemovesTheChoice) {
  LinearStoreTestBed linearBed;
  // Set before make(), so that the store is built with the connection already recorded.
  linearBed.preferences.set(QString::fromLatin1(LinearAuthStore::kBackendConnectedKey), true);
  LinearIssue issue = linearIssue(QStringLiteral("i1"));
  // Bob comes before Ada here, so the picker's "Ada", "Bob" shows that it sorts.
  issue.teamMembers = {
      LinearTeamMember{QStringLiteral("u-bob"), std::nullopt, QStringLiteral("Bob"), std::nullopt},
      LinearTeamMember{QStringLiteral("u-ada"), std::nullopt, QStringLiteral("Ada"), std::nullopt}};
  linearBed.backend.fetch.value.issues = {issue};
  LinearAuthStore& linear = linearBed.make();
  MemoryPreferences prefs;
  KingdomActorIdentityStore identity(prefs);
  MapIdentitySection section(identity, nullptr, &linear);
  auto* picker = section.findChild<QComboBox*>(QStringLiteral("linearMember"));
  // Building the section must call nothing; the reads start when it is shown.
  EXPECT_TRUE(linearBed.backend.calls.isEmpty());

  section.show();
  // The picker appears only once members have been read, and qWaitFor() runs the event loop
  // meanwhile.
  ASSERT_TRUE(QTest::qWaitFor([&] { return picker->isVisible(); }, 5000));
  EXPECT_TRUE(linearBed.backend.calls.contains("workspaces"));
  EXPECT_EQ(linearBed.backend.calls.last(), "assignedIssues workspace=-");
  expectPicker(picker, {"Automatique", "Ada", "Bob"}, 2, prefs, KingdomActorIdentityStore::kLinearMemberKey,
               "u-bob");

  auto* refresh = section.findChild<QPushButton*>(QStringLiteral("refreshLinear"));
  // click() does nothing on a disabled button, so the test first waits for it to be enabled.
  ASSERT_TRUE(QTest::qWaitFor([&] { return refresh->isEnabled(); }, 5000));
  // Cleared so that the calls found below can come only from the click.
  linearBed.backend.calls.clear();
  refresh->click();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return linearBed.backend.calls.contains("assignedIssues force workspace=-"); }, 5000));
  EXPECT_TRUE(linearBed.backend.calls.contains("workspaces"));
}

TEST(MapIdentitySection, WithoutAVaultOrLinearOnlyTheFieldsAndTwoDisabledButtonsShow) {
  MemoryPreferences prefs;
  KingdomActorIdentityStore identity(prefs);
  MapIdentitySection section(identity);
  section.show();
  EXPECT_TRUE(section.findChild<QLineEdit*>("displayName")->isVisible());
  EXPECT_TRUE(section.findChild<QPlainTextEdit*>("emailAliases")->isVisible());
  EXPECT_TRUE(section.findChild<SettingsForm::Switch*>("animateMeetings")->isVisible());
  // The pickers stay hidden inside a section that is itself on screen, whereas the two buttons
  // below stay visible and are merely disabled.
  EXPECT_FALSE(section.findChild<QComboBox*>("familyProfile")->isVisibleTo(&section));
  EXPECT_FALSE(section.findChild<QComboBox*>("linearMember")->isVisibleTo(&section));
  for (const char* id : {"refreshVault", "refreshLinear"}) {
    auto* button = section.findChild<QPushButton*>(id);
    ASSERT_NE(button, nullptr) << id;
    EXPECT_TRUE(button->isVisible()) << id;
    EXPECT_FALSE(button->isEnabled()) << id;
  }
}

}  // namespace
