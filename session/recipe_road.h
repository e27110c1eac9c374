// The one road from a wallpaper's recipe to its pictures and files: the window's saves, its
// preview and grid, tarvin-cli and the page's downloads all go through it, so that the same
// recipe gives the same bytes everywhere.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/calendar_model.h"
#include "picture/calendar_picture.h"
#include "picture/year_export.h"
#include "session/wallpaper_recipe.h"

namespace tarvin {

// Month 1..12 of the recipe's year put on `model` as the picture draws it: the scheme, the
// month's own marks, then the days of the date sources. A year outside 1..9999 throws
// EConvertError "Invalid argument to date encode" and changes nothing.
void PrepareRecipeMonth(const WallpaperRecipe& recipe, int month, CalendarModel& model);

// The recipe's month as the person made it, before any date source marks a day: the month shown,
// its scheme (the weekday-name column too) and its marks. Throws as PrepareRecipeMonth.
void PrepareHandMadeMonth(const WallpaperRecipe& recipe, CalendarModel& model);

// The date sources' days of the month `model` shows, on it in the weekend colours; a cell marked
// by hand keeps its own. What the grid shows of the picture.
void MarkRecipeSources(const WallpaperRecipe& recipe, CalendarModel& model);

// The picture of that month; `composedFrom`, when given, is shown the model it was drawn from.
void ComposeRecipeMonth(const WallpaperRecipe& recipe, int month, CalendarPicture& picture,
                        const std::function<void(const CalendarModel&)>& composedFrom = {});

// That month's file, under its suggested name.
ExportedFile RenderRecipeMonth(const WallpaperRecipe& recipe, int month);

// What the previews of that month show: the picture, the report of its GIF's reduction, and the
// picture as the phone's display shows the GIF.
MonthPreview PreviewRecipeMonth(const WallpaperRecipe& recipe, int month);

// The recipe's month, or the twelve months of its year, January first; made before anything
// touches the disk.
std::vector<ExportedFile> RenderRecipe(const WallpaperRecipe& recipe);

// The note on a year whose moved days off the program does not know, as every front end says
// it under its own label for a warning: "переносы выходных на 2031 год ещё не известны
// программе: …."; "" for a year it knows.
std::string DaysOffNote(int year);

// What the recipe's sources have to say of its year: the note on the days off when they are
// marked, then each calendar file's warnings.
std::vector<std::string> RecipeNotes(const WallpaperRecipe& recipe);

}  // namespace tarvin
