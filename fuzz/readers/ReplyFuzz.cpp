// Arbitrary bytes as the body of a document server reply, read by the one
// reply parser every request goes through. Looks for memory errors,
// undefined behaviour, hangs and an outcome that is neither success nor fault.
#include "FuzzApp.h"
#include "model/ManageConstants.h"
#include "store/server/ValidateResponse.h"

#include <cstdint>

using namespace zorv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ensureApp();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QVariantMap result = ValidateResponse::isResponseStatusOK(bytes);
    const QString outcome = result.value(ValidateResponse::KEY_RESULT).toString();
    if (outcome != ManageConstants::STR_SUCCESS && outcome != ManageConstants::STR_FAULT)
        fuzz::fail("a reply read as neither success nor fault");
    (void)ValidateResponse::isSuccess(result);
    (void)ValidateResponse::xmlResult(result);
    return 0;
}
