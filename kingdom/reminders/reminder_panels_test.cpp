#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "app/ui/animation_tick.h"
#include "app/ui/directional_pixel_sprite.h"
#include "app/ui/mounted_pixel_sprite.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "kingdom/reminders/reminder_date_text.h"
#include "kingdom/reminders/reminder_detail_panel.h"
#include "kingdom/reminders/reminder_empty_panel.h"
#include "kingdom/reminders/reminder_scope_panel.h"
#include "kingdom/reminders/reminder_tovik_marker.h"
#include "kingdom/reminders/reminder_zone_marker.h"
#include "kingdom/ui/empty_realm_message.h"
#include "platform/color_scheme/desktop_motion.h"
#include "platform/url_opener/recording_url_opener.h"
#include "rules/core/testing/paris_zone.h"
#include "rules/quest/tovik_sprites.h"

namespace {

const ReminderTextContext kContext{RPGMode::heroicPapa, QDateTime(QDate(2025, 6, 10), QTime(12, 0), kParis), kParis};

SideQuest bare(const QString& id, const QString& title = QStringLiteral("Acheter du pain")) {
  SideQuest quest;
  quest.id = id;
  quest.title = title;
  return quest;
}

QStringList panelTexts(const QWidget& widget) {
  QStringList out;
  for (const ThemedText* text : widget.findChildren<ThemedText*>()) out.append(text->text());
  return out;
}

void clickPanel(QWidget* widget, QPoint at) {
  QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QApplication::sendEvent(widget, &release);
}

TEST(ReminderMapRow, DueDateRewardAndDetailsMark) {
  SideQuest undated = bare("u");
  EXPECT_EQ(ReminderMapRow::dueText(undated, kParis), "Sans date");
  EXPECT_EQ(ReminderMapRow::dueSymbol(undated), "calendar.badge.exclamationmark");
  EXPECT_TRUE(panelTexts(ReminderMapRow(undated, false, kContext, {}, {})).contains("Sans date"));

  // A due day without an hour reads as its day alone; with an hour, both.
  SideQuest dateOnly = bare("d");
  dateOnly.due = QDateTime(QDate(2025, 6, 12), QTime(0, 0), kParis);
  EXPECT_EQ(ReminderMapRow::dueText(dateOnly, kParis), ReminderDateText::dateOnly(*dateOnly.due, kParis));
  EXPECT_TRUE(ReminderMapRow::dueText(dateOnly, kParis).contains("12"));
  EXPECT_FALSE(ReminderMapRow::dueText(dateOnly, kParis).contains("00:00"));
  EXPECT_EQ(ReminderMapRow::dueSymbol(dateOnly), "calendar");
  SideQuest timed = dateOnly;
  timed.due = QDateTime(QDate(2025, 6, 12), QTime(9, 30), kParis);
  timed.dueHasTime = true;
  EXPECT_TRUE(ReminderMapRow::dueText(timed, kParis).contains("09:30"));

  const struct {
    SideQuests::Priority priority;
    const char* reward;
    ColorPair color;
  } rewards[] = {{SideQuests::Priority::basse, "15 XP · 8 or", Theme::primaryBright},
                 {SideQuests::Priority::moyenne, "22 XP · 11 or", Theme::amber},
                 {SideQuests::Priority::haute, "30 XP · 15 or", Theme::ember}};
  for (const auto& r : rewards) {
    EXPECT_EQ(ReminderMapRow::rewardText(r.priority), QString::fromUtf8(r.reward));
    EXPECT_EQ(ReminderMapRow::priorityColor(r.priority), r.color);
  }

  SideQuest plain = dateOnly;
  plain.priority = SideQuests::Priority::haute;
  EXPECT_FALSE(ReminderMapRow::hasDetails(plain));
  SideQuest created = plain;
  created.createdAt = QDateTime(QDate(2025, 6, 1), QTime(8, 0), kParis);
  EXPECT_TRUE(ReminderMapRow::hasDetails(created));
  SideQuest alarmed = plain;
  alarmed.alarmCount = 1;
  EXPECT_TRUE(ReminderMapRow::hasDetails(alarmed));
}

TEST(ReminderMapRow, TheCompleteButtonNeverSelects) {
  int selected = 0;
  int completed = 0;
  ReminderMapRow row(bare("a", "  Acheter du pain \n"), false, kContext, [&] { ++selected; }, [&] { ++completed; });
  row.resize(300, 76);
  row.show();
  EXPECT_EQ(row.completeButton()->accessibleName(), "Terminer Acheter du pain");
  row.completeButton()->click();
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(selected, 0);
  clickPanel(&row, {200, 40});  // inside the content, on empty space
  EXPECT_EQ(selected, 1);
  clickPanel(&row, {2, 2});  // on the margin
  EXPECT_EQ(selected, 1);
}

TEST(ReminderDetailPanel, ShowsOnlyTheRowsWithAValue) {
  using Row = ReminderDetailPanel::Row;
  EXPECT_EQ(ReminderDetailPanel::rows(bare("a"), kParis),
            QList<Row>({{"Échéance", "calendar", "Sans date"}, {"Priorité", "flag.fill", "Basse"}}));

  SideQuest full = bare("b");
  full.listTitle = "Maison";
  full.due = QDateTime(QDate(2025, 6, 12), QTime(0, 0), kParis);
  full.start = QDateTime(QDate(2025, 6, 11), QTime(0, 0), kParis);
  full.location = "Boulangerie";
  full.priority = SideQuests::Priority::haute;
  full.alarmCount = 3;
  full.recurrenceRuleCount = 2;
  full.createdAt = QDateTime(QDate(2025, 6, 1), QTime(8, 0), kParis);
  full.modifiedAt = QDateTime(QDate(2025, 6, 2), QTime(9, 30), kParis);
  const QList<Row> rows = ReminderDetailPanel::rows(full, kParis);
  QStringList labels;
  for (const Row& row : rows) labels.append(row.label);
  EXPECT_EQ(labels, QStringList({"Liste", "Échéance", "Début", "Lieu", "Priorité", "Alertes", "Répétition", "Créé",
                                 "Modifié"}));
  EXPECT_FALSE(rows[1].value.contains(":"));  // a date-only due date
  EXPECT_TRUE(rows[2].value.contains("00:00"));  // a start always has its time
  EXPECT_EQ(rows[4].value, "Haute");
  EXPECT_EQ(rows[5].value, "3");
  EXPECT_EQ(rows[6].value, "Oui");

  full.dueHasTime = true;
  EXPECT_TRUE(ReminderDetailPanel::dueText(full, kParis).contains("00:00"));
  full.alarmCount = 0;
  for (const Row& row : ReminderDetailPanel::rows(full, kParis)) EXPECT_NE(row.label, "Alertes");
}

TEST(ReminderDetailPanel, UntitledAndTheLinkThroughTheOpener) {
  RecordingUrlOpener opener;
  SideQuest blank = bare("a", "  ");
  blank.url = QUrl("https://example.org/x");
  ReminderDetailPanel panel(blank, kContext, opener);
  EXPECT_TRUE(panelTexts(panel).contains("Quête sans nom"));
  ASSERT_NE(panel.linkButton(), nullptr);
  panel.linkButton()->click();
  EXPECT_EQ(opener.opened(), QList<QUrl>({QUrl("https://example.org/x")}));

  SideQuest local = bare("b");
  local.url = QUrl("file:///etc/passwd");
  ReminderDetailPanel filePanel(local, kContext, opener);
  filePanel.linkButton()->click();
  EXPECT_EQ(opener.opened().size(), 1);

  EXPECT_EQ(ReminderDetailPanel(bare("c"), kContext, opener).linkButton(), nullptr);
}

TEST(ReminderEmptyPanel, TwoStatesOneAction) {
  const ReminderEmptyPanel::Look refused = ReminderEmptyPanel::look(false);
  EXPECT_EQ(refused.symbol, "bell.badge.fill");
  EXPECT_EQ(refused.symbolColor, Theme::amber);
  EXPECT_EQ(refused.title, "Autoriser les rappels");
  EXPECT_EQ(refused.text, "Les rappels restent séparés du calendrier et deviennent des quêtes annexes.");
  EXPECT_EQ(refused.button, "Autoriser");
  const ReminderEmptyPanel::Look granted = ReminderEmptyPanel::look(true);
  EXPECT_EQ(granted.symbol, "checkmark.seal.fill");
  EXPECT_EQ(granted.title, "Aucun rappel ouvert");
  EXPECT_EQ(granted.button, "Actualiser");

  for (bool authorized : {false, true}) {
    int refreshes = 0;
    ReminderEmptyPanel panel(authorized, [&] { ++refreshes; });
    panel.button()->click();
    EXPECT_EQ(refreshes, 1);
    // Narrow: the text takes the lines it needs.
    panel.resize(160, panel.heightForWidth(160) > 0 ? panel.heightForWidth(160) : 400);
    panel.show();
    QApplication::processEvents();
    for (ThemedText* text : panel.findChildren<ThemedText*>()) {
      if (text->text() == ReminderEmptyPanel::look(authorized).text) {
        EXPECT_GE(text->height(), text->heightForWidth(text->width()));
      }
    }
  }
}

TEST(ReminderZoneMarker, CountOpacityAndHover) {
  EXPECT_DOUBLE_EQ(ReminderZoneMarker::pillOpacity(false, 0), 0.62);
  EXPECT_DOUBLE_EQ(ReminderZoneMarker::pillOpacity(false, 1), 0.88);
  EXPECT_DOUBLE_EQ(ReminderZoneMarker::pillOpacity(true, 0), 0.88);

  ReminderZoneMarker marker({ReminderMapKind::overdue, {bare("a")}});
  EXPECT_EQ(marker.accessibleName(), "En retard, 1 rappel");
  marker.setGeometry(0, 0, 200, 150);
  QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
  QApplication::sendEvent(&marker, &enter);
  EXPECT_DOUBLE_EQ(marker.pillOpacity(), 0.88);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&marker, &leave);
  EXPECT_FALSE(marker.isHovering());
  EXPECT_DOUBLE_EQ(marker.hoverProgress(), 0);
}

