/*
 * Builds the faults a test hands to a loopback server. Each factory sets the kind and the fields
 * it needs and leaves times at -1, so the fault answers until it is cleared or replaced.
 */
#include "loopback/LoopbackFault.h"

namespace zorv::test {

namespace {
LoopbackFault of(LoopbackFault::Kind kind) {
    LoopbackFault f;
    f.kind = kind;
    return f;
}
} // namespace

LoopbackFault LoopbackFault::status1(const QString& code, const QString& msg) {
    LoopbackFault f = of(Kind::Status1);
    f.code = code;
    f.msg = msg;
    return f;
}
LoopbackFault LoopbackFault::status2(const QString& msg) {
    LoopbackFault f = of(Kind::Status2);
    f.msg = msg;
    return f;
}
LoopbackFault LoopbackFault::notXml() {
    return of(Kind::NotXml);
}
LoopbackFault LoopbackFault::withBody(const QByteArray& body) {
    LoopbackFault f = of(Kind::Body);
    f.body = body;
    return f;
}
LoopbackFault LoopbackFault::httpError(int status) {
    LoopbackFault f = of(Kind::HttpError);
    f.httpStatus = status;
    return f;
}
LoopbackFault LoopbackFault::hang() {
    return of(Kind::Hang);
}
LoopbackFault LoopbackFault::drop() {
    return of(Kind::Drop);
}
LoopbackFault LoopbackFault::once() const {
    // Changes a copy: httpError(503).once() answers one request with 503, and then take() yields
    // nothing.
    LoopbackFault f = *this;
    f.times = 1;
    return f;
}

} // namespace zorv::test
