#include "kingdom/live/kingdom_live_hover_card_model.h"

KingdomLiveHoverCardModel::KingdomLiveHoverCardModel(QString title, const QStringList& lines, ColorPair tint)
    : title(std::move(title)), tint(tint) {
  for (const QString& line : lines)
    if (!line.isEmpty() && !this->lines.contains(line)) this->lines.append(line);
}
