package gamebox.bench;

import android.app.Activity;

/** Methods that do next to nothing, so the benchmarks measure the crossing itself. */
public class BenchActivity extends Activity {
  private int sum;
  private int chars;

  public void showWaterFallBannerAd(int param) { sum += param; }
  public void showToast(String text) { chars += text.length(); }
  public String getChannel() { return "小米渠道"; }
}
