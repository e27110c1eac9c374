#!/usr/bin/env python3
"""Compares the days the iCalendar reader marks with python-dateutil's rrule for small calendars
written from RFC 5545's text, where dateutil reads the RFC as we do. Wall clock times are put in
their zone with zoneinfo (a time the clocks skip or repeat as RFC 5545 3.3.5 reads it: fold 0),
and DURATION days are added to the wall clock, hours to the instant (RFC 5545 3.3.6).

Left out, where the RFC and dateutil part: dateutil begins a WEEKLY rule's first week at DTSTART,
so BYSETPOS picks from a partial week (FREQ=WEEKLY;BYDAY=MO,TH,SA;BYSETPOS=1 from Friday
2025-03-07 gives it Saturday the 8th; the RFC's week is Monday to Sunday, whose first listed day
is before DTSTART); and BYWEEKNO without BYDAY gives it every day of the week, where the RFC takes
DTSTART's weekday; and for BYWEEKNO=53 in a year of 52 weeks it gives the days of week 52 that
fall in the next January (2022-01-01 and 02), where the RFC gives nothing. RDATE periods are not
dateutil's. The reader's own tests hold the RFC's days
for those.

usage: dateutil_peer.py ICS_DAYS_PROGRAM
"""
import os
import re
import subprocess
import sys
import tempfile
from datetime import date, datetime, timedelta
from zoneinfo import ZoneInfo

from dateutil.rrule import rrulestr

