package android.app;

/** Stands in for Android's activity class, so that signatures naming it resolve on a desktop JVM. */
public class Activity {}
