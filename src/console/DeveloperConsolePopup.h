#pragma once
// The developer console: three pages of what the running app holds, read when a page is
// shown (a tap on its tab reads it again): the newest lines of the log, the remote
// configuration values in force (after whether the services answered and the last fetch
// worked; a built-in default marked as such), and every counter of
// the counters store. It only reads; nothing here changes the game.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/Node.h"
#include "ui/BasePopup.h"

namespace korvel {

class Button;
class ScrollRect;
class Text;

// Where the console reads what it shows.
struct ConsoleSources {
    // The log lines the app keeps in memory, oldest first; unset: no log page content.
    std::function<std::vector<std::string>()> logLines;
};

class DeveloperConsolePopup : public BasePopup {
public:
    static constexpr const char* TYPE_NAME = "DeveloperConsolePopup";
    enum Page { LOG = 0, CONFIG = 1, COUNTERS = 2, PAGE_COUNT = 3 };
    // The newest log lines shown, newest first.
    static constexpr size_t LOG_TAIL = 150;

    DeveloperConsolePopup() : BasePopup(TYPE_NAME) {}

    // One line of a page: a log line (no value), or a key and its value.
    struct Row {
        std::string key;
        std::string value;
        bool marked = false; // an error line; a value that is the built-in default
    };
    static std::vector<Row> LogRows(const std::vector<std::string>& lines, size_t tail = LOG_TAIL);
    static std::vector<Row> ConfigRows();
    static std::vector<Row> CounterRows();

    Text* titleText = nullptr;
    std::vector<Button*> tabs;
    std::vector<Text*> tabTexts;
    std::vector<NodeRef> tabMarks;
    ScrollRect* scroll = nullptr;
    NodeRef lines;
    Text* emptyText = nullptr;
    Button* buttonClose = nullptr;
    Button* buttonCloseIcon = nullptr;

    void ShowPage(int page);
    int CurrentPage() const { return page; }
    const std::vector<Row>& Shown() const { return shown; }

    static BasePopup* Build(Node& holder, ConsoleSources sources);

private:
    void Bind();
    void FillLines();

    ConsoleSources sources;
    int page = LOG;
    std::vector<Row> shown;
};

} // namespace korvel
