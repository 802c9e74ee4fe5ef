package com.zarn.zarnqe.test;

/** The recording host, whose notifications go on to the test program. */
public class PageBrowser extends RecordingBrowser {
    private long listener;

    public static void loadEngine(String path) {
        System.load(path);
    }

    public void setListener(long address) {
        listener = address;
    }

    @Override
    public int notifyToAndroid(String name, String value) {
        return passOn(listener, name, value);
    }

    private static native int passOn(long listener, String name, String value);
}
