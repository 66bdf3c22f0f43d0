/*
 * Maps each kind of live event to the text, symbol name and colours it is shown with. The three
 * functions keep no state and do not call one another, so a new kind needs a case in each. Without
 * one it would get "Terminé", an empty symbol name and the primary colour.
 */
#include "kingdom/live/kingdom_live_event_kind.h"

#include "app/ui/localized.h"
#include "app/ui/theme.h"

QString label(KingdomLiveEventKind kind) {
  switch (kind) {
    case KingdomLiveEventKind::linearCreated:
      return localized("Ticket créé");
    case KingdomLiveEventKind::linearAssigned:
      return localized("Réassigné");
    case KingdomLiveEventKind::linearState:
      return localized("Mis à jour");
    case KingdomLiveEventKind::linearStarted:
      return localized("Démarré · en cours");
    case KingdomLiveEventKind::familyCompleted:
      return localized("Tâche terminée");
    case KingdomLiveEventKind::reminderCompleted:
      return localized("Rappel terminé");
    // Listed without a text of their own, and without a default, so a compiler that checks
    // switches can point out a kind left out. They share the general "Terminé" below.
    case KingdomLiveEventKind::linearClosed:
    case KingdomLiveEventKind::todoistCompleted:
    case KingdomLiveEventKind::notionCompleted:
    case KingdomLiveEventKind::pipelineCompleted:
      break;
  }
  return localized("Terminé");
}

// No two kinds share a symbol, which helps tell apart the four that are all labelled "Terminé".
QString symbol(KingdomLiveEventKind kind) {
  switch (kind) {
    case KingdomLiveEventKind::linearCreated:
      return QStringLiteral("plus.square.fill");
    case KingdomLiveEventKind::linearAssigned:
      return QStringLiteral("arrow.right.circle.fill");
    case KingdomLiveEventKind::linearState:
      return QStringLiteral("arrow.triangle.2.circlepath");
    case KingdomLiveEventKind::linearStarted:
      return QStringLiteral("hammer.fill");
    case KingdomLiveEventKind::linearClosed:
      return QStringLiteral("checkmark.seal.fill");
    case KingdomLiveEventKind::familyCompleted:
      return QStringLiteral("leaf.fill");
    case KingdomLiveEventKind::todoistCompleted:
      return QStringLiteral("checklist.checked");
    case KingdomLiveEventKind::notionCompleted:
      return QStringLiteral("doc.richtext.fill");
    case KingdomLiveEventKind::pipelineCompleted:
      return QStringLiteral("checkmark.rectangle.stack.fill");
    case KingdomLiveEventKind::reminderCompleted:
      return QStringLiteral("bell.badge.fill");
  }
  // Reached only by a value outside the listed kinds; the caller then gets a null string.
  return {};
}

// Returns the pair unresolved, leaving the choice between its two colours to the caller.
ColorPair color(KingdomLiveEventKind kind) {
  switch (kind) {
    case KingdomLiveEventKind::linearCreated:
      return Theme::amber;
    case KingdomLiveEventKind::linearAssigned:
    // A finished family task looks like a reassigned ticket in colour; only the label and the
    // symbol separate them.
    case KingdomLiveEventKind::familyCompleted:
      return Theme::primaryBright;
    case KingdomLiveEventKind::linearState:
      return Theme::textDim;
    case KingdomLiveEventKind::linearStarted:
      return Theme::ember;
    case KingdomLiveEventKind::linearClosed:
      return Theme::primary;
    case KingdomLiveEventKind::todoistCompleted:
      // This kind and the three after it carry literal pairs, so a change to the theme's colours
      // does not reach them.
      return {0xD5B14A, 0xF1CF72};
    case KingdomLiveEventKind::notionCompleted:
      return {0x7B7F91, 0xD9DDE8};
    case KingdomLiveEventKind::pipelineCompleted:
      return {0x6F8A96, 0xA9C6D4};
    case KingdomLiveEventKind::reminderCompleted:
      return {0x8A58B6, 0xC69DFF};
  }
  // The same colour as a closed ticket, so an unlisted value still gets something to paint with.
  return Theme::primary;
}
