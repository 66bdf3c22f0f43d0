/*
 * Holds the map's walking paths as constant point lists and hands one out by its enum value. The
 * lists are shared by reference, so a caller that wants to change or reverse one works on a copy.
 * Realm spots are not kept here but asked of KingdomLiveLayout.
 */
#include "kingdom/map/kingdom_map_route_table.h"

#include "rules/kingdom/kingdom_live_layout.h"

// The walking paths between the realms, in image points of the map, in
// walking order, and the spot of each realm. Calendar is the personal realm,
// guild the factions realm, linear the tickets realm.

const QList<QPointF>& kingdomMapPoints(KingdomMapPointArray array) {
  // Function-local statics: the lists are built on the first call, whichever path is asked for,
  // and live until the program ends, so the returned reference stays valid. A list runs from the
  // realm named first to the one named second. The order of the points is the path itself; x may
  // turn back on the way, so they must not be sorted.
  static const QList<QPointF> familyToLinear{
      {387, 634}, {419, 649}, {503, 673},  {602, 692},  {653, 674},  {693, 658},  {735, 611},  {769, 593},
      {868, 615}, {960, 664}, {1021, 657}, {1127, 638}, {1176, 624}, {1192, 585}, {1238, 558}, {1282, 524},
  };
  // Starts at (373, 625) while familyToLinear starts at (387, 634): paths out of one realm need
  // not share their first point, so joining two of them end to end can leave a small jump.
  static const QList<QPointF> familyToCalendar{
      {373, 625}, {464, 671}, {515, 692}, {616, 693}, {684, 650}, {737, 616}, {777, 587}, {788, 519},
      {736, 484}, {644, 478}, {517, 447}, {468, 390}, {421, 346}, {392, 304}, {385, 296}, {378, 263},
  };
  static const QList<QPointF> familyToGuild{
      {375, 634}, {451, 678}, {553, 696}, {629, 695}, {726, 605}, {790, 564}, {787, 488},
      {839, 463}, {849, 413}, {770, 395}, {772, 338}, {834, 309}, {839, 201},
  };
  static const QList<QPointF> familyToDeadlines{
      {376, 650}, {482, 679},  {539, 704},  {645, 688},  {689, 639},  {741, 616},  {805, 571},  {850, 516},
      {971, 493}, {1042, 456}, {1123, 420}, {1193, 398}, {1218, 357}, {1263, 305}, {1233, 279}, {1275, 236},
  };
  // Used from personal to tickets only. The way back has a list of its own, linearToCalendar, so a
  // change here does not carry over to it.
  static const QList<QPointF> calendarToLinear{
      {381, 299},  {432, 370},  {468, 399},  {552, 454},  {666, 470},  {734, 489},  {770, 498},
      {787, 555},  {811, 599},  {881, 631},  {947, 646},  {992, 666},  {1050, 648}, {1138, 641},
      {1197, 626}, {1262, 619}, {1308, 607}, {1288, 571}, {1283, 523},
  };
  static const QList<QPointF> calendarToGuild{
      {401, 300}, {444, 357}, {494, 416}, {581, 467}, {639, 472}, {696, 481}, {767, 490}, {824, 475},
      {850, 440}, {818, 406}, {775, 384}, {775, 343}, {816, 322}, {838, 280}, {839, 199},
  };
  static const QList<QPointF> calendarToDeadlines{
      {385, 290},  {446, 367},  {464, 390},  {525, 443},  {601, 469},  {674, 473},  {754, 479},
      {792, 519},  {869, 515},  {942, 498},  {1010, 487}, {1046, 445}, {1124, 410}, {1189, 387},
      {1225, 338}, {1270, 314}, {1275, 286}, {1236, 271}, {1283, 226},
  };
  // Walked both ways: factions to tickets as stored, tickets to factions reversed. An edit to its
  // points changes both walks.
  static const QList<QPointF> guildToLinear{
      {832, 230},  {833, 296},  {783, 330},  {772, 367},  {798, 392},  {835, 416}, {828, 468},
      {782, 479},  {790, 529},  {810, 580},  {856, 613},  {915, 631},  {971, 661}, {1050, 645},
      {1147, 630}, {1203, 604}, {1207, 566}, {1249, 553}, {1278, 506},
  };
  static const QList<QPointF> guildToDeadlines{
      {820, 234},  {826, 277},  {818, 313},  {781, 330},  {772, 374},  {814, 399},
      {841, 428},  {858, 474},  {883, 495},  {970, 496},  {1019, 458}, {1121, 418},
      {1179, 392}, {1219, 341}, {1249, 301}, {1234, 271}, {1265, 236},
  };
  // The one path stored from tickets to personal. It leaves downwards, from (1289, 565) to (1289,
  // 618), where calendarToLinear arrives from above by way of (1288, 571) and (1283, 523).
  static const QList<QPointF> linearToCalendar{
      {1289, 565}, {1289, 618}, {1270, 657}, {1138, 630}, {1056, 647}, {1008, 660},
      {923, 631},  {811, 596},  {792, 551},  {780, 495},  {703, 482},  {635, 476},
      {552, 456},  {508, 422},  {473, 393},  {412, 291},  {376, 268},
  };
  // The longest list, with 20 points; remindersToFamily is the shortest with 11. Code that walks a
  // path has to take its length from the list.
  static const QList<QPointF> linearToDeadlines{
      {1274, 558}, {1283, 606}, {1277, 645}, {1163, 624}, {1094, 633}, {1012, 657}, {942, 644},
      {871, 612},  {813, 591},  {837, 523},  {920, 498},  {980, 485},  {1037, 449}, {1119, 417},
      {1164, 405}, {1202, 360}, {1254, 321}, {1254, 282}, {1235, 270}, {1275, 232},
  };
  // This and the four lists below leave reminders, near (825, 835). No stored path ends there, and
  // none of these is walked backwards.
  static const QList<QPointF> remindersToFamily{
      {825, 835}, {783, 859}, {711, 855}, {665, 830}, {610, 799}, {558, 783},
      {567, 719}, {503, 698}, {469, 676}, {381, 647}, {340, 647},
  };
  static const QList<QPointF> remindersToCalendar{
      {835, 837}, {746, 824}, {629, 803}, {583, 788}, {551, 752}, {603, 703},
      {678, 665}, {717, 609}, {780, 566}, {802, 515}, {717, 483}, {635, 478},
      {549, 454}, {500, 415}, {450, 375}, {400, 313}, {375, 267},
  };
  static const QList<QPointF> remindersToGuild{
      {816, 835}, {722, 815}, {642, 810}, {555, 783}, {555, 731}, {660, 673}, {716, 618}, {765, 579},
      {806, 510}, {783, 487}, {845, 442}, {780, 388}, {801, 336}, {828, 313}, {837, 233},
  };
  static const QList<QPointF> remindersToLinear{
      {825, 831}, {876, 860},  {929, 870},  {1028, 874}, {1093, 862}, {1132, 821}, {1142, 773}, {993, 732},
      {987, 702}, {1017, 658}, {1080, 645}, {1171, 633}, {1192, 566}, {1252, 551}, {1297, 509},
  };
  static const QList<QPointF> remindersToDeadlines{
      {823, 850},  {732, 832},  {659, 818},  {598, 794},  {560, 759},  {597, 697},  {686, 649},
      {758, 595},  {800, 554},  {888, 510},  {961, 496},  {1018, 474}, {1062, 423}, {1136, 420},
      {1187, 384}, {1227, 330}, {1263, 303}, {1224, 251}, {1272, 225},
  };
  // Has no default, so compilers that check switches over enums can warn when a new path has no
  // case here.
  switch (array) {
    case KingdomMapPointArray::familyToLinear:
      return familyToLinear;
    case KingdomMapPointArray::familyToCalendar:
      return familyToCalendar;
    case KingdomMapPointArray::familyToGuild:
      return familyToGuild;
    case KingdomMapPointArray::familyToDeadlines:
      return familyToDeadlines;
    case KingdomMapPointArray::calendarToLinear:
      return calendarToLinear;
    case KingdomMapPointArray::calendarToGuild:
      return calendarToGuild;
    case KingdomMapPointArray::calendarToDeadlines:
      return calendarToDeadlines;
    case KingdomMapPointArray::guildToLinear:
      return guildToLinear;
    case KingdomMapPointArray::guildToDeadlines:
      return guildToDeadlines;
    case KingdomMapPointArray::linearToCalendar:
      return linearToCalendar;
    case KingdomMapPointArray::linearToDeadlines:
      return linearToDeadlines;
    case KingdomMapPointArray::remindersToFamily:
      return remindersToFamily;
    case KingdomMapPointArray::remindersToCalendar:
      return remindersToCalendar;
    case KingdomMapPointArray::remindersToGuild:
      return remindersToGuild;
    case KingdomMapPointArray::remindersToLinear:
      return remindersToLinear;
    case KingdomMapPointArray::remindersToDeadlines:
      return remindersToDeadlines;
  }
  // Reached only by a value that is none of the enumerators, such as a bad cast. The function
  // returns a reference and must return some list, so it falls back to familyToLinear.
  return familyToLinear;
}

// A pure pass-through, which keeps the spots in one place: a realm is moved in the live layout,
// not here. The ends of the paths above are separate numbers and do not follow such a move.
QPointF kingdomRealmAnchor(KingdomRealmID realm) { return KingdomLiveLayout::realmAnchor(realm); }
