// Small iCalendar files written by hand after RFC 5545 for the tests of the window and
// tarvin-cli: what they mark is known from the text alone.
#pragma once

namespace tarvin::testing {

// Two yearly birthdays, an anniversary and a day off moved in 2027, and a cancelled meeting.
// In 2027 it marks 15 and 22 March, 10 May and 30 November, and nothing else.
inline constexpr const char* BirthdaysCalendar =
    "BEGIN:VCALENDAR\r\n"
    "VERSION:2.0\r\n"
    "PRODID:-//Tarvin tests//RU\r\n"
    "BEGIN:VEVENT\r\n"
    "UID:anna-birthday@tarvin.test\r\n"
    "DTSTAMP:20250101T000000Z\r\n"
    "DTSTART;VALUE=DATE:19500315\r\n"
    "RRULE:FREQ=YEARLY\r\n"
    "SUMMARY:День рождения Анны\r\n"
    "END:VEVENT\r\n"
    "BEGIN:VEVENT\r\n"
    "UID:ivan-birthday@tarvin.test\r\n"
    "DTSTAMP:20250101T000000Z\r\n"
    "DTSTART;VALUE=DATE:19871130\r\n"
    "RRULE:FREQ=YEARLY\r\n"
    "SUMMARY:День рождения Ивана\r\n"
    "END:VEVENT\r\n"
    "BEGIN:VEVENT\r\n"
    "UID:anniversary-2027@tarvin.test\r\n"
    "DTSTAMP:20250101T000000Z\r\n"
    "DTSTART;VALUE=DATE:20270322\r\n"
    "DTEND;VALUE=DATE:20270323\r\n"
    "SUMMARY:Годовщина\r\n"
    "END:VEVENT\r\n"
    "BEGIN:VEVENT\r\n"
    "UID:day-off-2027@tarvin.test\r\n"
    "DTSTAMP:20250101T000000Z\r\n"
    "DTSTART;VALUE=DATE:20270510\r\n"
    "SUMMARY:Перенос выходного\r\n"
    "END:VEVENT\r\n"
    "BEGIN:VEVENT\r\n"
    "UID:meeting-2027@tarvin.test\r\n"
    "DTSTAMP:20250101T000000Z\r\n"
    "DTSTART;VALUE=DATE:20270325\r\n"
    "STATUS:CANCELLED\r\n"
    "SUMMARY:Встреча\r\n"
    "END:VEVENT\r\n"
    "END:VCALENDAR\r\n";

// One event on 8 April 2027 and one without DTSTART, which the reader skips with a warning.
inline constexpr const char* CalendarWithASkippedEvent =
    "BEGIN:VCALENDAR\r\n"
    "VERSION:2.0\r\n"
    "PRODID:-//Tarvin tests//RU\r\n"
    "BEGIN:VEVENT\r\n"
    "UID:kept@tarvin.test\r\n"
    "DTSTAMP:20250101T000000Z\r\n"
    "DTSTART;VALUE=DATE:20270408\r\n"
    "SUMMARY:Дача\r\n"
    "END:VEVENT\r\n"
    "BEGIN:VEVENT\r\n"
    "UID:no-start@tarvin.test\r\n"
    "DTSTAMP:20250101T000000Z\r\n"
    "SUMMARY:Без даты\r\n"
    "END:VEVENT\r\n"
    "END:VCALENDAR\r\n";

// A file the reader refuses whole: a NUL byte after the first line.
inline constexpr char UnreadableCalendar[] = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n\0\0\0END:VCALENDAR\r\n";

}  // namespace tarvin::testing
