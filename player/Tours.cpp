#include "Tours.h"

namespace player {

namespace {
const char* kMain = R"(# Start-up, the title, a language pick, and on to a girl's activities.
wait 0.2
shot 01-splash
wait 0.4
expect Main_Screen
wait 2.5
shot 02-title
# The language popup opens half a second after its button.
press mainscreen_multi.png
wait 1
shot 03-language-popup
# Pick 2 is German: the store keeps it and a new title screen opens.
press Language_2.png
wait 0.2
expect Main_Screen
wait 2.5
shot 04-title-german
press mainscreen_play_button.png
wait 1.5
expect CharacterSelection
wait 1.5
shot 05-girl-selection
press Character_dubai.png
wait 1.5
expect LevelScreen
wait 1.5
shot 06-level-selection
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
