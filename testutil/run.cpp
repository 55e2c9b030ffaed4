#include "run.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void drain(int out_fd, int err_fd, result& r) {
    pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
    std::string* into[2] = {&r.out, &r.err};
    int open_count = 2;
    char buf[65536];
    while (open_count > 0) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("poll failed");
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                into[i]->append(buf, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open_count;
            }
        }
    }
}

} // namespace

result run(const launch& l) {
    int out[2], err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) throw std::runtime_error("pipe failed");

    std::vector<std::string> words = l.prefix;
    words.insert(words.end(), l.argv.begin(), l.argv.end());
    std::vector<char*> args;
    for (auto& w : words) args.push_back(const_cast<char*>(w.c_str()));
    args.push_back(nullptr);

    pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        if (!l.dir.empty() && ::chdir(l.dir.c_str()) != 0) ::_exit(126);
        if (l.closed_input) {
            ::close(0);
        } else {
            int in = ::open(l.input.empty() ? "/dev/null" : l.input.c_str(), O_RDONLY);
            if (in < 0) ::_exit(126);
            ::dup2(in, 0);
            ::close(in);
        }
        switch (l.output) {
        case sink::pipe: ::dup2(out[1], 1); break;
        case sink::full: {
            int full = ::open("/dev/full", O_WRONLY);
            if (full < 0) ::_exit(126);
            ::dup2(full, 1);
            ::close(full);
            break;
        }
        case sink::closed: ::close(1); break;
        case sink::broken: {
            int p[2];
            if (::pipe(p) != 0) ::_exit(126);
            ::close(p[0]);
            ::dup2(p[1], 1);
            ::close(p[1]);
            // Whatever the test runner does with SIGPIPE, the program gets
            // the default that a shell pipeline gives it.
            ::signal(SIGPIPE, SIG_DFL);
            break;
        }
        }
        ::dup2(err[1], 2);
        ::close(out[0]); ::close(out[1]);
        ::close(err[0]); ::close(err[1]);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    result r;
    drain(out[0], err[0], r);
    int st = 0;
    while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return r;
}

tempdir::tempdir() {
    std::string base = std::filesystem::temp_directory_path() / "mst-test-XXXXXX";
    if (::mkdtemp(base.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir = base;
}

tempdir::~tempdir() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

std::string tempdir::write(const std::string& name, const std::string& bytes) const {
    std::string p = dir + "/" + name;
    std::ofstream f(p, std::ios::binary);
    f << bytes;
    if (!f) throw std::runtime_error("cannot write " + p);
    return p;
}

void unprivileged(launch& l, const tempdir& dir) {
    namespace fs = std::filesystem;
    const auto open = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                      fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(dir.path(), open);
    const std::string copy = dir.path() + "/" + fs::path(l.argv.at(0)).filename().string();
    fs::copy_file(l.argv[0], copy, fs::copy_options::overwrite_existing);
    fs::permissions(copy, open);
    l.argv[0] = copy;
    if (::geteuid() == 0)
        l.prefix = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
}

std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}
