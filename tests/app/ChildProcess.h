#pragma once
// A program started with pipes to its standard input and output, for tests that talk to the
// built `korvel` line by line or start helper programs (a virtual X server). Everything has
// a timeout, so a stuck child fails the test instead of hanging it. The timeouts only catch a
// child that hangs: a sanitizer build on a busy two-core machine takes seconds for what a
// plain build does at once, so they are far longer than any answer takes, and shorter than
// the test's own limit in CTest.

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace korvel {

class ChildProcess {
public:
    // Starts `argv[0]` (looked up in PATH) with `env` ("NAME=value") added to this process's
    // environment. stderr goes to stderr, or nowhere with quietErrors.
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
                 bool quietErrors = false) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid = fork();
        if (pid == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            if (quietErrors) {
                int null = open("/dev/null", O_WRONLY);
                dup2(null, STDERR_FILENO);
            }
            close(in[1]);
            close(out[0]);
            for (const auto& e : env)
                putenv(const_cast<char*>(e.c_str()));
            std::vector<char*> args;
            for (const auto& a : argv)
                args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            execvp(args[0], args.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        input = in[1];
        output = out[0];
    }
    ~ChildProcess() {
        CloseInput();
        if (output >= 0) close(output);
        if (pid > 0 && !exited) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid > 0; }
    pid_t Pid() const { return pid; }

    bool WriteLine(const std::string& line) {
        std::string text = line + "\n";
        return input >= 0 && write(input, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }
    void CloseInput() {
        if (input >= 0) close(input);
        input = -1;
    }
    static constexpr int HUNG_MS = 120'000;

    // One line of the child's output without its newline; false on end or timeout.
    bool ReadLine(std::string& line, int timeoutMs = HUNG_MS) {
        for (;;) {
            if (size_t nl = buffer.find('\n'); nl != std::string::npos) {
                line = buffer.substr(0, nl);
                buffer.erase(0, nl + 1);
                return true;
            }
            pollfd p{output, POLLIN, 0};
            if (poll(&p, 1, timeoutMs) <= 0) return false;
            char chunk[65536];
            ssize_t n = read(output, chunk, sizeof chunk);
            if (n <= 0) return false;
            buffer.append(chunk, static_cast<size_t>(n));
        }
    }
    // The exit code once the child ends within the time, else -1 (it is then killed).
    int Wait(int timeoutMs = HUNG_MS) {
        for (int waited = 0; pid > 0 && !exited; waited += 10) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                exited = true;
                code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                break;
            }
            if (waited >= timeoutMs) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
                exited = true;
                break;
            }
            usleep(10'000);
        }
        return code;
    }
    void Terminate() {
        if (pid > 0 && !exited) kill(pid, SIGTERM);
    }

private:
    pid_t pid = -1;
    int input = -1, output = -1;
    std::string buffer;
    bool exited = false;
    int code = -1;
};

} // namespace korvel
