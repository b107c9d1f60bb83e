// A read-only text stream on a file that can never stall the program: it is
// opened without blocking (a FIFO with no writer reads as empty), reads that
// would wait count as the end, and at most `limit` bytes are ever delivered
// (an endless device or line ends there).
#pragma once

#include <cstddef>
#include <istream>
#include <streambuf>
#include <string>

class BoundedFileBuf final : public std::streambuf {
public:
    BoundedFileBuf() = default;
    ~BoundedFileBuf() override;
    BoundedFileBuf(const BoundedFileBuf&) = delete;
    BoundedFileBuf& operator=(const BoundedFileBuf&) = delete;

    bool open(const char* path, std::size_t limit);
    void close();

protected:
    int_type underflow() override;

private:
    int fd_ = -1;
    std::size_t left_ = 0;
    char buffer_[16384];
};

class InputFile final : public std::istream {
public:
    InputFile(const char* path, std::size_t limit);
    // Attaches the stream to another file from its start (tests and tools).
    void open(const char* path);
    // The file it was last opened on, and why that failed (an errno value; 0
    // when it did not).
    const std::string& path() const { return path_; }
    int open_error() const { return open_error_; }

private:
    BoundedFileBuf buf_;
    std::string path_;
    int open_error_ = 0;
    std::size_t limit_;
};
