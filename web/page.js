// The page's script: it forwards what a person does to the core's session (tarvin.js, the core
// built to WebAssembly) and shows what comes back. Colours, positions, dates and file bytes are
// all the core's; files chosen here are read in the browser and never sent anywhere.
"use strict";

const $ = (id) => document.getElementById(id);
const hex = (rgb) => "#" + rgb.toString(16).padStart(6, "0");
const fromHex = (text) => parseInt(text.slice(1), 16);

let core = null;
let session = null;
// The calendar files chosen ({bytes, name}) by name, kept to read each further year of the one
// in use: which one that is (if any) is the session's, and follows undo and redo. And the read
// running now, off the page's thread, which "Отмена" ends.
const calendarFiles = new Map();
let reading = null;
let readingKind = "";

// A message, and what it came from ("link" for a link that means nothing: a good link that
// follows takes it away). Links listed under it ({caption, address}) are the help's sources.
function showMessage(text, from = "", links = []) {
  $("messageText").textContent = text;
  const list = $("messageLinks");
  list.replaceChildren(...links.map(({ caption, address }) => {
    const item = document.createElement("li");
    const link = document.createElement("a");
    link.href = address;
    link.textContent = caption;
    link.target = "_blank";
    link.rel = "noopener noreferrer";
    item.appendChild(link);
    return item;
  }));
  list.hidden = links.length === 0;
  $("message").dataset.from = from;
  $("message").hidden = false;
}

function closeMessage() {
  $("message").hidden = true;
}

// A core call's answer: what it said is shown; false comes back for an error.
function succeeded(answer, from = "") {
  if (answer && answer.error !== undefined) {
    showMessage(answer.error, from);
    return false;
  }
  if (answer && answer.text) showMessage(answer.text);
  return true;
}

// Reads a chosen file in a worker running the reading module (`script`, calendar_reader.js or
// picture_reader.js), saying `notice`; the page takes no command meanwhile, and "Отмена" ends the
// worker. `use` gets what was read; `failed` is called when the file could not be read.
function readInWorker(script, kind, notice, failedText, message, use, failed) {
  $("readingText").textContent = notice;
  $("reading").hidden = false;
  setPageInert(true);
  setBusy(true);
  const worker = new Worker(script);
  reading = worker;
  readingKind = kind;
  worker.onmessage = (event) => {
    finishReading();
    if (event.data.failed) {
      showMessage(failedText);
      failed();
    } else if (succeeded(event.data)) {
      use(event.data);
    } else {
      failed();
    }
  };
  worker.onerror = (event) => {
    event.preventDefault();
    finishReading();
    showMessage(failedText);
    failed();
  };
  worker.postMessage(message, [message.bytes.buffer]);
}

// A year of the calendar file, read in the reading worker.
function readCalendar(file, year, use, failed) {
  readInWorker("calendar_reader.js", "calendar", core.readingCalendarText(file.name), core.readerFailedText(file.name),
               { bytes: file.bytes.slice(), name: file.name, year }, (read) => {
                 keepCalendarYear(file.name, read);
                 if (read.warnings) showMessage(read.warnings);
                 use(read);
               }, failed);
}

function finishReading() {
  if (reading) reading.terminate();
  reading = null;
  readingKind = "";
  $("reading").hidden = true;
  setPageInert(false);
  setBusy(false);
}

// While a calendar is read, neither a click nor a key reaches the page's controls.
function setPageInert(inert) {
  for (const part of document.querySelectorAll("header, main, footer")) part.inert = inert;
}

// "Отмена" while a file is read: a picture or a calendar file read first is not used; a year of a
// calendar read later takes the file out of use (a step, as "Не отмечать" is), since the month
// shown would lack its days.
function cancelReading() {
  if (!reading) return;
  const calendar = readingKind === "calendar";
  finishReading();
  if (calendar && session.calendarName() !== "") dropCalendar();
}

function dropCalendar() {
  change(session.dropCalendar());
}

