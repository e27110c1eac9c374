// The page's start and its long work, beside page.js: the core loaded (or a message in Russian
// when it cannot be), the page inert and saying "Загрузка…" until then, the service worker that
// keeps the page for use offline, and the year's files made by a worker with the same core, off
// the page's thread, under the page's busy notice.
"use strict";

// The one text the page shows without its core, since it is the core that could not be had.
const CoreMissingText =
  "Страница не загрузилась: нет связи с её сервером, а для работы без сети она ещё не сохранена. " +
  "Откройте её снова, когда связь будет.";

// The page's core (tarvin.js's module), or null once the page has said why it has none.
async function loadCore() {
  try {
    return await TarvinCore();
  } catch {
    document.getElementById("title").textContent = "";
    document.getElementById("messageText").textContent = CoreMissingText;
    document.getElementById("message").hidden = false;
    document.body.removeAttribute("aria-busy");
    return null;
  }
}

// The core is in and the page drawn: its controls take clicks and keys; and from now on the
// browser keeps the page's files for the next visit, with or without a connection.
function leaveLoading() {
  document.querySelector("#phone option[data-loading]").remove();
  for (const part of document.querySelectorAll("[data-loading]")) {
    part.removeAttribute("data-loading");
    part.inert = false;
  }
  document.documentElement.classList.remove("loading");
  document.body.removeAttribute("aria-busy");
  if ("serviceWorker" in navigator) {
    navigator.serviceWorker.register("service_worker.js").catch(() => {});
  }
}

// "Сохранить год в GIF...": the twelve files and their ZIP made by year_worker.js from what the
// picture is made of (the link's fragment, and the year of the calendar file in use), so a large
// screen's year leaves the page alive; the page takes no command meanwhile, and "Отмена" ends
// the worker.
function saveYearOffThread(calendarYear) {
  const worker = new Worker("year_worker.js");
  const finish = () => {
    worker.terminate();
    $("readCancel").removeEventListener("click", finish);
    $("reading").hidden = true;
    setPageInert(false);
    setBusy(false);
  };
  $("readingText").textContent = core.savingYearText(session.year());
  $("reading").hidden = false;
  $("readCancel").addEventListener("click", finish);
  setPageInert(true);
  setBusy(true);
  worker.onmessage = (event) => {
    finish();
    if (event.data.failed) showMessage(core.yearWorkFailedText());
    else if (succeeded(event.data)) download(event.data.name, event.data.bytes, "application/zip");
  };
  worker.onerror = (event) => {
    event.preventDefault();
    finish();
    showMessage(core.yearWorkFailedText());
  };
  const today = new Date();
  worker.postMessage({
    today: [today.getFullYear(), today.getMonth() + 1, today.getDate()],
    fragment: session.fragment(),
    calendar: session.calendarName() === "" ? null : { name: session.calendarName(), year: calendarYear },
  });
}

// The years read of each calendar file, by file name and year, for the year worker's session.
const keptCalendarYears = new Map();

function keepCalendarYear(name, read) {
  keptCalendarYears.set(`${read.year} ${name}`, read);
}

function keptCalendarYear(name, year) {
  return keptCalendarYears.get(`${year} ${name}`) ?? null;
}
