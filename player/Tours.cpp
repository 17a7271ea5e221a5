/*
 * Composes the scripts of the tours, long walks through the game's screens, as text for the script
 * parser. Small helpers return fragments that end in a newline, so they can be joined in sequence;
 * each takes up the game where the fragment before it left it. Waits are part of that contract: a
 * press or an expect looks once and fails at once, so the time a screen needs must have passed
 * before it. Texts are built on first use and then kept, and the tour list points into them.
 */
#include "Tours.h"

#include <string>
#include <vector>

namespace player {

namespace {

// ---------------------------------------------------------------- steps the tours share

// The title screen, settled once its buttons are in.
constexpr const char* kTitle = R"(wait 0.6
expect Main_Screen
wait 2.5
)";
// Its play button, and the girl selection with the girls at rest.
constexpr const char* kPlayToGirls = R"(press mainscreen_play_button.png
wait 1.5
expect CharacterSelection
wait 1.5
)";
// A swipe of 300 to the left on the makeup pager shows the next page.
constexpr const char* kNextMakeupPage = R"(drag 600 220 300 220
wait 0.4
)";
// A makeup screen just built, until its touches are on.
constexpr const char* kMakeupArrival =
    "# Touches come on 1.5 s after the build; the pager slides in during the first second.\nwait 2\n";
// Both back keys, from a play screen to the girl selection at rest.
constexpr const char* kBackToGirls = R"(back
expect LevelScreen
back
expect CharacterSelection
wait 1.5
)";

std::string num(int n) { return std::to_string(n); }

// A girl picked by a tap in her touch region (the squashed screen's point of its middle),
// then the level selection settled.
std::string pickGirl(const std::string& comment, int x, int y) {
    // The first wait covers the change of screen, as expect does not wait for it; the second lets
    // the buttons settle for the press that follows. The girl selection must be at rest before the
    // tap.
    return "# " + comment + "\ntap " + num(x) + " " + num(y) + "\nwait 1.5\nexpect LevelScreen\nwait 1.5\n";
}

// A level-selection button and the play screen it opens.
std::string openScreen(const std::string& button, const std::string& screen, const std::string& wait = "0.6") {
    // The wait stands before the expect and must cover the building of the new screen; the salons
    // of salonOf ask for 2 s in place of 0.6.
    return "press " + button + "\nwait " + wait + "\nexpect " + screen + "\n";
}

// A makeup category opened, and one of its thumbs taken once the strip's gate is open.
std::string applyThumb(const std::string& icon, const std::string& thumb, const std::string& settle = "0.5") {
    // 1.6 s is a tenth more than a strip needs before it takes thumbs; a press made earlier would
    // change nothing. The thumb names hold spaces and brackets, which press allows because it
    // reads to the end of the line.
    return "press " + icon + "\nwait 1.6\npress " + thumb + "\nwait " + settle + "\n";
}

std::string shot(const std::string& name) { return "shot " + name + "\n"; }

// The settings panel's share (the capture runs on the next frame and lands beside the
// screenshots as Image_Save.png), then its menu button back to the level selection.
std::string shareAndLeave(const std::string& screen, const std::string& shotName) {
    // The expect after the share checks that the screen is still running before its menu button is
    // pressed. The fragment stops 0.2 s after that press, so a tour that goes on must let the
    // level selection settle itself.
    return "# The capture runs on the next frame and lands beside the screenshots as Image_Save.png.\n"
           "press Setting_share.png\nwait 0.2\nexpect " +
           screen + "\n" + shot(shotName) + "press Setting_menu.png\nwait 0.2\nexpect LevelScreen\n";
}

// One makeup category as a session plays it. The place in the list matters: two neighbours share a
// pager page, so the order must be that of the icons in the pager.
struct Category {
    const char* icon;
    const char* thumb;
    // Null in the last category of a list, whose shot is named "complete"; the session must not
    // read it there.
    const char* shot;  // after its number
};

// Two digits keep the shots in playing order when sorted by name: 2 gives "02-" and 12 gives
// "12-".
std::string numbered(int n, const std::string& name) { return (n < 10 ? "0" : "") + num(n) + "-" + name; }

