// week-fixture-shot light|dark OUTPUT_DIR [en]: the week of
// docs/screenshots/week-fixture (14 to 20 December 2026, read through the
// quest store) drawn offscreen at a clock held on Wednesday 16 December at
// 10:15, one PNG per scene, each the same at every run:
// - week: the page at 1440 × 900 as first shown, grid scrolled;
// - grid: the whole 24-hour grid;
// - both: titled in the "both" mode;
// - allday: the all-day banner opened;
// - selected: Tuesday's lunch selected;
// - zones: two secondary zones, the scrubber at 14:20;
// - dense: Wednesday crowded by 22 meetings and an unanswered invitation,
//   with two meetings of a connected calendar;
// - edited: after the week came back with one quest renamed, one moved and
//   one recoloured;
// - narrow, wide: resized to 1180 × 760, then back to 1440 × 900;
// - hidpi: at two device pixels a point.
// The scenes follow one another on one page, as a user's changes would, so
// that what the page keeps from one frame to the next shows in them.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "calendar/grid/week_calendar_view.h"
#include "calendar/testing/grid_meeting.h"
#include "data/quest_store.h"
#include "data/testing/calendar_folder_copy.h"
#include "data/testing/quest_store_fixture.h"
#include "tools/screenshots/shot_setup.h"

