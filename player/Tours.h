#pragma once
// The player's built-in tours.
#include <string>
#include <vector>

namespace player {

struct Tour {
    const char* name;
    const char* summary;
    const char* script;
};

const std::vector<Tour>& tours();
const Tour* findTour(const std::string& name);

}  // namespace player
