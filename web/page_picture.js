// The picture behind the calendar, beside page.js: the group "Картинка" (the file chosen, its
// fit, the calendar's place and size, the point kept in view), beside each colour in "Цвета"
// whether the picture shows in its place, and a drag on the picture that moves that point. A picture file is read by the reading worker
// (picture_reader.js, with the picture readers the page's own module leaves out), in the browser:
// it is never sent anywhere, and a link keeps how it stands but not the picture itself.
"use strict";

// The sizes offered for the calendar: its glyph factor 1 … the largest the screen holds, and
// "the largest" (0), which follows the screen.
function fillScales() {
  const select = $("calendarScale");
  const largest = session.largestCalendarScale();
  if (select.options.length === largest + 1) return;
  const options = [new Option("самый крупный", "0")];
  for (let scale = 1; scale <= largest; scale += 1) options.push(new Option(`${scale}×`, String(scale)));
  select.replaceChildren(...options);
}

function buildPictureControls() {
  $("calendarAt").replaceChildren(...core.calendarPlaces().map(({ name, caption }) => new Option(caption, name)));
}

// The checkbox beside a colour's swatch in "Цвета": whether the picture shows in that colour's
// place, named by the colour's caption as its swatch is.
function pictureRoleCheck(role, caption) {
  const label = document.createElement("label");
  label.className = "shows";
  label.title = `${caption}: картинка вместо цвета`;
  const input = document.createElement("input");
  input.type = "checkbox";
  input.id = "pictureRole" + role;
  input.setAttribute("aria-label", label.title);
  input.setAttribute("aria-describedby", "rolesPicture");
  input.addEventListener("change", () => change(session.setShowsPicture(role, input.checked)));
  label.appendChild(input);
  return label;
}

// The group follows the session, as every other control does.
function showPictureState() {
  const has = session.hasBackground();
  $("pictureName").textContent = session.backgroundName();
  $("pictureRemove").hidden = !has;
  $("pictureWhole").checked = session.pictureWhole();
  $("calendarAt").value = session.calendarAt();
  fillScales();
  $("calendarScale").value = String(session.calendarScale());
  $("focusX").value = session.focusX();
  $("focusY").value = session.focusY();
  document.querySelectorAll("#roles .shows input").forEach((input, role) => {
    input.checked = session.showsPicture(role);
  });
  const missing = session.pictureMissing();
  $("pictureMissing").hidden = !missing;
  $("pictureMissing").textContent = missing ? core.pictureMissingText() : "";
  $("picture").classList.toggle("draggable", has);
}

// A picture file chosen or dropped: read in the reading worker, then behind the calendar (a step);
// a file that is no picture says why in the core's words and changes nothing.
async function usePictureFile(chosen) {
  const file = await fileForWorker(chosen, () => core.pictureReaderFailedText(chosen.name));
  if (!file) return;
  readInWorker("picture_reader.js", "picture", core.readingPictureText(file.name),
               core.pictureReaderFailedText(file.name), { bytes: file.bytes, name: file.name },
               (read) => change(session.usePicture(read.name, read.width, read.height, read.rgba)), () => {});
}

// A drag on the picture moves the part of it kept in view, as one step however many moves it
// makes: the pointer's way from where it was pressed, in CSS px divided by the picture's zoom, is
// the drag in the picture's own pixels.
function bindFocusDrag() {
  const canvas = $("picture");
  let from = null;
  let dragged = { x: 0, y: 0 };
  canvas.addEventListener("pointerdown", (event) => {
    if (!session.hasBackground() || reading || event.button !== 0) return;
    event.preventDefault();
    canvas.setPointerCapture(event.pointerId);
    session.beginFocusDrag();
    from = { x: event.clientX, y: event.clientY };
    dragged = { x: 0, y: 0 };
  });
  canvas.addEventListener("pointermove", (event) => {
    if (!from) return;
    const zoom = canvas.getBoundingClientRect().width / canvas.width;
    const now = { x: Math.trunc((event.clientX - from.x) / zoom), y: Math.trunc((event.clientY - from.y) / zoom) };
    if (now.x === dragged.x && now.y === dragged.y) return;
    dragged = now;
    session.dragFocus(now.x, now.y);
    drawPicture();
  });
  const end = () => {
    if (!from) return;
    from = null;
    session.endFocusDrag();
    refresh();
  };
  canvas.addEventListener("pointerup", end);
  canvas.addEventListener("pointercancel", end);
}

function bindPicture() {
  $("pictureFile").addEventListener("change", () => usePictureFile(takeChosenFile($("pictureFile"))));
  $("pictureRemove").addEventListener("click", () => change(session.removePicture()));
  $("pictureWhole").addEventListener("change", () => change(session.setPictureWhole($("pictureWhole").checked)));
  $("calendarAt").addEventListener("change", () => change(session.setCalendarPlace($("calendarAt").value)));
  $("calendarScale").addEventListener("change", () => change(session.setCalendarScale(Number($("calendarScale").value))));
  const setFocus = () => change(session.setPictureFocus(Number($("focusX").value), Number($("focusY").value)));
  $("focusX").addEventListener("change", setFocus);
  $("focusY").addEventListener("change", setFocus);
  $("focusForm").addEventListener("submit", (event) => {
    event.preventDefault();
    setFocus();
  });
  bindFocusDrag();
}
