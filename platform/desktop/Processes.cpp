/*
 * Runs jobs in forked processes that report back as lines of text over a pipe, one pipe per
 * worker. RunInWorkers keeps the pool full, polls the pipes' read ends and passes lines to the
 * callbacks; end of output is the sign that a worker is done, and only then is it reaped and its
 * place given to the next job. RunProgram is separate: it spawns another executable and blocks
 * until that ends.
 */
#include "platform/desktop/Processes.hpp"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace Desktop {
namespace {

// The parent's view of one worker: fd is the read end of its pipe, and pending holds text whose
// newline has not arrived yet.
struct Worker {
    pid_t pid = -1;
    int fd = -1;
    int job = 0;
    std::string pending;
};

std::runtime_error SystemError(const std::string& what) {
    return std::runtime_error(what + ": " + std::strerror(errno));
}

// A pipe may take only part of the text, so this goes on from what was sent and retries when a
// signal interrupts it.
void WriteAll(int fd, const std::string& text) {
    for (std::size_t sent = 0; sent < text.size();) {
        const ssize_t wrote = ::write(fd, text.data() + sent, text.size() - sent);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return;  // the parent is gone: nobody is left to tell
        sent += static_cast<std::size_t>(wrote);
    }
}

[[noreturn]] void RunWorker(int job, int fd, const WorkerCallbacks& callbacks) {
    int status = 0;
    try {
        callbacks.work(job, [fd](const std::string& line) { WriteAll(fd, line + "\n"); });
    } catch (const std::exception& error) {
        std::fprintf(stderr, "worker %d: %s\n", job, error.what());
        status = 3;
    }
    // _exit does not flush stdio, so the worker's buffered output would be lost without this.
    std::fflush(nullptr);
    ::close(fd);
    // No exit handlers or destructors of globals: they belong to the parent, whose copy this is.
    ::_exit(status);
}

Worker Start(int job, const WorkerCallbacks& callbacks) {
    int fds[2];
    if (::pipe(fds) != 0) throw SystemError("cannot open a pipe");
    std::fflush(nullptr);  // or the worker would write the parent's buffered output again
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        throw SystemError("cannot start a worker");
    }
    if (pid == 0) {
        ::close(fds[0]);
        // RunWorker never returns, so the child cannot fall through into the parent's code below.
        RunWorker(job, fds[1], callbacks);
    }
    ::close(fds[1]);
    // The parent's write end had to be closed first: while it stayed open, reading would never
    // reach the end of the output.
    return Worker{pid, fds[0], job, {}};
}

// Reads what the worker wrote and hands on its complete lines; false at the end of its output.
bool Drain(Worker& worker, const WorkerCallbacks& callbacks) {
    char buffer[4096];
    // Reads once per call, because a second read could block; poll reports the pipe again if more
    // is waiting.
    const ssize_t got = ::read(worker.fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) return true;
    if (got <= 0) return false;
    worker.pending.append(buffer, static_cast<std::size_t>(got));
    // If "ab\ncd" has arrived, "ab" is handed on and "cd" waits for the next read.
    for (std::size_t end; (end = worker.pending.find('\n')) != std::string::npos;) {
        const std::string line = worker.pending.substr(0, end);
        worker.pending.erase(0, end + 1);
        callbacks.onLine(worker.job, line);
    }
    return true;
}

// Returns an empty string for a clean end. The signal is checked before the exit code, which has
// meaning only after a normal exit.
std::string Reap(const Worker& worker) {
    ::close(worker.fd);
    int status = 0;
    while (::waitpid(worker.pid, &status, 0) < 0) {
        if (errno != EINTR) return "the worker could not be waited for";
    }
    if (WIFSIGNALED(status)) return "the worker was killed by signal " + std::to_string(WTERMSIG(status));
    if (WEXITSTATUS(status) != 0) return "the worker ended with code " + std::to_string(WEXITSTATUS(status));
    if (!worker.pending.empty()) return "the worker's last line was cut short";
    return {};
}

}  // namespace

void RunInWorkers(int count, int parallel, const WorkerCallbacks& callbacks) {
    std::vector<Worker> running;
    int next = 0;
    while (next < count || !running.empty()) {
        // At least one worker is allowed even when parallel is zero or negative, or the loop would
        // never get anywhere.
        while (next < count && static_cast<int>(running.size()) < std::max(1, parallel))
            running.push_back(Start(next++, callbacks));
        std::vector<pollfd> watched;
        // Entry w of watched belongs to entry w of running, so running must not change until the
        // results have been read.
        for (const Worker& worker : running) watched.push_back(pollfd{worker.fd, POLLIN, 0});
        if (::poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR) continue;
            throw SystemError("cannot watch the workers");
        }
        std::vector<Worker> still;
        for (std::size_t w = 0; w < running.size(); ++w) {
            // A closed pipe also sets revents (POLLHUP), so Drain gets to see the end of output.
            // Workers with nothing to report are kept without a read, which would block.
            if (watched[w].revents == 0 || Drain(running[w], callbacks)) {
                still.push_back(std::move(running[w]));
                continue;
            }
            callbacks.onEnd(running[w].job, Reap(running[w]));
        }
        running = std::move(still);
    }
}

int RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // argv points into the strings of words, which must stay unchanged until the spawn.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::fflush(nullptr);
    pid_t pid = -1;
    if (::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::filesystem::path GetExecutablePath() {
    // With the error code passed in, a failed lookup gives an empty path instead of an exception.
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error);
}

}  // namespace Desktop
