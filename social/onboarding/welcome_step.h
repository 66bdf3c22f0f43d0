#pragma once
// The first screen of the first run: the app's icon, a greeting, what the
// app does in one sentence and "Commencer".

#include <QWidget>
#include <functional>

class WelcomeStep : public QWidget {
  Q_OBJECT

 public:
  WelcomeStep(std::function<void()> onStart, QWidget* parent = nullptr);
};