// A whole makeup session on a girl's screen: each category opened in pager order and one of
// its thumbs applied, the pager swiped on after every second one; the last application
// brings the completion and the settings panel; then the share and the way out. The shots
// are numbered from 01-girlShot on; the last category's is the completion.
std::string makeupSession(const std::string& screen, const std::string& girlShot,
                          const std::vector<Category>& categories) {
    std::string s = shot(numbered(1, girlShot));
    s += "# Each strip takes thumbs 1.5 s after it opens.\n";
    const int n = int(categories.size());
    for (int i = 0; i < n; ++i) {
        const Category& c = categories[std::size_t(i)];
        // A page holds two icons, so the swipe comes before the third, fifth, seventh and so on:
        // eight categories need three swipes, ten need four. Without it the next icon would not be
        // in reach.
        if (i > 0 && i % 2 == 0) s += kNextMakeupPage;
        if (i + 1 < n) {
            // The girl's shot took number 1, so category 0 gets 02. With ten categories the first
            // nine take 02 to 10, the completion 11 and the share 12.
            s += applyThumb(c.icon, c.thumb) + shot(numbered(i + 2, c.shot));
        } else {
            // A shorter wait than for the others, to catch the completion early. With the 0.8 s
            // below, the share is pressed 1.1 s after the thumb, when the settings panel is up.
            s += applyThumb(c.icon, c.thumb, "0.3") + shot(numbered(n + 1, "complete"));
        }
    }
    s += "# The last category brought the completion particle and the settings panel.\nwait 0.8\n";
    return s + shareAndLeave(screen, numbered(n + 2, "after-share"));
}

// The spa's finger points for a towel picked at (x, y): a sweep over the face that its wipe
// box passes over every drop with; shotMidway is taken half-way through.
std::string towelSweep(int x, int y, const std::string& shotMidway = "") {
    // The finger stays down from the pick to the end, as lifting it would let go of the towel.
    std::string s = "down " + num(x) + " " + num(y) + "\n";
    // Rows 80 apart on the screen are 100 apart in the squashed layer, just the height of the
    // towel's 40 x 100 box, so no strip between them stays wet. Across, 360 in 12 moves is 30 a
    // move, less than the box's width.
    s += "move 210 461 8\nmove 570 461 12\nmove 570 541 4\nmove 210 541 12\nmove 210 621 4\n";
    // Half-way, at the start of the third row; a shot is among the commands allowed while a finger
    // is down.
    if (!shotMidway.empty()) s += shot(shotMidway);
    return s + "move 570 621 12\nmove 570 701 4\nmove 210 701 12\nmove 210 765 4\nmove 570 765 12\nup\n";
}

// The spa shower, picked near the top of its tall box, over the face for twice `moves` moves.
std::string showerOverFace(int moves, const std::string& shotMidway = "") {
    // The finger drifts 10 units out and 10 back, so the number of moves, not the distance, sets
    // how long the water runs. With 60 that is 120 moves of a sixth of a unit, one tick each,
    // after the 8 that bring the shower to the face.
    std::string s = "down 690 185\nmove 300 717 8\nmove 310 717 " + num(moves) + "\n";
    if (!shotMidway.empty()) s += shot(shotMidway);
    return s + "move 300 717 " + num(moves) + "\nup\n";
}

// ---------------------------------------------------------------- the tours

std::string mainTour() {
    // The start is written out because a splash shot falls inside the first wait: 0.2 s and 0.4 s
    // make up the 0.6 s of the shared title steps. The language pick builds a new title screen, so
    // its waits come a second time.
    return "# Start-up, the title, a language pick, and on to a girl's activities.\n" + std::string(R"(wait 0.2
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
)") +
           pickGirl(
               "Dubai's touch region, not her picture's centre, which lies in Egypt's region on the squashed screen.",
               690, 804) +
           shot("06-level-selection");
}

