package gamebox.test;

import android.app.Activity;
import gamebox.NativeBridge;
import java.util.ArrayList;
import java.util.List;

/**
 * A host activity for the JNI host's tests. Every call is recorded as one line
 * "name(parameter types) arguments", with strings written as ASCII (characters outside printable
 * ASCII as \\u{code point}), so the test reads exactly what Java received. Some calls answer from
 * background threads through NativeBridge, the way an ad SDK does. Overloads of the same names with
 * other signatures record "WRONG", so a call that reaches the wrong signature shows.
 */
public class TestActivity extends Activity {
  public static final String CHANNEL = "小米渠道😀";

  private static final List<String> record = new ArrayList<>();
  private static final List<Thread> answering = new ArrayList<>();
  private String remembered = "";

  // ---- what the test reads back --------------------------------------------------------------

  /** The recorded calls, one a line, and forgets them. */
  public static synchronized String takeRecord() {
    String out = String.join("\n", record);
    record.clear();
    return out;
  }

  /** Waits for every answering thread started so far. */
  public static void awaitAnswers() throws InterruptedException {
    List<Thread> threads;
    synchronized (TestActivity.class) {
      threads = new ArrayList<>(answering);
      answering.clear();
    }
    for (Thread t : threads) t.join();
  }

  /** Sends one message now, on the calling thread. */
  public static void sendNow(String object, String method, String payload) {
    NativeBridge.sendMessage(object, method, payload);
  }

  static synchronized void add(String line) {
    record.add(line);
  }

  static String text(String s) {
    if (s == null) return "null";
    StringBuilder out = new StringBuilder("\"");
    s.codePoints().forEach(c -> {
      if (c >= 0x20 && c < 0x7f && c != '\\' && c != '"') out.append((char) c);
      else out.append("\\u{").append(Integer.toHexString(c)).append('}');
    });
    return out.append('"').toString();
  }

  static String texts(String[] items) {
    if (items == null) return "null";
    List<String> parts = new ArrayList<>();
    for (String s : items) parts.add(text(s));
    return "[" + String.join(",", parts) + "]";
  }

  String who(Activity a) {
    return a == this ? "self" : a == null ? "null" : "other";
  }

  static void answerLater(String name, Runnable body) {
    Thread t = new Thread(() -> {
      add("answering on " + Thread.currentThread().getName());
      body.run();
    }, name);
    synchronized (TestActivity.class) {
      answering.add(t);
    }
    t.start();
  }

  // ---- ()V -----------------------------------------------------------------------------------

  public void showSplashAd() { add("showSplashAd()"); }
  public void onQuitGame() { add("onQuitGame()"); }
  public void UShowBanner() { add("UShowBanner()"); }

  // ---- (I)V ----------------------------------------------------------------------------------

  public void showWaterFallBannerAd(int param) { add("showWaterFallBannerAd(int) " + param); }
  public void showWaterFallBannerAd(long param) { add("WRONG showWaterFallBannerAd(long)"); }
  public void showWaterFallBannerAd(String param) { add("WRONG showWaterFallBannerAd(String)"); }
  public void jump(int type) { add("jump(int) " + type); }

  /** Answers like the channel's SDK: shown, the reward, closed; from a thread of its own. */
  public void showWaterFallRewardAd(int param) {
    add("showWaterFallRewardAd(int) " + param);
    answerLater("sdk-callback-" + param, () -> {
      NativeBridge.sendAdAnswer("onAdShow", "140", param, "shown");
      NativeBridge.sendAdAnswer("onAdComplete", "140", param, "奖励 \"ok\"\n");
      NativeBridge.sendAdAnswer("onAdClose", "140", param, "closed");
    });
  }

  /** count messages from each of four threads at once. */
  public void flood(int count) {
    add("flood(int) " + count);
    for (int t = 0; t < 4; t++) {
      final int thread = t;
      answerLater("flood-" + t, () -> {
        for (int i = 0; i < count; i++)
          NativeBridge.sendMessage("Flood", "onFlood", thread + ":" + i);
      });
    }
  }

