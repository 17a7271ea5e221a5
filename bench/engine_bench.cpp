// Engine costs: one tick of a busy scene, one full-window capture with PNG save.
#include <benchmark/benchmark.h>

#include "engine/Actions.h"
#include "engine/Assets.h"
#include "engine/Harness.h"
#include "engine/Image.h"
#include "engine/Layer.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"

namespace {

// Lays the sprites out in rows of 40, so for 1000 of them the last (i = 999) lands in column 39,
// row 24, at 741, 960.
ve::Scene* busyScene(int sprites) {
    ve::Scene* scene = ve::Scene::create();
    for (int i = 0; i < sprites; ++i) {
        ve::Sprite* s = ve::Sprite::create("bench_sprite.png");
        s->setPosition(float(i % 40) * 19.f, float(i / 40) * 40.f);
        // The two moves cancel out, so each one-second round ends where it began and the sprites
        // do not drift however many ticks are run.
        auto* wobble = ve::Sequence::create(ve::MoveBy::create(0.5, {10, 5}), ve::MoveBy::create(0.5, {-10, -5}));
        s->runAction(ve::RepeatForever::create(wobble));
        // Cycling through seven z orders means the children are not added in drawing order.
        scene->addChild(s, i % 7);
    }
    return scene;
}

void BM_TickThousandSpritesWithActions(benchmark::State& state) {
    ve::Harness h;
    ve::Assets::addEntry("bench_sprite.png", {ve::Assets::Kind::Image, 32, 32, -1});
    h.run(busyScene(1000));
    for (auto _ : state) h.step();
    // The factor matches the 1000 sprites of the scene, so the items rate reads as sprite ticks
    // per second; change both together.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TickThousandSpritesWithActions)->Unit(benchmark::kMicrosecond);

void BM_CaptureWindowAndSavePng(benchmark::State& state) {
    ve::Harness h;
    ve::Assets::addEntry("bench_bg.png", {ve::Assets::Kind::Image, 768, 1024, -1});
    ve::Assets::addEntry("bench_sprite.png", {ve::Assets::Kind::Image, 64, 64, -1});
    ve::Scene* scene = ve::Scene::create();
    ve::Sprite* bg = ve::Sprite::create("bench_bg.png");
    bg->setPosition(384, 512);
    scene->addChild(bg);
    for (int i = 0; i < 60; ++i) {
        ve::Sprite* s = ve::Sprite::create("bench_sprite.png");
        // Ten columns by six rows: the last sprite (i = 59) sits at 670, 810, turned by 354
        // degrees.
        s->setPosition(float(i % 10) * 70.f + 40, float(i / 10) * 150.f + 60);
        s->setRotation(float(i) * 6);
        scene->addChild(s);
    }
    h.run(scene);
    // The whole body is timed, so the figure includes creating the texture and the closing step as
    // well as the draw and the PNG.
    for (auto _ : state) {
        ve::RenderTexture* rt = ve::RenderTexture::create(768, 1024);
        rt->begin();
        rt->visitNode(scene);
        rt->end();
        benchmark::DoNotOptimize(rt->saveToFile("bench_capture.png"));
        h.step();  // drains the pool, as the game's capture does
    }
}
BENCHMARK(BM_CaptureWindowAndSavePng)->Unit(benchmark::kMillisecond);

}  // namespace
