/*
 * Builds zip archives in memory and gives the tests their own way to write, read and compare
 * files. makeZip turns a list of ZipEntry into bytes that can be unpacked directly or patched
 * first. writeBytes and readBytes handle single files, and snapshot reduces a folder to a map that
 * can be compared before and after a call.
 */
#pragma once

// Hand-made zips for the package tests: any entry names (hostile ones too),
// stored or deflated, built with libzip in memory.
#include <QBuffer>
#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QMap>
#include <QRandomGenerator>
#include <QString>
#include <zip.h>

namespace zorv::test {

struct ZipEntry {
    QByteArray name;
    QByteArray content;
    bool deflate = true;
};

inline QByteArray makeZip(const QList<ZipEntry>& entries) {
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &err);
    zip_t* za = zip_open_from_source(buffer, ZIP_TRUNCATE, &err);
    // Closing the archive drops its hold on the buffer; this extra one keeps the finished bytes
    // readable afterwards.
    zip_source_keep(buffer);
    for (const ZipEntry& e : entries) {
        // The content is not copied and is read as late as zip_close, so the entries must live
        // until then.
        zip_source_t* s =
            zip_source_buffer(za, e.content.constData(), zip_uint64_t(e.content.size()), 0);
        // The raw flag takes the name's bytes as they are. A name already added is refused, and
        // that entry is then left out.
        const zip_int64_t i = zip_file_add(za, e.name.constData(), s, ZIP_FL_ENC_RAW);
        if (i < 0) {
            zip_source_free(s);
            continue;
        }
        zip_set_file_compression(za, zip_uint64_t(i), e.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    }
    // The archive is written into the buffer here, so reading it has to wait until after this
    // call.
    zip_close(za);
    QByteArray out;
    zip_source_open(buffer);
    char chunk[65536];
    zip_int64_t n;
    while ((n = zip_source_read(buffer, chunk, sizeof chunk)) > 0)
        out.append(chunk, n);
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&err);
    return out;
}

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // Opening for writing cuts an existing file to nothing first.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray readBytes(const QString& path) {
    QFile f(path);
    // A missing file reads the same as an empty one, so tests check existence separately where it
    // matters.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file under a folder, by relative path, with its SHA-1.
inline QMap<QString, QByteArray> snapshot(const QString& folder) {
    QMap<QString, QByteArray> files;
    // Folders are not listed, so two trees that differ only in empty folders compare equal.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path),
                     QCryptographicHash::hash(readBytes(path), QCryptographicHash::Sha1));
    }
    return files;
}

// A picture of noise, so that deflate has nothing to squeeze out of it.
inline QByteArray noisyPicture(int w, int h, const char* format, quint32 seed, int quality = -1) {
    QImage image(w, h, QImage::Format_RGB32);
    // The fixed seed gives the same picture on each run.
    QRandomGenerator rng(seed);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = 0xff000000u | (rng.generate() & 0xffffffu);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

} // namespace zorv::test
