package com.zarn.zarnqe.test;

/** A host that lacks every callback but the last one. */
public class SparseBrowser {
    public int notifyToAndroid(String name, String value) {
        return value.length();
    }
}
