#pragma once
// Message box: non-blocking, safe from any thread. Headless every call is
// recorded and logged; a platform backend shows a real dialog later.
#include <functional>
#include <string>
#include <vector>

namespace ve {

void messageBox(const std::string& text, const std::string& title);

namespace MessageBoxRecord {
struct Entry {
    std::string text;
    std::string title;
};
// Kept while records are (see Record.h), the recent ones.
std::vector<Entry> entries();
void clear();
// Where a platform dialog plugs in; called on the calling thread, must not block.
void setPresenter(std::function<void(const std::string& text, const std::string& title)> presenter);
}  // namespace MessageBoxRecord

}  // namespace ve
