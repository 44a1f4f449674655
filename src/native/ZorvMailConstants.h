#pragma once

#include "platform/native/NativeModuleNames.h"

namespace zorv {

// Call names of the content-URI path resolver "com.zorv.mail".
class ZorvMailConstants {
public:
    inline static const QString GET_FILE_PATH = NativeModuleNames::CALL_GET_PATH;
};

} // namespace zorv