// Through the front screens to the Dubai girl's makeup, every category once,
// the completion and the share, then back round to the Egyptian girl's makeup.
std::string makeupTour() {
    // Shots are taken after some of the categories, not all, and their numbers are fixed text: a
    // shot put in between means renumbering those after it. The pager swipes are written by hand
    // too and must match the two icons a page.
    std::string s = "# A whole makeup session in the player.\n";
    s += kTitle + shot("01-title") + kPlayToGirls + shot("02-girl-selection");
    s += pickGirl("The middle of the Dubai girl's touch region: her picture's centre lies in the Egyptian girl's.", 690,
                  804);
    s += shot("03-level-selection") + openScreen("2_makeup.png", "Dubai_Girl_Makeup");
    // With the 0.6 s of openScreen this is 2.6 s after the button, well past the 1.5 s after which
    // touches come on.
    s += kMakeupArrival + shot("04-dubai");
    s += "# Each strip takes thumbs 1.5 s after it opens, when its thumbs have come up.\n";
    s += applyThumb("Dubai_Girl_comb.png", "Dubai_Girl_hair_thumb_ (4).png") + shot("05-dubai-hair");
    s += applyThumb("Dubai_Girl_eye colour.png", "Dubai_Girl_eye_colour_thumb_ (2).png");
    s += kNextMakeupPage;
    s += applyThumb("Dubai_Girl_lips1.png", "Dubai_Girl_lips_thumb_ (3).png");
    s += applyThumb("Dubai_Girl_eye shadow.png", "Dubai_Girl_eye_shadow_tuhmb_ (3).png") + shot("06-dubai-page-2");
    s += kNextMakeupPage;
    s += applyThumb("Dubai_Girl_eye lash.png", "Dubai_Girl_eyelash_thumb_ (3).png");
    s += applyThumb("Dubai_Girl_eye liner.png", "Dubai_Girl_eyeliner_thumb_ (2).png");
    s += kNextMakeupPage;
    s += applyThumb("Dubai_Girl_blush.png", "Dubai_Girl_blush_thumb_ (4).png");
    s += applyThumb("Dubai_Girl_ear ring.png", "Dubai_Girl_earring_thumb_ (2).png") + shot("07-dubai-page-4");
    s += kNextMakeupPage;
    // The steps of applyThumb taken apart, with the same waits, so that a shot of the open strip
    // fits between icon and thumb.
    s += "press Dubai_Girl_neckleas.png\nwait 1.6\n" + shot("08-dubai-necklace-strip");
    s += "# The last category: the completion particle and the settings panel with its menu item pulsing.\n";
    s += "press Dubai_Girl_neckleas_thumb_ (2).png\nwait 0.3\n" + shot("09-dubai-complete");
    s += "wait 0.8\n" + shareAndLeave("Dubai_Girl_Makeup", "10-after-share");
    // The way out ended 0.2 s after the menu button; this lets the level selection settle before
    // its button is pressed again.
    s += "wait 1.5\n# The same girl again: her look is carried over.\n";
    // Nothing is touched on this visit, only shown and left with the back key, so the longer
    // arrival wait is not needed.
    s += openScreen("2_makeup.png", "Dubai_Girl_Makeup") + "wait 1.5\n" + shot("11-dubai-again");
    s += kBackToGirls;
    // Picked by her picture and not by a point, with the same waits and check as pickGirl.
    s += "press Character_egypt.png\nwait 1.5\nexpect LevelScreen\nwait 1.5\n";
    s += openScreen("5_makeup.png", "Egypt_Girl_Makeup") + "wait 2\n" + shot("12-egypt");
    s += applyThumb("Egypt_Girl_comb.png", "Egypt_Girl_hair_thumb_ (5).png");
    s += applyThumb("Egypt_Girl_eye colour.png", "Egypt_Girl_eye_colour_thumb_ (4).png");
    s += shot("13-egypt-hair-and-eyes");
    // From here each page gives one category, so three swipes lead from the first page to the
    // blush on the fourth. The tour ends on this screen, without a share.
    s += kNextMakeupPage;
    s += applyThumb("Egypt_Girl_lips.png", "Egypt_Girl_lips_thumb_ (3).png");
    s += kNextMakeupPage;
    s += applyThumb("Egypt_Girl_eye lash.png", "Egypt_Girl_eye_lash_thumb_ (4).png");
    s += kNextMakeupPage;
    s += applyThumb("Egypt_Girl_blush.png", "Egypt_Girl_blush_thumb_ (3).png") + shot("14-egypt-look");
    return s + "expect Egypt_Girl_Makeup\n";
}

// A girl's salon as it opens: picked on the girl selection, the salon opened from the levels.
std::string salonOf(const std::string& comment, int x, int y, int girl, const std::string& shotName) {
    // Starts on the girl selection at rest and leaves the salon open, so the way back must come
    // before the next girl. The girl's number makes the button name: 2 gives "2_hairsalon.png".
    return pickGirl(comment, x, y) + openScreen(num(girl) + "_hairsalon.png", "HairSalon", "2") + shot(shotName);
}

// From the start to one of a girl's play screens: the title, the girl picked, her button on
// the level selection.
std::string startTo(const std::string& region, int x, int y, const std::string& button, const std::string& screen) {
    // The std::string is needed: two plain string constants cannot be joined with +.
    return std::string(kTitle) + kPlayToGirls + pickGirl(region, x, y) + openScreen(button, screen);
}

