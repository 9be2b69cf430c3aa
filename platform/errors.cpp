/*
 * Builds the texts that the editor's error types carry: a fixed sentence for each known I/O code
 * and each kind of non-regular file, with a generic text for anything else. It also adds the
 * closing full stop that the error box shows, and derives and stores the program's title.
 */
#include "platform/errors.h"

#include <cctype>

ConvertError::ConvertError(const std::string& text, MessageText kind)
    : EditorError("'" + text + "' is not a valid integer value", kind), text_(text) {}

ListIndexError::ListIndexError(int index)
    : EditorError("List index out of bounds (" + std::to_string(index) + ")"), index_(index) {}

// Known codes give fixed sentences; any other number is written out, so code 7 gives "I/O error
// 7".
std::string InOutError::message_for(int code) {
    switch (code) {
    case file_not_found: return "File not found";
    case invalid_filename: return "Invalid filename";
    case too_many_files: return "Too many open files";
    case access_denied: return "File access denied";
    case read_beyond_end: return "Read beyond end of file";
    case disk_full: return "Disk full";
    default: return "I/O error " + std::to_string(code);
    }
}

InOutError::InOutError(int code) : EditorError(message_for(code)), code_(code) {}

namespace {
std::string not_regular_message(const std::string& file_name, NotRegularFileError::Kind kind) {
    switch (kind) {
    case NotRegularFileError::named_pipe: return file_name + " is a named pipe, not a regular file";
    case NotRegularFileError::folder: return file_name + " is a folder, not a regular file";
    case NotRegularFileError::device: return file_name + " is a device, not a regular file";
    case NotRegularFileError::socket: return file_name + " is a socket, not a regular file";
    // `other`, and any value outside the enum, falls through to the general sentence below the
    // switch.
    case NotRegularFileError::other: break;
    }
    return file_name + " is not a regular file";
}
}  // namespace

NotRegularFileError::NotRegularFileError(const std::string& file_name, Kind kind)
    : EditorError(not_regular_message(file_name, kind), MessageText::names_file), kind_(kind) {}

std::string error_box_text(const std::string& message) {
    // The cast makes code-page bytes above 127 sort after ".". So "Disk full" gains a full stop,
    // while "done." and "ok!" stay as they are, since "!" sorts before ".". An empty message stays
    // empty.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

// "/opt/x/MapEdit.v2.exe" becomes "Mapedit". The cut comes at the first full stop, and the first
// letter keeps its case.
std::string program_title_from(const std::string& executable_path) {
    std::string name = executable_path;
    const auto slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name = name.substr(slash + 1);
    const auto dot = name.find('.');
    if (dot != std::string::npos) name = name.substr(0, dot);
    for (std::size_t i = 1; i < name.size(); ++i)
        name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    return name;
}

namespace {
std::string& title_storage() {
    // The function-local static is built on first use, so every call shares one title.
    static std::string title = "Editor";
    return title;
}
}  // namespace

const std::string& program_title() { return title_storage(); }
void set_program_title(const std::string& title) { title_storage() = title; }
