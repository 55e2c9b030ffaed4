// SPDX-License-Identifier: MIT
// The runner on Windows: CreateProcess, standard output and error to files.
// Files rather than pipes: the program's output never waits for a reader,
// so one thread can wait for the program and read afterwards.
#include "run.h"

#include <stdexcept>

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace mst::test {

// Console programs write text mode: every line feed comes as CR LF.
std::string native_lines(const std::string& text) {
    std::string s;
    s.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        if (c == '\n') s += '\r';
        s += c;
    }
    return s;
}

namespace {

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": error " + std::to_string(::GetLastError()));
}

class handle {
public:
    handle() = default;
    explicit handle(HANDLE h) : h_(h == INVALID_HANDLE_VALUE ? nullptr : h) {}
    ~handle() { reset(); }
    handle(handle&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    handle(const handle&) = delete;
    handle& operator=(const handle&) = delete;
    HANDLE get() const { return h_; }
    HANDLE* put() {
        reset();
        return &h_;
    }
    void reset() {
        if (h_ != nullptr) ::CloseHandle(h_);
        h_ = nullptr;
    }

private:
    HANDLE h_ = nullptr;
};

SECURITY_ATTRIBUTES inheritable() {
    SECURITY_ATTRIBUTES sa{};
    sa.nLength = sizeof sa;
    sa.bInheritHandle = TRUE;
    return sa;
}

// An empty file that the program inherits and that goes when its last
// handle closes.
handle scratch_file() {
    char dir[MAX_PATH + 1];
    char name[MAX_PATH + 1];
    DWORD n = ::GetTempPathA(sizeof dir, dir);
    if (n == 0 || n > MAX_PATH) fail("GetTempPath");
    if (::GetTempFileNameA(dir, "mst", 0, name) == 0) fail("GetTempFileName");
    SECURITY_ATTRIBUTES sa = inheritable();
    handle h(::CreateFileA(
        name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        &sa, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    if (h.get() == nullptr) fail(std::string("cannot create ") + name);
    return h;
}

std::string read_back(HANDLE h) {
    LARGE_INTEGER zero{};
    if (!::SetFilePointerEx(h, zero, nullptr, FILE_BEGIN)) fail("SetFilePointerEx");
    std::string s;
    char buf[65536];
    DWORD got = 0;
    while (::ReadFile(h, buf, sizeof buf, &got, nullptr) && got > 0) s.append(buf, got);
    return s;
}

std::string unix_lines(const std::string& s) {
    std::string r;
    r.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i)
        if (!(s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')) r += s[i];
    return r;
}

// One argument as the C runtime's start-up code splits a command line:
// within quotes, backslashes are literal unless a quote follows them, where
// 2n of them stand for n and 2n + 1 for n and a literal quote.
std::string quoted(const std::string& arg) {
    if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) return arg;
    std::string q = "\"";
    std::size_t slashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            ++slashes;
            continue;
        }
        q.append(c == '"' ? 2 * slashes + 1 : slashes, '\\');
        slashes = 0;
        q += c;
    }
    q.append(2 * slashes, '\\'); // before the closing quote
    q += '"';
    return q;
}

// The program's name is split by other rules (up to the closing quote, no
// backslash escapes), which a file name, free of quotes, always meets.
std::string command_line(const std::vector<std::string>& words) {
    std::string line = "\"" + words.front() + "\"";
    for (std::size_t i = 1; i < words.size(); ++i) line += " " + quoted(words[i]);
    return line;
}

} // namespace

