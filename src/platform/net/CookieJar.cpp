#include "platform/net/CookieJar.h"
