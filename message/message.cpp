// SPDX-License-Identifier: MIT
#include "message.h"

#include <cstdio>
#include <cstring>

namespace {

// Builds the program's diagnostic texts: refusals of an input file, notes, usage errors and the
// hints added to them. message() takes a refusal, picks the form that fits its kind and, where
// there is a place in the file, joins expected() and found() into one line. File names pass
// through quote_name() and bytes read from the input through escaped(), so odd bytes show as
// escapes. The functions keep no state between calls; they return their text without a closing
// newline and leave printing to the caller.
std::string num(std::int64_t v) { return std::to_string(v); }

// Turns what the reader wanted into the words after "expected". The fields of w change meaning
// with the item: node is mostly the node being read, limit the bound that applied. The switch has
// no default, so a compiler that checks enum switches can report an item added without its text.
std::string expected(const wanted& w) {
    const std::string node = " for node " + num(w.node);
    switch (w.what) {
    case wanted::item::node_count: return "a node count";
    case wanted::item::node_count_at_most: return "a node count of at most " + num(w.limit);
    case wanted::item::node_count_at_least: return "a node count of " + num(w.limit) + " or more";
    case wanted::item::edge_count: return "an edge count" + node;
    case wanted::item::edge_count_room:
        return "an edge count of at most " + num(w.limit) + node + " (room left in the table)";
    case wanted::item::target: return "a target in 1.." + num(w.limit) + node;
    case wanted::item::weight: return "a weight" + node;
    case wanted::item::node_id: return "a node id in 0..2147483647";
    case wanted::item::node_id_in: return "a node id in 1.." + num(w.limit);
    case wanted::item::edge_weight: return "a 32-bit integer weight";
    case wanted::item::line_end: return "the end of the line";
    case wanted::item::edge_limit: return "no more than " + num(w.limit) + " edges";
    case wanted::item::problem_line: return "the problem line 'p sp N M'";
    case wanted::item::problem_kind: return "'sp' (a shortest-path problem)";
    case wanted::item::arc_count: return "an arc count of 0 or more";
    case wanted::item::arc_line: return "an arc line 'a U V W'";
    case wanted::item::mtx_header: return "the header '%%MatrixMarket matrix coordinate ...'";
    case wanted::item::mtx_object: return "'matrix'";
    case wanted::item::mtx_format: return "'coordinate'";
    case wanted::item::mtx_field: return "'integer' or 'pattern'";
    case wanted::item::mtx_symmetry: return "'general' or 'symmetric'";
    case wanted::item::row_count: return "a row count in 0.." + num(w.limit);
    case wanted::item::column_count:
        return "a column count of " + num(w.limit) + " (a square matrix)";
    case wanted::item::entry_count: return "an entry count of 0 or more";
    // Here node holds how many entries are still missing, not a node: with node 1 and limit 5 the
    // text is "1 more entry (the size line claims 5)".
    case wanted::item::entries_left:
        return num(w.node) + (w.node == 1 ? " more entry" : " more entries") +
               " (the size line claims " + num(w.limit) + ")";
    case wanted::item::file_end:
        return "the end of the file after " + num(w.limit) + (w.limit == 1 ? " entry" : " entries");
    case wanted::item::node_count_drawn:
        return "a node count of at most " + num(w.limit) + " for --dot=steps";
    }
    // Reached only by a value that has no case above.
    return "a number";
}

// Printable ASCII but the quote and the backslash stand as they are; every
// other byte as \xHH, so that the line stays one line of plain text.
std::string escaped(const std::string& bytes) {
    std::string s;
    // Read as unsigned, since a byte from 0x80 up could be negative as a plain char and would then
    // print as more than two hex digits.
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7f && c != '\'' && c != '\\') {
            s.push_back(static_cast<char>(c));
        } else {
            // Room for the backslash, the x, two digits and the terminating null.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            s += hex;
        }
    }
    return s;
}

// The token as read: whole, or its head and tail around "...", or its head
// and "..." when it was not read to its end.
std::string token(const refusal& r) {
    std::string s = escaped(r.head);
    if (r.gap) s += "...";
    return s + escaped(r.tail);
}

