package com.zarn.zarnqe.launcher;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Iterator;
import java.util.List;
import java.util.OptionalDouble;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/** The command line, checked. */
final class Options {
    static final String USAGE = """
            Usage: scripts/run [OPTION...] [PAGE [ARGUMENT...]]
            Opens a page: the path or URL of a .lua or .pak file. Without one, the sample.

              --size WxH             the surface, in pixels (960x600)
              --screenshot FILE.png  run without a display, and save the last frame
              --seconds N            stop after that long (5 or more for a screenshot)
              --                     what follows is no option
            """;

    private static final int MAX_SIDE = 8192;
    private static final Pattern SIZE = Pattern.compile("(\\d{1,5})x(\\d{1,5})");

    boolean help;
    int width = 960;
    int height = 600;
    /** Null unless one was asked for. */
    Path screenshot;
    OptionalDouble seconds = OptionalDouble.empty();
    /** A URL or an absolute path. */
    final String page;
    final String argument;

    Options(List<String> commandLine, Path defaultPage) throws LaunchException {
        List<String> operands = new ArrayList<>();
        for (Iterator<String> words = commandLine.iterator(); words.hasNext(); ) {
            String word = words.next();
            switch (word) {
                case "--" -> words.forEachRemaining(operands::add);
                case "--help", "-h" -> help = true;
                case "--size" -> readSize(valueOf(word, words));
                case "--seconds" -> readSeconds(valueOf(word, words));
                case "--screenshot" -> readScreenshot(valueOf(word, words));
                default -> {
                    require(!word.startsWith("-"), "unknown option " + word + " (see --help)");
                    operands.add(word);
                }
            }
        }
        page = findPage(operands.isEmpty() ? defaultPage.toString() : operands.remove(0));
        argument = String.join(" ", operands);
    }

    private static void require(boolean condition, String complaint) throws LaunchException {
        if (!condition) {
            throw new LaunchException(complaint);
        }
    }

    private static String valueOf(String option, Iterator<String> words) throws LaunchException {
        require(words.hasNext(), option + " needs a value");
        return words.next();
    }

    private void readSize(String value) throws LaunchException {
        String complaint = "--size takes WxH, each from 1 to " + MAX_SIDE + ", not " + value;
        Matcher sides = SIZE.matcher(value);
        require(sides.matches(), complaint);
        width = Integer.parseInt(sides.group(1));
        height = Integer.parseInt(sides.group(2));
        require(Math.min(width, height) >= 1 && Math.max(width, height) <= MAX_SIDE, complaint);
    }

    private void readSeconds(String value) throws LaunchException {
        require(value.matches("\\d*\\.?\\d+"), "--seconds takes a number, not " + value);
        seconds = OptionalDouble.of(Double.parseDouble(value));
    }

    private void readScreenshot(String value) throws LaunchException {
        require(value.matches("(?i).+\\.png"), "--screenshot takes a .png file, not " + value);
        screenshot = Path.of(value).toAbsolutePath();
        require(Files.isDirectory(screenshot.getParent()), "no such folder: " + screenshot.getParent());
    }

    private static String findPage(String name) throws LaunchException {
        boolean remote = name.matches("(?i)https?://.+");
        require(remote || Files.isRegularFile(Path.of(name)), "no such page: " + name);
        // An address can hold a password, and so is not repeated.
        require(name.matches("(?i).+\\.(lua|pak)"), "a page is a .lua or a .pak file");
        return remote ? name : Path.of(name).toAbsolutePath().normalize().toString();
    }
}