  /** Messages the game must reject: no object, no method; and a null payload, which is kept. */
  public void sendBroken(int n) {
    add("sendBroken(int) " + n);
    for (int i = 0; i < n; i++) {
      NativeBridge.sendMessage(null, "onAdShow", "{}");
      NativeBridge.sendMessage("SDKManager", null, "{}");
    }
    NativeBridge.sendMessage("SDKManager", "onNull", null);
  }

  public void showInterstitialAd(int param) {
    add("showInterstitialAd(int) " + param);
    throw new IllegalStateException("插屏失败 " + param);
  }

  // ---- (Ljava/lang/String;)V -----------------------------------------------------------------

  public void showToast(String text) { add("showToast(String) " + text(text)); }
  public void showToast(Object text) { add("WRONG showToast(Object)"); }
  public void remember(String text) { remembered = text; add("remember(String) " + text(text)); }

  /** Takes text without keeping or recording it (for the reference-release test). */
  public void absorb(String text) {
    if (text.isEmpty()) add("absorb(String) empty");
  }

  public void absorbAll(String[] items, String openId, int param, int limit) {
    if (items.length == 0) add("absorbAll(String[],String,int,int) empty");
  }

  /** A new string of length copies of 'x', not kept. */
  public String produce(int length, int unused) {
    return "x".repeat(length);
  }

  // ---- (Ljava/lang/String;Ljava/lang/String;II)V and the array form -------------------------

  public void initWaterFallPatchAd(String adId, String openId, int param, int limit) {
    add("initWaterFallPatchAd(String,String,int,int) " + text(adId) + " " + text(openId) + " "
        + param + " " + limit);
  }

  public void initWaterFallPatchAd(String[] adIds, String openId, int param, int limit) {
    add("initWaterFallPatchAd(String[],String,int,int) " + texts(adIds) + " " + text(openId) + " "
        + param + " " + limit);
  }

  // ---- (Ljava/lang/String;Ljava/lang/String;)V -----------------------------------------------

  public void tdEvent(String eventId, String desc) {
    add("tdEvent(String,String) " + text(eventId) + " " + text(desc));
  }

  // ---- ()Ljava/lang/String; and (II)Ljava/lang/String; ---------------------------------------

  public String getChannel() { add("getChannel()"); return CHANNEL; }
  public String recall() { add("recall()"); return remembered; }
  public String getNothing() { add("getNothing()"); return null; }
  public String getBroken() { add("getBroken()"); throw new RuntimeException("no channel"); }

  public String getWaterFallSetting(int a, int b) {
    add("getWaterFallSetting(int,int) " + a + " " + b);
    return "设置:" + a + "," + b;
  }

  // ---- the calls that take the activity -----------------------------------------------------

  public void UInitReward(Activity a, String adId, String openId, int gravity, int limit) {
    add("UInitReward(Activity,String,String,int,int) " + who(a) + " " + text(adId) + " "
        + text(openId) + " " + gravity + " " + limit);
  }

  public void UInitInterstitialAd(Activity a, String[] adIds, String openId, int gravity,
      int limit) {
    add("UInitInterstitialAd(Activity,String[],String,int,int) " + who(a) + " " + texts(adIds)
        + " " + text(openId) + " " + gravity + " " + limit);
  }

  public boolean UBackPressed(Activity a) {
    add("UBackPressed(Activity) " + who(a));
    return a == this;
  }

  public boolean UBackBroken(Activity a) {
    add("UBackBroken(Activity)");
    throw new UnsupportedOperationException("back");
  }

  public void UQuitGame(Activity a) { add("UQuitGame(Activity) " + who(a)); }

  /** The Volley channel's way: the id back as plain text when the reward is earned. */
  public void UShowReward(int id) {
    add("UShowReward(int) " + id);
    answerLater("volley-callback", () -> {
      NativeBridge.sendMessage("SDKManager", "onAdShow", Integer.toString(id));
      NativeBridge.sendMessage("SDKManager", "onAdClick", Integer.toString(id));
    });
  }
}
