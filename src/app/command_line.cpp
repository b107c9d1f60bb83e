/*
 * Turns the program's arguments into one Command that the caller acts on; nothing is printed or
 * drawn here. A first word "render" hands the rest to a parser of its own, anything else goes
 * through the explorer's options, and both collect settings words into one string that
 * explore::read_settings reads at the end. Mistakes come back as a Command with exit status 2 and
 * a text in err. A status still at -1 means the program goes on, though err may already hold a
 * notice of changed settings.
 */
#include "command_line.h"

#include <charconv>

#include "explore/render.h"
#include "explore/settings.h"
#include "help.h"

namespace {

// Printed whole after every message made by failure() and at the head of --help, which adds the
// tables of help_lists() to it. The limits are typed out here by hand, so a change to a constant
// such as explore::max_render_size needs the matching text changed here and in read_render.
constexpr const char* usage =
    "Usage: chaos-game [--explore [SETTINGS...]] [--strict]\n"
    "       chaos-game render (DRAWING | SETTINGS...) --size N -o FILE.png [--moves N] [--strict]\n"
    "       chaos-game --help | --version\n"
    "\n"
    "Watch fractals appear from random jumps. Without options: the main menu.\n"
    "\n"
    "  --explore [SETTINGS]  open the explorer, where you make a chaos game of\n"
    "                        your own (E on the main menu opens it too)\n"
    "  --strict              with --explore: settings that cannot be read as\n"
    "                        written end the program with status 2\n"
    "  render                draw a drawing (square_1, ...) or a game for print, with\n"
    "                        no display: N x N pixels (1 to 16384), as many moves as\n"
    "                        make it as dense as on screen, or --moves N; -o - for\n"
    "                        standard output\n"
    "  --help                this text\n"
    "  --version             the version\n"
    "\n"
    "SETTINGS are words key=value, as the explorer shows them, for example\n"
    "  chaos-game --explore v=5 r=1/phi rule=not-neighbour colour=target moves=1e6\n"
    "  v=3..12              a regular polygon of that many targets\n"
    "  pts=X,Y/X,Y/...      or 3 to 12 placed targets (page pixels 0-999)\n"
    "  maps=A,B,C,D,E,F[,P]/...  or 2 to 12 affine maps, x' = Ax + By + E,\n"
    "                       y' = Cx + Dy + F, chosen by weight P (else by area)\n"
    "  centre=1  mid=1      the centre and the edges' midpoints as targets too\n"
    "  r=0.05..0.95         the jump's fraction of the way; or 1/2, 1/3, 2/3, 1/phi\n"
    "  rule=NAME  k=N       which target may not come next (k: for not-round);\n"
    "                        the rules are listed below\n"
    "  not-first=LETTER     the target the first move may not choose\n"
    "  colour=NAME          how pixels are coloured, listed below\n"
    "  moves=1e3..1e8  seed=N  start=X,Y\n"
    "  view=X,Y,ZOOM        the part of the picture shown: its centre in page\n"
    "                        pixels (decimals as needed), magnified 1 to 1000000\n"
    "  copies=0|1|2         the explorer outlines the copies of the whole, one\n"
    "                        level or two\n"
    "  skip=N               the seed's first N random numbers left out: a drawing\n"
    "                       made after others, as the drawing's Ctrl+C copies it\n"
    "  pause-at=N           in the window the game's build-up pauses once move\n"
    "                       i = N is made, as a paused build-up's Ctrl+C copies it\n"
    "  preset=NAME          a preset's settings (later words change them)\n";

// The names a drawing or a preset may be given by, in a line, and the rules'.
std::string list_of_names() {
    std::string s = "rules:";
    for (const auto& r : explore::rule_table) s += std::string(" ") + r.name;
    s += "\npresets:";
    for (const auto& p : explore::preset_table) s += std::string(" ") + p.name;
    return s + "\n";
}

// The default first screen stays in the Command, but a status of 2 ends the program before it
// matters. The whole usage follows the reason, unlike the misspelt name in read_render, which gets
// the shorter list of names.
Command failure(const std::string& why) {
    Command c;
    c.err = "chaos-game: " + why + "\n" + usage;
    c.exit_status = 2;
    return c;
}

// The game the settings read as; what was changed goes into c's error
// line, and with `strict` ends the program with status 2.
explore::Reading read_game(const std::string& settings, bool strict, Command& c) {
    const explore::Reading r = explore::read_settings(settings);
    if (!r.changes.empty()) {
        c.err = "chaos-game: settings changed: " + r.changes + "\n";
        // Without strict the status stays -1, so the caller goes on with the game as changed and
        // the notice in err is still printed.
        if (strict) c.exit_status = 2;
    }
    return r;
}

// A whole number in [lo, hi], or nothing.
std::optional<long long> whole(const std::string& text, long long lo, long long hi) {
    long long n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The end check refuses trailing text: "12x" parses as 12 but stops at the x. A number too
    // large for long long comes back as an error, while 4000000001 parses and fails only against
    // hi. An empty text is an error too.
    if (error != std::errc{} || end != text.data() + text.size() || n < lo || n > hi) return std::nullopt;
    return n;
}

// Options and settings words may come in any order, so nothing is checked for completeness until
// all are read. The words "--help" and "--version" have no meaning after "render" and end as
// unknown options. The Command carries a RenderJob only when it is to be drawn; every early return
// leaves render empty.
Command read_render(const std::vector<std::string>& args) {
    Command c;
    RenderJob job;
    std::optional<long long> moves;
    bool strict = false;
    std::string settings;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool has_value = i + 1 < args.size();
        if (a == "--size" || a == "--moves") {
            // A missing value gives nullopt just as a bad one does, so both end in the same
            // message. The value is only looked at here; the index moves past it once it has
            // proved good.
            const auto n = has_value ? whole(args[i + 1], 1, a == "--size" ? explore::max_render_size : 4'000'000'000LL)
                                     : std::nullopt;
            if (!n)
                return failure(a == "--size" ? "--size takes a number of pixels from 1 to 16384"
                                             : "--moves takes a number of moves from 1 to 4000000000");
            if (a == "--size")
                job.size = static_cast<int>(*n);
            else
                moves = *n;
            ++i;
        } else if (a == "-o" || a == "--output") {
            if (!has_value) return failure("-o takes the file to write");
            // The next word is taken as it stands, whatever it begins with, so that "-" for
            // standard output gets through.
            job.output = args[++i];
        } else if (a == "--strict") {
            // Only noted for now, since settings words may still follow; read_game applies it to
            // all of them together.
            strict = true;
        } else if (a.rfind("--", 0) == 0) {
            return failure("unknown option " + a.substr(0, 40));
        } else {
            // A drawing or a preset by its name, or settings words; any other
            // word is a name misspelt.
            const bool is_setting = a.find('=') != std::string::npos;
            // Words with an equals sign are not checked here, as read_settings judges them later.
            // A word without one must be a known preset, so a typing slip ends the program even
            // without --strict.
            if (!is_setting && !explore::find_preset(a)) {
                Command misspelt;
                misspelt.err = "chaos-game: '" + a.substr(0, 40) + "' is not a drawing, a preset or key=value\n" +
                               list_of_names();
                misspelt.exit_status = 2;
                return misspelt;
            }
            // Order is kept, so that words after a preset can change it: "square_1 seed=5" becomes
            // "preset=square_1 seed=5".
            settings += (settings.empty() ? "" : " ") + (is_setting ? a : "preset=" + a);
        }
    }
    // RenderJob starts with size 0, and --size accepts nothing below 1, so 0 can only mean that
    // the option was not given.
    if (job.size == 0) return failure("render needs --size N");
    if (job.output.empty()) return failure("render needs -o FILE.png");
    job.game = read_game(settings, strict, c).game;
    // Reached with a status only when strict refused the settings. Returning before render is set
    // leaves nothing to draw.
    if (c.exit_status >= 0) return c;
    // Comes after the game and the size are both known, because the default number of moves is
    // worked out from the two.
    job.moves = moves ? *moves : explore::moves_at_size(job.game, job.size);
    c.render = job;
    return c;
}

}  // namespace

