package com.zarn.zarnqe;

import static java.nio.charset.StandardCharsets.UTF_8;

import java.io.IOException;
import java.net.URI;
import java.net.URLEncoder;
import java.net.http.HttpClient;
import java.net.http.HttpRequest;
import java.net.http.HttpRequest.BodyPublisher;
import java.net.http.HttpRequest.BodyPublishers;
import java.net.http.HttpResponse;
import java.net.http.HttpResponse.BodyHandler;
import java.net.http.HttpResponse.BodyHandlers;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.time.Duration;
import java.util.UUID;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.Future;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.TimeoutException;
import java.util.function.LongSupplier;
import java.util.regex.MatchResult;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/** Blocking downloads and requests. Any number of threads may use one at once. */
final class HttpTransfer {
    private static final Duration CONNECT_TIMEOUT = Duration.ofSeconds(15);

    /** How long a request may take, and how long a download may go without a new byte. */
    private static final Duration PATIENCE = Duration.ofSeconds(60);

    /** What pages write into addresses although a URI may not hold it: blanks, Korean, a lone per cent sign. */
    private static final Pattern ILLEGAL_IN_URI = Pattern.compile("[^!-~]|[\"<>\\\\^`{|}]|%(?!\\p{XDigit}{2})");

    /** The scheme with the authority, then the path. Brackets may stand around a host or in a query, but not here. */
    private static final Pattern PATH = Pattern.compile("^([^/?#]*//[^/?#]*)([^?#]*)");

    private HttpClient client;

    boolean download(String url, String localPath) {
        try {
            Path target = Path.of(localPath);
            Path partial = target.resolveSibling(UUID.randomUUID() + ".part");
            try {
                exchange(address(url).build(), BodyHandlers.ofFile(partial), partial.toFile()::length);
                Files.move(partial, target, StandardCopyOption.ATOMIC_MOVE);
                return true;
            } finally {
                Files.deleteIfExists(partial);
            }
        } catch (IOException | IllegalArgumentException e) {
            HostLog.failure("a download", e);
            return false;
        }
    }

    /** A multipart POST when there is a file, a form POST when there is a body, else a GET. The body comes escaped. */
    String request(String url, String dataName, String body, String filePath, String fileName) {
        try {
            HttpRequest.Builder request = address(url);
            if (!filePath.isEmpty()) {
                String boundary = UUID.randomUUID().toString();
                request.header("Content-Type", "multipart/form-data; boundary=" + boundary)
                        .POST(multipart(boundary, dataName, body, Path.of(filePath), fileName));
            } else if (!body.isEmpty()) {
                request.header("Content-Type", "application/x-www-form-urlencoded; charset=UTF-8")
                        .POST(BodyPublishers.ofString(URLEncoder.encode(dataName, UTF_8) + "=" + body));
            }
            return exchange(request.build(), BodyHandlers.ofString(), () -> 0);
        } catch (IOException | IllegalArgumentException e) {
            HostLog.failure("a request", e);
            return null;
        }
    }

    /** The body of a successful response. Waits for as long as {@code progress} keeps growing. */
    private <T> T exchange(HttpRequest request, BodyHandler<T> handler, LongSupplier progress) throws IOException {
        Future<HttpResponse<T>> pending = client().sendAsync(request, handler);
        try {
            HttpResponse<T> response = await(pending, progress);
            if (response.statusCode() / 100 != 2) {
                throw new IOException("status " + response.statusCode());
            }
            return response.body();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            throw new IOException(e);
        } catch (ExecutionException | TimeoutException e) {
            throw e.getCause() instanceof IOException cause ? cause : new IOException(e);
        } finally {
            pending.cancel(true);
        }
    }

    private static <T> T await(Future<T> pending, LongSupplier progress)
            throws InterruptedException, ExecutionException, TimeoutException {
        while (true) {
            long before = progress.getAsLong();
            try {
                return pending.get(PATIENCE.toSeconds(), TimeUnit.SECONDS);
            } catch (TimeoutException e) {
                if (progress.getAsLong() == before) {
                    throw e;
                }
            }
        }
    }

    private synchronized HttpClient client() {
        if (client == null) {
            client = HttpClient.newBuilder()
                    .version(HttpClient.Version.HTTP_1_1)
                    .followRedirects(HttpClient.Redirect.NORMAL)
                    .connectTimeout(CONNECT_TIMEOUT)
                    .build();
        }
        return client;
    }

    private static HttpRequest.Builder address(String url) {
        String encoded = ILLEGAL_IN_URI.matcher(url).replaceAll(HttpTransfer::percentEncode);
        return HttpRequest.newBuilder(URI.create(PATH.matcher(encoded).replaceFirst(HttpTransfer::encodeBrackets)));
    }

    private static String encodeBrackets(MatchResult address) {
        return Matcher.quoteReplacement(address.group(1) + address.group(2).replace("[", "%5B").replace("]", "%5D"));
    }

    private static String percentEncode(MatchResult match) {
        return URLEncoder.encode(match.group(), UTF_8).replace("+", "%20");
    }

    private static BodyPublisher multipart(String boundary, String dataName, String body, Path file, String fileName)
            throws IOException {
        String part = "--" + boundary + "\r\nContent-Disposition: form-data; name=";
        String head = part + quote(dataName) + "\r\n\r\n" + body + "\r\n"
                + part + "\"file\"; filename=" + quote(fileName) + "\r\nContent-Type: application/octet-stream\r\n\r\n";
        return BodyPublishers.concat(
                BodyPublishers.ofString(head),
                BodyPublishers.ofFile(file),
                BodyPublishers.ofString("\r\n--" + boundary + "--\r\n"));
    }

    private static String quote(String name) {
        return '"' + name.replace("\"", "%22").replace("\r", "%0D").replace("\n", "%0A") + '"';
    }
}
