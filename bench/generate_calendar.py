#!/usr/bin/env python3
"""Writes a realistic calendar folder for the calendar-store benchmarks.

The layout is the one sync tools keep: one sub-folder per calendar with its
"displayname" and "color" files, one .ics file per event series. By default
10,000 events over two years around 2025-03-17, a tenth of them recurring
(some with exceptions and moved occurrences), in several time zones, with
all-day and floating events among them, spread over four calendars (or as
many as --calendars asks, each with its own name and colour). The output is
the same for the same arguments.

usage: generate_calendar.py FOLDER [--events N] [--calendars C] [--seed S] [--centre YYYY-MM-DD]

--centre moves the two years onto another day (today's, for the running
app); the events are the same but for their dates.
"""
import argparse
import datetime as dt
import os
import random

CALENDARS = [
    ("work", "Travail", "#3A87AD"),
    ("home", "Maison", "#FF8800"),
    ("sport", "Sport", "#2E8B57"),
    ("family", "Famille", "#B03060"),
]
ZONES = ["Europe/Paris", "Europe/Paris", "Europe/Paris", "America/New_York", "Asia/Tokyo", "UTC", "floating"]
TITLES = ["Réunion produit", "Point d'équipe", "Déjeuner", "Dentiste", "Séance de sport", "Courses",
          "Revue de code", "Appel client", "Anniversaire", "Cours de piano", "Entretien", "Atelier",
          "Visio avec Léa", "Sortie vélo", "Conseil de classe", "Démo sprint"]
PLACES = ["Salle Verte", "Bureau La Défense", "Maison", "", "", "Café du coin", "Visio"]
VTIMEZONES = {
    "Europe/Paris": ("+0100", "+0200", "CET", "CEST", "3", "-1SU", "10", "-1SU"),
    "America/New_York": ("-0500", "-0400", "EST", "EDT", "3", "2SU", "11", "1SU"),
}
CENTRE = dt.datetime(2025, 3, 17)
DAYS = ["MO", "TU", "WE", "TH", "FR", "SA", "SU"]


def vtimezone(zone):
    if zone == "Asia/Tokyo":
        return ("BEGIN:VTIMEZONE\r\nTZID:Asia/Tokyo\r\nBEGIN:STANDARD\r\nTZOFFSETFROM:+0900\r\n"
                "TZOFFSETTO:+0900\r\nTZNAME:JST\r\nDTSTART:19700101T000000\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n")
    std, dst, stdname, dstname, dmonth, dday, smonth, sday = VTIMEZONES[zone]
    return (f"BEGIN:VTIMEZONE\r\nTZID:{zone}\r\n"
            f"BEGIN:DAYLIGHT\r\nTZOFFSETFROM:{std}\r\nTZOFFSETTO:{dst}\r\nTZNAME:{dstname}\r\n"
            f"DTSTART:19700308T020000\r\nRRULE:FREQ=YEARLY;BYMONTH={dmonth};BYDAY={dday}\r\nEND:DAYLIGHT\r\n"
            f"BEGIN:STANDARD\r\nTZOFFSETFROM:{dst}\r\nTZOFFSETTO:{std}\r\nTZNAME:{stdname}\r\n"
            f"DTSTART:19701101T020000\r\nRRULE:FREQ=YEARLY;BYMONTH={smonth};BYDAY={sday}\r\nEND:STANDARD\r\n"
            f"END:VTIMEZONE\r\n")


def stamp(t, zone):
    text = t.strftime("%Y%m%dT%H%M%S")
    if zone == "UTC":
        return f":{text}Z"
    if zone == "floating":
        return f":{text}"
    return f";TZID={zone}:{text}"


