#include "platform/filename.h"

#include <QFile>
#include <filesystem>
#include <system_error>

QString file_name_to_qt(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

std::string file_name_from_qt(const QString& path) { return QFile::encodeName(path).toStdString(); }

std::string current_folder_name() {
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    return error ? std::string() : here.string();
}