// The twelve colour bottles of pages 5 and 6, each sprayed down a line of its own; the first
// of a page comes chosen.
std::string everyColour() {
    // Expects page 5 to be showing and leaves page 6 showing. Its shots are numbered 22 to 33,
    // between the fixed numbers of the salon tour around it.
    std::string s = "# ---- pages 5 and 6: the colour bottles, each sprayed down a line of its own.\n";
    for (int i = 0; i < 12; ++i) {
        const int onPage = i % 6 + 1;
        if (i == 6) s += "press Next_Button.png\nwait 0.4\n";
        // The bottles share one picture, so they are told apart by drawing order; hidden nodes are
        // not counted. For i = 7 this is @2 on page 6, the line at x = 450 and the shot
        // 29-colour-8.
        if (onPage > 1) s += "press Color_Bottle_Part1.png @" + num(onPage) + "\nwait 0.4\n";
        const std::string x = num(170 + 40 * i);
        // 420 units in 21 moves is 20 a move, like the other strokes, above the 10 a tool needs to
        // act.
        s += "drag " + x + " 905 " + x + " 485 21\n" + shot(num(22 + i) + "-colour-" + num(i + 1));
    }
    return s;
}

std::string salonTour() {
    std::string s = R"(# Each girl's salon as it opens, in her default hairdo; then every tool on the Indian girl.
# The salon layer is squashed to 0.8 about the top of the screen on this device,
# so a layer point (x, y) is the screen point (x, 204.8 + 0.8 y).
)";
    s += kTitle;
    s += kPlayToGirls;
    // The region is x, y, width and height in the layer: its middle is (620, 357), and 204.8 + 0.8
    // * 357 gives the 490 tapped.
    s += pickGirl("Egypt: the middle of her touch region (545, 145, 150, 424).", 620, 490);
    s += openScreen("5_hairsalon.png", "HairSalon");
    // Together with the 0.6 s of openScreen this makes the same 2 s the other salons get.
    s += "# The hint's hand is on its first pass, sliding up to the right.\nwait 1.4\n" + shot("01-egypt");
    s += kBackToGirls + salonOf("Dubai (616, 574, 147, 350).", 690, 804, 2, "02-dubai");
    s += kBackToGirls + salonOf("Japanese (24, 151, 237, 400).", 142, 486, 3, "03-japanese");
    s += kBackToGirls + salonOf("Western (246, 670, 278, 328).", 385, 872, 1, "04-western");
    s += kBackToGirls + salonOf("US (4, 551, 215, 359).", 111, 789, 0, "05-us");
    s += kBackToGirls + salonOf("Indian (322, 254, 144, 410).", 394, 572, 4, "06-indian");
    // The order of the tools matters, as each works on the hair the one before left: the shower
    // needs the foam, the towel the drops, and the oil has to bring shaved strands back before the
    // straightener and the curlers. A tool can be pressed only while its page shows, so the page
    // buttons come first. Strokes are cut into moves of about 20 units: 200 to 560 in 18 moves is
    // exactly that.
    s += R"(# ---- page 1: the shampoo is chosen from the start; rub it over the top of the head