struct SpriteBed {
  QHash<QString, QImage> sheets;
  WalkSheetFrames riders{[this](const QString& name) -> std::optional<QImage> {
    if (!sheets.contains(name)) return std::nullopt;
    return sheets.value(name);
  }};
  MountWalkFrames mounts{[this](const QString& name) -> std::optional<QImage> {
    if (!sheets.contains(name)) return std::nullopt;
    return sheets.value(name);
  }};
  qint64 nowMs = 0;
  AnimationTick tick{[this] { return nowMs; }};
};

TEST(ReminderTovikMarker, ResolvesTheSpriteInOrder) {
  const RPGMode mode = RPGMode::darkEpic;
  TovikSyncPayload stored;
  stored.avatar = "🦊";
  stored.vocation = "unknown-vocation";
  int reads = 0;
  auto storedRead = [&] {
    ++reads;
    return std::optional(stored);
  };
  EXPECT_EQ(ReminderTovikMarker::resolvedSpriteAssetName(QString("tovik_given"), stored, storedRead, mode),
            "tovik_given");
  EXPECT_EQ(reads, 0);
  const QString gardien = TovikSprites::assetName(mode, VocationRole::gardien);
  EXPECT_EQ(ReminderTovikMarker::resolvedSpriteAssetName({}, {}, storedRead, mode), gardien);
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(ReminderTovikMarker::resolvedSpriteAssetName({}, {}, {}, mode), gardien);
  EXPECT_EQ(ReminderTovikMarker::fallbackEmoji({}), "🧙");
  EXPECT_EQ(ReminderTovikMarker::fallbackEmoji(stored), "🦊");
}

