package com.zarn.zarnqe.launcher;

import java.awt.image.BufferedImage;
import java.io.IOException;

/** What the engine draws into: a window or an off-screen picture. Its GL context belongs to the creating thread. */
final class Surface implements AutoCloseable {
    interface Listener {
        void onInput(int message, long wparam, long lparam);

        void onResize(int width, int height);
    }

    private static final int DESTROY = 2;
    private static final int SIZE = 5;

    static {
        System.loadLibrary("zarnsurface");
    }

    private final long handle;
    private int width;
    private int height;

    /** Without a display it is off-screen in any case. */
    Surface(int width, int height, boolean offscreen) throws IOException {
        this.handle = open(width, height, offscreen);
        this.width = width;
        this.height = height;
    }

    boolean isOffscreen() {
        return isOffscreen(handle);
    }

    void takeText(boolean take) {
        takeText(handle, take);
    }

    /** Tells what has happened since the last call. False once the user has closed the window. */
    boolean poll(Listener listener) {
        long[] numbers = pollMessages(handle);
        for (int at = 0; at < numbers.length; at += 3) {
            int message = (int) numbers[at];
            if (message == DESTROY) {
                return false;
            } else if (message == SIZE) {
                width = (int) numbers[at + 1];
                height = (int) numbers[at + 2];
                listener.onResize(width, height);
            } else {
                listener.onInput(message, numbers[at + 1], numbers[at + 2]);
            }
        }
        return true;
    }

    /** What has been drawn since {@link #present}. */
    BufferedImage capture() {
        byte[] bytes = readPixels(width, height);
        BufferedImage picture = new BufferedImage(width, height, BufferedImage.TYPE_INT_RGB);
        for (int y = height - 1, at = 0; y >= 0; y--) {
            for (int x = 0; x < width; x++, at += 4) {
                picture.setRGB(x, y, (bytes[at] & 0xFF) << 16 | (bytes[at + 1] & 0xFF) << 8 | bytes[at + 2] & 0xFF);
            }
        }
        return picture;
    }

    void present() {
        present(handle);
    }

    @Override
    public void close() {
        close(handle);
    }

    private static native long open(int width, int height, boolean offscreen) throws IOException;

    private static native void close(long handle);

    private static native boolean isOffscreen(long handle);

    private static native void takeText(long handle, boolean take);

    private static native long[] pollMessages(long handle);

    private static native byte[] readPixels(int width, int height);

    private static native void present(long handle);
}
