package com.zarn.zarnqe;

import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import javax.imageio.ImageIO;

/** Image files, as far as ImageIO decodes them. */
final class ImageFiles {
    private ImageFiles() {}

    static void readSize(String path, int[] size) {
        BufferedImage image = decode(path);
        size[0] = image == null ? 0 : image.getWidth();
        size[1] = image == null ? 0 : image.getHeight();
    }

    static int readPixels(String path, int[] pixels) {
        BufferedImage image = decode(path);
        if (image == null || (long) image.getWidth() * image.getHeight() > pixels.length) {
            return -1;
        }
        image.getRGB(0, 0, image.getWidth(), image.getHeight(), pixels, 0, image.getWidth());
        return image.getColorModel().hasAlpha() ? 1 : 0;
    }

    private static BufferedImage decode(String path) {
        try {
            return ImageIO.read(new File(path));
        } catch (IOException e) {
            HostLog.failure("reading " + path, e);
            return null;
        }
    }
}
