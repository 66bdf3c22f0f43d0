// The people of the kingdom map.
//
// - BM_KingdomActorsFrame: one 1920 × 1080 frame of 100 walking actors,
//   each its walking sprite, three pills and the quest glyph, the user on
//   the griffon, at their points along their walks. Target: 5 ms a frame.
//   With the pills, glyphs and shadows kept as pictures, measured and
//   shaped once: 0.70-0.75 ms, where measuring and shaping them at every
//   frame took 3.5-4.4 ms (one pinned core, load 13-17).
// - BM_KingdomActorsResolve: 60 Linear colleagues, 8 household profiles and
//   300 Todoist tasks made into map actors. Target: 2 ms (0.95 ms measured).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <memory>

#include "app/ui/animation_tick.h"
#include "app/ui/directional_pixel_sprite.h"
#include "app/ui/kingdom_map_projection.h"
#include "app/ui/mounted_pixel_sprite.h"
#include "bench/offscreen_app.h"
#include "kingdom/actors/kingdom_map_actor_badge.h"
#include "kingdom/actors/kingdom_map_actor_resolver.h"
#include "rules/kingdom/kingdom_cosmetics.h"

namespace {

constexpr int kActors = 100;

KingdomMapActorResolver::Input sources() {
  KingdomMapActorResolver::Input input;
  input.identity.displayName = QStringLiteral("Léa");
  for (int i = 0; i < 60; ++i) {
    KingdomLivePerson person;
    person.id = QStringLiteral("member-%1").arg(i);
    person.name = QStringLiteral("Collègue %1").arg(i);
    person.issueCount = i % 7;
    person.inProgressCount = i % 3;
    person.email = QStringLiteral("collegue%1@exemple.fr").arg(i);
    input.linearPeople.append(person);
  }
  for (int i = 0; i < 8; ++i) {
    KingdomLiveFamilyProfile profile;
    profile.id = QStringLiteral("profile-%1").arg(i);
    profile.name = i == 0 ? QStringLiteral("Collègue 3") : QStringLiteral("Enfant %1").arg(i);
    profile.taskCount = i;
    profile.spriteAssetName = QStringLiteral("tovik_comic_gardien");
    input.familyProfiles.append(profile);
  }
  for (int i = 0; i < 300; ++i) {
    TodoistTask task;
    task.id = QString::number(i);
    if (i % 3 == 0) task.assigneeId = QString::number(i % 40);
    if (i % 3 == 1) task.assigneeName = QStringLiteral("Collègue %1").arg(i % 50);
    task.projectName = i % 2 ? QStringLiteral("Client X") : QStringLiteral("Maison");
    task.labels = {QStringLiteral("courses")};
    input.todoistTasks.append(task);
  }
  return input;
}

void BM_KingdomActorsResolve(benchmark::State& state) {
  const KingdomMapActorResolver::Input input = sources();
  for (auto _ : state) benchmark::DoNotOptimize(KingdomMapActorResolver::resolve(input));
}

struct Crowd {
  qint64 nowMs = 0;
  AnimationTick tick{[this] { return nowMs; }};
  QWidget widget;
  std::vector<KingdomMapActorBadgeModel> models;
  std::vector<std::unique_ptr<DirectionalPixelSprite>> sprites;
  MountedPixelSprite mount{tick};
  QImage frame{1920, 1080, QImage::Format_ARGB32_Premultiplied};

  Crowd() {
    static const QString kSprites[] = {QStringLiteral("tovik_comic_gardien"), QStringLiteral("tovik_darkEpic_erudit"),
                                       QStringLiteral("tovik_fairyTale_bourrin"),
                                       QStringLiteral("tovik_heroicPapa_funambule")};
    const std::optional<KingdomCosmetics::Item> griffon = KingdomCosmetics::item(QStringLiteral("mount_griffon"));
    mount.setMount(griffon->spriteName, griffon->walkSheetName);
    mount.setMotion(true, false);
    for (int i = 0; i < kActors; ++i) {
      KingdomMapActorBadgeModel model;
      model.actor.id = QStringLiteral("name:%1").arg(i);
      model.actor.displayName = QStringLiteral("Habitant %1").arg(i);
      model.actor.isCurrentUser = i == 0;
      model.actor.spriteAssetName = kSprites[i % 4];
      model.actor.activities = {{KingdomMapActivityKind::calendar, i % 5 + 1, 0},
                                {KingdomMapActivityKind::linear, i % 9 + 1, 1},
                                {KingdomMapActivityKind::todoist, i % 12 + 1, 0}};
      model.direction = PixelSpriteWalkDirection(i % 4);
      model.walking = true;
      if (i == 0) model.mount = griffon;
      QuestOffers::Offer offer;
      offer.id = model.actor.id;
      offer.isNew = i % 2 == 0;
      model.questOffers = {offer};
      model.bob = true;
      models.push_back(model);
      auto sprite = std::make_unique<DirectionalPixelSprite>(tick);
      sprite->setAssetName(model.actor.spriteAssetName, QStringLiteral("🧙"));
      sprite->setDirection(model.direction);
      sprite->setMotion(i != 0, 10, false);
      sprites.push_back(std::move(sprite));
    }
  }

  void paint() {
    const KingdomMapProjection projection(QSizeF(1920, 1080));
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    for (int i = 0; i < kActors; ++i) {
      // Each along its own walk across the map.
      const double t = double((nowMs / 16 + i * 37) % 600) / 600.0;
      const QPointF point(134 + 1404 * t, 113 + 7.34 * (i % 100));
      paintOne(painter, projection.point(point), i);
    }
  }
  void paintOne(QPainter& painter, QPointF at, int i) {
    KingdomMapActorBadge::paint(painter, &widget, at, models[size_t(i)], *sprites[size_t(i)],
                                i == 0 ? &mount : nullptr, double(nowMs % 1500) / 1500);
  }
};

void BM_KingdomActorsFrame(benchmark::State& state) {
  offscreenApp();
  Crowd crowd;
  crowd.paint();
  for (auto _ : state) {
    crowd.nowMs += 16;
    crowd.tick.advance();
    crowd.paint();
    benchmark::DoNotOptimize(crowd.frame.constBits());
  }
}

}  // namespace

BENCHMARK(BM_KingdomActorsFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KingdomActorsResolve)->Unit(benchmark::kMillisecond);
