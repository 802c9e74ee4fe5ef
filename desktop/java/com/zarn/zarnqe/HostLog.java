package com.zarn.zarnqe;

/** The host's own complaints, on standard error. */
final class HostLog {
    private HostLog() {}

    /** Names only the exception's class: its message can quote an address, with a password or a token in it. */
    static void failure(String what, Exception cause) {
        System.err.println("W/ZarnBrowser: " + what + " failed (" + cause.getClass().getSimpleName() + ")");
    }
}
