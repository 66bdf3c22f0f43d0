#pragma once
// The places a painted column of the fight sheets lets the user press, by
// kind, in their order on screen, as its layout recorded them: which one is
// under the pointer, the pointing hand over any of them, and a place's hover
// tooltip.

#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

class QHelpEvent;
class QWidget;

namespace ScourgePressPlaces {

template <class Target>
using Places = QHash<Target, QList<QRectF>>;

// The kind and the index of the place under `at`.
template <class Target>
std::optional<std::pair<Target, qsizetype>> hit(const Places<Target>& places, const QPointF& at) {
  for (auto it = places.cbegin(); it != places.cend(); ++it)
    for (qsizetype i = 0; i < it.value().size(); ++i)
      if (it.value().at(i).contains(at)) return std::pair{it.key(), i};
  return std::nullopt;
}

// The pointing hand over a place, the arrow elsewhere.
void followPointer(QWidget* widget, bool overPlace);

// Shows the tip of the place of `rects` under the event's point (the text
// `tip` gives for its index); whether one was under it.
bool showTip(QWidget* widget, const QHelpEvent* event, const QList<QRectF>& rects,
             const std::function<QString(qsizetype)>& tip);
// After the places' tips: hides a tip left over, lets the event go.
bool noTip(QEvent* event);

}  // namespace ScourgePressPlaces
