/*
 * Holds the places an event's location can match as one constant table, built on the first call to
 * biomes() and handed out by reference from then on. The classifier takes the first row with a
 * matching keyword and uses that row's position to come back here for the key. The key then leads
 * to the name shown, so rows, keys and names must stay together.
 */
#include "rules/quest/biome_table.h"

namespace BiomeTable {

const QList<BiomeRow>& biomes() {
  // Row order settles a location that fits several places: "salle de sport" matches the gym row
  // and, through "salle", the entertainment row too, and becomes gym because that row comes first.
  // Keep the narrower row above the wider one.
  static const QList<BiomeRow> table = {
      {{"maison", "home", "domicile", "appart", "chez moi", "chez nous"}, "home", "le Foyer"},
      {{"ecole", "creche", "school", "college", "lycee", "fac", "universite", "campus"},
       "school",
       "le Préau"},
      {{"parc", "jardin", "square", "foret", "plage", "park", "montagne", "lac", "mer", "piscine"},
       "park",
       "la Clairière"},
      {{"bureau", "office", "travail", "work", "boulot", "agence", "coworking", "usine", "chantier"},
       "work",
       "la Citadelle de Labeur"},
      {{"hopital", "clinique", "cabinet", "medecin", "hospital", "dentiste", "pharmacie", "kine", "labo"},
       "medical",
       "le Sanctuaire des Soins"},
      {{"supermarche", "magasin", "courses", "centre commercial", "shop", "store", "marche", "boutique"},
       "supermarket",
       "le Bazar"},
      {{"restaurant", "cafe", "bar", "resto", "brasserie", "bistrot", "pub"}, "restaurant", "la Taverne"},
      {{"gare", "aeroport", "station", "route", "autoroute", "metro", "train", "voiture", "peripherique"},
       "transport",
       "les Routes du Monde"},
      // The last keyword stands for a chain of gyms, written as two words.
      {{"gym", "salle de sport", "fitness", "muscu", "crossfit", "dojo", "stade", "gymnase", "forme club"},
       "gym",
       "l'Arène"},
      {{"mamie", "papi", "grands-parents", "grand-mere", "grand-pere", "belle-mere", "beau-pere", "famille"},
       "family",
       "le Castel des Anciens"},
      {{"eglise", "temple", "mosquee", "mairie", "prefecture", "tribunal", "banque", "notaire"},
       "admin",
       "le Grand Hall"},
      {{"coiffeur", "spa", "massage", "institut", "barbier", "esthetique"}, "spa", "les Thermes"},
      {{"cinema", "theatre", "concert", "musee", "expo", "spectacle", "salle"},
       "entertainment",
       "le Théâtre des Merveilles"},
      // The second keyword stands for a holiday-rental platform, one word.
      {{"hotel", "locavac", "camping", "gite", "vacances"}, "vacation", "le Relais des Voyageurs"},
  };
  return table;
}

}  // namespace BiomeTable
