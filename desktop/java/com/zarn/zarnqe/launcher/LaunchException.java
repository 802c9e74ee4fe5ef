package com.zarn.zarnqe.launcher;

/** Ends the launcher with one line for the user. */
final class LaunchException extends Exception {
    private static final long serialVersionUID = 1;

    LaunchException(String line) {
        super(line);
    }
}