// The address's fragment as text; a broken %-escape is left as it stands, for the core to refuse.
function fragmentText() {
  try {
    return decodeURIComponent(location.hash);
  } catch {
    return location.hash;
  }
}

function download(name, bytes, type) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([bytes], { type }));
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

// The file chosen in an input, or null; the input is emptied, so that the same file can be chosen
// again.
function takeChosenFile(input) {
  const file = input.files[0] || null;
  input.value = "";
  return file;
}

// A chosen or dropped file as {bytes, name}.
async function fileBytes(file) {
  return { bytes: new Uint8Array(await file.arrayBuffer()), name: file.name };
}

// The grid as the core places it: the weekday names in the first column, then the week columns.
// For assistive technology each weekday is a row (its name the row's header, its days the cells);
// the rows take no box of their own, so the cells stand where the core places them.
function buildGrid(captions) {
  const grid = $("grid");
  const rows = captions.weekdays.map((caption, i) => {
    const row = document.createElement("div");
    row.setAttribute("role", "row");
    const name = document.createElement("div");
    name.className = "weekday";
    name.setAttribute("role", "rowheader");
    name.textContent = caption;
    name.style.gridRow = i + 1;
    name.style.gridColumn = 1;
    row.appendChild(name);
    grid.appendChild(row);
    return row;
  });
  const cells = captions.cells.map((place, i) => ({ place, n: i + 1 }));
  cells.sort((a, b) => a.place.column - b.place.column);
  for (const { place, n } of cells) {
    const cell = document.createElement("div");
    cell.className = "day";
    cell.id = "cell" + n;
    cell.setAttribute("role", "gridcell");
    cell.style.gridRow = place.row;
    cell.style.gridColumn = place.column + 1;
    cell.addEventListener("click", () => {
      session.selectCell(n);
      refresh(false);
    });
    rows[place.row - 1].appendChild(cell);
  }
  // Each colour with its swatch, and beside it whether the picture shows in its place.
  captions.roles.forEach((caption, role) => {
    const entry = document.createElement("div");
    entry.className = "role";
    const label = document.createElement("label");
    const input = document.createElement("input");
    input.type = "color";
    input.id = "role" + role;
    input.addEventListener("change", () => change(session.setRoleColor(role, fromHex(input.value))));
    label.append(input, " " + caption);
    entry.append(label, pictureRoleCheck(role, caption));
    $("roles").appendChild(entry);
  });
}

function fillPhones(captions) {
  const select = $("phone");
  for (const phone of core.phones()) {
    const option = document.createElement("option");
    option.value = phone.name;
    option.textContent = phone.caption;
    select.appendChild(option);
  }
  const other = document.createElement("option");
  other.value = "";
  other.textContent = captions.otherScreen;
  select.appendChild(other);
}

function drawPicture() {
  const rgba = session.pictureRgba();
  if (!succeeded(rgba)) return;
  const canvas = $("picture");
  canvas.width = session.width();
  canvas.height = session.height();
  canvas.getContext("2d").putImageData(new ImageData(new Uint8ClampedArray(rgba.buffer), canvas.width, canvas.height), 0, 0);
  fitPictures();
}

// The largest whole zoom at which the picture, and the phone's view of it when shown (beside it
// or under it), fit the stage's width and the window's height below the stage's top, as the
// window's preview zooms; a picture larger than that space is shrunk to fit it.
function fitPictures() {
  const canvas = $("picture");
  const stage = $("stage");
  const gap = parseFloat(getComputedStyle(stage.querySelector(".pictures")).rowGap) || 0;
  const spaceWidth = stage.clientWidth;
  const spaceHeight = window.innerHeight - (document.querySelector("main").getBoundingClientRect().top + window.scrollY) - 8;
  const border = 2;
  // `across` × `down` pictures, each with its border, and `besides` CSS px more down the stage.
  const fit = (across, down, besides) => Math.min((spaceWidth - across * border - (across - 1) * gap) / (across * canvas.width),
    (spaceHeight - down * border - (down - 1) * gap - besides) / (down * canvas.height));
  let zoom = fit(1, 1, 0);
  if (!$("previewBox").hidden) {
    const caption = $("previewCaption").offsetHeight + 4;
    zoom = Math.max(fit(2, 1, caption), fit(1, 2, caption));
  }
  zoom = zoom >= 1 ? Math.floor(zoom) : zoom;
  for (const picture of [canvas, $("previewImage")]) {
    picture.style.width = canvas.width * zoom + "px";
    picture.style.height = canvas.height * zoom + "px";
    picture.style.imageRendering = zoom >= 1 ? "pixelated" : "auto";
  }
}

