package gamebox;

/**
 * The game's native entry, for an activity that starts the game itself rather than through SDL's
 * main function (and for the desktop test of the entry).
 *
 * <p>Loading the game's library registers {@link #nativeMain}; it runs the whole program on the
 * calling thread, with the JNI host on {@code activity} installed before the first frame, and
 * returns the program's exit code when it ends.
 */
public final class NativeEntry {
  private NativeEntry() {}

  /** Loads the game's library by name, as the app does ("gamebox" for libgamebox.so). */
  public static void load(String library) {
    System.loadLibrary(library);
  }

  /** Loads the game's library from a file. */
  public static void loadFile(String path) {
    System.load(path);
  }

  /** Runs the game: {@code args} are the options of the gamebox program. */
  public static native int nativeMain(Object activity, String[] args);
}
