package com.zarn.zarnqe.test;

import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import javax.imageio.ImageIO;

/** An encoder and a decoder of image files that share no code with the engine's. Pixels are ARGB, top row first. */
public final class ImageCodec {
    private ImageCodec() {}

    public static boolean write(String path, String format, int width, int[] pixels, boolean alpha)
            throws IOException {
        int height = pixels.length / width;
        var image = new BufferedImage(width, height, alpha ? BufferedImage.TYPE_INT_ARGB : BufferedImage.TYPE_INT_RGB);
        image.setRGB(0, 0, width, height, pixels, 0, width);
        return ImageIO.write(image, format, new File(path));
    }

    /** The pixels, followed by the width. */
    public static int[] read(String path) throws IOException {
        BufferedImage image = ImageIO.read(new File(path));
        int width = image.getWidth();
        int[] answer = new int[width * image.getHeight() + 1];
        answer[answer.length - 1] = width;
        return image.getRGB(0, 0, width, image.getHeight(), answer, 0, width);
    }
}
