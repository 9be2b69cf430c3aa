#include "platform/recordfile.h"

#include "platform/errors.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

constexpr std::size_t buffer_bytes = 1 << 20;
// How much a save writes before it asks for it to go to the disk.
constexpr int64_t writeback_bytes = int64_t(8) << 20;

std::string parent_folder(const std::string& file_name) {
    const std::filesystem::path parent = std::filesystem::path(file_name).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

bool is_folder(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The errors of a folder that does not let this user make a file in it.
bool refused_by_folder(int err) { return err == EACCES || err == EPERM || err == EROFS; }

// Writes size bytes to fd; 0, or the error (a write that takes nothing is a full disk).
int write_all(int fd, const unsigned char* data, std::size_t size) {
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : ENOSPC;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

NotRegularFileError::Kind kind_of(mode_t mode) {
    if (S_ISFIFO(mode)) return NotRegularFileError::named_pipe;
    if (S_ISDIR(mode)) return NotRegularFileError::folder;
    if (S_ISCHR(mode) || S_ISBLK(mode)) return NotRegularFileError::device;
    if (S_ISSOCK(mode)) return NotRegularFileError::socket;
    return NotRegularFileError::other;
}

// Refuses what st describes unless it is a regular file; shown is the name the
// message gives.
void require_regular(const struct stat& st, const std::string& shown) {
    if (!S_ISREG(st.st_mode)) throw NotRegularFileError(shown, kind_of(st.st_mode));
}

// A descriptor closed when it goes out of scope, unless it is released. The
// close keeps errno, so a failure's error survives the descriptor.
struct Descriptor {
    int fd = -1;
    Descriptor() = default;
    explicit Descriptor(int f) : fd(f) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd < 0) return;
        const int err = errno;
        ::close(fd);
        errno = err;
    }
    int release() { return std::exchange(fd, -1); }
};

// Opens path, found a regular file when it was looked at, with flags. Nothing
// that took its name since then can make the open wait: O_NONBLOCK lets a pipe
// with no one at the other end fail at once, and what was opened is checked
// before anything goes through it (a regular file that took the name is as
// good as the one looked at). The descriptor comes back blocking again, with
// st describing it; -1 with errno set when the open fails.
int open_regular(const std::string& path, int flags, const std::string& shown, struct stat& st) {
    int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    // A regular file refuses an open that may not wait only while another
    // program (a file server) holds a lease on it; the open has asked that
    // program to let it go, which it does at once when it is well-behaved.
    for (int tries = 0; fd < 0 && (errno == EWOULDBLOCK || errno == EAGAIN) && tries < 100; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    }
    if (fd < 0) {
        const int err = errno;
        struct stat now;
        if (::stat(path.c_str(), &now) == 0) require_regular(now, shown);
        errno = err;
        return -1;
    }
    Descriptor opened(fd);
    const int status = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &st) != 0 || status < 0) return -1;
    require_regular(st, shown);
    if (::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) return -1;
    return opened.release();
}

// Follows the chain of symbolic links that starts at path to the name its
// last link gives, which names nothing yet: a save through a link to a file
// not made yet makes that file as it makes any new one. A link's text is
// read against the link's own folder. 0, or the error (ELOOP for a chain that
// does not end).
int follow_links(std::string& path) {
    for (int links = 0; links < 40; ++links) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(st.st_mode)) return 0;
        std::error_code error;
        const std::filesystem::path to = std::filesystem::read_symlink(path, error);
        if (error) return error.value();
        path = to.is_absolute() ? to.string() : (std::filesystem::path(path).parent_path() / to).string();
    }
    return ELOOP;
}

int current_umask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<int>(mask);
}

}  // namespace

int io_error_code(int err, const std::string& file_name, bool for_reading) {
    switch (err) {
    case ENOENT:
        // A missing file in an existing folder is "not found"; a missing folder
        // makes the whole name invalid.
        return !file_name.empty() && is_folder(parent_folder(file_name)) ? InOutError::file_not_found
                                                                          : InOutError::invalid_filename;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return InOutError::invalid_filename;
    case EMFILE:
    case ENFILE:
        return InOutError::too_many_files;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return InOutError::access_denied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return InOutError::disk_full;
    // The device failed: the read and write fault codes.
    case EIO:
        return for_reading ? 30 : 29;
    // System numbers that would read as one of the codes above.
    case ESRCH:
    case EINTR:
        return 31;
    case ENETDOWN:
    case ENETUNREACH:
        return 59;
    default:
        return err;
    }
}

