#include "platform/filename.h"

#include <QFile>
#include <filesystem>
#include <system_error>

QString file_name_to_qt(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

std::string file_name_from_qt(const QString& path) { return QFile::encodeName(path).toStdString(); }

namespace {
// The length of the well-formed UTF-8 sequence at text[at], or 0 when the
// bytes there are none (a stray continuation byte, a sequence cut short, an
// overlong form, a surrogate, a code point past U+10FFFF).
std::size_t utf8_sequence(const std::string& text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    std::size_t length;
    char32_t code;
    if (lead >= 0xC2 && lead <= 0xDF) { length = 2; code = lead & 0x1F; }
    else if (lead >= 0xE0 && lead <= 0xEF) { length = 3; code = lead & 0x0F; }
    else if (lead >= 0xF0 && lead <= 0xF4) { length = 4; code = lead & 0x07; }
    else return 0;
    if (text.size() - at < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        code = code << 6 | (byte(at + i) & 0x3F);
    }
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}
}  // namespace

QString file_name_for_message(const std::string& text) {
    QString out;
    std::size_t run = 0;  // start of the UTF-8 run not yet taken
    const auto take_run = [&](std::size_t end) {
        out += QString::fromUtf8(text.data() + run, static_cast<qsizetype>(end - run));
    };
    for (std::size_t at = 0; at < text.size();) {
        if (const std::size_t n = utf8_sequence(text, at)) {
            at += n;
            continue;
        }
        take_run(at);
        out += QString::asprintf("\\x%02X", static_cast<unsigned char>(text[at]));
        run = ++at;
    }
    take_run(text.size());
    return out;
}

std::string current_folder_name() {
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    return error ? std::string() : here.string();
}
