#pragma once
// Where the published quests of the quest store come from.

#include "rules/core/enum_coding.h"

enum class QuestSource {
  agenda,    // the events of the window, from the calendars and the pipeline
  emptyDay,  // access granted but the window is empty: the demo day is shown
  denied,    // no calendar access and no pipeline item: the demo day is shown
  // The calendar folder is configured but cannot be read (a disk not
  // mounted, a folder moved away or locked): no demo day, nothing of the
  // calendars (the pipeline's items only).
  missing,
};

template <>
struct EnumTable<QuestSource> {
  static constexpr EnumCase<QuestSource> cases[] = {{QuestSource::agenda, "agenda"},
                                                    {QuestSource::emptyDay, "emptyDay"},
                                                    {QuestSource::denied, "denied"},
                                                    {QuestSource::missing, "missing"}};
};

// The published quests are the invented demo day, not the user's.
inline bool showsDemoDay(QuestSource source) {
  return source == QuestSource::emptyDay || source == QuestSource::denied;
}