def event(rng, index, centre=CENTRE):
    uid = f"bench-{index:05d}@kelvara.test"
    all_day = rng.random() < 0.08
    zone = rng.choice(ZONES)
    day = centre + dt.timedelta(days=rng.randint(-365, 365))
    start = day.replace(hour=rng.randint(7, 19), minute=rng.choice([0, 15, 30, 45]))
    length = dt.timedelta(minutes=rng.choice([15, 30, 45, 60, 60, 90, 120]))
    title = rng.choice(TITLES)
    lines = ["BEGIN:VEVENT", f"UID:{uid}", "DTSTAMP:20250101T080000Z"]
    if all_day:
        lines += [f"DTSTART;VALUE=DATE:{day:%Y%m%d}",
                  f"DTEND;VALUE=DATE:{day + dt.timedelta(days=rng.choice([1, 1, 1, 2, 3])):%Y%m%d}"]
    else:
        lines += [f"DTSTART{stamp(start, zone)}", f"DTEND{stamp(start + length, zone)}"]
    lines.append(f"SUMMARY:{title}")
    place = rng.choice(PLACES)
    if place:
        lines.append(f"LOCATION:{place}")
    if rng.random() < 0.3:
        lines.append("DESCRIPTION:Ordre du jour\\n- point 1\\n- point 2\\nhttps://meet.example.com/abc-defg-hij")
    if rng.random() < 0.25:
        lines.append("ORGANIZER;CN=Alice Martin:mailto:alice@example.com")
        for n in range(rng.randint(1, 6)):
            lines.append(f"ATTENDEE;CN=Invité {n};PARTSTAT=NEEDS-ACTION;RSVP=TRUE:mailto:guest{n}@example.com")
    overrides = []
    if index % 10 == 0:
        kind = rng.random()
        if kind < 0.5:
            weekday = DAYS[start.weekday()]
            rule = f"FREQ=WEEKLY;BYDAY={weekday}"
            step = dt.timedelta(days=7)
        elif kind < 0.7:
            rule = "FREQ=DAILY;INTERVAL=1"
            step = dt.timedelta(days=1)
        elif kind < 0.9:
            rule = "FREQ=WEEKLY;INTERVAL=2"
            step = dt.timedelta(days=14)
        else:
            rule = "FREQ=MONTHLY"
            step = None
        end = rng.random()
        if end < 0.3:
            rule += f";COUNT={rng.randint(5, 60)}"
        elif end < 0.5:
            rule += f";UNTIL={(start + dt.timedelta(days=rng.randint(30, 400))):%Y%m%dT235959}Z"
        lines.append(f"RRULE:{rule}")
        if step and not all_day and rng.random() < 0.5:
            skipped = start + step * rng.randint(1, 4)
            lines.append(f"EXDATE{stamp(skipped, zone)}")
            moved = start + step * rng.randint(5, 8)
            overrides.append(["BEGIN:VEVENT", f"UID:{uid}", "DTSTAMP:20250101T080000Z",
                              f"RECURRENCE-ID{stamp(moved, zone)}",
                              f"DTSTART{stamp(moved + dt.timedelta(hours=1), zone)}",
                              f"DTEND{stamp(moved + dt.timedelta(hours=1) + length, zone)}",
                              f"SUMMARY:{title} (déplacé)", "END:VEVENT"])
    lines.append("END:VEVENT")
    zones = "" if all_day or zone in ("UTC", "floating") else vtimezone(zone)
    body = "\r\n".join(lines) + "\r\n" + "".join("\r\n".join(o) + "\r\n" for o in overrides)
    return uid, ("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Kelvara//Benchmark//EN\r\n" + zones + body +
                 "END:VCALENDAR\r\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--events", type=int, default=10000)
    parser.add_argument("--calendars", type=int, default=len(CALENDARS))
    parser.add_argument("--seed", type=int, default=17)
    parser.add_argument("--centre", type=dt.datetime.fromisoformat, default=CENTRE)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    calendars = CALENDARS if args.calendars == len(CALENDARS) else [
        (f"cal-{n:04d}", f"{CALENDARS[n % len(CALENDARS)][1]} {n + 1}", f"#{(n * 2654435761) & 0xFFFFFF:06X}")
        for n in range(args.calendars)]
    for name, title, colour in calendars:
        os.makedirs(os.path.join(args.folder, name), exist_ok=True)
        with open(os.path.join(args.folder, name, "displayname"), "w", encoding="utf-8") as f:
            f.write(title)
        with open(os.path.join(args.folder, name, "color"), "w", encoding="utf-8") as f:
            f.write(colour)
    for index in range(args.events):
        uid, text = event(rng, index, args.centre)
        calendar = calendars[rng.randrange(len(calendars))][0]
        with open(os.path.join(args.folder, calendar, uid + ".ics"), "w", encoding="utf-8", newline="") as f:
            f.write(text)


if __name__ == "__main__":
    main()
