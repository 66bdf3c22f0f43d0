// The read mode of the quest card: its secondary zones, chips and their
// popovers, links and the order of its blocks.
#include <cmath>

#include "calendar/card/quest_card_model.h"
#include "data/quest_store.h"
#include "platform/preferences/preferences.h"
#include "rules/calendar/companions.h"
#include "rules/calendar/meeting_detector.h"
#include "rules/calendar/notes_sanitizer.h"
#include "rules/calendar/quest_detail_links.h"
#include "rules/calendar/time_travel_keys.h"
#include "rules/calendar/tt_zone_list.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"
#include "rules/core/numeric.h"
#include "rules/core/text.h"
#include "rules/quest/bestiary.h"

namespace {

// The companions popover lists this many; the rest are counted.
constexpr qsizetype kListedCompanions = 14;

// One is the only count with its own wording; zero takes the plural, so an empty popover for a
// quest without participants reads "0 compagnons".
QString companionCount(qint64 count) {
  if (count == 1) return Loc::string("questCard.companions.one", "1 compagnon");
  return Format::format(Loc::string("questCard.companions.many", "%lld compagnons"), {count});
}

// The name can come back empty when the participant has neither a name nor an address;
// companions() drops such entries. A status without its own case, such as delegated, falls to the
// neutral person icon.
CardCompanion companionOf(const EventParticipant& participant) {
  CardCompanion out;
  out.name = QuestStore::attendeeLabel(participant);
  switch (participant.status) {
    case ParticipantStatus::pending:
      out.icon = QStringLiteral("clock.fill");
      out.tint = CardTint::textFaint;
      break;
    case ParticipantStatus::accepted:
      out.icon = QStringLiteral("checkmark.circle.fill");
      out.tint = CardTint::primary;
      break;
    case ParticipantStatus::declined:
      out.icon = QStringLiteral("xmark.circle.fill");
      out.tint = CardTint::ember;
      break;
    case ParticipantStatus::tentative:
      out.icon = QStringLiteral("questionmark.circle.fill");
      out.tint = CardTint::amber;
      break;
    default:
      out.icon = QStringLiteral("person.fill");
      out.tint = CardTint::textFaint;
      break;
  }
  return out;
}

// QUrl stores the scheme in lower case, so "HTTPS" passes as well. A relative reference such as
// "shot.png" has an empty scheme and fails.
bool isHttp(const QUrl& url) {
  return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

}  // namespace

namespace QuestCardModel {

QList<SecondaryZone> ttResolved(bool enabled, const TTZoneList& zones) {
  return WeekGrid::resolvedZones(enabled, zones);
}

// Missing keys read as disabled with an empty list, and a stored list that does not parse counts
// as empty too, so a damaged preference costs the zones and nothing else.
QList<SecondaryZone> ttResolved(const Preferences& preferences) {
  const std::optional<TTZoneList> zones =
      TTZoneList::fromRawValue(preferences.stringValue(TimeTravelKeys::zones).value_or(QStringLiteral("[]")));
  return ttResolved(preferences.boolValue(TimeTravelKeys::enabled).value_or(false),
                    zones.value_or(TTZoneList{}));
}

// The start is cut to whole seconds, so a fraction such as 0.9 s does not change the identity,
// while two quests with one id and different starts stay apart.
QString pendingInviteIdentity(const Quest& quest) {
  return quest.id + QLatin1Char('|') + QString::number(qint64(std::trunc(quest.startDate.unixSeconds())));
}

// Chips are appended in display order: threat, XP, participant count, companions named in the
// notes, biome. The first two are present even at 0 XP. The hover value ties a chip to its
// popover.
QList<QuestChip> chips(const QuestCardInputs& inputs, bool editMode) {
  const Quest& quest = inputs.quest;
  QList<QuestChip> out;
  out.append({quest.threat.label, CardTint::ember, false, ChipHover::threat, {}});
  out.append({QStringLiteral("+") + QString::number(quest.baseXp) + QStringLiteral(" XP"),
              CardTint::primary,
              true,
              ChipHover::xp,
              {}});
  if (inputs.participants >= 1)
    out.append({QStringLiteral("👥 ") + companionCount(inputs.participants),
                CardTint::textDim,
                false,
                ChipHover::companions,
                {}});
  // Names read from the notes are separate from the participant count: they carry a tooltip saying
  // that no invitation was sent, and they are left out in edit mode.
  if (!editMode) {
    const QString help = Loc::string("questCard.companionHelp", "Compagnon — aucune invitation envoyée");
    for (const QString& name : Companions::parse(inputs.notes))
      out.append({QStringLiteral("👥 ") + name, CardTint::textDim, false, ChipHover::none, help});
  }
  if (quest.biome && !quest.biome->isEmpty())
    out.append({QStringLiteral("🗺 ") + *quest.biome, CardTint::textDim, false, ChipHover::none, {}});
  return out;
}

// The event's attendee list wins over the plain labels, because it also knows each person's
// answer.
QList<CardCompanion> companions(const QuestCardInputs& inputs) {
  QList<CardCompanion> out;
  if (inputs.occurrence && !inputs.occurrence->attendees.isEmpty()) {
    for (const EventParticipant& p : QuestStore::otherAttendees(*inputs.occurrence, inputs.ownAddresses)) {
      const CardCompanion companion = companionOf(p);
      if (!companion.name.isEmpty()) out.append(companion);
    }
    // An attendee list whose entries were all filtered out still ends here with an empty result.
    // Falling through to the labels could bring back people who were just left out.
    return out;
  }
  for (const QString& label : inputs.attendeeLabels)
    out.append({label, QStringLiteral("person.fill"), CardTint::textFaint});
  return out;
}

// Fills either the lines or the count text, not both. With 15 companions it gives 14 lines and "+1
// autres"; with exactly 14 the "more" text stays unset.
CompanionsPopover companionsPopover(const QuestCardInputs& inputs) {
  const QList<CardCompanion> all = companions(inputs);
  CompanionsPopover out;
  if (all.isEmpty()) {
    out.countText = companionCount(inputs.participants);
    return out;
  }
  out.lines = all.mid(0, kListedCompanions);
  if (all.size() > kListedCompanions)
    out.more = Format::format(Loc::string("questCard.companions.more", "+%lld autres"),
                              {qint64(all.size() - kListedCompanions)});
  return out;
}

// One row per tier from 1 to 5. A quest whose tier lies outside that range gets the same five rows
// with none marked as current.
QList<ThreatRow> threatScale(const Quest& quest, RPGMode mode) {
  QList<ThreatRow> out;
  for (qint64 tier = 1; tier <= 5; ++tier) {
    const Bestiary::Menace menace = Bestiary::menace(mode, quest.archetypeId, tier);
    out.append({tier, menace.emoji + QLatin1Char(' ') + menace.label, tier == quest.threat.tier});
  }
  return out;
}

// Without a breakdown only the base XP can be told. With one, the three lines show its stored
// figures as they are; nothing is multiplied here, so the result line is right only if the
// breakdown is consistent.
XPExplanation xpExplanation(const QuestCardInputs& inputs) {
  XPExplanation out;
  const std::optional<QuestBreakdown>& b = inputs.breakdown;
  if (!b) {
    out.baseOnly = Format::format(Loc::string("questCard.xp.baseOnly", "XP de base de la quête : %lld."),
                                  {inputs.quest.baseXp});
    return out;
  }
  out.lines = {
      {Loc::string("questCard.xp.base", "Base"),
       b->archetypeLabel + QStringLiteral(" · ") + QString::number(b->archetypeBaseXp) +
           QStringLiteral(" XP"),
       false},
      {Loc::string("questCard.xp.duration", "Durée"),
       QuestEditView::durationLabel(b->durationMin) + QStringLiteral(" → ×") + decimal(b->durationMult, 1),
       false},
      {QStringLiteral("="), QString::number(b->xp) + QStringLiteral(" XP"), true},
  };
  out.note = Loc::string("questCard.xp.note",
                         "La durée fait varier l'XP ; menace et compagnons, eux, pèsent sur la menace.");
  return out;
}

QString decimal(double value, int places) { return Numeric::shownDecimal(value, places); }

// The text is trimmed first because StrictMode rejects malformed input instead of mending it.
// Blank or invalid text gives no link.
std::optional<QUrl> eventURL(const QuestCardInputs& inputs) {
  if (!inputs.occurrence || !inputs.occurrence->url) return std::nullopt;
  const QUrl url(Text::trimWhitespaceAndNewlines(*inputs.occurrence->url), QUrl::StrictMode);
  if (!url.isValid() || url.isEmpty()) return std::nullopt;
  return url;
}

// The images are gathered from the cleaned notes while their references are still in them; the
// preview is then sought in the text without them. Meeting detection gets the raw notes, so it
// does not depend on what the cleaning removed.
CardReading reading(const QuestCardInputs& inputs) {
  CardReading out;
  const QString displayed = NotesSanitizer::sanitizedForDisplay(inputs.notes);
  out.shownNotes = QuestDetailLinks::notesWithoutImageReferences(displayed);
  for (const QUrl& url : QuestDetailLinks::extractImageURLs(displayed))
    if (isHttp(url)) out.screenshots.append(url);
  const std::optional<QUrl> link = eventURL(inputs);
  out.preview = QuestDetailLinks::previewURLOfShownNotes(link, inputs.eventURL, out.shownNotes);
  out.linear = QuestDetailLinks::linearURL(link);
  out.meeting = MeetingDetector::detect({inputs.location, inputs.notes, inputs.eventURL});
  return out;
}

// The order of the appends is the order on the card. The reading must come from the same inputs,
// since both are consulted.
QList<CardBlock> readBlocks(const QuestCardInputs& inputs, const CardReading& reading, bool canShare) {
  QList<CardBlock> out;
  if (inputs.needsResponse) out.append(CardBlock::pendingInvite);
  if (!inputs.appInvitees.isEmpty()) out.append(CardBlock::appInvitees);
  if (physicalLocation(inputs.location)) out.append(CardBlock::location);
  if (reading.linear) out.append(CardBlock::linearTicket);
  if (!reading.screenshots.isEmpty()) out.append(CardBlock::screenshots);
  // When the previewed link is the ticket itself, its own block already shows it. Without a ticket
  // the comparison with an empty optional is true, so any preview gets its block.
  if (reading.preview && reading.preview != reading.linear) out.append(CardBlock::link);
  if (reading.meeting) out.append(CardBlock::join);
  if (canShare) out.append(CardBlock::share);
  return out;
}

}  // namespace QuestCardModel