// Gives the words after "found". Numbers stand bare and junk stands in single quotes; escaped()
// turns a quote inside the token into \x27, so the closing quote can't be mistaken.
std::string found(const refusal& r) {
    switch (r.kind) {
    case refusal::found::number: return token(r);
    case refusal::found::end: return "end of file";
    case refusal::found::line_end: return "end of line";
    case refusal::found::junk: return '\'' + token(r) + '\'';
    case refusal::found::bom: return "a UTF-8 byte-order mark";
    case refusal::found::range: return token(r) + " (outside the 32-bit signed range)";
    case refusal::found::too_long:
        return token(r) + " (longer than " + num(refusal::longest) + " characters)";
    case refusal::found::fault: return std::string("a read error (") + std::strerror(r.error) + ')';
    // message() returns before calling this for memory, no_open and not_regular, so from there
    // only "nothing" gets this far.
    case refusal::found::nothing:
    case refusal::found::memory:
    case refusal::found::no_open:
    case refusal::found::not_regular: break;
    }
    return "nothing";
}

std::string not_regular(refusal::file_kind f) {
    std::string head = "Not a regular file"; // not const: returned by move
    switch (f) {
    case refusal::file_kind::fifo: return head + " (a named pipe)";
    case refusal::file_kind::character_device: return head + " (a character device)";
    case refusal::file_kind::block_device: return head + " (a block device)";
    case refusal::file_kind::socket: return head + " (a socket)";
    case refusal::file_kind::other: break;
    }
    return head;
}

// Bytes that need no quoting wherever they stand in a name. Those that depend on position (#, ~, {
// and }) are left out, because quote_name() judges them itself.
bool plain(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::strchr("%+,-./]_@", c) != nullptr;
}

} // namespace

// Writes a name so that a shell would read it back as the same bytes, in the lightest form that
// works. A first pass over the name chooses: bare for a.txt, double quotes for it's, otherwise
// single quotes, as in 'a b'. An empty name is never bare and comes out as ''.
std::string quote_name(std::string_view name) {
    // Bare when nothing in it could be misread; '#' and '~' only at the
    // start, '{' and '}' only alone, as a shell would see them.
    bool bare = !name.empty();
    bool single = false; // holds a single quote
    bool soft = true;    // nothing but plain bytes, blanks and single quotes
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (plain(c)) continue;
        // Past the first byte these leave the name bare, as in a#b, but they still rule out double
        // quotes: it's#1 becomes 'it'\''s#1'.
        if ((c == '#' || c == '~') && i > 0) {
            soft = false;
            continue;
        }
        // A brace with company stays bare, so {} is unchanged while a lone { is quoted.
        if ((c == '{' || c == '}') && name.size() > 1) {
            soft = false;
            continue;
        }
        // A colon lands here too and forces quotes, which keeps a name such as a:3 apart from the
        // :LINE:COL that message() puts after it.
        bare = false;
        if (c == '\'')
            single = true;
        else if (c != ' ' && c != ':')
            soft = false;
    }
    if (bare) return std::string(name);
    // The name goes in unchanged, so it may hold nothing a shell still acts on inside double
    // quotes, such as $ or a backslash. That is what soft stands for.
    if (single && soft) return '"' + std::string(name) + '"';

    std::string s = "'";
    // From here s always has one quote open, plain or $'...', and dollar tells which. The quote
    // added at the return closes either kind.
    bool dollar = false; // inside $'...'
    for (unsigned char c : name) {
        const bool shown = c >= 0x20 && c < 0x7f;
        if (!shown) {
            // Ends the plain quote and opens $'...', once for a run of such bytes: a, newline, b
            // gives 'a'$'\n''b'.
            if (!dollar) s += "'$'";
            dollar = true;
            static const char letters[] = "abtnvfr"; // \a is 7 ... \r is 13
            // The table starts at 7, so a newline (10) takes letters[3], which is n.
            if (c >= 7 && c <= 13) {
                s += '\\';
                s += letters[c - 7];
            } else {
                char oct[5];
                // Each byte gets three octal digits, so 0x1b becomes \033 and a two-byte UTF-8
                // letter becomes two escapes. The largest, \377, fills oct with its terminating
                // null.
                std::snprintf(oct, sizeof oct, "\\%03o", c);
                s += oct;
            }
            continue;
        }
        // The first quote ends $'...', the second opens a plain one for the byte that follows.
        if (dollar) s += "''";
        dollar = false;
        if (c == '\'')
            s += "'\\''";
        else
            s += static_cast<char>(c);
    }
    return s + "'";
}

