#pragma once
// File names are not texts of the world. A path travels through the editor as
// the file system's own bytes, the very name the system holds; it is turned
// into Qt's form only where Qt shows or picks a file, and back again at once.
// The world's texts, in their 8-bit code page, are converted by codepage.h.
#include <QString>
#include <string>

// The name Qt shows for the file system's bytes (the system's own decoding).
QString file_name_to_qt(const std::string& path);
// The file system's bytes of a name Qt gives (a file picked in a dialog).
std::string file_name_from_qt(const QString& path);
// A text holding a file's name, for a message: the bytes that are UTF-8 as
// their characters, every other byte as \xE9 (so a name written on another
// system in another code page is still told apart and can be found).
QString file_name_for_message(const std::string& text);
// The current working directory as the file system names it; empty when it
// cannot be read (a folder removed while the editor runs in it).
std::string current_folder_name();
