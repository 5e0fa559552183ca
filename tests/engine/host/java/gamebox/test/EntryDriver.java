package gamebox.test;

import gamebox.NativeEntry;

/** Starts the game the way the app does: load its library, then run its main on this thread. */
public final class EntryDriver {
  private EntryDriver() {}

  /** Runs the game with {@code args}; returns "exit CODE" and the activity's record, one a line. */
  public static String run(String library, String[] args) throws InterruptedException {
    NativeEntry.load(library);
    EntryActivity activity = new EntryActivity();
    int code = NativeEntry.nativeMain(activity, args);
    EntryActivity.awaitAnswers();
    return "exit " + code + "\n" + EntryActivity.takeRecord();
  }
}
