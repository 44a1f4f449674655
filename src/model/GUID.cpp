/*
 * Makes picture ids by hashing the time, a platform description, a random number and a running
 * counter with SHA-1, then putting part of the hex digest behind the prefix.
 */
#include "model/GUID.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QLocale>
#include <QRandomGenerator>
#include <QSysInfo>
#include <limits>

namespace zorv {

namespace {
QString capabilityText() {
    static const QString text = QSysInfo::productType() + QLatin1Char(' ') +
                                QSysInfo::productVersion() + QLatin1Char(' ') +
                                QSysInfo::currentCpuArchitecture() + QStringLiteral(" Qt") +
                                QString::fromLatin1(qVersion());
    return text;
}
} // namespace

QString GUID::create() {
    const double random =
        QRandomGenerator::global()->generateDouble() * std::numeric_limits<double>::max();
    const QString seed = QString::number(QDateTime::currentMSecsSinceEpoch()) + capabilityText() +
                         QString::number(random, 'g', QLocale::FloatingPointShortest) +
                         QString::number(s_counter);
    // Two ids made within the same millisecond still get different counter values in their seeds.
    ++s_counter;
    const QByteArray digest =
        QCryptographicHash::hash(seed.toLatin1(), QCryptographicHash::Sha1).toHex();
    // A SHA-1 digest has 40 hex digits; the first 26 keep 104 of its 160 bits.
    return PREFIX + QString::fromLatin1(digest.left(26));
}

} // namespace zorv
