#pragma once
// The "Repos & capacité" sheet: today's load as a three-step gauge with the
// score term by term, advice on an overloaded day, the sanctuary card that
// declares or cancels today's rest, and the comeback bonus in words. It
// stores nothing: it follows the rest store and calls its two operations,
// with today's day key taken at the click.

#include <QWidget>
#include <functional>

class Clock;
class KingdomRestStore;
class QVBoxLayout;
struct KingdomRestViewModel;

class KingdomRestView : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 460;
  static constexpr int kHeight = 560;

  KingdomRestView(KingdomRestStore& store, const Clock& clock, std::function<void()> onClose,
                  QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QString today() const;
  void rebuild();
  QWidget* gaugeBlock(QWidget* parent, const KingdomRestViewModel& m);
  QWidget* adviceBlock(QWidget* parent);
  QWidget* restBlock(QWidget* parent, const KingdomRestViewModel& m);
  QWidget* repriseNote(QWidget* parent);

  KingdomRestStore& store_;
  const Clock& clock_;
  std::function<void()> onClose_;
  QWidget* content_ = nullptr;
  QVBoxLayout* column_ = nullptr;
};