# name, properties of one VEVENT, the machine's zone, first and last year read.
FIXTURES = [
    ("WeeklyLastOfThreeDays", ["DTSTART;VALUE=DATE:20250307", "RRULE:FREQ=WEEKLY;BYDAY=MO,TH,SA;BYSETPOS=-1"], "UTC", 2025, 2025),
    ("WeeklyWithCount", ["DTSTART;VALUE=DATE:20250303", "RRULE:FREQ=WEEKLY;BYDAY=MO,TH,SA;BYSETPOS=1;COUNT=3"], "UTC", 2025, 2025),
    ("WeeklyWeekFromSunday", ["DTSTART;VALUE=DATE:20250302", "RRULE:FREQ=WEEKLY;BYDAY=SU,MO;BYSETPOS=1;WKST=SU"], "UTC", 2025, 2026),
    ("WeeklyEveryOtherWeek", ["DTSTART;VALUE=DATE:20250303", "RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE,FR;BYSETPOS=2"], "UTC", 2030, 2030),
    ("DailyLastOfTwoHours", ["DTSTART:20250310T170000Z", "RRULE:FREQ=DAILY;BYHOUR=9,17;BYSETPOS=-1;COUNT=3"], "Asia/Vladivostok", 2025, 2025),
    ("HourlySecondOfTwoMinutes", ["DTSTART:20250310T180000Z", "RRULE:FREQ=HOURLY;INTERVAL=24;BYMINUTE=0,15;BYSETPOS=2"], "Asia/Kathmandu", 2025, 2025),
    ("MinutelyLastOfTwoSeconds", ["DTSTART:20250310T181459Z", "RRULE:FREQ=MINUTELY;INTERVAL=1440;BYSECOND=0,59;BYSETPOS=-1;COUNT=9"], "Asia/Kathmandu", 2025, 2025),
    ("DailyWeekdaysFirst", ["DTSTART;VALUE=DATE:20250303", "RRULE:FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=1"], "UTC", 2026, 2026),
    ("MonthlySecondWeekday", ["DTSTART;VALUE=DATE:20250307", "RRULE:FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=2"], "UTC", 2025, 2026),
    ("YearlySecondMarchWeekday", ["DTSTART;VALUE=DATE:20250307", "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=2"], "UTC", 2025, 2027),
    ("Exrule", ["DTSTART;VALUE=DATE:20250302", "RRULE:FREQ=DAILY;COUNT=7", "EXRULE:FREQ=DAILY;INTERVAL=2;COUNT=4"], "UTC", 2025, 2025),
    ("WeekFiftyThree", ["DTSTART;VALUE=DATE:20151228", "RRULE:FREQ=YEARLY;BYWEEKNO=53;BYDAY=MO,TU,WE,TH,FR,SA,SU"], "UTC", 2020, 2021),
    ("WeekFiftyThreeLater", ["DTSTART;VALUE=DATE:20151228", "RRULE:FREQ=YEARLY;BYWEEKNO=53;BYDAY=MO,TU,WE,TH,FR,SA,SU"], "UTC", 2026, 2027),
    ("LastWeekFriday", ["DTSTART;VALUE=DATE:20150102", "RRULE:FREQ=YEARLY;BYWEEKNO=-1;BYDAY=FR"], "UTC", 2020, 2027),
    ("WeekOneMonday", ["DTSTART;VALUE=DATE:20141229", "RRULE:FREQ=YEARLY;BYWEEKNO=1;BYDAY=MO"], "UTC", 2024, 2027),
    ("WeekOneWkstSunday", ["DTSTART;VALUE=DATE:20150104", "RRULE:FREQ=YEARLY;BYWEEKNO=1;BYDAY=SU;WKST=SU"], "UTC", 2026, 2028),
    ("WeeksTimed", ["DTSTART:20151228T100000Z", "RRULE:FREQ=YEARLY;BYWEEKNO=1,53;BYDAY=FR,SA"], "UTC", 2020, 2021),
    ("RfcGap", ["DTSTART;TZID=America/New_York:20070311T023000"], "Etc/GMT+7", 2007, 2007),
    ("RfcFold", ["DTSTART;TZID=America/New_York:20071104T013000"], "Etc/GMT+6", 2007, 2007),
    ("GapOfADailyRule", ["DTSTART;TZID=America/New_York:20250308T023000", "RRULE:FREQ=DAILY;COUNT=4"], "Etc/GMT+7", 2025, 2025),
    ("FoldOfAWeeklyRule", ["DTSTART;TZID=Europe/Berlin:20261011T023000", "RRULE:FREQ=WEEKLY;COUNT=3"], "Etc/GMT+1", 2026, 2026),
    ("FoldInSydney", ["DTSTART;TZID=Australia/Sydney:20260405T023000"], "Etc/GMT-8", 2026, 2026),
    ("OneDayOverTheSpringChange", ["DTSTART;TZID=America/New_York:20250308T233000", "DURATION:P1D"], "America/New_York", 2025, 2025),
    ("DayHoursOverTheSpringChange", ["DTSTART;TZID=America/New_York:20250308T233000", "DURATION:PT24H"], "America/New_York", 2025, 2025),
    ("WeekOverTheSpringChange", ["DTSTART;TZID=America/New_York:20250302T233000", "DURATION:P1W", "RRULE:FREQ=YEARLY;COUNT=2"], "America/New_York", 2025, 2026),
    ("TwoDaysOverTheAutumnChange", ["DTSTART;TZID=America/New_York:20251101T003000", "DURATION:P2D"], "America/New_York", 2025, 2025),
    ("DayAndHoursOverTheAutumnChange", ["DTSTART;TZID=America/New_York:20251031T233000", "DURATION:P1DT1H30M"], "America/New_York", 2025, 2025),
    ("TwentyNinthPastLibicalsYears", ["DTSTART;VALUE=DATE:19520229", "RRULE:FREQ=YEARLY"], "UTC", 2598, 2606),
    ("EveryThirdWeekInTheYear9999", ["DTSTART;VALUE=DATE:20260105", "RRULE:FREQ=WEEKLY;INTERVAL=3;BYDAY=MO,FR"], "UTC", 9999, 9999),
    ("NominalDayOnTheSpringChangeIn2626", ["DTSTART;TZID=America/New_York:20250309T233000", "DURATION:P1D", "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SA"], "America/New_York", 2626, 2627),
    ("ZonedDailyIn2600", ["DTSTART;TZID=Europe/Berlin:19500101T003000", "RRULE:FREQ=DAILY;INTERVAL=3"], "UTC", 2600, 2600),
    ("EveryFifthDayIn2700", ["DTSTART:20260105T230000Z", "RRULE:FREQ=DAILY;INTERVAL=5"], "Asia/Vladivostok", 2700, 2700),
]

