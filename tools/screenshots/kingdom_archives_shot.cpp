// kingdom-archives-shot light|dark sheet|roster|roster-reputation|loot|titles|collection OUTPUT.png:
// the archives sheet on its inhabitants, or its two registers in their own
// frames: the directory of a small
// kingdom (a guild colleague of level 12, teams, every tier) searched for
// "ma", or in reputation order; the treasury on each of its tabs over a
// character wearing two pieces of one set, with two deeds and a few
// cosmetics unlocked.
#include <QApplication>
#include <QImage>
#include <QLineEdit>

#include "kingdom/panels/kingdom_archives_view.h"
#include "kingdom/panels/roster/kingdom_roster_view.h"
#include "kingdom/panels/treasury/kingdom_treasury_view.h"
#include "platform/clock/manual_clock.h"
#include "platform/paths/temporary_app_folders.h"
#include "tools/screenshots/shot_setup.h"

namespace {

// The literals are read as UTF-8, so accented names such as "Élodie Marchand" come through whole.
// A person given no `pseudo` keeps `std::nullopt`, as everyone in the book but Jean Dupont does.
Inhabitant person(const char* id, const char* name, Inhabitant::Kind kind, QList<AliasKey> aliases, LienTally links,
                  std::optional<QString> pseudo = std::nullopt) {
  Inhabitant p;
  p.id = QString::fromUtf8(id);
  p.displayName = QString::fromUtf8(name);
  p.kind = kind;
  for (const AliasKey& key : aliases) p.aliases.insert(key);
  p.links = links;
  p.pseudo = pseudo;
  return p;
}

// Bruno's address in the book must stay the one the guild lookup in `rosterModel` compares with,
// or he loses his guild profile.
AliasKey email(const char* value) { return {AliasKey::Kind::email, QString::fromUtf8(value)}; }
// The values are the member ids that the teams in `rosterModel` repeat: "L1", "L2" and "L3" have
// to agree in both places.
AliasKey linear(const char* value) { return {AliasKey::Kind::linearMember, QString::fromUtf8(value)}; }

// At the screen's pixel ratio: 1 on a plain display, 2 when the display is
// scaled by two.
QImage grab(QWidget& view) {
  view.show();
  // Lets the pending layout and polish events run, so that the view is drawn in its final state.
  QApplication::processEvents();
  const qreal ratio = view.devicePixelRatioF();
  // The image is counted in device pixels: a view of 400 × 300 at ratio 2 gives 800 × 600. Setting
  // the same ratio on the image lets `render` go on working in the view's own coordinates.
  QImage image(view.size() * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  // A new QImage holds undefined pixels, so whatever the view leaves unpainted needs this to come
  // out transparent.
  image.fill(Qt::transparent);
  view.render(&image);
  return image;
}

KingdomRosterModel* rosterModel() {
  using K = Inhabitant::Kind;
  auto* model = new KingdomRosterModel;
  // Five of the eight names contain "ma", the text `roster` searches for: Martin, Marchand, Maman,
  // Marc Lemaire and Mathilde Ahmed. Camille Roux, Jean Dupont and Yanis Morel do not. Keep both
  // sorts when changing the names, or the search has nothing to leave out.
  model->setBook({
      person("me", "Camille Roux", K::current, {email("camille@acme.fr")}, {0, 0, 0}),
      person("bruno", "Bruno Martin", K::colleague, {email("bruno@acme.fr"), linear("L2")}, {40, 12, 3}),
      person("elodie", "Élodie Marchand", K::colleague, {email("elodie@acme.fr"), linear("L1")}, {120, 30, 20}),
      person("maman", "Maman", K::family, {}, {60, 0, 15}),
      person("jd", "Jean Dupont", K::family, {}, {5, 0, 1}, QStringLiteral("jd")),
      person("marc", "Marc Lemaire", K::external, {email("marc@client.fr")}, {8, 0, 0}),
      person("mathilde", "Mathilde Ahmed", K::colleague, {email("mathilde@acme.fr"), linear("L3")}, {300, 1, 0}),
      person("yanis", "Yanis Morel", K::external, {}, {0, 0, 0}),
  });
  LinearTeamContext core;
  core.id = QStringLiteral("T1");
  core.name = QStringLiteral("Core");
  // L1, Élodie, is in Core and in Web, which gives one person with two teams; L2 and L3 are in one
  // team each.
  core.members = {LinearTeamMember{QStringLiteral("L1"), {}, {}, {}}, LinearTeamMember{QStringLiteral("L2"), {}, {}, {}}};
  LinearTeamContext web;
  web.id = QStringLiteral("T2");
  web.name = QStringLiteral("Web");
  web.members = {LinearTeamMember{QStringLiteral("L1"), {}, {}, {}}, LinearTeamMember{QStringLiteral("L3"), {}, {}, {}}};
  model->setTeams({core, web});
  model->setPlayer(RPGMode::comic, QStringLiteral("gardien"));
  // The lookup receives a list of addresses and tests whether Bruno's is among them. Any other
  // list gets `std::nullopt`, so he is the one inhabitant with a guild profile, at level 12.
  model->setGuild(
      [](const QStringList& emails) -> std::optional<GuildMemberProfile> {
        if (emails.contains(QStringLiteral("bruno@acme.fr")))
          return GuildMemberProfile{QStringLiteral("Brunox le Sage"), QStringLiteral("tovik_darkEpic_erudit"), 12, {},
                                    false};
        return std::nullopt;
      },
      {});
  return model;
}

QImage roster(bool byReputation) {
  KingdomRosterModel* model = rosterModel();
  KingdomRosterView view(model, false);
  if (byReputation) {
    // A single toggle reaches the reputation order, which counts on a new model starting in its
    // other order.
    model->toggleSortMode();
  } else {
    // Typing into the field itself sends the text through the view's own search, as a user's
    // typing would.
    view.searchField()->setText(QStringLiteral("ma"));
  }
  return grab(view);
}

QImage treasury(KingdomTreasuryModel::Tab tab) {
  // Static, so that the folders and the clock outlast the store built on them, which goes away
  // with the view.
  static TemporaryAppFolders folders;
  static ManualClock clock(QDateTime(QDate(2026, 12, 16), QTime(10, 0), QTimeZone::utc()), QTimeZone::utc());
  // Starts from a complete newcomer's record, and changes just the fields this picture needs.
  CharacterSnapshot record = InMemoryCharacterSource::newcomer();
  record.gold = 1280;
  record.totalXp = 5200;
  record.unlockedTitleIDs = {QStringLiteral("titan"), QStringLiteral("fleautueur")};
  // The title worn is also one of the two unlocked above; keep it in that list when changing it.
  record.equippedTitleID = QStringLiteral("titan");
  LootItem helm;
  helm.id = helm.name = QStringLiteral("Heaume du Veilleur");
  helm.emoji = QStringLiteral("⛑️");
  helm.rarity = Rarity::epic;
  helm.slot = Slot::tete;
  helm.set = QStringLiteral("veilleur_nocturne");
  // Copying the helm keeps its `set`, which makes the two pieces belong together. The fields that
  // must differ are replaced below; a field added to the helm is shared by the sword too.
  LootItem sword = helm;
  sword.id = sword.name = QStringLiteral("Lame de l'Aube");
  sword.emoji = QStringLiteral("🗡️");
  sword.rarity = Rarity::legendary;
  sword.slot = Slot::main;
  record.equipped = {helm, sword};
  auto* character = new InMemoryCharacterSource(record);
  auto* cosmetics = new KingdomCosmeticsStore(folders, clock);
  // Progress goes in first, so whatever it unlocks is in place when the mount and the statue are
  // chosen.
  cosmetics->updateProgress(KingdomCosmetics::Progress(3, 1, 0));
  cosmetics->setMount(QStringLiteral("mount_destrier"));
  cosmetics->toggleDecoration(QStringLiteral("deco_statue"));
  auto* model = new KingdomTreasuryModel(character, cosmetics, [] { return RPGMode::heroicPapa; });
  // The tab is chosen before the view exists, so the view is built, and its size hint read, with
  // that tab already set.
  model->setTab(tab);
  KingdomTreasuryView view(model, [] {}, false);
  // The view is on the stack: as its children, the source and the store are deleted when it goes
  // out of scope, after its own part has been destroyed.
  character->setParent(&view);
  cosmetics->setParent(&view);
  // The collection tall enough for every mount, mascot and decoration.
  const QSize hint = view.sizeHint();
  view.resize(hint.width(), tab == KingdomTreasuryModel::Tab::collection ? 1350 : hint.height());
  return grab(view);
}

QImage sheet() {
  KingdomArchivesView::Registers registers;
  // A factory rather than a widget: the archives view supplies the parent when it asks for the
  // register.
  registers.inhabitants = [](QWidget* parent) -> QWidget* {
    return new KingdomRosterView(rosterModel(), true, parent);
  };
  KingdomArchivesView view(std::move(registers), [] {});
  view.resize(KingdomArchivesView::kIdealSize);
  return grab(view);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Takes the language out first, so the positions read afterwards are the look at 1, the scene at
  // 2 and the output at 3.
  const QStringList args = takeLanguage(app.arguments());
  if (!takeLook(args, 4,
                "kingdom-archives-shot light|dark sheet|roster|roster-reputation|loot|titles|collection "
                "OUTPUT.png"))
    return 2;
  const QString scene = args.at(2);
  QImage image;
  if (scene == QLatin1String("sheet")) {
    image = sheet();
  } else if (scene == QLatin1String("roster") || scene == QLatin1String("roster-reputation")) {
    // Two names reach this branch, so "not roster" means "roster-reputation".
    image = roster(scene != QLatin1String("roster"));
  } else if (const std::optional<KingdomTreasuryModel::Tab> tab = KingdomTreasuryModel::tabFromID(scene)) {
    // The treasury's scene names are the tab ids themselves. A name that is no tab id gives an
    // empty optional and falls through to the warning.
    image = treasury(*tab);
  } else {
    qWarning("unknown scene %s", qPrintable(scene));
    return 2;
  }
  // The exit code is 0 once the image is written, 1 when saving fails, and 2 for bad arguments or
  // an unknown scene.
  return image.save(args.at(3)) ? 0 : 1;
}
