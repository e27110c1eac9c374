// Reads a year of a calendar file off the page's thread, with the same core the page runs (its
// reading module, tarvin_reader.js, the one with the zone database), so that a long read leaves
// the page alive and "Отмена" can end it: the page ends the worker. Gets {bytes, name, year};
// answers with the year read, {year, days, warnings}, or {error}; and {failed} when the module
// could not be loaded (the page says so in its own words).
"use strict";

importScripts("worker_answers.js", "tarvin_reader.js");
answerEachMessage(TarvinReader(), (core, { bytes, name, year }) => core.readCalendarYear(bytes, name, year));