// Everything shown follows the session; the address's fragment keeps what the picture is made of.
function refresh(withPicture = true) {
  // A further year of the calendar file in use is read first; the page follows once it is.
  const year = session.neededCalendarYear();
  const file = calendarFiles.get(session.calendarName());
  if (year !== 0 && file) {
    if (!reading) {
      readCalendar(file, year, (read) => {
        session.addCalendarYear(read);
        refresh();
      }, dropCalendar);
    }
    return;
  }
  $("title").textContent = session.title();
  showCells(session.cells());
  document.querySelectorAll("#roles input[type=color]").forEach((input, role) => { input.value = hex(session.roleColor(role)); });
  $("undo").disabled = !session.canUndo();
  $("redo").disabled = !session.canRedo();
  $("undo").title = session.undoName();
  $("redo").title = session.redoName();
  $("undo").textContent = session.undoCaption();
  $("redo").textContent = session.redoCaption();
  $("holidays").checked = session.holidays();
  $("holidaysNote").textContent = session.holidaysNote();
  $("icsName").textContent = session.calendarName();
  $("icsDrop").hidden = session.calendarName() === "";
  const phone = session.phoneName();
  $("phone").value = phone;
  $("otherSize").hidden = phone !== "";
  const fragment = "#" + session.fragment();
  if (location.hash !== fragment) history.replaceState(null, "", fragment);
  showPictureState();
  if (withPicture) drawPicture();
  if (!$("previewBox").hidden) showPreview();
}

// The day cells as the core has them; the selected day is the one the grid's keys move, and the
// grid names it to assistive technology as its active cell.
function showCells(cells) {
  let active = "";
  cells.forEach((cell, i) => {
    const element = $("cell" + (i + 1));
    element.textContent = cell.text;
    element.style.background = hex(cell.back);
    element.style.color = hex(cell.fore);
    element.classList.toggle("selected", cell.selected);
    element.classList.toggle("empty", cell.text === "");
    element.setAttribute("aria-selected", String(cell.selected));
    if (cell.selected) active = element.id;
  });
  if (active) $("grid").setAttribute("aria-activedescendant", active);
  else $("grid").removeAttribute("aria-activedescendant");
}

function change(answer) {
  succeeded(answer);
  refresh();
}

// The picture as the phone's display shows it; for a size typed by hand, whose display is not
// known, the GIF as it is saved, under a caption that says so.
function showPreview() {
  if (session.width() * session.height() > LargePicturePixels) {
    showPreviewOffThread();
    return;
  }
  const shown = session.hasDisplay();
  const file = shown ? session.monthFile("png", true) : session.monthFile("gif", false);
  if (!succeeded(file)) return;
  const image = $("previewImage");
  if (image.src) URL.revokeObjectURL(image.src);
  image.src = URL.createObjectURL(new Blob([file.bytes], { type: shown ? "image/png" : "image/gif" }));
  $("previewCaption").textContent = session.shownCaption();
  image.alt = session.shownCaption();
  $("report").textContent = session.colorReport();
  const opening = $("previewBox").hidden;
  $("previewBox").hidden = false;
  $("previewMore").hidden = false;
  if (opening) fitPictures();
}