// "render" counts only as the very first word; after --explore it would be one more settings word.
// Words are taken from left to right and the first that decides ends the reading: --help before an
// unknown option prints the help, after it the error wins.
Command read_command_line(const std::vector<std::string>& args) {
    if (!args.empty() && args[0] == "render") return read_render({args.begin() + 1, args.end()});
    Command c;
    bool explore = false, strict = false;
    std::string settings;
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            c.out = std::string(usage) + help_lists();
            c.exit_status = 0;
            return c;
        }
        if (a == "--version") {
            // CHAOS_VERSION must be a string literal, since it is joined to its neighbours by the
            // compiler.
            c.out = "chaos-game " CHAOS_VERSION "\n";
            c.exit_status = 0;
            return c;
        }
        if (a == "--explore")
            explore = true;
        else if (a == "--strict")
            strict = true;
        else if (a.rfind("--", 0) == 0)
            return failure("unknown option " + a.substr(0, 40));
        else if (explore)
            settings += (settings.empty() ? "" : " ") + a;
        else
            return failure("settings are read with --explore");
    }
    // Tested after the loop, so that --strict may stand before or after --explore.
    if (strict && !explore) return failure("--strict goes with --explore");
    if (explore) {
        c.first = Screen::explorer;
        c.explore = read_game(settings, strict, c);
    }
    return c;
}
