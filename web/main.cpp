// The browser's entry: the page passes the command line (the canvas's size, the locale it
// asks for); the run is built on the heap and handed to the browser's main loop, which calls
// one turn of it per display frame, long after `main` has returned.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/KorvelAppRun.h"
#include "platform/web/BrowserHost.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    int code = 0;
    std::shared_ptr<korvel::KorvelAppRun> run = korvel::KorvelAppRun::Create(args, code, korvel::FramePacing::Host);
    if (!run) {
        std::fprintf(stderr, "korvel: the run could not start (exit code %d)\n", code);
        return code;
    }
    korvel::BrowserHost::Run([run] { return run->Step(); }, [run] { run->Shutdown(); });
    return 0;
}