// ---- writing ----

RecordWriter::RecordWriter(const std::string& file_name) : name_(file_name), target_(file_name) {
    if (file_name.empty()) throw InOutError(InOutError::invalid_filename);
    buffer_.reset(new unsigned char[buffer_bytes]);
    capacity_ = buffer_bytes;

    struct stat st;
    bool exists = false;
    if (::lstat(target_.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) {
            // Replace the file the link names and keep the link.
            if (char* real = ::realpath(target_.c_str(), nullptr)) {
                target_ = real;
                std::free(real);
            } else if (const int err = follow_links(target_)) {
                throw InOutError(io_error_code(err, target_, false));
            }
        }
        if (::stat(target_.c_str(), &st) == 0) {
            // A pipe, a device, a socket or a folder is neither opened nor replaced.
            require_regular(st, name_);
            exists = true;
        } else if (errno != ENOENT) {
            throw InOutError(io_error_code(errno, target_, false));
        }
    } else if (errno != ENOENT) {
        throw InOutError(io_error_code(errno, file_name, false));
    }

    Descriptor target;
    if (exists) {
        // A file the user may not write stays as it is, even though its folder
        // would let us put another file in its place.
        target.fd = open_regular(target_, O_WRONLY, name_, st);
        if (target.fd < 0) throw InOutError(io_error_code(errno, target_, false));
        if (st.st_nlink > 1) {
            // A file with more than one name is written where it stands, so
            // that every name of it shows the saved world: a new file would
            // take only this name and leave the others the old world.
            fd_ = target.release();
            in_place_ = true;
            return;
        }
    }
    std::string base = std::filesystem::path(target_).filename().string();
    if (base.size() > 200) base.resize(200);
    const std::string folder = std::filesystem::path(target_).parent_path().string();
    std::string temp = (folder.empty() ? std::string() : folder + "/") + "." + base + ".XXXXXX";
    fd_ = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd_ < 0 && exists && refused_by_folder(errno)) {
        // A folder that takes no new file (a shared one) may still hold a file
        // the user may write: that file is written where it stands.
        fd_ = target.release();
        in_place_ = true;
        return;
    }
    if (fd_ < 0) throw InOutError(io_error_code(errno, target_, false));
    temp_ = temp;
    const mode_t mode = exists ? (st.st_mode & 07777) : (0666 & ~current_umask());
    if (::fchmod(fd_, mode) != 0) fail(errno);
    if (exists && (st.st_uid != ::geteuid() || st.st_gid != ::getegid()))
        (void)!::fchown(fd_, st.st_uid, st.st_gid);  // only a privileged user can; others keep theirs
}

RecordWriter::~RecordWriter() {
    if (!committed_) discard();
}

void RecordWriter::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

void RecordWriter::fail(int err) {
    discard();
    throw InOutError(io_error_code(err, target_, false));
}

void RecordWriter::flush_buffer() {
    if (const int err = write_all(fd_, buffer_.get(), used_)) fail(err);
    written_ += static_cast<int64_t>(used_);
    used_ = 0;
#ifdef SYNC_FILE_RANGE_WRITE
    // Start putting what is written on the disk while the rest is being made,
    // so that the sync on commit has little left to wait for. A hint only: a
    // file that cannot take it is synced on commit all the same.
    if (written_ - started_ >= writeback_bytes) {
        (void)::sync_file_range(fd_, started_, written_ - started_, SYNC_FILE_RANGE_WRITE);
        started_ = written_;
    }
#endif
}

namespace {
// Closes fd on a thread of its own, or here when no thread can be started.
void release_later(int fd) {
    try {
        std::thread([fd] { ::close(fd); }).detach();
    } catch (const std::system_error&) {
        ::close(fd);
    }
}

// Sets room aside for bytes at the start of fd without changing the file's
// size or content; 0, or the error. A file system that cannot do it is no
// error: the writing itself then finds out.
int reserve_room(int fd, int64_t bytes) {
    if (bytes <= 0 || ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, bytes) == 0) return 0;
    return errno == EOPNOTSUPP || errno == ENOSYS || errno == EINVAL ? 0 : errno;
}
}  // namespace