namespace {

const QTimeZone& paris() {
  static const QTimeZone zone("Europe/Paris");
  return zone;
}

QDateTime on(int day, int h, int m = 0) { return QDateTime(QDate(2026, 12, day), QTime(h, m), paris()); }

IntegrationPipelineItem meeting(const QString& id, const QString& title, const QDateTime& start,
                                const QDateTime& end) {
  IntegrationPipelineItem item = gridMeeting(id, start, end);
  item.title = title;
  item.sourceLabel = QStringLiteral("Travail");
  item.url = QStringLiteral("https://calendar.example.com/event?eid=") + id;
  return item;
}

bool save(const QImage& image, const QString& dir, const QString& scene) {
  const QString path = QDir(dir).filePath(scene + QStringLiteral(".png"));
  if (!image.save(path)) return false;
  qInfo("%s", qPrintable(path));
  return true;
}

bool shoot(WeekCalendarView& view, const QString& dir, const QString& scene, double dpr = 1) {
  QCoreApplication::processEvents();
  QImage frame(view.size() * dpr, QImage::Format_ARGB32_Premultiplied);
  frame.setDevicePixelRatio(dpr);
  frame.fill(Qt::black);
  view.render(&frame);
  return save(frame, dir, scene);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = takeLanguage(app.arguments());
  if (!takeLook(args, 3, "week-fixture-shot light|dark OUTPUT_DIR [en]")) return 1;
  const QString out = args.at(2);
  QDir().mkpath(out);

  QTemporaryDir folder;
  // Run from the repository, as scripts/screenshots does.
  const QDir fixture(QStringLiteral("docs/screenshots/week-fixture"));
  if (!fixture.exists()) return 1;
  for (const QString& calendar : fixture.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    copyCalendar(QDir(fixture.filePath(calendar)), folder.filePath(calendar));
  const std::unique_ptr<VdirEventStore> calendars = parisCalendarStore(folder.path());
  QuestStoreFixture f;
  const QDateTime now = on(16, 10, 15);
  f.clock.setNow(now);
  QuestStore& store = f.make(*calendars);
  f.loadWeek();
  if (store.quests().size() < 4) return 1;

  WeekCalendarView view(paris(), [now] { return now; });
  view.resize(1440, 900);
  view.setAnchor(now);
  view.setContent(store.quests(), store.allDayQuests(), store.rawEvents());
  view.show();
  QCoreApplication::processEvents();
  const auto grid = [&] { return view.findChild<QWidget*>(QStringLiteral("week-grid")); };

  bool ok = shoot(view, out, QStringLiteral("week"));
  {
    QImage whole(grid()->size(), QImage::Format_ARGB32_Premultiplied);
    whole.fill(Qt::black);
    grid()->render(&whole);
    ok = ok && save(whole, out, QStringLiteral("grid"));
  }
  view.setTitleMode(CalendarTitleMode::both);
  ok = ok && shoot(view, out, QStringLiteral("both"));
  view.setTitleMode(CalendarTitleMode::epic);
  view.clickHeader(QPointF(view.columns().bannerDaysLeft() - 10, WeekGrid::headerHeight + 16));
  ok = ok && shoot(view, out, QStringLiteral("allday"));
  view.clickHeader(QPointF(view.columns().bannerDaysLeft() - 10, WeekGrid::headerHeight + 16));
  const QList<Quest> quests = store.quests();
  view.setSelected(QuestOccurrence::of(quests.at(1)));
  ok = ok && shoot(view, out, QStringLiteral("selected"));
  view.setSelected(std::nullopt);

  view.setSecondaryZones({{QTimeZone("America/New_York"), QStringLiteral("New York")},
                          {QTimeZone("Asia/Tokyo"), QStringLiteral("Tokyo")}});
  view.hoverGrid(QPointF(700, WeekGrid::minuteOffset(14 * 60 + 20) + 1));
  ok = ok && shoot(view, out, QStringLiteral("zones"));
  view.hoverGrid(std::nullopt);
  view.setSecondaryZones({});

  QList<Quest> dense = quests;
  for (int i = 0; i < 22; ++i) {
    Quest q = quests.at(i % quests.size());
    q.id = QStringLiteral("foule_%1").arg(i);
    q.name = QStringLiteral("Revue %1").arg(i, 2, 10, QLatin1Char('0'));
    q.rawTitle = q.name;
    q.startDate = Instant::fromDateTime(on(16, 9).addSecs(600 * i));
    q.durationMin = 240;
    dense.append(q);
  }
  Quest invitation = quests.at(0);
  invitation.id = QStringLiteral("invitation");
  invitation.name = QStringLiteral("Conseil des Ombres");
  invitation.needsResponse = true;
  invitation.startDate = Instant::fromDateTime(on(17, 11));
  invitation.durationMin = 90;
  dense.append(invitation);
  view.setContent(dense, store.allDayQuests(), store.rawEvents());
  view.setPipelineItems(
      {meeting(QStringLiteral("synchro"), QStringLiteral("Synchro produit"), on(18, 10, 15), on(18, 11, 15)),
       meeting(QStringLiteral("fournisseur"), QStringLiteral("Appel fournisseur"), on(18, 14),
               on(18, 15, 30))},
      RPGMode::heroicPapa);
  ok = ok && shoot(view, out, QStringLiteral("dense"));
  view.setPipelineItems({}, RPGMode::heroicPapa);

  // The week as it comes back after an edit of three of its quests.
  QList<Quest> edited = quests;
  EventTable raw = store.rawEvents();
  edited[0].name += QStringLiteral(" Royal");
  edited[0].rawTitle += QStringLiteral(" royal");
  edited[1].startDate = Instant::fromDateTime(edited[1].startDate.toDateTime().addSecs(30 * 60));
  const QString key = QuestStore::occurrenceKey(QuestStore::eventIdentifier(edited[2]), edited[2].startDate);
  DayEvent recoloured = raw.value(key);
  recoloured.calendarColorHex = QStringLiteral("#3F8F5A");
  raw.insert(key, recoloured);
  view.setContent(edited, store.allDayQuests(), raw);
  ok = ok && shoot(view, out, QStringLiteral("edited"));
  view.setContent(quests, store.allDayQuests(), store.rawEvents());

  view.resize(1180, 760);
  ok = ok && shoot(view, out, QStringLiteral("narrow"));
  view.resize(1440, 900);
  ok = ok && shoot(view, out, QStringLiteral("wide"));
  ok = ok && shoot(view, out, QStringLiteral("hidpi"), 2);
  return ok ? 0 : 1;
}
