#pragma once
// The forge's board: one person's tickets, or everyone's shown, sorted into
// the four columns. A header with the scope switch, the total and a close
// button; a bar of filter chips, all columns and one a column, each with its
// count; then the sections the filter lets through, each a heading and its
// ticket chips, scrolling when the panel is short, or one line saying there
// is nothing. The panel keeps nothing: every choice goes back through its
// actions and the forge hands it new inputs.

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

#include "kingdom/forge/forge_ticket_column.h"

class ForgeBoardFilterChip;
class ForgeMenuLabel;
class ForgeTicketChip;
class QScrollArea;
class QVBoxLayout;
class ThemedText;

class ForgeBoardPanel : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 330;
  static constexpr double kCornerRadius = 12;  // the card's, and its shadow's

  struct Inputs {
    QString scopeTitle;
    std::optional<QString> scopePersonID;
    QList<KingdomLivePerson> members;
    bool isTeamScope = true;
    QList<ForgeBoardSection> sections;
    std::optional<QString> activeColumnID;
    std::optional<QString> selectedTicketID;
    std::optional<QString> followedTicketID;

    bool operator==(const Inputs&) const = default;
  };
  struct Actions {
    std::function<void(const ForgeBoardScope&)> onSelectScope;
    std::function<void(const std::optional<QString>&)> onSelectColumn;
    std::function<void(const LinearIssue&)> onOpen;
    std::function<void(const LinearIssue&)> onToggleFollow;
    std::function<void()> onClose;
    std::function<QString(const LinearIssue&)> questName;  // the title otherwise
  };

  // Without a filter the sections with tickets; with one, the section it
  // names, empty or not; none for a name of no column.
  static QList<ForgeBoardSection> displayedSections(const QList<ForgeBoardSection>& sections,
                                                    const std::optional<QString>& activeColumnID);
  static qint64 totalCount(const QList<ForgeBoardSection>& sections);

  explicit ForgeBoardPanel(Actions actions, QWidget* parent = nullptr);
  // Lays the panel out again only when something it shows changed.
  void setInputs(Inputs inputs);
  const Inputs& inputs() const { return inputs_; }

  ForgeMenuLabel* scopeSwitch() const { return scopeSwitch_; }
  QString totalText() const;
  QList<ForgeBoardFilterChip*> filterChips() const;
  QList<ForgeTicketChip*> ticketChips() const;
  // The headings of the sections listed, "En cours 3".
  QStringList sectionHeadings() const;
  // "Aucun ticket ici." when nothing is listed, else empty.
  QString emptyText() const;
  void pressClose() const;
  // The height the panel wants: all its sections without scrolling.
  int naturalHeight() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuild();
  QWidget* section(const ForgeBoardSection& section);

  Actions actions_;
  Inputs inputs_;
  bool built_ = false;
  ForgeMenuLabel* scopeSwitch_;
  ThemedText* total_;
  QWidget* filterBar_;
  ThemedText* empty_;
  QScrollArea* scroll_;
  QWidget* list_ = nullptr;
};
