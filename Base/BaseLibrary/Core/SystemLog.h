#pragma once

// Declares __android_log_print and its priorities: the system's on Android, our own elsewhere.
#ifdef __ANDROID__
#include <android/log.h>
#else
#include "desktop/Log/AndroidLog.h"
#endif
