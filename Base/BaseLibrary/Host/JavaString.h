#pragma once

#include <jni.h>

#include <string>
#include <string_view>

// JNI's own "UTF" calls speak a dialect: they garble characters of four bytes and may abort on bytes that are not
// UTF-8. Every text therefore crosses as UTF-16, and whatever is malformed becomes U+FFFD.

namespace zarn {

/// A new local reference; null, with an exception pending, when Java has no room for it.
jstring NewJavaString(JNIEnv* env, std::string_view utf8);

/// A Java string as UTF-8. Null gives the empty text.
std::string ReadJavaString(JNIEnv* env, jstring text);

} // namespace zarn
