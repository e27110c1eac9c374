// Runs the page's long jobs off its thread, with the page's own core module (tarvin.js): a
// session of its own opened from what the page's picture is made of, {job, today: [y, m, d],
// fragment, calendar: {name, year} or null}. Its answers: for the job "year", the year's files
// in their ZIP, {name, bytes}; for "preview", the picture as the phone's display shows it (or,
// where no display is known, the GIF as saved), {bytes, type, caption, report}; {error} with the
// core's message; or {failed} when the module could not be loaded.
"use strict";

importScripts("worker_answers.js", "tarvin.js", "fflate.js");

const jobs = {
  year(session) {
    const files = session.yearFiles();
    if (files.error !== undefined) return files;
    const entries = {};
    // A fixed time in every entry: the same year gives the same ZIP.
    for (const file of files) entries[file.name] = [file.bytes, { level: 0, mtime: new Date(1980, 0, 1) }];
    return { name: `${session.year()}.zip`, bytes: fflate.zipSync(entries) };
  },
  preview(session) {
    const shown = session.hasDisplay();
    const file = shown ? session.monthFile("png", true) : session.monthFile("gif", false);
    if (file.error !== undefined) return file;
    return { bytes: file.bytes, type: shown ? "image/png" : "image/gif", caption: session.shownCaption(),
             report: session.colorReport() };
  },
};

function runJob(core, { job, today, fragment, calendar }) {
  const session = new core.PageSession(...today);
  try {
    const applied = session.applyFragment(fragment, false);
    if (applied.error !== undefined) return applied;
    if (calendar) {
      const used = session.useCalendar(calendar.name, calendar.year);
      if (used.error !== undefined) return used;
    }
    return jobs[job](session);
  } finally {
    session.delete();
  }
}

answerEachMessage(TarvinCore(), runJob);