DURATION = re.compile(r"^P(?:(\d+)W)?(?:(\d+)D)?(?:T(?:(\d+)H)?(?:(\d+)M)?(?:(\d+)S)?)?$")


def Duration(properties):
    """Nominal days and exact seconds of the event's DURATION."""
    for line in properties:
        if line.startswith("DURATION:"):
            weeks, days, hours, minutes, seconds = (int(part or 0) for part in DURATION.match(line[9:]).groups())
            return weeks * 7 + days, hours * 3600 + minutes * 60 + seconds
    return 0, 0


def ExpectedDays(properties, machine, first_year, last_year):
    """The days dateutil's occurrences mark by the machine's clock."""
    recurrence = [line for line in properties if line.split(":")[0].split(";")[0] in ("DTSTART", "RRULE", "EXRULE", "RDATE", "EXDATE")]
    rules = rrulestr("\n".join(recurrence), forceset=True, tzids=ZoneInfo)
    all_day = "VALUE=DATE" in properties[0]
    start = rrulestr(properties[0] + "\nRRULE:FREQ=DAILY;COUNT=1", tzids=ZoneInfo)[0]  # DTSTART as dateutil reads it
    window = (datetime(first_year, 1, 1) - timedelta(days=3), datetime(last_year, 12, 31, 23, 59, 59))
    if start.tzinfo is not None:
        window = tuple(moment.replace(tzinfo=start.tzinfo) for moment in window)
    rules.rdate(start)  # DTSTART is always an occurrence, unless an exception takes it
    occurrences = set(rules.between(*window, inc=True))
    nominal, exact = Duration(properties)
    clock = ZoneInfo(machine)
    days = set()
    for occurrence in occurrences:
        if all_day:
            first = occurrence.date()
            last = first + timedelta(days=max(nominal, 1) - 1)
        else:
            end_wall = occurrence + timedelta(days=nominal)  # wall clock arithmetic, fold 0
            end = end_wall.astimezone(ZoneInfo("UTC")) + timedelta(seconds=exact)
            first = occurrence.astimezone(clock).date()
            last = (end - timedelta(seconds=1)).astimezone(clock).date() if nominal or exact else first
        day = first
        while day <= last:
            if first_year <= day.year <= last_year:
                days.add(day.isoformat())
            day += timedelta(days=1)
    return sorted(days)


def OurDays(program, folder, name, properties, machine, first_year, last_year):
    path = os.path.join(folder, name + ".ics")
    lines = ["BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Tarvin tests//RU", "BEGIN:VEVENT", "UID:" + name] + properties
    with open(path, "w", encoding="utf-8", newline="") as file:
        file.write("\r\n".join(lines + ["END:VEVENT", "END:VCALENDAR", ""]))
    result = subprocess.run([program, path, str(first_year), str(last_year)], capture_output=True, text=True,
                            env=dict(os.environ, TZ=machine), check=False)
    if result.returncode != 0 or result.stderr:
        return ["error: " + result.stderr.strip()]
    return result.stdout.split()


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    failed = 0
    with tempfile.TemporaryDirectory() as folder:
        for name, properties, machine, first_year, last_year in FIXTURES:
            ours = OurDays(sys.argv[1], folder, name, properties, machine, first_year, last_year)
            theirs = ExpectedDays(properties, machine, first_year, last_year)
            if ours != theirs:
                failed += 1
                print(f"{name}: ours {ours}\n{' ' * len(name)}  dateutil {theirs}")
    print(f"{len(FIXTURES) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