function saveMonth(format, type) {
  const file = session.monthFile(format, false);
  if (succeeded(file)) download(file.name, file.bytes, type);
}

function saveYear() {
  saveYearOffThread();
}

// The page says it is busy (aria-busy) from a file's choice until what it does with it is shown.
function setBusy(busy) {
  if (busy) document.body.setAttribute("aria-busy", "true");
  else document.body.removeAttribute("aria-busy");
}

async function loadFile(chosen, load) {
  if (!chosen) return;
  setBusy(true);
  try {
    change(load(await fileBytes(chosen)));
  } finally {
    setBusy(false);
  }
}

// A file chosen for a worker to read, as {bytes, name}, the page busy from now until what it does
// with it is shown; or null, with the page no longer busy, when the browser could not read it
// (`failure` says so).
async function fileForWorker(chosen, failure) {
  if (!chosen) return null;
  setBusy(true);
  try {
    return await fileBytes(chosen);
  } catch (error) {
    setBusy(false);
    showMessage(failure(error));
    return null;
  }
}

// A calendar file chosen: read for the year shown, then in use for every month shown.
async function useCalendarFile(chosen) {
  const file = await fileForWorker(chosen, (error) => `Не удалось прочитать календарь: ${error.message}`);
  if (!file) return;
  readCalendar(file, session.year(), (read) => {
    calendarFiles.set(file.name, file);
    change(session.useCalendar(file.name, read));
  }, () => {});
}

// A file the session has made, downloaded under the name the window's save dialog would suggest.
function saveFile(save) {
  const file = save();
  if (!succeeded(file)) return;
  download(file.name, file.bytes, "text/plain");
}

function bind() {
  for (const where of ["prevYear", "prevMonth", "nextMonth", "nextYear", "today"]) {
    $(where).addEventListener("click", () => change(session.navigate(where)));
  }
  $("grid").addEventListener("keydown", (event) => {
    if (!["ArrowRight", "ArrowLeft", "ArrowDown", "ArrowUp", "Home", "End"].includes(event.key)) return;
    event.preventDefault();
    session.pressGridKey(event.key);
    refresh(false);
  });
  $("markBack").addEventListener("change", () => change(session.setSelectedBackColor(fromHex($("markBack").value))));
  $("markText").addEventListener("change", () => change(session.setSelectedTextColor(fromHex($("markText").value))));
  $("resetMark").addEventListener("click", () => change(session.resetSelectedMark()));
  $("resetAllMarks").addEventListener("click", () => change(session.resetAllMarks()));
  $("undo").addEventListener("click", () => { session.undo(); refresh(); });
  $("redo").addEventListener("click", () => { session.redo(); refresh(); });
  document.addEventListener("keydown", (event) => {
    if (reading || !event.ctrlKey || event.target instanceof HTMLInputElement) return;
    const key = event.key.toLowerCase();
    if (key === "z" && !event.shiftKey) session.undo();
    else if ((key === "z" && event.shiftKey) || key === "y") session.redo();
    else return;
    event.preventDefault();
    refresh();
  });
  for (const [input, kind] of [["colorsFile", ".tvc"], ["marksFile", ".tvd"], ["icsFile", ".ics"]]) {
    $(input).addEventListener("change", () => openFile(kind, takeChosenFile($(input))));
  }
  $("icsDrop").addEventListener("click", dropCalendar);
  $("readCancel").addEventListener("click", cancelReading);
  $("saveColors").addEventListener("click", () => saveFile(() => session.saveColors()));
  $("saveMarks").addEventListener("click", () => saveFile(() => session.saveMarks()));
  $("holidays").addEventListener("change", () => change(session.setHolidays($("holidays").checked)));
  $("phone").addEventListener("change", () => {
    if ($("phone").value === "") { $("otherSize").hidden = false; return; }
    change(session.setPhone($("phone").value));
  });
  // A form of its own, so that Enter in either field applies the size as "OK" does.
  $("otherSize").addEventListener("submit", (event) => {
    event.preventDefault();
    change(session.setScreen(Number($("screenWidth").value), Number($("screenHeight").value)));
  });
  $("generate").addEventListener("click", () => drawPicture());
  $("saveGif").addEventListener("click", () => saveMonth("gif", "image/gif"));
  $("savePng").addEventListener("click", () => saveMonth("png", "image/png"));
  $("saveYear").addEventListener("click", saveYear);
  $("preview").addEventListener("click", showPreview);
  $("fitColors").addEventListener("click", () => change(session.fitColors()));
  $("help").addEventListener("click", () => showMessage(session.showHelp().text, "", core.helpSources()));
  $("about").addEventListener("click", () => succeeded(session.showAbout()));
  $("messageClose").addEventListener("click", closeMessage);
  window.addEventListener("hashchange", () => {
    if (reading) return;
    if (location.hash === "#" + session.fragment()) return;
    if (succeeded(session.applyFragment(fragmentText(), true), "link") && $("message").dataset.from === "link") {
      closeMessage();
    }
    refresh();
  });
  bindPicture();
  bindPageKeys();
  acceptDrops();
  new ResizeObserver(fitPictures).observe($("stage"));
  window.addEventListener("resize", fitPictures);
}

