/*
 * Writes a file so that its name shows either the old content or the complete new one. The path is
 * checked and its symbolic links followed, the caller's function fills a temporary file in the
 * target's own folder, and a rename puts it in place after the data has reached the disc. Failures
 * and the usual ending signals remove the temporary file. The path "-" skips all this and writes
 * to standard output.
 */
#include "output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

namespace {

constexpr int max_links = 40;  // as the kernel allows in one path

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    // A file directly under the root, "/x", would otherwise give an empty folder name.
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a chain of symbolic links ends at, which need not exist.
std::optional<std::string> followed(std::string path, std::string& error) {
    // Pass 0 looks at the path itself, so 40 links can be followed and pass 40 still sees where
    // they end. A 41st link, or a loop, falls out to ELOOP.
    for (int hops = 0; hops <= max_links; ++hops) {
        struct stat s {};
        // A failing lstat also ends the chain: the file may simply not exist yet, and other errors
        // are met again by the stat in cannot_replace.
        if (lstat(path.c_str(), &s) != 0 || !S_ISLNK(s.st_mode)) return path;
        char target[PATH_MAX];
        const ssize_t n = readlink(path.c_str(), target, sizeof target);
        if (n < 0) {
            error = std::strerror(errno);
            return std::nullopt;
        }
        // readlink writes no terminating zero, so the length must come from n.
        const std::string to(target, static_cast<std::size_t>(n));
        // A relative target counts from the link's own folder: /a/b pointing to c becomes /a/c.
        path = to[0] == '/' ? to : folder_of(path) + "/" + to;
    }
    error = std::strerror(ELOOP);
    return std::nullopt;
}

// Why the file `path` (no link) cannot be replaced, or nothing.
std::optional<std::string> cannot_replace(const std::string& path) {
    struct stat s {};
    if (stat(path.c_str(), &s) == 0) {
        if (S_ISDIR(s.st_mode)) return std::strerror(EISDIR);
        if (!S_ISREG(s.st_mode)) return "not a regular file";
        // The rename itself would not need this right; the check keeps a write-protected file from
        // being replaced.
        if (access(path.c_str(), W_OK) != 0) return std::strerror(errno);
    } else if (errno != ENOENT) {
        return std::strerror(errno);
    }
    const std::string folder = folder_of(path);
    if (stat(folder.c_str(), &s) != 0) return std::strerror(errno);
    if (!S_ISDIR(s.st_mode)) return std::strerror(ENOTDIR);
    // Making the temporary file and renaming it both change the folder, so write and search rights
    // on it are needed even when the file exists.
    if (access(folder.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
    return std::nullopt;
}

// The temporary file a signal must not leave behind.
char pending[PATH_MAX];
constexpr int cleaned_signals[] = {SIGINT, SIGTERM, SIGHUP};
// The handlers found on entry, in the order of cleaned_signals. There is one set of these and one
// path, so only one Pending may live at a time.
struct sigaction previous[std::size(cleaned_signals)];

void remove_pending_and_die(int signal) {
    unlink(pending);
    // The signal is blocked while its handler runs, so the raised one arrives on return and ends
    // the program by the default action; the parent then sees the true cause.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// While it lives, the signals that end a program remove `temporary` first.
class Pending {
public:
    explicit Pending(const std::string& temporary) {
        // The name must be in place before the first handler is set, as a signal may come right
        // after.
        std::snprintf(pending, sizeof pending, "%s", temporary.c_str());
        struct sigaction a {};
        a.sa_handler = remove_pending_and_die;
        sigemptyset(&a.sa_mask);
        for (std::size_t i = 0; i < std::size(cleaned_signals); ++i) sigaction(cleaned_signals[i], &a, &previous[i]);
    }
    ~Pending() {
        for (std::size_t i = 0; i < std::size(cleaned_signals); ++i) sigaction(cleaned_signals[i], &previous[i], nullptr);
        pending[0] = 0;
    }
    Pending(const Pending&) = delete;
    Pending& operator=(const Pending&) = delete;
};

bool write_standard_output(const std::function<bool(std::FILE*, std::string&)>& write, std::string& error) {
    // A reader that goes away is said, not a silent end.
    std::signal(SIGPIPE, SIG_IGN);
    // On false the message is the one the caller's function left in error.
    if (!write(stdout, error)) return false;
    if (std::fflush(stdout) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

// The permissions the new file gets: those of the file it replaces, else
// what the umask leaves of read and write for all.
mode_t mode_for(const std::string& path) {
    struct stat s {};
    if (stat(path.c_str(), &s) == 0) return s.st_mode & 07777;
    // The umask can only be read by setting it, hence the second call to put it back. With a umask
    // of 022 a new file gets 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

// Creates and changes nothing, so it can be asked before long work; an empty result means no
// obstacle was found.
std::optional<std::string> cannot_write(const std::string& path) {
    if (path == "-") {
        if (isatty(STDOUT_FILENO) == 1) return "standard output is a terminal";
        return std::nullopt;
    }
    std::string error;
    const auto target = followed(path, error);
    if (!target) return error;
    return cannot_replace(*target);
}

bool write_whole_file(const std::string& path, const std::function<bool(std::FILE*, std::string&)>& write,
                      std::string& error) {
    if (const auto why = cannot_write(path)) {
        error = *why;
        return false;
    }
    if (path == "-") return write_standard_output(write, error);
    const std::string target = *followed(path, error);
    const std::string folder = folder_of(target);
    const std::string name = target.substr(target.rfind('/') == std::string::npos ? 0 : target.rfind('/') + 1);
    // In the same folder, since a rename cannot cross file systems. For /tmp/a.png this is
    // /tmp/.a.png-XXXXXX, and mkstemp replaces the X's in the string itself.
    std::string temporary = folder + "/." + name + "-XXXXXX";
    const mode_t mode = mode_for(target);
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    const Pending pending_file(temporary);
    std::FILE* file = fdopen(fd, "wb");
    const auto failed = [&](int code) {
        // Code 0 keeps the message the caller's function has written. Codes are passed by value
        // because unlink may change errno.
        if (code) error = std::strerror(code);
        unlink(temporary.c_str());
        return false;
    };
    if (!file) {
        const int code = errno;
        close(fd);
        return failed(code);
    }
    bool written = write(file, error);
    int code = 0;
    // The order matters: stdio's buffer goes to the kernel, then to the disc, before the rename
    // can show the file. mkstemp made it readable by its owner only, so the mode is set here.
    if (written && (std::fflush(file) != 0 || fsync(fd) != 0 || fchmod(fd, mode) != 0)) code = errno;
    // Closes the file in every case, but reports its error only if nothing failed earlier.
    if (std::fclose(file) != 0 && written && !code) code = errno;
    if (!written || code) return failed(code);
    if (rename(temporary.c_str(), target.c_str()) != 0) return failed(errno);
    // The rename itself on the disc.
    if (const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        // The result is not looked at, as the new file is already in place.
        fsync(dir);
        close(dir);
    }
    return true;
}
