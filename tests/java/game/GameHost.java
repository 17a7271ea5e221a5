// Java host for the game library: starts it the way the renderer does, runs its frames
// and hands it touches and the back key (a title visit, a makeup session and its share),
// fires the bridge callbacks and checks what the game asked of the host.
import com.velmora.engine.EngineRenderer;
import com.velmora.makeover.AndroidJNI;
import com.velmora.makeover.AppActivity;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

public final class GameHost {
    private static int failures = 0;

    private static void check(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.out.println("FAIL " + what);
        }
    }

    private static long count(List<String> calls, String call) {
        return calls.stream().filter(call::equals).count();
    }

    // ---- driving the game as the engine's renderer and input view do ----

    private static final float FRAME_W = 720, FRAME_H = 1280;
    private static final ExecutorService ui = Executors.newSingleThreadExecutor(r -> new Thread(r, "ui"));
    private static int callsSeen = 0;

    // Frames for this much time at 60 a second, as the engine counts them.
    private static void waitSeconds(double seconds) {
        int frames = 0;
        for (double t = 0; t < seconds - 1e-6; t += 1.0 / 60) frames++;
        check(EngineRenderer.nativeStep(frames), "the renderer thread runs frames");
    }

    // Touches come from the view's thread, as on a device, and land at the next frame.
    private static void touch(int phase, float designX, float designY) throws Exception {
        final float x = designX * FRAME_W / 768, y = (1024 - designY) * FRAME_H / 1024;
        ui.submit(() -> EngineRenderer.nativeTouch(phase, 1, x, y)).get();
        check(EngineRenderer.nativeStep(1), "a frame after the touch");
    }

    // Design points, origin bottom-left, as the player's tours give them.
    private static void tap(float x, float y) throws Exception {
        touch(EngineRenderer.BEGAN, x, y);
        touch(EngineRenderer.ENDED, x, y);
    }

    private static void drag(float x1, float y1, float x2, float y2) throws Exception {
        touch(EngineRenderer.BEGAN, x1, y1);
        for (int i = 1; i <= 8; i++) touch(EngineRenderer.MOVED, x1 + (x2 - x1) * i / 8, y1 + (y2 - y1) * i / 8);
        touch(EngineRenderer.ENDED, x2, y2);
    }

    private static void back() throws Exception {
        ui.submit(EngineRenderer::nativeBackKey).get();
        check(EngineRenderer.nativeStep(1), "a frame after the back key");
    }

    // The host calls since the last look.
    private static List<String> newCalls() {
        List<String> all = AppActivity.calls();
        List<String> fresh = new ArrayList<>(all.subList(callsSeen, all.size()));
        callsSeen = all.size();
        return fresh;
    }

    private static void expectCalls(String when, String... expected) {
        List<String> got = newCalls();
        check(got.equals(Arrays.asList(expected)), when + ": host calls " + got + ", expected " + Arrays.asList(expected));
    }

    // A title visit with its back key, then one Dubai makeup session to its completion and share.
    private static void play(Path dir) throws Exception {
        AndroidJNI.writableDir = dir.toFile();
        Thread renderer = Thread.currentThread();
        int firstPlayCall = AppActivity.calls().size();
        callsSeen = firstPlayCall;

        boolean[] offThread = {true};
        Thread other = new Thread(() -> offThread[0] = EngineRenderer.nativeStep(1));
        other.start();
        other.join();
        check(!offThread[0], "frames are refused off the renderer thread");

        check(EngineRenderer.nativeStep(1), "the splash enters");
        waitSeconds(0.6);
        expectCalls("title screen build", "mainScreenTrue", "showMore");
        waitSeconds(2.5);
        back();
        expectCalls("title back key", "getInstance");

        tap(389, 356);  // play
        waitSeconds(1.5);
        expectCalls("play, then the girl selection", "hideMore", "mainScreenFalse", "showMore");
        waitSeconds(1.5);
        tap(690, 804);  // the Dubai girl's touch region
        waitSeconds(1.5);
        waitSeconds(1.5);
        expectCalls("girl, then the level selection and its ad", "hideMore", "hideMore", "mainScreenFalse",
                    "showMore", "showInterstitialAd");
        tap(559, 740);  // makeup
        waitSeconds(0.6);
        expectCalls("makeup, then the Dubai screen", "hideMore", "mainScreenFalse");
        waitSeconds(2);

        // Each category's icon, then one of its thumbs once the strip takes them; the pager moves on.
        float[][] page1 = {{214, 256, 710, 692}, {515, 256, 710, 588}};
        float[][] page2 = {{214, 280, 710, 588}, {515, 256, 710, 692}};
        float[][] page3 = {{214, 280, 705, 588}, {515, 256, 710, 588}};
        float[][] page4 = {{214, 268, 715, 796}, {515, 280, 710, 652}};
        float[][] page5 = {{384, 268, 710, 652}};
        float[][][] pages = {page1, page2, page3, page4, page5};
        for (int p = 0; p < pages.length; p++) {
            if (p > 0) {
                drag(600, 220, 300, 220);
                waitSeconds(0.4);
            }
            for (float[] c : pages[p]) {
                tap(c[0], c[1]);
                waitSeconds(1.6);
                tap(c[2], c[3]);
                waitSeconds(p == pages.length - 1 ? 0.3 : 0.5);
            }
        }
        waitSeconds(0.8);
        expectCalls("the makeup session");
        check(AndroidJNI.shareCount == 0, "nothing shared before the share button");

        tap(59, 781);  // share, on the settings panel the completion opened
        waitSeconds(0.2);
        expectCalls("share", "SaveImageAndroidJNI Image_Save.png");
        check(AndroidJNI.shareCount == 1 && "Image_Save.png".equals(AndroidJNI.lastShared), "one share of Image_Save.png");
        check("768x1024".equals(AndroidJNI.lastSharedPicture),
              "the picture is saved whole before the host hears of it: " + AndroidJNI.lastSharedPicture);

        tap(59, 906);  // menu: back to the level selection
        waitSeconds(0.2);
        expectCalls("menu, then the level selection", "mainScreenFalse", "showMore");

        List<Thread> threads = AppActivity.threads();
        boolean allOnRenderer = true;
        for (int i = firstPlayCall; i < threads.size(); i++) allOnRenderer &= threads.get(i) == renderer;
        check(allOnRenderer, "every host call comes on the renderer thread");
        System.out.println("game host: played the title, its back key, a makeup session and its share");
    }

    public static void main(String[] args) throws Exception {
        String mode = args.length > 0 ? args[0] : "first";
        String dirName = System.getenv("VE_WRITABLE_DIR");
        check(dirName != null && !dirName.isEmpty(), "VE_WRITABLE_DIR is set");
        Path dir = Paths.get(dirName);
        Files.createDirectories(dir);
        Path store = dir.resolve("UserDefault.txt");
        Files.deleteIfExists(store);
        if (mode.equals("stored")) {
            Files.write(store, Arrays.asList("# velmora store 1", "bool IsLocalAppLanguage=true",
                                             "int MyMultiLanguageID=2", "# end 2"),
                        StandardCharsets.UTF_8);
        }

        System.loadLibrary("game");
        System.out.println("game host: library loaded");

        EngineRenderer.nativeInit(720, 1280);
        List<String> afterStart = AppActivity.calls();
        System.out.println("game host: host calls after start " + afterStart);
        if (mode.equals("stored")) {
            check(count(afterStart, "call_multilang 2") == 2, "stored pick sent twice");
            check(count(afterStart, "call_multilang 13") == 0, "no default language with a pick");
        } else {
            check(count(afterStart, "call_multilang 13") == 1, "13 sent once on a first run");
            check(afterStart.stream().filter(c -> c.startsWith("call_multilang")).count() == 1,
                  "one language call on a first run");
        }
        int hide = afterStart.indexOf("hideMore");
        int popupOff = afterStart.indexOf("mainScreenFalse");
        check(hide >= 0 && popupOff > hide, "splash hides More, then turns the popup off");

        // The GL context came back: only state is restored.
        EngineRenderer.nativeInit(720, 1280);
        check(AppActivity.calls().equals(afterStart), "a second start makes no host calls");

        play(dir);
        ui.shutdown();

        AndroidJNI.ScaleMyView("90");
        AndroidJNI.ScaleMyView("abc");
        AndroidJNI.ScaleMyView("-5");
        AndroidJNI.ScaleMyView("99999999999");
        AndroidJNI.ScaleMyView(null);
        Thread other = new Thread(() -> AndroidJNI.ScaleMyView("33"));
        other.start();
        other.join();

        AndroidJNI.isAdColonyAdAvailable();
        check(readStore(store).contains("bool isAdColonyAdAvailable=true"), "ad available stored and flushed");
        Thread hostThread = new Thread(AndroidJNI::AdColonyVideoShown);
        hostThread.start();
        hostThread.join();
        check(readStore(store).contains("bool isAdColonyAdAvailable=false"), "video shown stored and flushed");
        int callsBefore = AppActivity.calls().size();
        AndroidJNI.saveShareCallback();
        check(AppActivity.calls().size() == callsBefore, "the share callback asks nothing of the host");

        if (failures == 0) System.out.println("game host: all checks passed (" + mode + ")");
        System.exit(failures == 0 ? 0 : 1);
    }

    private static String readStore(Path store) {
        try {
            return new String(Files.readAllBytes(store), StandardCharsets.UTF_8);
        } catch (IOException e) {
            return "";
        }
    }
}
