#include "Tours.h"

namespace player {

namespace {
const char* kMain = R"(# Start-up to the title screen.
wait 0.2
shot 01-splash
wait 0.6
expect Main_Screen
wait 2
shot 02-title
)";
}  // namespace

const std::vector<Tour>& tours() {
    static const std::vector<Tour> all = {
        {"main", "start-up, splash and the front screens", kMain},
    };
    return all;
}

const Tour* findTour(const std::string& name) {
    for (const auto& t : tours())
        if (name == t.name) return &t;
    return nullptr;
}

}  // namespace player