// Keys of the page as a whole: Esc closes the message.
function bindPageKeys() {
  document.addEventListener("keydown", (event) => {
    if (event.key === "Escape" && !$("message").hidden) {
      event.preventDefault();
      closeMessage();
    }
  });
}

// A file chosen or dropped, by its kind: colours (.tvc), marks (.tvd), a calendar (.ics) or a
// picture to stand behind the calendar.
function openFile(kind, file) {
  if (kind === ".tvc") loadFile(file, (f) => session.loadColors(f.bytes, f.name));
  else if (kind === ".tvd") loadFile(file, (f) => session.loadMarks(f.bytes, f.name));
  else if (kind === ".ics") useCalendarFile(file);
  else if (kind === "picture") usePictureFile(file);
}

// A .tvc, .tvd, .ics or picture dropped anywhere on the page opens as its chooser would open it; the
// page shows where it can be dropped while a file is dragged over it.
function acceptDrops() {
  let depth = 0;
  const carriesFiles = (event) => event.dataTransfer && [...event.dataTransfer.types].includes("Files");
  const shown = (on) => document.body.classList.toggle("dropping", on);
  document.addEventListener("dragenter", (event) => {
    if (!carriesFiles(event) || reading) return;
    depth += 1;
    shown(true);
  });
  document.addEventListener("dragleave", (event) => {
    if (!carriesFiles(event)) return;
    depth = Math.max(0, depth - 1);
    if (depth === 0) shown(false);
  });
  document.addEventListener("dragover", (event) => {
    if (!carriesFiles(event)) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = reading ? "none" : "copy";
  });
  document.addEventListener("drop", (event) => {
    if (!carriesFiles(event)) return;
    event.preventDefault();
    depth = 0;
    shown(false);
    const file = event.dataTransfer.files[0];
    if (!file || reading) return;
    const kind = core.droppedFileKind(file.name);
    if (kind) openFile(kind, file);
    else showMessage(core.droppedFileRefusal(file.name));
  });
}

async function start() {
  core = await loadCore();
  if (!core) return;
  await betweenTasks();
  const today = new Date();
  session = new core.PageSession(today.getFullYear(), today.getMonth() + 1, today.getDate());
  const captions = core.captions();
  buildGrid(captions);
  buildPictureControls();
  await betweenTasks();
  fillPhones(captions);
  bind();
  await betweenTasks();
  if (location.hash.length > 1) succeeded(session.applyFragment(fragmentText(), false), "link");
  if (session.pictureMissing()) showMessage(core.pictureMissingText());
  refresh(false);
  await betweenTasks();
  drawPicture();
  leaveLoading();
  document.body.dataset.readyMs = String(performance.now());
  document.body.dataset.ready = "1";
}

start();
