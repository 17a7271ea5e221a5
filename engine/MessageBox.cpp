#include "engine/MessageBox.h"

#include <mutex>

#include "engine/Context.h"
#include "engine/Log.h"
#include "engine/Record.h"

namespace ve {

namespace {
std::size_t entryBytes(const MessageBoxRecord::Entry& e) { return sizeof e + heapBytes(e.text) + heapBytes(e.title); }
struct State {
    std::mutex mu;
    Record<MessageBoxRecord::Entry> entries{&entryBytes};
    std::function<void(const std::string&, const std::string&)> presenter;
};
State& state() { return Context::current().get<State>(); }
}  // namespace

void messageBox(const std::string& text, const std::string& title) {
    std::function<void(const std::string&, const std::string&)> presenter;
    {
        std::lock_guard<std::mutex> lock(state().mu);
        state().entries.add(MessageBoxRecord::Entry{text, title});
        presenter = state().presenter;
    }
    VE_LOG("MessageBox: %s: %s", title.c_str(), text.c_str());
    if (presenter) presenter(text, title);
}

namespace MessageBoxRecord {
std::vector<Entry> entries() {
    std::lock_guard<std::mutex> lock(state().mu);
    return state().entries.items();
}
void clear() {
    std::lock_guard<std::mutex> lock(state().mu);
    state().entries.clear();
}
void setPresenter(std::function<void(const std::string&, const std::string&)> presenter) {
    std::lock_guard<std::mutex> lock(state().mu);
    state().presenter = std::move(presenter);
}
}  // namespace MessageBoxRecord

}  // namespace ve
