package android.app;

/** Stands in for Android's activity class on a desktop JVM. */
public class Activity {}
