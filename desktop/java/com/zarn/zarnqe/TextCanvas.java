package com.zarn.zarnqe;

import java.awt.AlphaComposite;
import java.awt.Color;
import java.awt.Font;
import java.awt.FontMetrics;
import java.awt.Graphics2D;
import java.awt.RenderingHints;
import java.awt.image.BufferedImage;
import java.awt.image.DataBufferInt;
import java.util.Arrays;
import java.util.Locale;

/** The bitmap into which text is drawn for the engine, and the font in use. Java2D starts with the first call. */
final class TextCanvas {
    private static final int DEFAULT_FONT_SIZE = 10;

    private BufferedImage bitmap;
    private Graphics2D graphics;
    private Font font;

    void setFont(String face, int size, boolean bold) {
        font = new Font(family(face), bold ? Font.BOLD : Font.PLAIN, Math.max(size, 0));
    }

    void measure(String text, int[] size) {
        FontMetrics metrics = graphics().getFontMetrics(fontFor(text));
        size[0] = metrics.stringWidth(text);
        size[1] = metrics.getAscent() + metrics.getDescent();
    }

    void create(int width, int height) {
        BufferedImage created = new BufferedImage(Math.max(width, 1), Math.max(height, 1), BufferedImage.TYPE_INT_ARGB);
        if (graphics != null) {
            graphics.dispose();
        }
        bitmap = created;
        graphics = bitmap.createGraphics();
        graphics.setRenderingHint(RenderingHints.KEY_TEXT_ANTIALIASING, RenderingHints.VALUE_TEXT_ANTIALIAS_ON);
    }

    void fill(int left, int top, int width, int height, int color) {
        paint(AlphaComposite.Src, color).fillRect(left, top, width, height);
    }

    void draw(String text, int left, int top, int color) {
        Graphics2D target = paint(AlphaComposite.SrcOver, color);
        target.setFont(fontFor(text));
        target.drawString(text, left, top + target.getFontMetrics().getAscent());
    }

    /** What lies outside the bitmap is transparent. */
    void read(int width, int height, int[] pixels) {
        Arrays.fill(pixels, 0, width * height, 0);
        if (bitmap == null) {
            return;
        }
        int columns = Math.min(width, bitmap.getWidth());
        for (int row = 0; row < Math.min(height, bitmap.getHeight()); row++) {
            System.arraycopy(words(), row * bitmap.getWidth(), pixels, row * width, columns);
        }
    }

    void write(int[] pixels) {
        System.arraycopy(pixels, 0, words(), 0, Math.min(pixels.length, words().length));
    }

    private int[] words() {
        return ((DataBufferInt) bitmap.getRaster().getDataBuffer()).getData();
    }

    private Graphics2D graphics() {
        if (graphics == null) {
            create(1, 1);
        }
        return graphics;
    }

    private Graphics2D paint(AlphaComposite composite, int color) {
        Graphics2D target = graphics();
        target.setComposite(composite);
        target.setColor(new Color(color, true));
        return target;
    }

    /** Only Java's logical fonts borrow missing glyphs from other fonts, so one stands in where the face has a gap. */
    private Font fontFor(String text) {
        if (font == null) {
            setFont("sans", DEFAULT_FONT_SIZE, false);
        }
        return font.canDisplayUpTo(text) < 0 ? font : new Font(Font.SANS_SERIF, font.getStyle(), font.getSize());
    }

    private static String family(String face) {
        return switch (face.toLowerCase(Locale.ROOT)) {
            case "sans", "sans-serif" -> Font.SANS_SERIF;
            case "monospace" -> Font.MONOSPACED;
            default -> face;
        };
    }
}
