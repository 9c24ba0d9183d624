#pragma once

// The two file types that the program's file dialogs filter on: plain text files for
// File > Open..., and text files for the model window's save dialogs.

class FileType;

namespace FileTypes {

// "text/plain", the open dialog of File > Open....
const FileType &pTextPlain();
// "application/text", the save dialogs of the model and data files.
const FileType &pApplicationText();

} // namespace FileTypes
