package gamebox;

/**
 * The way back from the host activity into the game.
 *
 * <p>{@link #sendMessage} queues a message for the game object named {@code object}; the game
 * delivers it on its main thread at the start of its next frame, in the order the messages were
 * sent. It may be called from any thread, so SDK callbacks can answer from wherever they run.
 * The native method is registered by the game's JNI host when the game starts; messages sent
 * before that throw {@link UnsatisfiedLinkError}, messages sent while the game has no host are
 * kept for the next one.
 */
public final class NativeBridge {
  /** The game object that receives the ad SDK's answers. */
  public static final String AD_RECEIVER = "SDKManager";

  private NativeBridge() {}

  /**
   * Queues {@code method(payload)} for the game object named {@code object}. Null object or
   * method names are rejected (the game logs them); a null payload arrives as "".
   */
  public static native void sendMessage(String object, String method, String payload);

  /**
   * Answers an ad request: {@code method} is "onAdReady", "onAdShow", "onAdClick", "onAdClose",
   * "onAdFailed" or "onAdComplete"; {@code param} is the placement number the request came with.
   */
  public static void sendAdAnswer(String method, String type, int param, String msg) {
    sendMessage(AD_RECEIVER, method, adPayload(type, param, msg));
  }

  /** The ad answer payload: a JSON object with the string members "type", "param" and "msg". */
  public static String adPayload(String type, int param, String msg) {
    StringBuilder out = new StringBuilder(64);
    out.append("{\"type\":");
    quote(out, type);
    out.append(",\"param\":\"").append(param).append("\",\"msg\":");
    quote(out, msg);
    return out.append('}').toString();
  }

  private static void quote(StringBuilder out, String text) {
    out.append('"');
    if (text != null) {
      for (int i = 0; i < text.length(); i++) {
        char c = text.charAt(i);
        switch (c) {
          case '"': out.append("\\\""); break;
          case '\\': out.append("\\\\"); break;
          case '\n': out.append("\\n"); break;
          case '\r': out.append("\\r"); break;
          case '\t': out.append("\\t"); break;
          default:
            if (c < 0x20) {
              out.append(String.format("\\u%04x", (int) c));
            } else {
              out.append(c);
            }
        }
      }
    }
    out.append('"');
  }
}