# (a tool acts on moves 10 units apart; these are 20).
down 200 845
move 560 845 18
move 560 765 4
shot 07-shampoo
move 200 765 18
up
# ---- the shower before the towel, as a wash goes: it takes the foam off, a bubble a
# move, lets the strands it meets hang straight and leaves drops.
press Panel_hairsalon_Shower.png
wait 0.4
down 200 885
move 560 885 18
move 560 805 4
move 200 805 18
move 200 725 4
shot 08-shower
move 560 725 18
up
# ---- the towel wipes bubbles and drops and lays the strands along its stroke.
press Panel_hairsalon_Towel.png
wait 0.4
drag 260 905 260 525 19
drag 510 905 510 525 19
down 384 905
move 384 645 13
shot 09-towel
move 384 525 6
up
wait 0.5
shot 10-washed
# ---- page 2: the hair oil comes chosen; it lengthens short strands.
press Next_Button.png
wait 0.4
down 200 845
move 560 845 18
move 560 725 6
shot 11-hair-oil
move 200 725 18
up
# ---- the comb lays the strands along each stroke: out to both sides.
press Panel_Comb.png
wait 0.4
drag 330 885 150 565 18
drag 440 885 620 565 18
wait 0.3
shot 12-comb
# ---- the dryer blows every strand away from the finger: from above the head they fall straight.
press Panel_Dryer.png
wait 0.4
down 330 965
move 440 965 6
shot 13-dryer
move 384 985 6
up
wait 0.3
shot 14-dried
# ---- page 3: the scissor comes chosen; one cut across the hair.
press Next_Button.png
wait 0.4
drag 120 645 650 645 27
wait 0.1
shot 15-scissor
# ---- the trimmer shaves what it meets to stubs: the left of the crown.
press Panel_Trimmer.png
wait 0.4
drag 200 845 380 845 9
drag 200 805 380 805 9
wait 0.1
shot 16-trimmer
# ---- the razor hides the stubs and shaves the right of the crown away.
press ToolRazor.png
wait 0.4
drag 200 825 380 825 9
drag 390 845 570 845 9
drag 390 805 570 805 9
wait 0.1
shot 17-razor
# ---- back on page 2 the hair oil brings the shaved strands back and lets them grow.
press Prev_Button.png
wait 0.4
drag 200 845 570 845 37
drag 570 805 200 805 37
drag 200 845 570 845 37
drag 570 805 200 805 37
shot 18-hair-oil-again
press Next_Button.png
wait 0.4
# ---- page 4: the straightener comes chosen; it straightens all it meets.
press Next_Button.png
wait 0.4
drag 150 805 620 805 24
shot 19-straightener
# ---- the curler curls the left half, the soft curler the right.
press Panel_Curlytool.png
wait 0.4
drag 200 885 200 525 18
drag 260 885 260 525 18
drag 320 885 320 525 18
shot 20-curler
press Panel_SoftCurly.png
wait 0.4
drag 450 885 450 525 18
drag 510 885 510 525 18
drag 570 885 570 525 18
shot 21-soft-curler
press Next_Button.png
wait 0.4
)";
    // The last press above turned the panel to page 5, where the colours begin.
    s += everyColour();
    // The hint's next tick falls 30 s after the opening, 0.8 s after the tap, so a wait of 2 s
    // ends about 1.2 s into the pass, while the hand slides. Changing a wait or the number of
    // moves earlier in this salon shifts the 29.2 s, and this shot must then be timed again.
    return s + R"(# ---- the idle hint: a tap re-arms it, and it plays at its next tick. The Indian salon
# opened 29.2 s before this tap and ticks every 6 s; the hand slides 0.8 s to 1.8 s into a pass.
press Color_Bottle_Part1.png @1
wait 2
shot 34-idle-hint
# ---- the way out: the settings panel's menu button.
press Setting_setting.png
wait 1.2
shot 35-settings
press Setting_menu.png
wait 0.2
expect LevelScreen
)";
}

// A page's steps build on each other: a mask must be finished before the shower, and the shower
// must have left its drops before the towel can be taken. The pages are turned by swipes, so they
// have to be played in this order.
std::string spaTour() {
    std::string s = "# The Indian girl's spa: the five pages in their order, to completion, and the share.\n";
    s += startTo("The Indian girl's touch region (322, 254, 144, 410), its middle on the squashed screen.", 394, 572,
                 "4_spa.png", "spa_view");
    // The longer greeting lets touches on 0.3 + 5.2 = 5.5 s after the build, so 6 s covers both.
    // The brush at y = 206 is picked at 104.8 + 0.8 * 206, about 270. Three strokes of 100 moves
    // make 300, more than the 246 the mask asks for, even if none of the 8 moves of the approach
    // counts.
    s += R"(# Touches come on 3.2 s or 5.2 s after the greeting, which starts 0.3 s after the build.
wait 6
shot 01-spa
# The spa layer is squashed to 0.8 about the top of the screen on this device: a
# layer point (x, y) is the screen point (x, 204.8 + 0.8 y). A touch picks the tool
# whose box holds the point 100 above the finger, so a tool at (x, y) of its panel
# page is picked with the finger at (x, 104.8 + 0.8 y). Once a tool is picked, the
# moves arm the drag when they start near the finger's first point.
# ---- page 1: the dirt mask. The brush from its jar (174, 206); its tip, 50 left
# of and 140 above the finger, paints every move it lies on the face, and the mask
# is done after 246 such moves.
down 174 270
move 432 520 8
move 472 520 100
shot 02-dirt-mask-painting
move 392 520 100
move 432 520 100
up
shot 03-dirt-mask
# The shower washes the mask off over the face.
)";
    s += showerOverFace(60, "04-shower");
    // The pause is for the towel: picked before the drops have started, it could not be taken.
    s += "# The drops start and, a tenth of a second later, the towel can be taken.\nwait 1.2\n" + shot("05-drops");
    s += "# The towel (428, 167) wipes every drop its 40 x 100 box meets: a sweep over the face.\n";
    // The towel at y = 167 is picked at 104.8 + 0.8 * 167, about 238.
    s += towelSweep(428, 238, "06-towel") + "wait 1\n" + shot("07-page-1-done");
    // The same 300 moves of painting as on page 1, with the brush at y = 204 picked at 104.8 + 0.8
    // * 204 = 268.
    s += R"(# ---- page 2: the face mask. A swipe of 400 to the left, low on the panel where
