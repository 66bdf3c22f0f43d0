#pragma once
// A yes-or-keep question over the kingdom home: a title, a message and two
// buttons. The confirming one runs `confirm`; the keeping one, Escape or a
// click outside runs `keep`. Exactly one of them runs.

#include <QString>
#include <functional>

class OverlayHost;
class QWidget;

namespace KingdomQuestion {

// The question's card: a button runs its choice, then `done`.
QWidget* make(const QString& title, const QString& message, const QString& confirmLabel, const QString& keepLabel,
              std::function<void()> confirm, std::function<void()> keep, std::function<void()> done);

void ask(OverlayHost& host, const QString& title, const QString& message, const QString& confirmLabel,
         const QString& keepLabel, std::function<void()> confirm, std::function<void()> keep);

}  // namespace KingdomQuestion
