#pragma once
// The editor's error family. Every error that can end an action carries the exact
// text that the general error handler shows; nothing below catches them.
#include <stdexcept>
#include <string>

// A message is a text in the world's code page, like every text the editor
// shows, unless it names a file: then its own words are plain ASCII and the
// rest is the file's name in the file system's bytes, which the code page
// cannot always hold, and it is shown as the system names the file.
enum class MessageText { code_page, names_file };

class EditorError : public std::runtime_error {
public:
    explicit EditorError(const std::string& message, MessageText text = MessageText::code_page)
        : std::runtime_error(message), text_(text) {}
    MessageText message_text() const { return text_; }

private:
    MessageText text_;
};

// A text that is not a whole number: "'%s' is not a valid integer value".
// The text is a part of a file's name when the number is read from one.
class ConvertError : public EditorError {
public:
    explicit ConvertError(const std::string& text, MessageText kind = MessageText::code_page);
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// "Range check error": a value that does not fit where it is stored.
class RangeError : public EditorError {
public:
    RangeError() : EditorError("Range check error") {}
};

// "List index out of bounds (%d)": a string list read past its end.
class ListIndexError : public EditorError {
public:
    explicit ListIndexError(int index);
    int index() const { return index_; }

private:
    int index_;
};

class OutOfMemoryError : public EditorError {
public:
    OutOfMemoryError() : EditorError("Out of memory") {}
};

// An input/output error with the operating system's code: 2 "File not found",
// 3 "Invalid filename", 4 "Too many open files", 5 "File access denied",
// 100 "Read beyond end of file", 101 "Disk full", any other "I/O error %d".
class InOutError : public EditorError {
public:
    enum Code { file_not_found = 2, invalid_filename = 3, too_many_files = 4,
                access_denied = 5, read_beyond_end = 100, disk_full = 101 };
    explicit InOutError(int code);
    int code() const { return code_; }
    static std::string message_for(int code);

private:
    int code_;
};

// A world file named for Open or Save that is no regular file, nor a link to
// one: "<name> is a named pipe, not a regular file" (a folder, a device, a
// socket alike; "<name> is not a regular file" for any other kind). The name
// is as it was given, in the file system's bytes.
class NotRegularFileError : public EditorError {
public:
    enum Kind { named_pipe, folder, device, socket, other };
    NotRegularFileError(const std::string& file_name, Kind kind);
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// A file that could not be read or written as a bitmap; the message names it.
class BitmapError : public EditorError {
public:
    explicit BitmapError(const std::string& message) : EditorError(message, MessageText::names_file) {}
};

// The text the general error handler shows for a message: a full stop is
// appended when the last character sorts after ".".
std::string error_box_text(const std::string& message);

// The program's title from its executable's path: the file name without folder,
// up to its first full stop, every letter after the first in lower case. Like
// the path, the title is in the file system's bytes.
std::string program_title_from(const std::string& executable_path);

// The title of this run (set once at start-up from argv[0]; "Editor" before).
const std::string& program_title();
void set_program_title(const std::string& title);