// Kinds that concern the file as a whole are answered first, since they print no line or column.
// All others share the last form, for example "prog: g.txt:3:5: expected a weight for node 2,
// found 'x'".
std::string message(std::string_view program, std::string_view file, const refusal& r) {
    std::string s = std::string(program) + ": " + quote_name(file);
    if (r.kind == refusal::found::no_open) return s + ": " + std::strerror(r.error);
    if (r.kind == refusal::found::not_regular) return s + ": " + not_regular(r.file);
    if (r.kind == refusal::found::memory && r.amount == 0)
        return s + ": not enough memory to read it";
    // The amount counts nodes if a node count was being read, and pairs for any other item.
    if (r.kind == refusal::found::memory)
        return s + ": not enough memory for " + num(r.amount) +
               (r.want.what == wanted::item::node_count ? " node" : " pair") +
               (r.amount == 1 ? "" : "s");
    return s + ':' + num(r.line) + ':' + num(r.col) + ": expected " + expected(r.want) +
           ", found " + found(r);
}

// The number of nodes changes the pronouns as well as the noun: one node ends in "reached it; it
// added", several in "reached them; each added".
std::string start_key_note(std::string_view program, std::int64_t kept, std::int64_t key,
                           bool hint) {
    const bool one = kept == 1;
    return std::string(program) + ": " + num(kept) + (one ? " node" : " nodes") +
           " kept the start key " + num(key) + ": no pair lighter than " + num(key) + " reached " +
           (one ? "it; it" : "them; each") + " added " + num(key) + " to the total" +
           (hint ? "; --forest gives the weight of the minimum spanning tree" : "");
}

namespace {

// "PROGRAM: FILE:LINE:COL: note: ", or "PROGRAM: FILE: note: " without a
// place.
std::string note_at(std::string_view program, std::string_view file, long long line,
                    long long col) {
    std::string s = std::string(program) + ": " + quote_name(file);
    // A line of 0 or less means that there is no place, and col is then not looked at.
    if (line > 0) s += ':' + num(line) + ':' + num(col);
    return s + ": note: ";
}

} // namespace

std::string trailing_note(std::string_view program, std::string_view file, long long line,
                          long long col) {
    return note_at(program, file, line, col) + "text after the last node's block is ignored";
}

std::string one_way_note(std::string_view program, std::string_view file, std::int64_t count,
                         long long line, long long col) {
    std::string s = note_at(program, file, line, col);
    if (count == 1)
        return s + "1 pair is listed under one end only; it is followed only from the node that "
                   "lists it";
    // "the first here" only where there is a place to point at.
    return s + num(count) + " pairs are listed under one end only" +
           (line > 0 ? ", the first here" : "") +
           "; each is followed only from the node that lists it";
}

std::string usage(std::string_view name) {
    return "Podaj plik z dnymi:\n" + std::string(name) + " plik_danych";
}

// The text in what goes in as it is, so callers quote the user's words before they pass them. It
// may be a view of a temporary string, because the result is a copy made before that temporary
// ends.
std::string usage_error(std::string_view program, std::string_view what) {
    const std::string p(program);
    return p + ": " + std::string(what) + " (try " + p + " --help)";
}

// Always gives quotes, also around a word that quote_name() leaves bare. Both quoted forms add at
// least two characters, so an equal size can only mean bare: foo becomes 'foo', while a b already
// came back as 'a b'.
std::string quote_arg(std::string_view arg) {
    std::string s = quote_name(arg);
    if (s.size() == arg.size()) return '\'' + s + '\''; // bare: it is arg itself
    return s;
}

std::string unknown_option(std::string_view program, std::string_view arg) {
    return usage_error(program, "unknown option " + quote_name(arg));
}

