/*
 * Keeps one on/off flag in each engine context, off at first, with relaxed atomics that order no
 * other memory between threads.
 */
#include "engine/Record.h"

#include <atomic>

#include "engine/Context.h"

namespace ve {

namespace {
struct RecordSwitch {
    std::atomic<bool> on{false};
};
}  // namespace

namespace Records {
void setKept(bool on) { Context::current().get<RecordSwitch>().on.store(on, std::memory_order_relaxed); }
bool kept() { return Context::current().get<RecordSwitch>().on.load(std::memory_order_relaxed); }
}  // namespace Records

}  // namespace ve
