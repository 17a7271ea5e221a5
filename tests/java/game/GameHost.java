// Java host for the game library: starts it the way the renderer does, fires the
// bridge callbacks and checks what the game asked of the host.
import com.velmora.engine.EngineRenderer;
import com.velmora.makeover.AndroidJNI;
import com.velmora.makeover.AppActivity;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.Arrays;
import java.util.List;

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
        AndroidJNI.saveShareCallback();
        check(AndroidJNI.lastShared == null, "the share callback asks nothing of the host");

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
