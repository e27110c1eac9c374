// The page's script sees the core through these embind declarations and nothing else. Byte
// arrays cross as JS typed-array copies; a core exception's text comes back as the return value
// of errorText (the page shows it in its error box), so no C++ exception object reaches JS.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <exception>
#include <string>

#include "picture/phone_presets.h"
#include "web/page_session.h"

namespace tarvin::web {
namespace {

emscripten::val Bytes(const std::vector<std::uint8_t>& bytes) {
  return emscripten::val::global("Uint8Array").new_(emscripten::typed_memory_view(bytes.size(), bytes.data()));
}

emscripten::val FileValue(const PageFile& file) {
  emscripten::val value = emscripten::val::object();
  value.set("name", file.Name);
  value.set("bytes", Bytes(file.Bytes));
  value.set("warnings", file.Warnings);
  return value;
}

// Every call that can fail: the result, or {error: "message"}.
template <typename Call>
emscripten::val Guarded(Call&& call) {
  try {
    return call();
  } catch (const std::exception& error) {
    emscripten::val value = emscripten::val::object();
    value.set("error", std::string(error.what()));
    return value;
  }
}

emscripten::val Cells(const PageSession& session) {
  emscripten::val cells = emscripten::val::array();
  for (const PageCell& cell : session.Cells()) {
    emscripten::val value = emscripten::val::object();
    value.set("text", cell.Text);
    value.set("selected", cell.Selected);
    value.set("back", cell.Back);
    value.set("fore", cell.Fore);
    cells.call<void>("push", value);
  }
  return cells;
}

emscripten::val Phones() {
  emscripten::val phones = emscripten::val::array();
  for (const PhonePreset& phone : PhonePresets()) {
    emscripten::val value = emscripten::val::object();
    value.set("name", phone.Name());
    value.set("maker", std::string(phone.Maker));
    value.set("width", phone.Width);
    value.set("height", phone.Height);
    phones.call<void>("push", value);
  }
  return phones;
}

// The role captions ("цифры", ...) in the .tvc's order and the weekday column's captions.
emscripten::val Captions() {
  emscripten::val captions = emscripten::val::object();
  emscripten::val roles = emscripten::val::array();
  for (tarvin::ColorRole role : tarvin::AllColorRoles) roles.call<void>("push", std::string(tarvin::RoleCaption(role)));
  emscripten::val weekdays = emscripten::val::array();
  for (const char* caption : tarvin::WeekdayCaptions) weekdays.call<void>("push", std::string(caption));
  captions.set("roles", roles);
  captions.set("weekdays", weekdays);
  return captions;
}

emscripten::val Ok() { return emscripten::val::object(); }
emscripten::val Text(const std::string& text) {
  emscripten::val value = emscripten::val::object();
  value.set("text", text);
  return value;
}

}  // namespace
}  // namespace tarvin::web

EMSCRIPTEN_BINDINGS(tarvin_page) {
  using namespace tarvin::web;
  using emscripten::val;
  emscripten::function("phones", &Phones);
  emscripten::function("captions", &Captions);
  emscripten::class_<PageSession>("PageSession")
      .constructor<int, int, int>()
      .function("year", &PageSession::Year)
      .function("month", &PageSession::Month)
      .function("title", &PageSession::Title)
      .function("cells", +[](const PageSession& s) { return Cells(s); })
      .function("roleColor", &PageSession::RoleColor)
      .function("navigate", +[](PageSession& s, std::string where) { return Guarded([&] { s.Navigate(where); return Ok(); }); })
      .function("selectCell", &PageSession::SelectCell)
      .function("pressGridKey", &PageSession::PressGridKey)
      .function("setRoleColor", +[](PageSession& s, int role, int rgb) { return Guarded([&] { s.SetRoleColor(role, rgb); return Ok(); }); })
      .function("setSelectedBackColor", +[](PageSession& s, int rgb) { return Guarded([&] { return Text(s.SetSelectedBackColor(rgb)); }); })
      .function("setSelectedTextColor", +[](PageSession& s, int rgb) { return Guarded([&] { return Text(s.SetSelectedTextColor(rgb)); }); })
      .function("resetSelectedMark", +[](PageSession& s) { return Guarded([&] { return Text(s.ResetSelectedMark()); }); })
      .function("resetAllMarks", +[](PageSession& s) { return Guarded([&] { s.ResetAllMarks(); return Ok(); }); })
      .function("fitColors", +[](PageSession& s) { return Guarded([&] { s.FitColors(); return Ok(); }); })
      .function("canUndo", &PageSession::CanUndo)
      .function("canRedo", &PageSession::CanRedo)
      .function("undoName", &PageSession::UndoName)
      .function("redoName", &PageSession::RedoName)
      .function("undo", &PageSession::Undo)
      .function("redo", &PageSession::Redo)
      .function("setPhone", +[](PageSession& s, std::string name) { return Guarded([&] { s.SetPhone(name); return Ok(); }); })
      .function("setScreen", +[](PageSession& s, int w, int h) { return Guarded([&] { s.SetScreen(w, h); return Ok(); }); })
      .function("phoneName", &PageSession::PhoneName)
      .function("width", &PageSession::Width)
      .function("height", &PageSession::Height)
      .function("setHolidays", &PageSession::SetHolidays)
      .function("holidays", &PageSession::Holidays)
      .function("holidaysNote", &PageSession::HolidaysNote)
      .function("useCalendarFile", +[](PageSession& s, std::string path, std::string name) { return Guarded([&] { return Text(s.UseCalendarFile(path, name)); }); })
      .function("dropCalendarFile", &PageSession::DropCalendarFile)
      .function("calendarName", &PageSession::CalendarName)
      .function("loadColors", +[](PageSession& s, std::string path, std::string name) { return Guarded([&] { s.LoadColors(path, name); return Ok(); }); })
      .function("loadMarks", +[](PageSession& s, std::string path, std::string name) { return Guarded([&] { s.LoadMarks(path, name); return Ok(); }); })
      .function("saveColors", +[](const PageSession& s, std::string path) { return Guarded([&] { return Bytes(s.SaveColors(path)); }); })
      .function("saveMarks", +[](const PageSession& s, std::string path) { return Guarded([&] { return Bytes(s.SaveMarks(path)); }); })
      .function("pictureRgba", +[](const PageSession& s) { return Guarded([&] { return Bytes(s.PictureRgba()); }); })
      .function("monthFile", +[](const PageSession& s, std::string format, bool asPhone) { return Guarded([&] { return FileValue(s.MonthFile(format, asPhone)); }); })
      .function("yearFiles", +[](const PageSession& s) {
        return Guarded([&] {
          val files = val::array();
          for (const PageFile& file : s.YearFiles()) files.call<void>("push", FileValue(file));
          return files;
        });
      })
      .function("fragment", &PageSession::Fragment)
      .function("applyFragment", +[](PageSession& s, std::string text, bool record) { return Guarded([&] { s.ApplyFragment(text, record); return Ok(); }); });
}
