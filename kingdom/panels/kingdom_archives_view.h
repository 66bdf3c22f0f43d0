#pragma once
// The "Archives du Royaume" sheet: a header, a sidebar of two registers
// ("Habitants" and "Trésors") and the register chosen beside it. Each
// register is built anew by its factory whenever it is shown, so its own
// state (search, filters, tab) starts afresh. It always opens on the
// inhabitants; an ask for the roster brings them back at once.
//
// Escape and the header's close button call `onClose`.

#include <QWidget>
#include <functional>

class KingdomRosterRequests;
class PanelButton;
class SymbolView;
class ThemedText;

class KingdomArchivesView : public QWidget {
  Q_OBJECT

 public:
  enum class Section { inhabitants, treasures };
  static constexpr QSize kMinimumSize{760, 580};
  static constexpr QSize kIdealSize{820, 650};

  using Register = std::function<QWidget*(QWidget* parent)>;
  struct Registers {
    Register inhabitants;
    Register treasures;
  };

  KingdomArchivesView(Registers registers, std::function<void()> onClose,
                      KingdomRosterRequests* requests = nullptr, QWidget* parent = nullptr);

  Section section() const { return section_; }
  void setSection(Section section);
  QWidget* content() const { return content_; }
  QString subtitle() const;

  static QString title(Section section);
  static QString subtitle(Section section);

  QSize sizeHint() const override { return kIdealSize; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void showSection();
  void styleButtons();

  Registers registers_;
  std::function<void()> onClose_;
  Section section_ = Section::inhabitants;
  ThemedText* subtitle_;
  struct SectionButton {
    PanelButton* button = nullptr;
    SymbolView* icon = nullptr;
    ThemedText* title = nullptr;
    ThemedText* subtitle = nullptr;
  };
  SectionButton buttons_[2];
  QWidget* holder_;
  QWidget* content_ = nullptr;
};
