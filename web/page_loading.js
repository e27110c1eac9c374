// The page's start and its long work, beside page.js: the core loaded (or a message in Russian
// when it cannot be), the page inert and saying "Загрузка…" until then, the service worker that
// keeps the page for use offline, and the year's files and a large picture's preview made by a
// worker with the same core, off the page's thread, under the page's busy notice.
"use strict";

// The one text the page shows without its core, since it is the core that could not be had.
const CoreMissingText =
  "Страница не загрузилась: нет связи с её сервером, а для работы без сети она ещё не сохранена. " +
  "Откройте её снова, когда связь будет.";

// The page's core (tarvin.js's module), or null once the page has said why it has none.
async function loadCore() {
  try {
    await firstPaint();
    await new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = "tarvin.js";
      script.onload = resolve;
      script.onerror = reject;
      document.head.appendChild(script);
    });
    return await TarvinCore();
  } catch {
    document.getElementById("title").textContent = "";
    document.getElementById("messageText").textContent = CoreMissingText;
    document.getElementById("message").hidden = false;
    document.body.removeAttribute("aria-busy");
    return null;
  }
}

// The page as it stands ("Загрузка…") is on the screen first, and only then is the core (its
// script, then its .wasm) asked for: what the first paint waits for stays the page's own few
// kilobytes. A browser that does not tell when it painted is waited for a moment instead.
function firstPaint() {
  return new Promise((resolve) => {
    if (performance.getEntriesByName("first-contentful-paint").length) return resolve();
    const observer = new PerformanceObserver(() => {
      observer.disconnect();
      resolve();
    });
    try {
      observer.observe({ type: "paint", buffered: true });
    } catch {
      setTimeout(resolve, 50);
    }
    setTimeout(resolve, 500);
  });
}

// The page's start is cut into tasks at these points, so that no one of them holds the page
// longer than a phone's frame or two.
function betweenTasks() {
  return new Promise((resolve) => setTimeout(resolve, 0));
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

// A long job of the core run by core_worker.js off the page's thread, from what the picture is
// made of (the link's fragment, and the year of the calendar file in use), so that a large
// screen's work leaves the page alive; the page takes no command meanwhile ("notice" says what it
// does), "Отмена" ends the worker, and `use` gets the answer.
function runOffThread(job, notice, failedText, use) {
  const worker = new Worker("core_worker.js");
  const finish = () => {
    worker.terminate();
    $("readCancel").removeEventListener("click", finish);
    $("reading").hidden = true;
    setPageInert(false);
    setBusy(false);
  };
  $("readingText").textContent = notice;
  $("reading").hidden = false;
  $("readCancel").addEventListener("click", finish);
  setPageInert(true);
  setBusy(true);
  worker.onmessage = (event) => {
    finish();
    if (event.data.failed) showMessage(failedText);
    else if (succeeded(event.data)) use(event.data);
  };
  worker.onerror = (event) => {
    event.preventDefault();
    finish();
    showMessage(failedText);
  };
  const today = new Date();
  const calendar = session.calendarName();
  worker.postMessage({
    job,
    today: [today.getFullYear(), today.getMonth() + 1, today.getDate()],
    fragment: session.fragment(),
    calendar: calendar === "" ? null : { name: calendar, year: keptCalendarYear(calendar, session.year()) },
  });
}

// "Сохранить год в GIF...": the twelve files and their ZIP.
function saveYearOffThread() {
  runOffThread("year", core.savingYearText(session.year()), core.yearWorkFailedText(),
               (zip) => download(zip.name, zip.bytes, "application/zip"));
}

// A picture this large takes the core longer than a frame or two to make into a preview.
const LargePicturePixels = 320 * 320;

// "Просмотр GIF" of a large picture: shown once the worker has made it.
function showPreviewOffThread() {
  runOffThread("preview", core.preparingPreviewText(), core.previewWorkFailedText(), (shown) => {
    const image = $("previewImage");
    if (image.src) URL.revokeObjectURL(image.src);
    image.src = URL.createObjectURL(new Blob([shown.bytes], { type: shown.type }));
    $("previewCaption").textContent = shown.caption;
    image.alt = shown.caption;
    $("report").textContent = shown.report;
    $("previewBox").hidden = false;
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
