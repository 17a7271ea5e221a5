/*
 * Records message boxes in a mutex-guarded State taken from the current Context, logs them and
 * passes them to a presenter if one is set.
 */
#include "engine/MessageBox.h"

#include <mutex>

#include "engine/Context.h"
#include "engine/Log.h"

namespace ve {

namespace {
struct State {
    std::mutex mu;
    std::vector<MessageBoxRecord::Entry> entries;
    std::function<void(const std::string&, const std::string&)> presenter;
};
State& state() { return Context::current().get<State>(); }
}  // namespace

void messageBox(const std::string& text, const std::string& title) {
    std::function<void(const std::string&, const std::string&)> presenter;
    {
        std::lock_guard<std::mutex> lock(state().mu);
        state().entries.push_back({text, title});
        // The presenter is copied under the lock but called after it is released, so it may itself
        // call messageBox or setPresenter without locking the same mutex twice.
        presenter = state().presenter;
    }
    VE_LOG("MessageBox: %s: %s", title.c_str(), text.c_str());
    if (presenter) presenter(text, title);
}

namespace MessageBoxRecord {
std::vector<Entry> entries() {
    std::lock_guard<std::mutex> lock(state().mu);
    return state().entries;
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
