// A wallpaper's recipe as text, the page's address fragment, so that a copied link opens the same
// picture: "month=2025-02&phone=sony-ericsson-t610&holidays=ru&colors=clBlack,clWhite,...&
// marks=3.clRed.,31..$00C08040"; keys and colour texts as tarvin-cli and the .tvc files spell
// them. A calendar file is not part of it, nor a picture behind the calendar: its settings are
// ("roles=color2,color3&picture=yes&fit=contain&focus=30,70&at=top-left&scale=2"), and
// "picture=yes" says that the link was made with one.
#pragma once

#include <string>
#include <string_view>

#include "picture/phone_presets.h"
#include "session/wallpaper_recipe.h"

namespace tarvin {

// The month's text: the month, the phone (or the screen's size), Russia's days off when they
// are marked, the eight colours in the order of the .tvc file, and the marked days of the month
// as "DAY.BACK.TEXT" with an empty colour where the day's cell has its role's; then the roles
// that show the picture, whether there is a picture, and its settings, each where it is not the
// first one. The recipe must be of one month.
std::string RecipeText(const WallpaperRecipe& recipe);

// Whether the text was made with a picture behind the calendar, which it does not carry. Throws
// as ReadRecipeText for a text that means nothing.
bool RecipeTextWantsPicture(std::string_view text);

// `base` with what the text names: a month shown anew (its marks dropped), then the colours
// loaded as a .tvc file is (with the roles showing the picture), then the marks as a .tvd file
// is, the phone or screen, Russia's days off on or off, and the picture's settings as the text
// says (the first ones where it says nothing); base's calendar files, output and pictures stay. Throws
// std::invalid_argument "Ссылка не понята: …" for a text that means nothing, whatever it holds.
WallpaperRecipe ReadRecipeText(std::string_view text, const WallpaperRecipe& base);

// The phone's name as a link and --phone take it: "sony-ericsson-t610".
std::string RecipePhoneName(const PhonePreset& phone);

}  // namespace tarvin
