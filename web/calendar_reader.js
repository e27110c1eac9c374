// Reads a year of a calendar file off the page's thread, with the same core the page runs (a
// module of its own in this worker), so that a long read leaves the page alive and "Отмена"
// can end it: the page ends the worker. Gets {bytes, name, year}; answers with the year read,
// {year, days, warnings}, or {error}.
"use strict";

importScripts("tarvin.js");
const ready = TarvinCore();

onmessage = async (event) => {
  const core = await ready;
  const { bytes, name, year } = event.data;
  postMessage(core.readCalendarYear(bytes, name, year));
};
