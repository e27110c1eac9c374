/*
 * Builds, for any month of a wallpaper recipe, the MonthExport that the shared prepare, mark,
 * compose, render and preview functions take, and wraps each of them for a recipe. The export
 * borrows pointers into the recipe and to one holidays source kept for the run, so the recipe must
 * outlive each call. The file also gathers the notes the recipe's sources give on its year.
 */
#include "session/recipe_road.h"

#include "dates/russian_holidays.h"

namespace tarvin {
namespace {

// The month's export, the recipe's sources borrowed for as long as the recipe lives.
MonthExport ExportOf(const WallpaperRecipe& recipe, int month) {
  // Static, so the pointer pushed into an export stays valid after ExportOf returns.
  static const RussianHolidays russianHolidays;
  MonthExport exported{recipe.Year,
                       month,
                       recipe.Scheme,
                       std::nullopt,
                       {},
                       recipe.Settings,
                       MonthBackground::Of(recipe.Background, month)};
  if (const auto marks = recipe.Marks.find(month); marks != recipe.Marks.end()) exported.Marks = marks->second;
  if (recipe.Sources.RussianDaysOff) exported.Sources.push_back(&russianHolidays);
  for (const CalendarFileSource& calendar : recipe.Sources.Calendars) exported.Sources.push_back(&calendar.Days);
  return exported;
}

}  // namespace

void PrepareRecipeMonth(const WallpaperRecipe& recipe, int month, CalendarModel& model) {
  PrepareExportedMonth(ExportOf(recipe, month), model);
}

void PrepareHandMadeMonth(const WallpaperRecipe& recipe, CalendarModel& model) {
  MonthExport handMade = ExportOf(recipe, recipe.Month);
  // Clearing the sources keeps every date source from marking a day, so the model holds only the
  // scheme and the hand-made marks.
  handMade.Sources.clear();
  PrepareExportedMonth(handMade, model);
  model.ColourNameCells();
}

void MarkRecipeSources(const WallpaperRecipe& recipe, CalendarModel& model) {
  // The month comes from the model rather than the recipe, so the month the grid shows is the one
  // marked.
  MarkSourceDays(ExportOf(recipe, model.State().Month), model);
}

void ComposeRecipeMonth(const WallpaperRecipe& recipe, int month, CalendarPicture& picture,
                        const std::function<void(const CalendarModel&)>& composedFrom) {
  if (composedFrom) return ComposeExportedMonth(ExportOf(recipe, month), picture, composedFrom);
  ComposeExportedMonth(ExportOf(recipe, month), picture);
}

ExportedFile RenderRecipeMonth(const WallpaperRecipe& recipe, int month) {
  return RenderMonth(ExportOf(recipe, month));
}

MonthPreview PreviewRecipeMonth(const WallpaperRecipe& recipe, int month) {
  return PreviewMonth(ExportOf(recipe, month));
}

std::vector<ExportedFile> RenderRecipe(const WallpaperRecipe& recipe) {
  // Month 0 stands for the whole year: twelve files, January to December. Month 5 gives one file.
  if (recipe.Month != 0) return {RenderRecipeMonth(recipe, recipe.Month)};
  std::vector<ExportedFile> files;
  for (int month = 1; month <= MonthsInYear; ++month) files.push_back(RenderRecipeMonth(recipe, month));
  return files;
}

std::string DaysOffNote(int year) {
  const std::string note = RussianDaysOffNote(year);
  // The full stop is added only to a note that is not empty, so a year the program knows still
  // gives "".
  return note.empty() ? note : note + ".";
}

std::vector<std::string> RecipeNotes(const WallpaperRecipe& recipe) {
  std::vector<std::string> notes;
  if (recipe.Sources.RussianDaysOff) {
    if (std::string note = DaysOffNote(recipe.Year); !note.empty()) notes.push_back(std::move(note));
  }
  for (const CalendarFileSource& calendar : recipe.Sources.Calendars) {
    if (std::string summary = calendar.Days.WarningsOf(recipe.Year); !summary.empty())
      notes.push_back(std::move(summary));
  }
  return notes;
}

}  // namespace tarvin