# no tool stands, turns the page.
drag 740 237 340 237 4
wait 0.4
# The face-mask brush (138, 204); its tip is 40 right of and 180 above the finger.
down 138 268
move 335 488 8
move 375 488 100
move 295 488 100
move 335 488 100
up
shot 08-face-mask
)";
    s += showerOverFace(60) + "wait 1.2\n" + towelSweep(428, 238) + "wait 1\n" + shot("09-page-2-done");
    // The finger points come from the targets by taking off the tip's offset in the layer, then
    // squashing. For the pimple at (317, 697): 317 - 35 = 282, and 204.8 + 0.8 * (697 - 180) is
    // about 618, hence move 282 618. A dark circle gets 40 moves over a single unit, as rubs count
    // and not distance. On page 4, 35 and 35 moves give 70 of steam where sixty are needed, and
    // the 2.1 s wait outlasts its 2 s end with the finger still down.
    s += R"(# ---- page 3: pimples, dark circles and brows. The remover's tip is 35 right of
# and 180 above the finger; the pimples stand at (317, 697) twice, (427, 716),
# (370, 550), (262, 480), (451, 490) and (453, 347).
drag 740 237 340 237 4
wait 0.4
down 123 222
move 300 445 8
move 282 618 3
move 392 634 3
shot 10-pimples
move 335 501 3
move 227 445 3
move 416 453 3
move 418 338 3
up
# The dark circles under the markers (266, 545) and (490, 545) fade a step a rub.
down 385 230
move 300 445 8
move 231 497 3
move 232 497 40
move 455 497 3
move 456 497 40
up
shot 11-dark-circles
# The tweezer plucks the brow hairs at (325, 635), (285, 655), (238, 665) and
# (435, 635), (475, 658), (522, 668), its tip 35 right of and 160 above the finger.
down 630 230
move 300 445 8
move 290 585 3
move 400 585 3
move 250 601 3
move 440 603 3
move 203 609 3
move 487 611 3
wait 0.5
up
wait 1
shot 12-page-3-done
# ---- page 4: steam. Sixty moves of steam over the face, then the finger stays
# while the steam ends 2 s later and frees the towel.
drag 740 237 340 237 4
wait 0.4
down 180 286
move 377 597 8
move 378 597 35
shot 13-steam
move 377 597 35
wait 2.1
up
)";
    // The towel is picked at another point on this page, and no shower comes before it, since the
    // end of the steam is what frees it.
    s += towelSweep(530, 249);
    // 4.3 s leaves 1.3 s after the completion is due. Each cucumber slice is a pick of its own, so
    // the finger is lifted between them.
    s += R"(# The fourth finished page: 3 s later the completion and the settings panel.
wait 4.3
shot 14-complete
# ---- page 5: cucumber slices on both eyes, the shower takes them off, the towel dries.
drag 740 237 340 237 4
wait 0.4
down 100 249
move 261 658 8
up
down 180 249
move 499 663 8
up
shot 15-cucumbers
)";
    // Taking the slices off needs far less water than a mask: 5 gives 10 moves over the face, not
    // 120.
    s += showerOverFace(5) + "wait 1.2\n" + towelSweep(428, 238) + "wait 1\n" + shot("16-page-5-done");
    // The button shows another picture while the sound is off, so the second press finds its
    // target only if the first one worked.
    s += R"(# The settings panel stays open: the sound off and on again, then the share.
press Setting_sound.png
wait 0.2
shot 17-sound-off
press Setting_sound-off.png
wait 0.2
)";
    return s + shareAndLeave("spa_view", "18-after-share");
}

