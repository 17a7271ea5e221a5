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
const char* kSalon = R"(# Each girl's salon as it opens, in her default hairdo; then every tool on the Indian girl.
# The salon layer is squashed to 0.8 about the top of the screen on this device,
# so a layer point (x, y) is the screen point (x, 204.8 + 0.8 y).
wait 0.6
expect Main_Screen
wait 2.5
press mainscreen_play_button.png
wait 1.5
expect CharacterSelection
wait 1.5
# Egypt: the middle of her touch region (545, 145, 150, 424).
tap 620 490
wait 1.5
expect LevelScreen
wait 1.5
press 5_hairsalon.png
wait 0.6
expect HairSalon
# The hint's hand is on its first pass, sliding up to the right.
wait 1.4
shot 01-egypt
back
expect LevelScreen
back
expect CharacterSelection
wait 1.5
# Dubai (616, 574, 147, 350).
tap 690 804
wait 1.5
expect LevelScreen
wait 1.5
press 2_hairsalon.png
wait 2
expect HairSalon
shot 02-dubai
back
expect LevelScreen
back
expect CharacterSelection
wait 1.5
# Japanese (24, 151, 237, 400).
tap 142 486
wait 1.5
expect LevelScreen
wait 1.5
press 3_hairsalon.png
wait 2
expect HairSalon
shot 03-japanese
back
expect LevelScreen
back
expect CharacterSelection
wait 1.5
# Western (246, 670, 278, 328).
tap 385 872
wait 1.5
expect LevelScreen
wait 1.5
press 1_hairsalon.png
wait 2
expect HairSalon
shot 04-western
back
expect LevelScreen
back
expect CharacterSelection
wait 1.5
# US (4, 551, 215, 359).
tap 111 789
wait 1.5
expect LevelScreen
wait 1.5
press 0_hairsalon.png
wait 2
expect HairSalon
shot 05-us
back
expect LevelScreen
back
expect CharacterSelection
wait 1.5
# Indian (322, 254, 144, 410).
tap 394 572
wait 1.5
expect LevelScreen
wait 1.5
press 4_hairsalon.png
wait 2
expect HairSalon
shot 06-indian
# ---- page 1: the shampoo is chosen from the start; rub it over the top of the head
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
# ---- pages 5 and 6: the colour bottles, each sprayed down a line of its own.
press Next_Button.png
wait 0.4
drag 170 905 170 485 21
shot 22-colour-1
press Color_Bottle_Part1.png @2
wait 0.4
drag 210 905 210 485 21
shot 23-colour-2
press Color_Bottle_Part1.png @3
wait 0.4
drag 250 905 250 485 21
shot 24-colour-3
press Color_Bottle_Part1.png @4
wait 0.4
drag 290 905 290 485 21
shot 25-colour-4
press Color_Bottle_Part1.png @5
wait 0.4
drag 330 905 330 485 21
shot 26-colour-5
press Color_Bottle_Part1.png @6
wait 0.4
drag 370 905 370 485 21
shot 27-colour-6
press Next_Button.png
wait 0.4
drag 410 905 410 485 21
shot 28-colour-7
press Color_Bottle_Part1.png @2
wait 0.4
drag 450 905 450 485 21
shot 29-colour-8
press Color_Bottle_Part1.png @3
wait 0.4
drag 490 905 490 485 21
shot 30-colour-9
press Color_Bottle_Part1.png @4
wait 0.4
drag 530 905 530 485 21
shot 31-colour-10
press Color_Bottle_Part1.png @5
wait 0.4
drag 570 905 570 485 21
shot 32-colour-11
press Color_Bottle_Part1.png @6
wait 0.4
drag 610 905 610 485 21
shot 33-colour-12
# ---- the idle hint: a tap re-arms it, and it plays at its next tick. The Indian salon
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
const char* kSpa = R"(# The Indian girl's spa: the five pages in their order, to completion, and the share.
wait 0.6
expect Main_Screen
wait 2.5
press mainscreen_play_button.png
wait 1.5
expect CharacterSelection
wait 1.5
# The Indian girl's touch region (322, 254, 144, 410), its middle on the squashed screen.
tap 394 572
wait 1.5
expect LevelScreen
wait 1.5
press 4_spa.png
wait 0.6
expect spa_view
# Touches come on 3.2 s or 5.2 s after the greeting, which starts 0.3 s after the build.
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
# The shower, picked near the top of its tall box, washes the mask off over the face.
down 690 185
move 300 717 8
move 310 717 60
shot 04-shower
move 300 717 60
up
# The drops start and, a tenth of a second later, the towel can be taken.
wait 1.2
shot 05-drops
# The towel (428, 167) wipes every drop its 40 x 100 box meets: a sweep over the face.
down 428 238
move 210 461 8
move 570 461 12
move 570 541 4
move 210 541 12
move 210 621 4
shot 06-towel
move 570 621 12
move 570 701 4
move 210 701 12
move 210 765 4
move 570 765 12
up
wait 1
shot 07-page-1-done
# ---- page 2: the face mask. A swipe of 400 to the left, low on the panel where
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
down 690 185
move 300 717 8
move 310 717 60
move 300 717 60
up
wait 1.2
down 428 238
move 210 461 8
move 570 461 12
move 570 541 4
move 210 541 12
move 210 621 4
move 570 621 12
move 570 701 4
move 210 701 12
move 210 765 4
move 570 765 12
up
wait 1
shot 09-page-2-done
# ---- page 3: pimples, dark circles and brows. The remover's tip is 35 right of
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
down 530 249
move 210 461 8
move 570 461 12
move 570 541 4
move 210 541 12
move 210 621 4
move 570 621 12
move 570 701 4
move 210 701 12
move 210 765 4
move 570 765 12
up
# The fourth finished page: 3 s later the completion and the settings panel.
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
down 690 185
move 300 717 8
move 310 717 5
move 300 717 5
up
wait 1.2
down 428 238
move 210 461 8
move 570 461 12
move 570 541 4
move 210 541 12
move 210 621 4
move 570 621 12
move 570 701 4
move 210 701 12
move 210 765 4
move 570 765 12
up
wait 1
shot 16-page-5-done
# The settings panel stays open: the sound off and on again, then the share.
press Setting_sound.png
wait 0.2
shot 17-sound-off
press Setting_sound-off.png
wait 0.2
# The capture runs on the next frame and lands beside the screenshots as Image_Save.png.
press Setting_share.png
wait 0.2
expect spa_view
shot 18-after-share
press Setting_menu.png
wait 0.2
expect LevelScreen
)";
// One whole makeup session a girl, each to its completion and share.
const char* kMakeupIndia = R"(# A whole Indian makeup session: every category, the completion and the share.
wait 0.6
expect Main_Screen
wait 2.5
press mainscreen_play_button.png
wait 1.5
expect CharacterSelection
wait 1.5
# The Indian girl's touch region (322, 254, 144, 410), its middle on the squashed screen.
tap 394 572
wait 1.5
expect LevelScreen
wait 1.5
press 4_makeup.png
wait 0.6
expect indian_girl_makeup
# Touches come on 1.5 s after the build; the pager slides in during the first second.
wait 2
shot 01-india
# Each strip takes thumbs 1.5 s after it opens.
press Indian_Girl_comb.png
wait 1.6
press Indian_Girl_hair_thumb_ (4).png
wait 0.5
shot 02-hair
press Indian_Girl_eye-colour.png
wait 1.6
press Indian_Girl_eye_colour_thumb_ (3).png
wait 0.5
shot 03-eye-colour
# A swipe of 300 to the left on the pager shows the next page.
drag 600 220 300 220
wait 0.4
press Indian_Girl_lips.png
wait 1.6
press Indian_Girl_lips_thumb_ (3).png
wait 0.5
shot 04-lips
press Indian_Girl_eye-shadow.png
wait 1.6
press Indian_Girl_eye_shadow_thumb_ (2).png
wait 0.5
shot 05-eye-shadow
drag 600 220 300 220
wait 0.4
press Indian_Girl_eye-lash.png
wait 1.6
press Indian_Girl_eyelash_thumb_ (3).png
wait 0.5
shot 06-eye-lash
press Indian_Girl_eye-liner.png
wait 1.6
press Indian_Girl_eye_liner_thumb_ (2).png
wait 0.5
shot 07-eye-liner
drag 600 220 300 220
wait 0.4
press Indian_Girl_blush.png
wait 1.6
press Indian_Girl_blush_thumb_ (3).png
wait 0.5
shot 08-blush
press Indian_Girl_ear-ring.png
wait 1.6
press Indian_Girl_ear_ring_thumb_ (2).png
wait 0.5
shot 09-ear-ring
drag 600 220 300 220
wait 0.4
press Indian_Girl_bindi.png
wait 1.6
press Indian_Girl_bindi_thumb_ (2).png
wait 0.5
shot 10-bindi
press Indian_Girl_nose-ring.png
wait 1.6
press Indian_Girl_nose_ring_thumb_ (2).png
wait 0.3
shot 11-complete
# The last category brought the completion particle and the settings panel.
wait 0.8
# The capture runs on the next frame and lands beside the screenshots as Image_Save.png.
press Setting_share.png
wait 0.2
expect indian_girl_makeup
shot 12-after-share
press Setting_menu.png
wait 0.2
expect LevelScreen
)";
const char* kMakeupJapan = R"(# A whole Japanese makeup session: every category, the completion and the share.
wait 0.6
expect Main_Screen
wait 2.5
press mainscreen_play_button.png
wait 1.5
expect CharacterSelection
wait 1.5
# The Japanese girl's touch region (24, 151, 237, 400), its middle on the squashed screen.
tap 142 486
wait 1.5
expect LevelScreen
wait 1.5
press 3_makeup.png
wait 0.6
expect Japanease_Girl_Makeup
# Touches come on 1.5 s after the build; the pager slides in during the first second.
wait 2
shot 01-japan
# Each strip takes thumbs 1.5 s after it opens.
press Japanease_Girl_comb.png
wait 1.6
press Nw_Japanease_Girl_Hair_thumb_4.png
wait 0.5
shot 02-hair
press Japanease_Girl_eye colour.png
wait 1.6
press Nw_Japanease_Girl_Eyes_thumb_3.png
wait 0.5
shot 03-eye-colour
# A swipe of 300 to the left on the pager shows the next page.
drag 600 220 300 220
wait 0.4
press Japanease_Girl_lips.png
wait 1.6
press Japanease_Girl_Lips_thumb_3.png
wait 0.5
shot 04-lips
press Japanease_Girl_eye shadow.png
wait 1.6
press Japanease_Girl_Eye shadow_thumb_2.png
wait 0.5
shot 05-eye-shadow
drag 600 220 300 220
wait 0.4
press Japanease_Girl_eye lash.png
wait 1.6
press Japanease_Girl_Eye Lash_thumb_3.png
wait 0.5
shot 06-eye-lash
press Japanease_Girl_eye liner.png
wait 1.6
press Japanease_Girl_Eye Line_thumb_2.png
wait 0.5
shot 07-eye-liner
drag 600 220 300 220
wait 0.4
press Japanease_Girl_blush.png
wait 1.6
press Japanease_Girl_Blusher_thumb_3.png
wait 0.5
shot 08-blush
press Japanease_Girl_ear ring.png
wait 1.6
press Japanease_Girl_Earrings_thumb_2.png
wait 0.3
shot 09-complete
# The last category brought the completion particle and the settings panel.
wait 0.8
# The capture runs on the next frame and lands beside the screenshots as Image_Save.png.
press Setting_share.png
wait 0.2
expect Japanease_Girl_Makeup
shot 10-after-share
press Setting_menu.png
wait 0.2
expect LevelScreen
)";
const char* kMakeupWest = R"(# A whole Western makeup session: every category, the completion and the share.
wait 0.6
expect Main_Screen
wait 2.5
press mainscreen_play_button.png
wait 1.5
expect CharacterSelection
wait 1.5
# The Western girl's touch region (246, 670, 278, 328), its middle on the squashed screen.
tap 385 872
wait 1.5
expect LevelScreen
wait 1.5
press 1_makeup.png
wait 0.6
expect Westurn_Girl_Makeup
# Touches come on 1.5 s after the build; the pager slides in during the first second.
wait 2
shot 01-west
# Each strip takes thumbs 1.5 s after it opens.
press Westurn_Girl_comb.png
wait 1.6
press Westurn_Girl_Hair- (4).png
wait 0.5
shot 02-hair
press Westurn_Girl_eye colour.png
wait 1.6
press Westurn_Girl_Eyecolor_ (3).png
wait 0.5
shot 03-eye-colour
# A swipe of 300 to the left on the pager shows the next page.
drag 600 220 300 220
wait 0.4
press Westurn_Girl_lips_P.png
wait 1.6
press Westurn_Girl_Lips_ (3).png
wait 0.5
shot 04-lips
press Westurn_Girl_eye shadow.png
wait 1.6
press Westurn_Girl_Eyeshadow_ (2).png
wait 0.5
shot 05-eye-shadow
drag 600 220 300 220
wait 0.4
press Westurn_Girl_eye lash.png
wait 1.6
press Westurn_Girl_Eyelash_ (3).png
wait 0.5
shot 06-eye-lash
press Westurn_Girl_eye liner.png
wait 1.6
press Westurn_Girl_Eyeliner_ (2).png
wait 0.5
shot 07-eye-liner
drag 600 220 300 220
wait 0.4
press Westurn_Girl_blush.png
wait 1.6
press Westurn_Girl_Blush Box_ (3).png
wait 0.5
shot 08-blush
press Westurn_Girl_ear ring.png
wait 1.6
press Westurn_Girl_Earring_ (2).png
wait 0.3
shot 09-complete
# The last category brought the completion particle and the settings panel.
wait 0.8
# The capture runs on the next frame and lands beside the screenshots as Image_Save.png.
press Setting_share.png
wait 0.2
expect Westurn_Girl_Makeup
shot 10-after-share
press Setting_menu.png
wait 0.2
expect LevelScreen
)";
const char* kMakeupUs = R"(# A whole US makeup session: her voice-over, every category, the completion and the share.
wait 0.6
expect Main_Screen
wait 2.5
press mainscreen_play_button.png
wait 1.5
expect CharacterSelection
wait 1.5
# The US girl's touch region (4, 551, 215, 359), its middle on the squashed screen.
tap 111 789
wait 1.5
expect LevelScreen
wait 1.5
press 0_makeup.png
wait 0.6
expect Phase6_US
# Her voice-over comes 3 s after the build, unless an icon was tapped before.
wait 3.5
shot 01-us
# Each strip takes thumbs 1.5 s after it opens (and her icon taps count only 2 s apart).
press Phase6_objectButton_comb.png
wait 1.6
press Phase6_Thumb_Hair_4.png
wait 0.5
shot 02-hair
press Phase6_objectButton_eye colour.png
wait 1.6
press Phase6_Thumb_EyeColour_3.png
wait 0.5
shot 03-eye-colour
# A swipe of 300 to the left on the pager shows the next page.
drag 600 220 300 220
wait 0.4
press Phase6_objectButton_lips.png
wait 1.6
press Phase6_Thumb_Lips_3.png
wait 0.5
shot 04-lips
press Phase6_objectButton_eye shadow.png
wait 1.6
press Phase6_Thumb_EyeShadow_2.png
wait 0.5
shot 05-eye-shadow
drag 600 220 300 220
wait 0.4
press Phase6_objectButton_eye lash.png
wait 1.6
press Phase6_Thumb_EyeLash_3.png
wait 0.5
shot 06-eye-lash
press Phase6_objectButton_eye liner.png
wait 1.6
press Phase6_Thumb_EyeLiner_2.png
wait 0.5
shot 07-eye-liner
drag 600 220 300 220
wait 0.4
press Phase6_objectButton_blush.png
wait 1.6
press Phase6_Thumb_Blusher_3.png
wait 0.5
shot 08-blush
press Phase6_objectButton_ear ring.png
wait 1.6
press Phase6_Thumb_BluEaring_2.png
wait 0.5
shot 09-ear-ring
drag 600 220 300 220
wait 0.4
press Phase6_objectButton_Neckless-Button.png
wait 1.6
press Phase6_Thumb_Neckless_2.png
wait 0.5
shot 10-necklace
press Phase6_objectButton_Bow-Button.png
wait 1.6
press Phase6_Thumb_BluBow_2.png
wait 0.3
shot 11-complete
# The last category brought the completion particle and the settings panel.
wait 0.8
# The capture runs on the next frame and lands beside the screenshots as Image_Save.png.
press Setting_share.png
wait 0.2
expect Phase6_US
shot 12-after-share
press Setting_menu.png
wait 0.2
expect LevelScreen
)";
}  // namespace

const std::vector<Tour>& tours() {
    static const std::vector<Tour> all = {
        {"main", "start-up, splash and the front screens", kMain},
        {"makeup", "a whole Dubai makeup session, its share, then the Egyptian makeup screen", kMakeup},
        {"salon", "every girl's hair salon as it opens, then every tool and colour on one girl, the idle hint and the way out", kSalon},
        {"spa", "the five spa pages in order to completion, the settings panel and the share", kSpa},
        {"makeup-india", "a whole Indian makeup session, its completion and share", kMakeupIndia},
        {"makeup-japan", "a whole Japanese makeup session, its completion and share", kMakeupJapan},
        {"makeup-west", "a whole Western makeup session, its completion and share", kMakeupWest},
        {"makeup-us", "a whole US makeup session with her voice-over, its completion and share", kMakeupUs},
    };
    return all;
}

const Tour* findTour(const std::string& name) {
    for (const auto& t : tours())
        if (name == t.name) return &t;
    return nullptr;
}

}  // namespace player
