package com.zarn.zarnqe.test;

import com.zarn.zarnqe.ZarnBrowser;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.stream.Collectors;

/** The real host, which also records each callback. Single callbacks can be given a fixed answer or made to throw. */
public class RecordingBrowser extends ZarnBrowser {
    /** Records the static callbacks. */
    private static volatile RecordingBrowser newest;

    private final List<String> calls = new ArrayList<>();
    private final Map<String, String> answers = new HashMap<>();
    private final Set<String> throwing = new HashSet<>();

    public RecordingBrowser() {
        newest = this;
    }

    public synchronized String[] takeCalls() {
        String[] taken = calls.toArray(String[]::new);
        calls.clear();
        return taken;
    }

    public synchronized void replace(String method, String answer) {
        answers.put(method, answer);
    }

    public synchronized void throwFrom(String method) {
        throwing.add(method);
    }

    public synchronized void restore(String method) {
        answers.remove(method);
        throwing.remove(method);
    }

    /** Records a call, and says whether the real callback is to run. */
    private synchronized boolean enter(String method, Object... arguments) {
        calls.add(Arrays.stream(arguments)
                .map(argument -> argument instanceof int[] array ? "int[" + array.length + "]" : "" + argument)
                .collect(Collectors.joining(", ", method + "(", ")")));
        if (throwing.contains(method)) {
            throw new IllegalStateException(method + " was told to throw");
        }
        return !answers.containsKey(method);
    }

    private synchronized String answer(String method) {
        return answers.get(method);
    }

    public static void getImageSize(String path, int[] size) {
        if (newest.enter("getImageSize", path, size)) {
            ZarnBrowser.getImageSize(path, size);
        }
    }

    public static int getImagePixels(String path, int[] pixels) {
        return newest.enter("getImagePixels", path, pixels)
                ? ZarnBrowser.getImagePixels(path, pixels)
                : Integer.parseInt(newest.answer("getImagePixels"));
    }

    @Override
    public int getHttpFile(String url, String localPath) {
        return enter("getHttpFile", url, localPath)
                ? super.getHttpFile(url, localPath)
                : Integer.parseInt(answer("getHttpFile"));
    }

    @Override
    public String sendHttpData(String url, String data, int option, String filePath, String fileName, String dataName) {
        return enter("sendHttpData", url, data, option, filePath, fileName, dataName)
                ? super.sendHttpData(url, data, option, filePath, fileName, dataName)
                : answer("sendHttpData");
    }

    @Override
    public void setFont(String face, int size, int style) {
        if (enter("setFont", face, size, style)) {
            super.setFont(face, size, style);
        }
    }

    @Override
    public void getStringSize(String text, int[] size) {
        if (enter("getStringSize", text, size)) {
            super.getStringSize(text, size);
        }
    }

    @Override
    public void createTextBitmap(int width, int height) {
        if (enter("createTextBitmap", width, height)) {
            super.createTextBitmap(width, height);
        }
    }

    @Override
    public void fillRect(int left, int top, int right, int bottom, int color) {
        if (enter("fillRect", left, top, right, bottom, color)) {
            super.fillRect(left, top, right, bottom, color);
        }
    }

    @Override
    public void drawText(String text, int left, int top, int color) {
        if (enter("drawText", text, left, top, color)) {
            super.drawText(text, left, top, color);
        }
    }

    @Override
    public void getPixels(int width, int height, int[] pixels) {
        if (enter("getPixels", width, height, pixels)) {
            super.getPixels(width, height, pixels);
        }
    }

    @Override
    public void createTemporaryBitmap(int width, int height, int[] pixels) {
        if (enter("createTemporaryBitmap", width, height, pixels)) {
            super.createTemporaryBitmap(width, height, pixels);
        }
    }

    @Override
    public int playSound(String path, float volume, boolean keep, boolean loop) {
        return enter("playSound", path, volume, keep, loop)
                ? super.playSound(path, volume, keep, loop)
                : Integer.parseInt(answer("playSound"));
    }

    @Override
    public void playSoundByID(int id, float volume, int position) {
        if (enter("playSoundByID", id, volume, position)) {
            super.playSoundByID(id, volume, position);
        }
    }

    @Override
    public int stopSound(int id) {
        return enter("stopSound", id)
                ? super.stopSound(id)
                : Integer.parseInt(answer("stopSound"));
    }

    @Override
    public void setVolume(int id, float volume) {
        if (enter("setVolume", id, volume)) {
            super.setVolume(id, volume);
        }
    }

    @Override
    public void resetSound(int id) {
        if (enter("resetSound", id)) {
            super.resetSound(id);
        }
    }

    @Override
    public int notifyToAndroid(String name, String value) {
        return enter("notifyToAndroid", name, value)
                ? super.notifyToAndroid(name, value)
                : Integer.parseInt(answer("notifyToAndroid"));
    }
}
