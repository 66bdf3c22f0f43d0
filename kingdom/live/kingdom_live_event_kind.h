#pragma once
// What a live feed event tells: a Linear ticket created, reassigned, moved,
// started or closed, or a task or reminder completed in one of the sources.
// Its raw value is its name; any other text, a label included, is no kind.
// Four kinds read "Terminé" and keep their own symbol and colour.

#include <QString>

#include "app/ui/color_pair.h"
#include "rules/core/enum_coding.h"

enum class KingdomLiveEventKind {
  linearCreated,
  linearAssigned,
  linearState,
  linearStarted,
  linearClosed,
  familyCompleted,
  todoistCompleted,
  notionCompleted,
  pipelineCompleted,
  reminderCompleted,
};

template <>
struct EnumTable<KingdomLiveEventKind> {
  static constexpr EnumCase<KingdomLiveEventKind> cases[] = {
      {KingdomLiveEventKind::linearCreated, "linearCreated"},
      {KingdomLiveEventKind::linearAssigned, "linearAssigned"},
      {KingdomLiveEventKind::linearState, "linearState"},
      {KingdomLiveEventKind::linearStarted, "linearStarted"},
      {KingdomLiveEventKind::linearClosed, "linearClosed"},
      {KingdomLiveEventKind::familyCompleted, "familyCompleted"},
      {KingdomLiveEventKind::todoistCompleted, "todoistCompleted"},
      {KingdomLiveEventKind::notionCompleted, "notionCompleted"},
      {KingdomLiveEventKind::pipelineCompleted, "pipelineCompleted"},
      {KingdomLiveEventKind::reminderCompleted, "reminderCompleted"},
  };
};

// The display text, in the current language.
QString label(KingdomLiveEventKind kind);
// A symbol name of the icon catalogue.
QString symbol(KingdomLiveEventKind kind);
ColorPair color(KingdomLiveEventKind kind);
