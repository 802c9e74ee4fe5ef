package com.zarn.zarnqe;

/**
 * The engine's host: the calls that drive it, and the callbacks through which it asks for what the platform supplies.
 * Whoever creates one loads the library "zarnqe" first.
 *
 * <p>The native calls and the callbacks belong to the thread that owns the GL context, except {@link #getHttpFile} and
 * {@link #sendHttpData}, which the engine's workers call, several at once. Notification values, request bodies and
 * texts can hold passwords, so none of them is ever logged.
 */
public class ZarnBrowser {
    private final HttpTransfer http = new HttpTransfer();
    private final TextCanvas canvas = new TextCanvas();
    private final SoundMixer sounds = new SoundMixer();

    /** Starts an engine and returns its handle, 0 on failure. */
    public native long init(
            String path, String externalPath, int width, int height, String startPage, String argument);

    public native void setSize(long handle, int width, int height);

    /** Runs and draws one frame. */
    public native void run(long handle);

    /** Delivers a window message: pointer, touch or key input. */
    public native void touchMessage(long handle, int message, long wparam, long lparam);

    public native int notify(long handle, String name, String value);

    public native void uninit(long handle);

    public native int getVersion();

    /** Downloads a file; 0 when all of it is at {@code localPath}. A failure leaves that path as it was. */
    public int getHttpFile(String url, String localPath) {
        return http.download(url, localPath) ? 0 : 1;
    }

    /** Sends a request and returns the response, null on failure. This host has no use for the option. */
    public String sendHttpData(String url, String data, int option, String filePath, String fileName, String dataName) {
        return http.request(url, dataName, data, filePath, fileName);
    }

    /** Stores an image file's width and height; zeros when it cannot be read. */
    public static void getImageSize(String path, int[] size) {
        ImageFiles.readSize(path, size);
    }

    /** Stores an image file's ARGB pixels, top row first; 1 when they have alpha, 0 when not, -1 on failure. */
    public static int getImagePixels(String path, int[] pixels) {
        return ImageFiles.readPixels(path, pixels);
    }

    /** The size is in pixels; style 1 is bold. */
    public void setFont(String face, int size, int style) {
        canvas.setFont(face, size, style != 0);
    }

    /** Stores the width and the height of one line of text. */
    public void getStringSize(String text, int[] size) {
        canvas.measure(text, size);
    }

    /** Replaces the text bitmap by a transparent one. */
    public void createTextBitmap(int width, int height) {
        canvas.create(width, height);
    }

    /** Sets pixels of the text bitmap to an ARGB colour, without blending. */
    public void fillRect(int left, int top, int right, int bottom, int color) {
        canvas.fill(left, top, right - left, bottom - top, color);
    }

    public void drawText(String text, int left, int top, int color) {
        canvas.draw(text, left, top, color);
    }

    /** Stores the text bitmap's ARGB pixels, not premultiplied, in rows of {@code width} from the top. */
    public void getPixels(int width, int height, int[] pixels) {
        canvas.read(width, height, pixels);
    }

    /** Replaces the text bitmap by one with these pixels. */
    public void createTemporaryBitmap(int width, int height, int[] pixels) {
        canvas.create(width, height);
        canvas.write(pixels);
    }

    /**
     * Starts a sound and returns its id. A looping sound takes over the one channel with id 0.
     * Every sound stays loaded until it is reset, whatever {@code keep} says.
     */
    public int playSound(String path, float volume, boolean keep, boolean loop) {
        return sounds.start(path, volume, loop);
    }

    /** Plays a sound again from a position in milliseconds. */
    public void playSoundByID(int id, float volume, int position) {
        sounds.play(id, volume, position);
    }

    /** Stops a sound and returns the position that it had reached. */
    public int stopSound(int id) {
        return sounds.stop(id);
    }

    public void setVolume(int id, float volume) {
        sounds.setVolume(id, volume);
    }

    /** Stops a sound and frees it. */
    public void resetSound(int id) {
        sounds.release(id);
    }

    /** A notification from the engine or a page. An application overrides this; here they are accepted and ignored. */
    public int notifyToAndroid(String name, String value) {
        return 0;
    }
}
