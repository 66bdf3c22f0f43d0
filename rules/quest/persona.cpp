#include "rules/quest/persona.h"

#include <cmath>

namespace Persona {

namespace {

struct Weights {
  double a, b, c;
};

// By persona, then by energy band (below 25, 25 to 70, 71 and above). The
// odd constants are exact doubles: the one just above 0.6 and the one just
// below 0.28.
constexpr Weights kWeights[3][3] = {
    {{0.21, 0.6000000000000001, 0.15}, {0.3, 0.2, 0.5}, {0.3, 0.12, 0.8}},
    {{0.27999999999999997, 0.7, 0.09}, {0.4, 0.3, 0.3}, {0.4, 0.18, 0.6}},
    {{0.35, 0.7, 0.06}, {0.5, 0.3, 0.2}, {0.5, 0.18, 0.5}},
};

int energyBand(qint64 energy) {
  if (energy < 25) return 0;
  if (energy <= 70) return 1;
  return 2;
}

}  // namespace

QString chooseOption(const Quest& quest, const Tovik& tovik, Kind persona,
                     const std::function<double()>& rng) {
  const auto& options = quest.choices;
  if (options.isEmpty()) return QString();
  const auto& a = options.first();
  const auto& b = options.size() > 1 ? options.at(1) : options.first();
  const auto& c = options.last();

  Weights w = kWeights[static_cast<int>(persona)][energyBand(tovik.stats.energy)];
  if (quest.archetypeId == QLatin1String("femme_enceinte") ||
      quest.archetypeId == QLatin1String("jeu_avec_enfant")) {
    w.a = w.a + 0.4;
    w.b = w.b * 0.5;
  }
  const double total = w.c + (w.b + w.a);
  double drawn = rng();
  if (!std::isfinite(drawn)) drawn = 0;
  const double r = total * drawn - w.a;
  if (r < 0) return a.id;
  if (r < w.b) return b.id;
  return c.id;
}

}  // namespace Persona
