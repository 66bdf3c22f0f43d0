#include "kingdom/week/kingdom_week_calendar_source_kind.h"

#include <initializer_list>

#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "kingdom/week/kingdom_week_calendar_scope.h"
#include "rules/core/text.h"

namespace KingdomWeekCalendarSourceKinds {

namespace {

bool containsAny(const QString& text, std::initializer_list<const char16_t*> words) {
  for (const char16_t* word : words) {
    if (text.contains(QStringView(word))) return true;
  }
  return false;
}

}  // namespace

QList<KingdomWeekCalendarSourceKind> allCases() {
  return {KingdomWeekCalendarSourceKind::personal, KingdomWeekCalendarSourceKind::professional,
          KingdomWeekCalendarSourceKind::family, KingdomWeekCalendarSourceKind::shared};
}

QString rawValue(KingdomWeekCalendarSourceKind kind) {
  switch (kind) {
    case KingdomWeekCalendarSourceKind::personal:
      return QStringLiteral("personal");
    case KingdomWeekCalendarSourceKind::professional:
      return QStringLiteral("professional");
    case KingdomWeekCalendarSourceKind::family:
      return QStringLiteral("family");
    case KingdomWeekCalendarSourceKind::shared:
      break;
  }
  return QStringLiteral("shared");
}

std::optional<KingdomWeekCalendarSourceKind> fromRawValue(const QString& raw) {
  for (const KingdomWeekCalendarSourceKind kind : allCases()) {
    if (rawValue(kind) == raw) return kind;
  }
  return std::nullopt;
}

QString label(KingdomWeekCalendarSourceKind kind) {
  switch (kind) {
    case KingdomWeekCalendarSourceKind::personal:
      return localized("Perso");
    case KingdomWeekCalendarSourceKind::professional:
      return localized("Travail");
    case KingdomWeekCalendarSourceKind::family:
      return localized("Foyer");
    case KingdomWeekCalendarSourceKind::shared:
      break;
  }
  return localized("Partagé");
}

QString symbolName(KingdomWeekCalendarSourceKind kind) {
  switch (kind) {
    case KingdomWeekCalendarSourceKind::personal:
      return QStringLiteral("person.fill");
    case KingdomWeekCalendarSourceKind::professional:
      return QStringLiteral("briefcase.fill");
    case KingdomWeekCalendarSourceKind::family:
      return QStringLiteral("house.fill");
    case KingdomWeekCalendarSourceKind::shared:
      break;
  }
  return QStringLiteral("person.2.fill");
}

ColorPair tint(KingdomWeekCalendarSourceKind kind) {
  switch (kind) {
    case KingdomWeekCalendarSourceKind::personal:
      return KingdomWeekCalendarScopes::kPersonalGreen;
    case KingdomWeekCalendarSourceKind::professional:
      return Theme::primaryBright;
    case KingdomWeekCalendarSourceKind::family:
      return ColorPair{0xC46C3D, 0xF0A05F};
    case KingdomWeekCalendarSourceKind::shared:
      break;
  }
  return Theme::amber;
}

int rank(KingdomWeekCalendarSourceKind kind) {
  switch (kind) {
    case KingdomWeekCalendarSourceKind::professional:
      return 0;
    case KingdomWeekCalendarSourceKind::family:
      return 1;
    case KingdomWeekCalendarSourceKind::personal:
      return 2;
    case KingdomWeekCalendarSourceKind::shared:
      break;
  }
  return 3;
}

KingdomWeekCalendarSourceKind classify(const QString& title, const QStringList& setNames) {
  const QString text = Text::fold(Text::trimWhitespaceAndNewlines((QStringList{title} + setNames).join(u' ')));
  // The fold leaves no accent, so each word is listed in its plain form only.
  if (containsAny(text, {u"work", u"travail", u"pro", u"client", u"bureau", u"meeting", u"reunion",
                         u"sync", u"standup", u"linear", u"nestrova"})) {
    return KingdomWeekCalendarSourceKind::professional;
  }
  if (containsAny(text, {u"famille", u"family", u"foyer", u"maison", u"home", u"enfant", u"ecole",
                         u"creche", u"courses"})) {
    return KingdomWeekCalendarSourceKind::family;
  }
  if (containsAny(text, {u"perso", u"personal", u"sport", u"run", u"sante", u"medical", u"solo", u"focus",
                         u"meditation"})) {
    return KingdomWeekCalendarSourceKind::personal;
  }
  return KingdomWeekCalendarSourceKind::shared;
}

}  // namespace KingdomWeekCalendarSourceKinds
