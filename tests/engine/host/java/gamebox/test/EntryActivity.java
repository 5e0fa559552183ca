package gamebox.test;

import android.app.Activity;
import gamebox.NativeBridge;
import java.util.ArrayList;
import java.util.List;

/**
 * The host activity of the native entry's test: the methods the ad manager calls while the game
 * starts, each recorded as "name(arguments)". It says it is on the "xiaomi" channel, so the manager
 * sets its placements up; the rewarded video's set-up is answered from another thread with a
 * failure for placement 101, as an SDK without a video to show would, and the game's answer to
 * that (its toast) comes back here.
 */
public class EntryActivity extends Activity {
  private static final List<String> record = new ArrayList<>();
  private static final List<Thread> answering = new ArrayList<>();

  /** The recorded calls, one a line, and forgets them. */
  public static synchronized String takeRecord() {
    String out = String.join("\n", record);
    record.clear();
    return out;
  }

  /** Waits for every answering thread started so far. */
  public static void awaitAnswers() throws InterruptedException {
    List<Thread> threads;
    synchronized (EntryActivity.class) {
      threads = new ArrayList<>(answering);
      answering.clear();
    }
    for (Thread t : threads) t.join();
  }

  static synchronized void add(String line) {
    record.add(line);
  }

  static void answerLater(Runnable body) {
    Thread t = new Thread(body, "sdk-callback");
    synchronized (EntryActivity.class) {
      answering.add(t);
    }
    t.start();
  }

  public String getChannel() {
    add("getChannel()");
    return "xiaomi";
  }

  private void init(String name, String adId, String openId, int param, int limit) {
    add(name + "(" + adId + "," + openId + "," + param + "," + limit + ")");
  }

  public void initWaterFallBannerAd(String adId, String openId, int param, int limit) {
    init("initWaterFallBannerAd", adId, openId, param, limit);
  }

  public void initWaterFallPatchAd(String adId, String openId, int param, int limit) {
    init("initWaterFallPatchAd", adId, openId, param, limit);
  }

  public void initWaterFallRewardAd(String adId, String openId, int param, int limit) {
    init("initWaterFallRewardAd", adId, openId, param, limit);
    answerLater(() -> NativeBridge.sendAdAnswer("onAdFailed", "140", param, "no video"));
  }

  public void initWaterFallFloatIconAd(String adId, String openId, int param, int limit) {
    init("initWaterFallFloatIconAd", adId, openId, param, limit);
  }

  public void initWaterFallInterstitialAd(String adId, String openId, int param, int limit) {
    init("initWaterFallInterstitialAd", adId, openId, param, limit);
  }

  public void showWaterFallBannerAd(int param) {
    add("showWaterFallBannerAd(" + param + ")");
  }

  public void closeWaterFallBannerAd(int param) {
    add("closeWaterFallBannerAd(" + param + ")");
  }

  public void showWaterFallFloatIconAd(int param) {
    add("showWaterFallFloatIconAd(" + param + ")");
  }

  public void showToast(String text) {
    add("showToast(" + text + ")");
  }
}
