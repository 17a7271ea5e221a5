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
# Dubai's touch region, not her picture's centre, which lies in Egypt's region on the squashed screen.
tap 690 804
wait 1.5
expect LevelScreen
wait 1.5
shot 06-level-selection
)";
// Through the front screens to the Dubai girl's makeup, every category once,
// the completion and the share, then back round to the Egyptian girl's makeup.
const char* kMakeup = R"(# A whole makeup session in the player.
wait 0.6
expect Main_Screen
wait 2.5
shot 01-title
press mainscreen_play_button.png
wait 1.5
expect CharacterSelection
wait 1.5
shot 02-girl-selection
# The middle of the Dubai girl's touch region: her picture's centre lies in the Egyptian girl's.
tap 690 804
wait 1.5
expect LevelScreen
wait 1.5
shot 03-level-selection
press 2_makeup.png
wait 0.6
expect Dubai_Girl_Makeup
# Touches come on 1.5 s after the build; the pager slides in during the first second.
wait 2
shot 04-dubai
# Each strip takes thumbs 1.5 s after it opens, when its thumbs have come up.
press Dubai_Girl_comb.png
wait 1.6
press Dubai_Girl_hair_thumb_ (4).png
wait 0.5
shot 05-dubai-hair
press Dubai_Girl_eye colour.png
wait 1.6
press Dubai_Girl_eye_colour_thumb_ (2).png
wait 0.5
# A swipe of 300 to the left on the pager shows the next page.
drag 600 220 300 220
wait 0.4
press Dubai_Girl_lips1.png
wait 1.6
press Dubai_Girl_lips_thumb_ (3).png
wait 0.5
press Dubai_Girl_eye shadow.png
wait 1.6
press Dubai_Girl_eye_shadow_tuhmb_ (3).png
wait 0.5
shot 06-dubai-page-2
drag 600 220 300 220
wait 0.4
press Dubai_Girl_eye lash.png
wait 1.6
press Dubai_Girl_eyelash_thumb_ (3).png
wait 0.5
press Dubai_Girl_eye liner.png
wait 1.6
press Dubai_Girl_eyeliner_thumb_ (2).png
wait 0.5
drag 600 220 300 220
wait 0.4
press Dubai_Girl_blush.png
wait 1.6
press Dubai_Girl_blush_thumb_ (4).png
wait 0.5
press Dubai_Girl_ear ring.png
wait 1.6
press Dubai_Girl_earring_thumb_ (2).png
wait 0.5
shot 07-dubai-page-4
drag 600 220 300 220
wait 0.4
press Dubai_Girl_neckleas.png
wait 1.6
shot 08-dubai-necklace-strip
# The last category: the completion particle and the settings panel with its menu item pulsing.
press Dubai_Girl_neckleas_thumb_ (2).png
wait 0.3
shot 09-dubai-complete
wait 0.8
# The capture runs on the next frame and lands beside the screenshots as Image_Save.png.
press Setting_share.png
wait 0.2
expect Dubai_Girl_Makeup
shot 10-after-share
press Setting_menu.png
wait 0.2
expect LevelScreen
wait 1.5
# The same girl again: her look is carried over.
press 2_makeup.png
wait 0.6
expect Dubai_Girl_Makeup
wait 1.5
shot 11-dubai-again
back
expect LevelScreen
back
expect CharacterSelection
wait 1.5
press Character_egypt.png
wait 1.5
expect LevelScreen
wait 1.5
press 5_makeup.png
wait 0.6
expect Egypt_Girl_Makeup
wait 2
shot 12-egypt
press Egypt_Girl_comb.png
wait 1.6
press Egypt_Girl_hair_thumb_ (5).png
wait 0.5
press Egypt_Girl_eye colour.png
wait 1.6
press Egypt_Girl_eye_colour_thumb_ (4).png
wait 0.5
shot 13-egypt-hair-and-eyes
drag 600 220 300 220
wait 0.4
press Egypt_Girl_lips.png
wait 1.6
press Egypt_Girl_lips_thumb_ (3).png
wait 0.5
drag 600 220 300 220
wait 0.4
press Egypt_Girl_eye lash.png
wait 1.6
press Egypt_Girl_eye_lash_thumb_ (4).png
wait 0.5
drag 600 220 300 220
wait 0.4
press Egypt_Girl_blush.png
wait 1.6
press Egypt_Girl_blush_thumb_ (3).png
wait 0.5
shot 14-egypt-look
expect Egypt_Girl_Makeup
)";
}  // namespace

const std::vector<Tour>& tours() {
    static const std::vector<Tour> all = {
        {"main", "start-up, splash and the front screens", kMain},
        {"makeup", "a whole Dubai makeup session, its share, then the Egyptian makeup screen", kMakeup},
    };
    return all;
}

const Tour* findTour(const std::string& name) {
    for (const auto& t : tours())
        if (name == t.name) return &t;
    return nullptr;
}

}  // namespace player
