package com.zarn.zarnqe.launcher;

import com.zarn.zarnqe.ZarnBrowser;
import java.awt.image.BufferedImage;
import java.io.IOException;
import java.io.OutputStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.Objects;
import java.util.concurrent.locks.LockSupport;
import javax.imageio.ImageIO;

/**
 * Shows one page on the desktop; scripts/run starts it. The property "zarn.content" names the folder of the startup
 * script and the sample, and "zarn.cache" the folder for downloads.
 */
public final class Launcher extends ZarnBrowser implements Surface.Listener {
    private static final double SCREENSHOT_SECONDS = 5;
    /** Loading takes frames as well as time, and a software renderer's first frames are slow. */
    private static final int SCREENSHOT_FRAMES = 40;
    private static final long NANOS_PER_SECOND = 1_000_000_000L;
    /** For a surface that no display paces. */
    private static final long SHORTEST_FRAME_NANOS = 16_000_000L;

    private static final Path CONTENT = Path.of(System.getProperty("zarn.content", "content")).toAbsolutePath();
    private static final Path CACHE = Path.of(System.getProperty("zarn.cache", "cache")).toAbsolutePath();
    private static final Path DEFAULT_SCREENSHOT = CACHE.resolve("Screenshot.png");

    private final Options options;
    private final Surface surface;
    private long engine;

    private Launcher(Options options, Surface surface) {
        this.options = options;
        this.surface = surface;
    }

    public static void main(String[] commandLine) {
        try {
            Options options = new Options(List.of(commandLine), CONTENT.resolve("Sample.lua"));
            if (options.help) {
                System.out.print(Options.USAGE);
            } else {
                launch(options);
            }
        } catch (LaunchException failure) {
            System.err.println("zarn: " + failure.getMessage());
            System.exit(1);
        }
        // A download that hangs is not waited for.
        System.exit(0);
    }

    private static void launch(Options options) throws LaunchException {
        try {
            Files.createDirectories(CACHE);
        } catch (IOException failure) {
            throw new LaunchException("cannot make the cache folder " + CACHE);
        }
        System.loadLibrary("zarnqe");
        try (Surface surface = new Surface(options.width, options.height, options.screenshot != null)) {
            new Launcher(options, surface).showPage();
        } catch (IOException failure) {
            throw new LaunchException("cannot open an OpenGL ES 2.0 surface: " + failure.getMessage());
        }
    }

    private void showPage() throws LaunchException {
        engine = init(
                CONTENT.toString(), CACHE.toString(), options.width, options.height, options.page, options.argument);
        if (engine == 0) {
            throw new LaunchException("the engine did not start");
        }
        try {
            notify(engine, "_GO_TO_URL", '"' + options.page + "\" " + options.argument);
            if (surface.isOffscreen()) {
                runFrames(options.seconds.orElse(SCREENSHOT_SECONDS), options.seconds.isPresent() ? 0 : SCREENSHOT_FRAMES);
                run(engine);
                save(surface.capture(), Objects.requireNonNullElse(options.screenshot, DEFAULT_SCREENSHOT));
            } else {
                runFrames(options.seconds.orElse(Double.POSITIVE_INFINITY), 0);
            }
        } finally {
            uninit(engine);
        }
    }

    /** Until the time is up and that many frames are drawn, or the window is closed. */
    private void runFrames(double seconds, int leastFrames) {
        long start = System.nanoTime();
        double duration = seconds * NANOS_PER_SECOND;
        for (long frames = 0; surface.poll(this); ++frames) {
            long now = System.nanoTime();
            if (now - start >= duration && frames >= leastFrames) {
                break;
            }
            run(engine);
            surface.present();
            LockSupport.parkNanos(now + SHORTEST_FRAME_NANOS - System.nanoTime());
        }
    }

    private static void save(BufferedImage picture, Path file) throws LaunchException {
        try (OutputStream out = Files.newOutputStream(file)) {
            ImageIO.write(picture, "png", out);
        } catch (IOException failure) {
            throw new LaunchException("cannot write " + file);
        }
        System.out.println("The picture is in " + file);
    }

    @Override
    public void onInput(int message, long wparam, long lparam) {
        touchMessage(engine, message, wparam, lparam);
    }

    @Override
    public void onResize(int width, int height) {
        setSize(engine, width, height);
    }

    @Override
    public int notifyToAndroid(String name, String value) {
        switch (name) {
            case "_SHOW_KEYBOARD" -> surface.takeText(true);
            case "_HIDE_KEYBOARD" -> surface.takeText(false);
            default -> {}
        }
        return 0;
    }
}
