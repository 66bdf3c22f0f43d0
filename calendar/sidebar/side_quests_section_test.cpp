#include "calendar/sidebar/side_quests_section.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>

#include "calendar/testing/side_quests_test_bed.h"

namespace {

using Target = SideQuestsSection::Target;

QList<Target> targets(const SideQuestsSection& section) {
  QList<Target> out;
  for (const auto& hit : section.hits()) out << hit.target;
  return out;
}

const SideQuestsSection::Hit* find(const SideQuestsSection& section, Target target, const QString& id = {}) {
  for (const auto& hit : section.hits())
    if (hit.target == target && (id.isEmpty() || hit.id == id)) return &hit;
  return nullptr;
}

QStringList titles(const QMenu& menu) {
  QStringList out;
  for (const QAction* action : menu.actions())
    out << (action->isSeparator() ? QStringLiteral("—") : action->text());
  return out;
}

TEST(SideQuestsSection, WhatAClickReaches) {
  SideQuestsBed bed;
  IntegrationPipelineItem bare = pipelineTask("n1");
  bare.actions.clear();
  QList<IntegrationPipelineItem> items = {bare};
  for (int i = 2; i <= 6; ++i) items << pipelineTask(QString::number(i));
  bed.answerPipeline({provider("notion", "Notion")}, items);
  bed.linkTodoist({todoistTask("t1")});
  SideQuestsSection section(*bed.model);
  section.resize(240, section.heightForWidth(240));
  QImage frame(section.size(), QImage::Format_ARGB32_Premultiplied);
  section.render(&frame);  // the paint walks the same layout
  EXPECT_GT(section.height(), 200);

  // The reload, the Todoist row (tick, title, menu), the Notion rows (the
  // first without a tick), the toggle, the reminders' button, the vault's link.
  EXPECT_TRUE(find(section, Target::reload));
  EXPECT_TRUE(find(section, Target::tick, QStringLiteral("todoist:t1")));
  EXPECT_FALSE(find(section, Target::tick, QStringLiteral("pipeline:n1")));
  EXPECT_FALSE(find(section, Target::title, QStringLiteral("pipeline:n1"))->enabled);
  EXPECT_EQ(find(section, Target::title, QStringLiteral("pipeline:n1"))->help,
            QStringLiteral("Aucun lien source"));
  EXPECT_EQ(
      find(section, Target::groupButton)->help,
      QStringLiteral(
          "Transformer les tâches de tes calendriers en quêtes annexes — coche-les pour gagner XP et or"));

  std::unique_ptr<QMenu> todoistMenu(section.timeBlockMenu(QStringLiteral("todoist:t1"), nullptr));
  EXPECT_EQ(titles(*todoistMenu), QStringList({"30 min", "1 h", "1 h 30", "2 h", "—", "Ouvrir Todoist"}));
  std::unique_ptr<QMenu> bareMenu(section.timeBlockMenu(QStringLiteral("pipeline:n1"), nullptr));
  EXPECT_EQ(titles(*bareMenu), QStringList({"30 min", "1 h", "1 h 30", "2 h"}));
  bareMenu->actions().at(2)->trigger();
  EXPECT_EQ(bed.state.editor()->parsed->durationMin, 90);

  section.activate(*find(section, Target::toggle), {});
  EXPECT_EQ(bed.group("pipeline:notion").rows.size(), 6);
  section.activate(*find(section, Target::groupHeader, QStringLiteral("pipeline:notion")), {});
  EXPECT_TRUE(bed.group("pipeline:notion").collapsed);
  EXPECT_FALSE(find(section, Target::tick, QStringLiteral("pipeline:2")));

  // Folded: the header alone, without its reload.
  section.activate(*find(section, Target::sectionToggle), {});
  EXPECT_EQ(targets(section), QList<Target>{Target::sectionToggle});
  EXPECT_EQ(section.hits().first().help, QStringLiteral("Afficher les quêtes annexes"));
}

TEST(SideQuestsSection, TheVaultMenu) {
  SideQuestsBed bed;
  bed.scan.profiles = {{QStringLiteral("lea"), QStringLiteral("Léa")},
                       {QStringLiteral("tom"), QStringLiteral("Tom")}};
  bed.openVault({vaultQuest("v1", "Bain", "01 - Famille/Léa.md")});
  SideQuestsSection section(*bed.model);
  std::unique_ptr<QMenu> menu(section.vaultMenu(nullptr));
  EXPECT_EQ(titles(*menu),
            QStringList({"Créditer les XP à", "—", "Changer de dossier…", "Déconnecter Nestrova"}));
  auto* credit = menu->findChild<QMenu*>();
  ASSERT_TRUE(credit);
  EXPECT_EQ(titles(*credit), QStringList({"Personne", "Léa", "Tom"}));
  EXPECT_TRUE(credit->actions().at(0)->isChecked());
  credit->actions().at(2)->trigger();
  EXPECT_EQ(bed.vault.creditProfileId(), QStringLiteral("tom"));
  menu->actions().at(3)->trigger();
  EXPECT_FALSE(bed.vault.hasFolder());
  EXPECT_TRUE(find(section, Target::groupLink, QStringLiteral("vault")));
}

}  // namespace
