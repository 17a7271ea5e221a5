/*
 * Turns what the engine did since the last look into printed lines and running counts. Each poll
 * checks the running scene first, then reads the audio, JNI and HTTP records in that order, so
 * lines come grouped by source rather than in the order things happened. A cursor per record
 * carries over between polls.
 */
#include "Observer.h"

#include "Play.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Http.h"
#include "engine/Jni.h"

namespace player {

Observer::Observer(std::function<void(const std::string&)> print) : print_(std::move(print)) {}

void Observer::poll() {
    ve::Scene* scene = ve::Director::getInstance()->getRunningScene();
    // lastScene_ starts null, so no screen line is printed before a first scene runs.
    if (scene != lastScene_) {
        lastScene_ = scene;
        print_("screen -> " + screenName(scene));
        ++screens_;
    }
    for (const auto& c : ve::AudioEngine::getInstance()->callsSince(audioNext_)) {
        ++read_;
        if (c.op == "playEffect" || c.op == "playBackgroundMusic")
            print_("sound: " + c.op + " \"" + c.file + "\"" + (c.loop ? " (loop)" : ""));
        else if (c.op.find("Volume") != std::string::npos)
            print_("sound: " + c.op + " " + std::to_string(c.value));
        else
            print_("sound: " + c.op);
    }
    for (const auto& c : ve::JniFake::callsSince(hostNext_)) {
        ++read_;
        std::string args;
        for (const auto& a : c.stringArgs) args += (args.empty() ? "" : ", ") + ("\"" + a + "\"");
        print_("host: " + c.className + "." + c.method + "(" + args + ")");
        ++hostCalls_;
    }
    for (const auto& url : ve::HttpClient::getInstance()->sentUrlsSince(hitNext_)) {
        ++read_;
        print_("hit: GET " + url);
        ++hits_;
    }
}

}  // namespace player