TEST(ReminderTovikMarker, TheRiderStandsStillOnTheWalkingMount) {
  DesktopMotion::overrideForTesting(true);
  SpriteBed bed;
  bed.sheets.insert("tovik_x_walk_4dir", QImage(432, 192, QImage::Format_ARGB32));
  bed.sheets.insert("griffon_walk", QImage(400, 400, QImage::Format_ARGB32));
  ReminderTovikMarker marker(bed.tick, [] { return RPGMode::heroicPapa; }, {}, &bed.riders, &bed.mounts);
  KingdomCosmetics::Item griffon("griffon", KingdomCosmetics::Kind::mount, "Griffon", "", "griffon",
                                 QString("griffon_walk"), 1.0, {});
  marker.setInputs({{}, QString("tovik_x"), {}, PixelSpriteWalkDirection::left, true, griffon});
  EXPECT_TRUE(marker.mountSprite()->isAnimating());
  EXPECT_FALSE(marker.rider()->followsTick());
  marker.setInputs({{}, QString("tovik_x"), {}, PixelSpriteWalkDirection::left, true, std::nullopt});
  EXPECT_TRUE(marker.rider()->followsTick());
  DesktopMotion::overrideForTesting(std::nullopt);
}

TEST(ReminderScopePanel, ListsSelectsAndHandsActionsBack) {
  RecordingUrlOpener opener;
  int refreshes = 0;
  QStringList completed;
  ReminderScopePanel panel({ReminderMapKind::today, {}}, kContext, opener, [&] { ++refreshes; },
                           [&](const SideQuest& q) { completed.append(q.id); });
  ASSERT_NE(panel.emptyMessage(), nullptr);
  EXPECT_EQ(panel.emptyMessage()->text(), "Aucun rappel dans cette zone.");
  EXPECT_EQ(panel.details(), nullptr);
  panel.refreshButton()->click();
  EXPECT_EQ(refreshes, 1);

  panel.setGroup({ReminderMapKind::today, {bare("a"), bare("b")}}, kContext);
  ASSERT_NE(panel.list(), nullptr);
  EXPECT_EQ(panel.list()->height(), 159);
  ASSERT_NE(panel.details(), nullptr);
  EXPECT_EQ(panel.details()->reminder().id, "a");
  QApplication::processEvents();
  ASSERT_EQ(panel.rows().size(), 2);
  panel.rows()[1]->completeButton()->click();
  EXPECT_EQ(completed, QStringList({"b"}));
  EXPECT_EQ(panel.selection().selectedID(), QString("a"));
  panel.selectReminder("b");
  EXPECT_EQ(panel.details()->reminder().id, "b");
}

TEST(ReminderScopePanel, BuildsALongListAsItIsScrolled) {
  RecordingUrlOpener opener;
  ReminderMapGroup many{ReminderMapKind::someday, {}};
  for (int i = 0; i < 30; ++i) many.reminders.append(bare(QString("r%1").arg(i)));
  ReminderScopePanel panel(many, kContext, opener, {}, {});
  panel.resize(320, 900);
  panel.show();
  QApplication::processEvents();
  EXPECT_EQ(panel.list()->height(), 408);
  EXPECT_EQ(panel.rows().size(), ReminderScopePanel::kRowBatch);
  for (int i = 0; i < 10 && panel.rows().size() < 30; ++i) {
    panel.list()->verticalScrollBar()->setValue(panel.list()->verticalScrollBar()->maximum());
    QApplication::processEvents();
  }
  ASSERT_EQ(panel.rows().size(), 30);
  EXPECT_EQ(panel.rows().last()->reminder().id, "r29");
}

}  // namespace