// One whole makeup session a girl, each to its completion and share.
struct SessionTour {
    const char* girl;       // "Indian", in the comments
    const char* region;     // her touch region
    // For the region (322, 254, 144, 410) the middle is (394, 459), and 204.8 + 0.8 * 459 gives
    // 572. A changed region needs a new point.
    int x, y;               // its middle on the squashed screen
    const char* button;     // her makeup button on the level selection
    // The class name of her makeup screen, checked when it opens and again after the share.
    const char* screen;
    const char* shotName;   // of the first shot, after its number
    // In pager order, two to a page; the last one brings the completion.
    std::vector<Category> categories;
    bool voiceOver = false; // her voice-over comes before the first category
};

// Puts the two halves together: the way from the title to the girl's makeup screen, then the
// session on it. The wait between them depends on whether she has a voice-over.
std::string sessionTour(const SessionTour& t) {
    std::string s = std::string("# A whole ") + t.girl + " makeup session: " + (t.voiceOver ? "her voice-over, " : "") +
                    "every category, the completion and the share.\n";
    s += startTo(std::string("The ") + t.girl + " girl's touch region " + t.region +
                     ", its middle on the squashed screen.",
                 t.x, t.y, t.button, t.screen);
    if (t.voiceOver) {
        // An icon pressed too early would cost the voice-over, so 3.5 s goes past its 3 s. The gap
        // between icon taps is kept by applyThumb: its waits of 1.6 s and 0.5 s make 2.1 s, just
        // over the 2 s, so neither can be cut much.
        s += "# Her voice-over comes 3 s after the build, unless an icon was tapped before; her icon taps\n"
             "# count only 2 s apart.\nwait 3.5\n";
    } else {
        s += kMakeupArrival;
    }
    return s + makeupSession(t.screen, t.shotName, t.categories);
}

// Ten categories on five pages, so the shots run to 12-after-share.
std::string makeupIndiaTour() {
    return sessionTour({"Indian", "(322, 254, 144, 410)", 394, 572, "4_makeup.png", "indian_girl_makeup", "india",
                        {{"Indian_Girl_comb.png", "Indian_Girl_hair_thumb_ (4).png", "hair"},
                         {"Indian_Girl_eye-colour.png", "Indian_Girl_eye_colour_thumb_ (3).png", "eye-colour"},
                         {"Indian_Girl_lips.png", "Indian_Girl_lips_thumb_ (3).png", "lips"},
                         {"Indian_Girl_eye-shadow.png", "Indian_Girl_eye_shadow_thumb_ (2).png", "eye-shadow"},
                         {"Indian_Girl_eye-lash.png", "Indian_Girl_eyelash_thumb_ (3).png", "eye-lash"},
                         {"Indian_Girl_eye-liner.png", "Indian_Girl_eye_liner_thumb_ (2).png", "eye-liner"},
                         {"Indian_Girl_blush.png", "Indian_Girl_blush_thumb_ (3).png", "blush"},
                         {"Indian_Girl_ear-ring.png", "Indian_Girl_ear_ring_thumb_ (2).png", "ear-ring"},
                         {"Indian_Girl_bindi.png", "Indian_Girl_bindi_thumb_ (2).png", "bindi"},
                         {"Indian_Girl_nose-ring.png", "Indian_Girl_nose_ring_thumb_ (2).png", nullptr}}});
}

// The picture names must be given letter for letter as the game has them, odd spellings and mixed
// prefixes included: press compares whole names. Eight categories end with the shot
// 10-after-share.
std::string makeupJapanTour() {
    return sessionTour({"Japanese", "(24, 151, 237, 400)", 142, 486, "3_makeup.png", "Japanease_Girl_Makeup", "japan",
                        {{"Japanease_Girl_comb.png", "Nw_Japanease_Girl_Hair_thumb_4.png", "hair"},
                         {"Japanease_Girl_eye colour.png", "Nw_Japanease_Girl_Eyes_thumb_3.png", "eye-colour"},
                         {"Japanease_Girl_lips.png", "Japanease_Girl_Lips_thumb_3.png", "lips"},
                         {"Japanease_Girl_eye shadow.png", "Japanease_Girl_Eye shadow_thumb_2.png", "eye-shadow"},
                         {"Japanease_Girl_eye lash.png", "Japanease_Girl_Eye Lash_thumb_3.png", "eye-lash"},
                         {"Japanease_Girl_eye liner.png", "Japanease_Girl_Eye Line_thumb_2.png", "eye-liner"},
                         {"Japanease_Girl_blush.png", "Japanease_Girl_Blusher_thumb_3.png", "blush"},
                         {"Japanease_Girl_ear ring.png", "Japanease_Girl_Earrings_thumb_2.png", nullptr}}});
}