result run(const launch& l) {
    std::vector<std::string> words = l.prefix;
    words.insert(words.end(), l.argv.begin(), l.argv.end());
    if (words.empty()) throw std::runtime_error("run: no program");
    std::string line = command_line(words);

    SECURITY_ATTRIBUTES sa = inheritable();
    handle in, keep; // keep: the pipe's write end, held while the program runs
    switch (l.in) {
    case stdin_kind::file: {
        const std::string path = l.input.empty() ? "NUL" : l.input;
        *in.put() = ::CreateFileA(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &sa,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (in.get() == INVALID_HANDLE_VALUE) {
            *in.put() = nullptr;
            fail("run: cannot open " + path);
        }
        break;
    }
    case stdin_kind::pipe:
    case stdin_kind::idle_pipe: {
        if (l.input.size() >= 4096) throw std::runtime_error("run: too much input for a pipe");
        HANDLE r = nullptr, w = nullptr;
        if (!::CreatePipe(&r, &w, &sa, 4096)) fail("CreatePipe");
        *in.put() = r;
        *keep.put() = w;
        if (!::SetHandleInformation(w, HANDLE_FLAG_INHERIT, 0)) fail("SetHandleInformation");
        DWORD put = 0;
        if (!l.input.empty() &&
            (!::WriteFile(w, l.input.data(), static_cast<DWORD>(l.input.size()), &put, nullptr) ||
             put != l.input.size()))
            fail("run: write to the pipe");
        if (l.in == stdin_kind::pipe) keep.reset();
        break;
    }
    case stdin_kind::closed: break;
    }
    handle out = scratch_file();
    handle err = scratch_file();
    // What the program writes to instead of out, for the other sinks.
    handle sink_end;
    switch (l.output) {
    case sink::pipe: break;
    case sink::full: throw std::runtime_error("run: Windows has no full device");
    case sink::closed: break;
    case sink::broken: {
        HANDLE r = nullptr, w = nullptr;
        if (!::CreatePipe(&r, &w, &sa, 0)) fail("CreatePipe");
        ::CloseHandle(r);
        *sink_end.put() = w;
        break;
    }
    }

    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    // Closed: INVALID_HANDLE_VALUE, not null, which Wine would replace by
    // the program's console.
    si.hStdInput = l.in == stdin_kind::closed ? INVALID_HANDLE_VALUE : in.get();
    si.hStdOutput = l.output == sink::pipe     ? out.get()
                    : l.output == sink::closed ? INVALID_HANDLE_VALUE
                                               : sink_end.get();
    si.hStdError = l.err_to_out ? out.get() : err.get();
    PROCESS_INFORMATION pi{};
    // A console of its own, without a window: the program's key read, if it
    // wrongly took a redirect for a console, would then wait like a user's.
    const DWORD flags = CREATE_NO_WINDOW;
    auto start = [&] {
        return ::CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, flags, nullptr,
                                l.dir.empty() ? nullptr : l.dir.c_str(), &si, &pi) != 0;
    };
    // Under Wine a start fails now and then with ERROR_INTERNAL_ERROR (1359)
    // and works when tried again; any other failure is real.
    bool started = start();
    if (!started && ::GetLastError() == ERROR_INTERNAL_ERROR) started = start();
    if (!started) fail("run: cannot start " + words.front());
    handle process(pi.hProcess);
    handle thread(pi.hThread);
    // The program holds its own copies now.
    in.reset();
    sink_end.reset();

    result r;
    const auto ms = l.limit.count();
    const DWORD wait_ms = ms <= 0 ? 0 : ms >= INFINITE ? INFINITE - 1 : static_cast<DWORD>(ms);
    if (::WaitForSingleObject(process.get(), wait_ms) != WAIT_OBJECT_0) {
        ::TerminateProcess(process.get(), 1);
        ::WaitForSingleObject(process.get(), INFINITE);
        r.timed_out = true;
    }
    DWORD code = 0;
    if (!::GetExitCodeProcess(process.get(), &code)) fail("GetExitCodeProcess");
    r.status = r.timed_out ? -1 : static_cast<int>(code);
    r.out = read_back(out.get());
    r.err = read_back(err.get());
    if (!l.raw) {
        r.out = unix_lines(r.out);
        r.err = unix_lines(r.err);
    }
    return r;
}

} // namespace mst::test
