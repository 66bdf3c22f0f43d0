/*
 * Turns the payload and quests into a list of exploits and keeps one index into it. The starting
 * index is searched in the quests sorted by `inOptionOrder`, so that order must match the one
 * `options` gives. Later choices go through `select`, and readers get the clamped `chosenIndex`.
 */
#include "social/sharecard/share_card_sheet_model.h"

#include <algorithm>
#include <limits>

#include "app/ui/localized.h"
#include "rules/core/format.h"

namespace {

constexpr int kRowPitch = 38;
constexpr int kListPadding = 12;
// Two rows give 88 and seven give 278; from eight rows (316) this cap applies and the list
// scrolls.
constexpr int kListMaxHeight = 280;

}  // namespace

ShareCardSheetModel::ShareCardSheetModel(const TovikSyncPayload& payload, const QList<Quest>& quests,
                                         const std::optional<QString>& initialQuestID, const QDateTime& now,
                                         const QTimeZone& zone, const QLocale& locale)
    : options_(ShareExploit::options(quests, payload, zone, locale)),
      selected_(initialSelection(ShareExploit::inOptionOrder(quests), initialQuestID, now)) {}

// The list must hold at least one exploit, as `std::clamp` needs an upper bound not below 0.
int ShareCardSheetModel::chosenIndex() const { return std::clamp(selected_, 0, int(options_.size()) - 1); }

bool ShareCardSheetModel::select(int index) {
  const int before = chosenIndex();
  // Stored unclamped: with three exploits and the last chosen, `select(5)` still reads as 2 and
  // returns false.
  selected_ = index;
  return chosenIndex() != before;
}

QString ShareCardSheetModel::pickerLine() const {
  const ShareExploit& exploit = chosen();
  if (exploit.time.isEmpty()) return exploit.pickerLabel;
  return exploit.time + QStringLiteral(" · ") + exploit.pickerLabel;
}

QString ShareCardSheetModel::countText() const {
  return Format::format(localized("%lld"), {qint64(options_.size())});
}

int ShareCardSheetModel::listHeight(int count) {
  return std::min(kRowPitch * count + kListPadding, kListMaxHeight);
}

int ShareCardSheetModel::initialSelection(const QList<Quest>& ordered,
                                          const std::optional<QString>& initialQuestID,
                                          const QDateTime& now) {
  if (initialQuestID) {
    for (int i = 0; i < ordered.size(); ++i) {
      if (ordered.at(i).id == *initialQuestID) return i;
    }
  }
  if (ordered.size() < 2) return 0;
  const Instant present = Instant::fromDateTime(now);
  int best = 0;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (int i = 0; i < ordered.size(); ++i) {
    const Quest& quest = ordered.at(i);
    const Instant start = quest.startDate;
    const Instant end = start.addingSeconds(60.0 * double(std::max<qint64>(quest.durationMin, 1)));
    double distance = 0;
    if (present < start)
      distance = start.secondsSince(present);
    else if (present > end)
      distance = present.secondsSince(end);
    // Strictly less, so the earlier quest keeps a tie. At 10:00, a quest that ended at 9:30 is
    // 1800 seconds away and one starting at 10:20 is 1200, so the second wins.
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

QString ShareCardSheetModel::footerTitle(bool imageReady) {
  return imageReady ? localized("Partager") : localized("Préparation…");
}
