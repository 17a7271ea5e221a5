package com.velmora.makeover;

import java.util.ArrayList;
import java.util.List;

// Stand-in for the app's activity: records the static calls the game makes and the thread of each.
public final class AppActivity {
    private static final List<String> calls = new ArrayList<>();
    private static final List<Thread> threads = new ArrayList<>();
    private static final AppActivity instance = new AppActivity();

    static AppActivity record(String call) {
        synchronized (calls) {
            calls.add(call);
            threads.add(Thread.currentThread());
        }
        return instance;
    }

    public static List<String> calls() {
        synchronized (calls) {
            return new ArrayList<>(calls);
        }
    }

    // The threads the calls came on, in call order.
    public static List<Thread> threads() {
        synchronized (calls) {
            return new ArrayList<>(threads);
        }
    }

    public static AppActivity showMore() { return record("showMore"); }
    public static AppActivity hideMore() { return record("hideMore"); }
    public static AppActivity mainScreenTrue() { return record("mainScreenTrue"); }
    public static AppActivity mainScreenFalse() { return record("mainScreenFalse"); }
    public static AppActivity getInstance() { return record("getInstance"); }

    public static void call_multilang(String language) { record("call_multilang " + language); }

    // The engine activity's ad call; the app's activity is one.
    public static void showInterstitialAd() { record("showInterstitialAd"); }
}
