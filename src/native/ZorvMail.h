#pragma once

#include <QString>

namespace zorv {

// The content-URI path resolver "com.zorv.mail". All ZorvMail objects share
// one context, made by the first construction.
class ZorvMail {
public:
    ZorvMail();

    // The file-system path of a content URI; empty when the module cannot be
    // reached or resolves nothing.
    QString getPath(const QString& uri) const;

    bool hasContext() const;
    // Drops the shared context (tests that change the bridge).
    static void resetSharedContext();
};

} // namespace zorv
