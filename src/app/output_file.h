// Files written whole or not at all. The new content goes into a temporary
// file beside the target, is flushed to the disc and only then renamed over
// the target, so that a full disc, an error or a kill leaves the file that
// was there as it was.
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

// Why `path` cannot be written, or nothing: asked before the work that makes
// its content. "-" is standard output (refused on a terminal); a symbolic
// link is followed to the file it names; a path that is there and is not a
// regular file, or whose folder is missing or closed, is refused.
std::optional<std::string> cannot_write(const std::string& path);

// Writes `path` with what `write` puts into the stream it is given; `write`
// returns false with the reason in `error` when it fails. A symbolic link
// keeps pointing where it did, its target replaced; a file replaced keeps
// its permissions. On any failure, or SIGINT, SIGTERM or SIGHUP meanwhile,
// the temporary file is removed.
bool write_whole_file(const std::string& path, const std::function<bool(std::FILE*, std::string&)>& write,
                      std::string& error);