std::string missing_value(std::string_view program, std::string_view option) {
    return usage_error(program, "option " + quote_arg(option) + " needs a value");
}

// Both options are printed unquoted, so they should be the program's own spellings and not raw
// input.
std::string exclusive(std::string_view program, std::string_view a, std::string_view b) {
    return usage_error(program,
                       std::string(a) + " and " + std::string(b) + " cannot be used together");
}

std::string bad_start_key(std::string_view program, std::string_view arg) {
    return usage_error(program, "invalid start key " + quote_arg(arg));
}

// Starts with a blank because it is meant to follow another text, and is empty where it doesn't
// apply, so it can be appended without a test. Only a number that was read and refused gets the
// hint; junk in the same place does not.
std::string limit_hint(const refusal& r) {
    if (r.kind == refusal::found::number && (r.want.what == wanted::item::node_count_at_most ||
                                             r.want.what == wanted::item::edge_count_room))
        return " (mstcli --unbounded takes larger graphs)";
    return "";
}

std::string meant_hint(std::string_view option, std::string_view word) {
    return " (did you mean " + std::string(option) + '=' + std::string(word) + "?)";
}

std::string too_many_to_draw(std::string_view program, std::string_view file, std::int64_t limit,
                             std::int64_t n) {
    return std::string(program) + ": " + quote_name(file) + ": --dot=steps draws graphs of up to " +
           num(limit) + " nodes; this one has " + num(n);
}

// Works like limit_hint() but for a different wanted item, so at most one of the two is non-empty
// for a given refusal.
std::string drawn_hint(const refusal& r) {
    if (r.kind == refusal::found::number && r.want.what == wanted::item::node_count_drawn)
        return " (try --trace)";
    return "";
}

// For when the pairs were not counted: it says "some" and passes 0, 0 so that no place is printed.
std::string one_way_uncounted_note(std::string_view program, std::string_view file) {
    return note_at(program, file, 0, 0) +
           "some pairs are listed under one end only; each is followed only from the node that "
           "lists it";
}

std::string after_file_note(std::string_view program, std::string_view arg) {
    return std::string(program) + ": note: " + quote_arg(arg) +
           " after the file name is ignored; options go before it";
}

// The error comes as an argument and is not read from errno here, where an allocation made while
// the text is built could change it.
std::string write_error(std::string_view program, int error) {
    return std::string(program) + ": write error: " + std::strerror(error);
}

// Only the claimed count carries a noun, so only it needs a singular: "claims 1 arc; the file has
// 3".
std::string arc_count_note(std::string_view program, std::string_view file, std::int64_t claimed,
                           std::int64_t arcs) {
    return note_at(program, file, 0, 0) + "the problem line claims " + num(claimed) +
           (claimed == 1 ? " arc" : " arcs") + "; the file has " + num(arcs);
}

std::string empty_count_note(std::string_view program, std::string_view file, long long line,
                             long long col, std::int64_t count) {
    return note_at(program, file, line, col) + "the node count is " + num(count) +
           ", so the graph is empty and the rest is ignored (a list of edges? try "
           "--format=edges)";
}

std::string forest_note(std::string_view program, std::int64_t trees) {
    return std::string(program) + ": note: the total is that of a minimum spanning forest of " +
           num(trees) + " trees";
}

// With hint false the text ends after the number of parts and --forest is not suggested.
std::string not_connected_note(std::string_view program, std::int64_t parts, bool hint) {
    return std::string(program) + ": note: the graph is not connected (" + num(parts) + " parts)" +
           (hint ? "; --forest gives the weight of its spanning forest" : "");
}

// quote_arg() keeps even an empty word visible: the text then reads invalid trace ''.
std::string bad_trace(std::string_view program, std::string_view word) {
    return usage_error(program, "invalid trace " + quote_arg(word));
}

std::string bad_format(std::string_view program, std::string_view arg) {
    return usage_error(program, "invalid format " + quote_arg(arg));
}

std::string start_key_format(std::string_view program) {
    return usage_error(program, "--start-key applies to --format=adjacency only");
}
