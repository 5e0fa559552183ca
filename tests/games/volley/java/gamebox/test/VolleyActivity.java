package gamebox.test;

import android.app.Activity;

/**
 * The host tests' recording activity with the rest of the channel methods Volley's own bridge
 * calls, each with the signature a channel SDK's activity gives it: the single-id placement, the
 * numbered show requests, and a back press whose answer the test sets. The reward video, the quit,
 * the reward placement and the toast are the recording activity's own.
 */
public class VolleyActivity extends TestActivity {
  /** What UBackPressed answers: true when the host handles the back press itself. */
  private static boolean hostHandlesBack = false;

  public static void setHostHandlesBack(boolean handles) { hostHandlesBack = handles; }

  public void UInitInterstitialAd(Activity a, String adId, String openId, int gravity, int limit) {
    add("UInitInterstitialAd(Activity,String,String,int,int) " + who(a) + " " + text(adId) + " " + text(openId) + " " + gravity
        + " " + limit);
  }

  public void UShowNativeBanner() { add("UShowNativeBanner()"); }
  public void UCloseBanner() { add("UCloseBanner()"); }
  public void UShowInterstitialAd(int id) { add("UShowInterstitialAd(int) " + id); }
  public void UShowInterstitialAd2(int id) { add("UShowInterstitialAd2(int) " + id); }
  public void UShowMultipleNativeInterstitialAd(int id) { add("UShowMultipleNativeInterstitialAd(int) " + id); }
  public void UShowNativeInterstitialAd(int id) { add("UShowNativeInterstitialAd(int) " + id); }
  public void UShowFullScreenVideo(int id) { add("UShowFullScreenVideo(int) " + id); }
  public void UPopularize() { add("UPopularize()"); }

  @Override
  public boolean UBackPressed(Activity a) {
    add("UBackPressed(Activity) " + who(a));
    return hostHandlesBack;
  }
}
