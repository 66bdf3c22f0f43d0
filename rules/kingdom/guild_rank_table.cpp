#include "rules/kingdom/guild_rank_table.h"

namespace Guild {

const QList<Rank>& ranks() {
  static const QList<Rank> table{
      {1, "Guilde naissante"}, {3, "Confrérie"}, {5, "Compagnie"},          {8, "Ordre"},
      {12, "Légion"},          {16, "Dynastie"}, {20, "Guilde légendaire"},
  };
  return table;
}

}  // namespace Guild
