package com.zarn.zarnqe;

import java.io.File;
import java.io.IOException;
import java.util.HashMap;
import java.util.Map;
import javax.sound.sampled.AudioInputStream;
import javax.sound.sampled.AudioSystem;
import javax.sound.sampled.Clip;
import javax.sound.sampled.FloatControl;
import javax.sound.sampled.LineUnavailableException;
import javax.sound.sampled.UnsupportedAudioFileException;

/** The sounds that the engine has started. One that cannot be played (no device, unknown format) is a silent id. */
final class SoundMixer {
    private static final int LOOP_CHANNEL = 0;
    private static final long MICROSECONDS_PER_MILLISECOND = 1000;

    private final Map<Integer, Clip> clips = new HashMap<>();
    private int lastId = LOOP_CHANNEL;

    int start(String path, float volume, boolean loop) {
        int id = loop ? LOOP_CHANNEL : ++lastId;
        release(id);
        Clip clip = open(path);
        if (clip != null) {
            clips.put(id, clip);
            play(id, volume, 0);
        }
        return id;
    }

    void play(int id, float volume, int position) {
        Clip clip = clips.get(id);
        if (clip == null) {
            return;
        }
        clip.stop();
        clip.setMicrosecondPosition(position * MICROSECONDS_PER_MILLISECOND);
        setVolume(id, volume);
        if (id == LOOP_CHANNEL) {
            clip.loop(Clip.LOOP_CONTINUOUSLY);
        } else {
            clip.start();
        }
    }

    int stop(int id) {
        Clip clip = clips.get(id);
        if (clip == null) {
            return 0;
        }
        clip.stop();
        long position = clip.getMicrosecondPosition();
        // A looping clip's position counts on through the repeats.
        if (id == LOOP_CHANNEL && clip.getMicrosecondLength() > 0) {
            position %= clip.getMicrosecondLength();
        }
        return (int) (position / MICROSECONDS_PER_MILLISECOND);
    }

    void setVolume(int id, float volume) {
        Clip clip = clips.get(id);
        if (clip != null && clip.isControlSupported(FloatControl.Type.MASTER_GAIN)) {
            FloatControl gain = (FloatControl) clip.getControl(FloatControl.Type.MASTER_GAIN);
            float decibels = volume > 0 ? (float) (20 * Math.log10(Math.min(volume, 1))) : gain.getMinimum();
            gain.setValue(Math.max(decibels, gain.getMinimum()));
        }
    }

    void release(int id) {
        Clip clip = clips.remove(id);
        if (clip != null) {
            clip.close();
        }
    }

    private static Clip open(String path) {
        try (AudioInputStream samples = AudioSystem.getAudioInputStream(new File(path))) {
            Clip clip = AudioSystem.getClip();
            clip.open(samples);
            return clip;
        } catch (IOException | UnsupportedAudioFileException | LineUnavailableException | IllegalArgumentException e) {
            HostLog.failure("playing " + path, e);
            return null;
        }
    }
}