// Also eight categories. The blanks and brackets in the thumb names are part of them.
std::string makeupWestTour() {
    return sessionTour({"Western", "(246, 670, 278, 328)", 385, 872, "1_makeup.png", "Westurn_Girl_Makeup", "west",
                        {{"Westurn_Girl_comb.png", "Westurn_Girl_Hair- (4).png", "hair"},
                         {"Westurn_Girl_eye colour.png", "Westurn_Girl_Eyecolor_ (3).png", "eye-colour"},
                         {"Westurn_Girl_lips_P.png", "Westurn_Girl_Lips_ (3).png", "lips"},
                         {"Westurn_Girl_eye shadow.png", "Westurn_Girl_Eyeshadow_ (2).png", "eye-shadow"},
                         {"Westurn_Girl_eye lash.png", "Westurn_Girl_Eyelash_ (3).png", "eye-lash"},
                         {"Westurn_Girl_eye liner.png", "Westurn_Girl_Eyeliner_ (2).png", "eye-liner"},
                         {"Westurn_Girl_blush.png", "Westurn_Girl_Blush Box_ (3).png", "blush"},
                         {"Westurn_Girl_ear ring.png", "Westurn_Girl_Earring_ (2).png", nullptr}}});
}

// Ten categories again, with the final true asking for the voice-over wait.
std::string makeupUsTour() {
    return sessionTour({"US", "(4, 551, 215, 359)", 111, 789, "0_makeup.png", "Phase6_US", "us",
                        {{"Phase6_objectButton_comb.png", "Phase6_Thumb_Hair_4.png", "hair"},
                         {"Phase6_objectButton_eye colour.png", "Phase6_Thumb_EyeColour_3.png", "eye-colour"},
                         {"Phase6_objectButton_lips.png", "Phase6_Thumb_Lips_3.png", "lips"},
                         {"Phase6_objectButton_eye shadow.png", "Phase6_Thumb_EyeShadow_2.png", "eye-shadow"},
                         {"Phase6_objectButton_eye lash.png", "Phase6_Thumb_EyeLash_3.png", "eye-lash"},
                         {"Phase6_objectButton_eye liner.png", "Phase6_Thumb_EyeLiner_2.png", "eye-liner"},
                         {"Phase6_objectButton_blush.png", "Phase6_Thumb_Blusher_3.png", "blush"},
                         {"Phase6_objectButton_ear ring.png", "Phase6_Thumb_BluEaring_2.png", "ear-ring"},
                         {"Phase6_objectButton_Neckless-Button.png", "Phase6_Thumb_Neckless_2.png", "necklace"},
                         {"Phase6_objectButton_Bow-Button.png", "Phase6_Thumb_BluBow_2.png", nullptr}},
                        true});
}

}  // namespace

// The static locals are set up once, in this order, and live to the end of the program, so the
// returned reference and the script pointers stay good.
const std::vector<Tour>& tours() {
    // Built on the first call: the benchmarks ask for the tours while they register.
    static const std::string scripts[] = {mainTour(),        makeupTour(),      salonTour(),      spaTour(),
                                          makeupIndiaTour(), makeupJapanTour(), makeupWestTour(), makeupUsTour()};
    // The entries point into the strings above by index, so a new tour must keep both lists in
    // step: scripts[3] is the spa because spaTour stands fourth.
    static const std::vector<Tour> all = {
        {"main", "start-up, splash and the front screens", scripts[0].c_str()},
        {"makeup", "a whole Dubai makeup session, its share, then the Egyptian makeup screen", scripts[1].c_str()},
        {"salon",
         "every girl's hair salon as it opens, then every tool and colour on one girl, the idle hint and the way out",
         scripts[2].c_str()},
        {"spa", "the five spa pages in order to completion, the settings panel and the share", scripts[3].c_str()},
        {"makeup-india", "a whole Indian makeup session, its completion and share", scripts[4].c_str()},
        {"makeup-japan", "a whole Japanese makeup session, its completion and share", scripts[5].c_str()},
        {"makeup-west", "a whole Western makeup session, its completion and share", scripts[6].c_str()},
        {"makeup-us", "a whole US makeup session with her voice-over, its completion and share", scripts[7].c_str()},
    };
    return all;
}

// The name must match exactly, case included; an unknown or empty one gives null. The pointer
// leads into the static list, so the caller does not free it.
const Tour* findTour(const std::string& name) {
    for (const auto& t : tours())
        if (name == t.name) return &t;
    return nullptr;
}

}  // namespace player
