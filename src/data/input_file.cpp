/*
 * Feeds an istream from a file descriptor: InputFile attaches its BoundedFileBuf to a path, and
 * underflow refills the buffer until the data or the byte limit runs out.
 */
#include "input_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

BoundedFileBuf::~BoundedFileBuf() { close(); }

bool BoundedFileBuf::open(const char* path, std::size_t limit) {
    close();
    fd_ = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    left_ = limit;
    setg(buffer_, buffer_, buffer_);
    return fd_ >= 0;
}

void BoundedFileBuf::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

BoundedFileBuf::int_type BoundedFileBuf::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (fd_ < 0 || left_ == 0) return traits_type::eof();
    ssize_t n;
    do {
        // Asks for no more than left_: with a limit of 20000, a full first read of 16384 bytes
        // leaves at most 3616 for the next.
        n = ::read(fd_, buffer_, left_ < sizeof buffer_ ? left_ : sizeof buffer_);
    } while (n < 0 && errno == EINTR);
    if (n <= 0) {
        // End of file, a pipe that has nothing now, or an error: no more data.
        close();
        return traits_type::eof();
    }
    left_ -= static_cast<std::size_t>(n);
    setg(buffer_, buffer_, buffer_ + n);
    return traits_type::to_int_type(*gptr());
}

// The base is built before buf_, so it starts with no buffer and is given one in the body.
InputFile::InputFile(const char* path, std::size_t limit) : std::istream(nullptr), limit_(limit) {
    rdbuf(&buf_);
    open(path);
}

void InputFile::open(const char* path) {
    path_ = path;
    // An end or failure left by the previous file would otherwise stop all reading from the new
    // one.
    clear();
    open_error_ = 0;
    if (!buf_.open(path, limit_)) {
        open_error_ = errno;
        setstate(std::ios::failbit);
    }
}
