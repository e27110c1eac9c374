// Makes the year's files and their ZIP off the page's thread, with the page's own core module
// (tarvin.js) and the ZIP writer: a session of its own opened from what the page's picture is
// made of, {today: [y, m, d], fragment, calendar: {name, year} or null}, answers {name, bytes}
// (the ZIP), {error} with the core's message, or {failed} when the module could not be loaded.
"use strict";

importScripts("worker_answers.js", "tarvin.js", "fflate.js");

function yearZip(core, { today, fragment, calendar }) {
  const session = new core.PageSession(...today);
  try {
    const applied = session.applyFragment(fragment, false);
    if (applied.error !== undefined) return applied;
    if (calendar) {
      const used = session.useCalendar(calendar.name, calendar.year);
      if (used.error !== undefined) return used;
    }
    const files = session.yearFiles();
    if (files.error !== undefined) return files;
    const entries = {};
    // A fixed time in every entry: the same year gives the same ZIP.
    for (const file of files) entries[file.name] = [file.bytes, { level: 0, mtime: new Date(1980, 0, 1) }];
    return { name: `${session.year()}.zip`, bytes: fflate.zipSync(entries) };
  } finally {
    session.delete();
  }
}

answerEachMessage(TarvinCore(), yearZip);