void RecordWriter::reserve(int64_t bytes) {
    if (!in_place_ || written_ > 0) return;
    if (const int err = reserve_room(fd_, bytes)) fail(err);
}

void RecordWriter::commit() {
    flush_buffer();
    // A file written over in place keeps nothing of its old length.
    if (in_place_ && ::ftruncate(fd_, written_) != 0) fail(errno);
    if (::fsync(fd_) != 0) fail(errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) fail(errno);
    if (!temp_.empty()) {
        // The file the new one replaces is held open across the rename, so the
        // rename does not wait while the system frees its blocks (some 40 ms
        // for a world of 150 MB); the last hold is let go on a thread of its
        // own. Nothing the save promises depends on it: the new file is on the
        // disk already, and a process that ends first lets the old one go too.
        const int old_file = ::open(target_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (::rename(temp_.c_str(), target_.c_str()) != 0) {
            const int err = errno;
            if (old_file >= 0) ::close(old_file);
            // A shared folder may let none but a file's owner replace it (the
            // sticky bit) and still let others write it: the new file is then
            // copied over the target in place.
            if (!refused_by_folder(err)) fail(err);
            copy_over_target();
            committed_ = true;
            return;
        }
        if (old_file >= 0) release_later(old_file);
        temp_.clear();
        // Make the new name itself durable; a folder that cannot be synced is no error.
        const int dir = ::open(parent_folder(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            (void)::fsync(dir);
            ::close(dir);
        }
    }
    committed_ = true;
}

void RecordWriter::copy_over_target() {
    const Descriptor from(::open(temp_.c_str(), O_RDONLY | O_CLOEXEC));
    if (from.fd < 0) fail(errno);
    // The target is written over, not emptied first, and only after room for
    // all of it is set aside: a disk too full leaves it as it was.
    struct stat st;
    const Descriptor to(open_regular(target_, O_WRONLY, name_, st));
    if (to.fd < 0) fail(errno);
    if (const int err = reserve_room(to.fd, written_)) fail(err);
    for (;;) {
        const ssize_t n = ::read(from.fd, buffer_.get(), capacity_);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail(errno);
        if (n == 0) break;
        if (const int err = write_all(to.fd, buffer_.get(), static_cast<std::size_t>(n))) fail(err);
    }
    if (::ftruncate(to.fd, written_) != 0 || ::fsync(to.fd) != 0) fail(errno);
    ::unlink(temp_.c_str());
    temp_.clear();
}

// ---- reading ----

RecordReader::RecordReader(const std::string& file_name) : name_(file_name) {
    if (file_name.empty()) throw InOutError(InOutError::invalid_filename);
    // Looked at before it is opened: a pipe, a device, a socket or a folder is
    // refused without being opened at all.
    struct stat st;
    if (::stat(file_name.c_str(), &st) != 0) throw InOutError(io_error_code(errno, file_name, true));
    require_regular(st, file_name);
    fd_ = open_regular(file_name, O_RDWR, file_name, st);
    if (fd_ < 0) throw InOutError(io_error_code(errno, file_name, true));
    size_ = st.st_size;
    buffer_.resize(static_cast<std::size_t>(std::min<int64_t>(size_, buffer_bytes)) + 4);
}

RecordReader::~RecordReader() {
    if (fd_ >= 0) ::close(fd_);
}

void RecordReader::fail(int err) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    throw InOutError(io_error_code(err, name_, true));
}

void RecordReader::refill() {
    // Keep the bytes of a record cut by the buffer's end, then read on.
    const std::size_t left = end_ - pos_;
    std::memmove(buffer_.data(), buffer_.data() + pos_, left);
    pos_ = 0;
    end_ = left;
    while (end_ < 4) {
        const int64_t wanted = std::min<int64_t>(size_ - consumed_, static_cast<int64_t>(buffer_.size() - end_));
        if (wanted <= 0 || fd_ < 0) throw InOutError(InOutError::read_beyond_end);
        const ssize_t n = ::read(fd_, buffer_.data() + end_, static_cast<std::size_t>(wanted));
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        if (n == 0) throw InOutError(InOutError::read_beyond_end);  // the file got shorter
        end_ += static_cast<std::size_t>(n);
        consumed_ += n;
    }
}

void RecordReader::close() {
    if (fd_ < 0) return;
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) throw InOutError(io_error_code(errno, name_, true));
}
