// The system's description of why a file could not be read or written, in Russian as the
// program's users' own system words it ("нет такой папки", "это папка", "диск только для
// чтения"): the second half of "Cannot create file "%s". %s" and of the renderer's messages.
#pragma once

#include <string>

namespace tarvin {

// What errno `error` means for a file being read or written; an error a user hardly meets is
// named by its number.
std::string SystemErrorText(int error);

// The same for a new file: a path that does not exist there means its folder is missing.
std::string CreateErrorText(int error);

}  // namespace tarvin
