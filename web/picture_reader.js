// Reads a picture file chosen or dropped for behind the calendar, off the page's thread, with the
// reading module (tarvin_reader.js, the one with the picture readers, which the page's own module
// leaves out to load fast). Gets {bytes, name}; answers with the picture, {name, width, height,
// rgba}, its pixels handed over, not copied; or {error} with the core's message; and {failed}
// when the module could not be loaded (the page says so in its own words).
"use strict";

importScripts("worker_answers.js", "tarvin_reader.js");
answerEachMessage(TarvinReader(), (core, { bytes, name }) => core.readPicture(bytes, name));
