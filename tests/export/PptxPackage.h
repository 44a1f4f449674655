/*
 * Opens a zip archive with libzip and unpacks it into memory, so that a test can look at its
 * entries without touching the file again. The read function closes the archive before it returns;
 * error stays empty unless the opening or the reading of an entry failed.
 */
#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QMap>
#include <QString>
#include <QStringList>
#include <zip.h>

namespace zorv::test {

// A PPTX read back with libzip: entry names in archive order and their bytes.
struct PptxPackage {
    QStringList names;
    QMap<QString, QByteArray> parts;
    QString error;

    static PptxPackage read(const QString& path) {
        PptxPackage package;
        int code = 0;
        // ZIP_CHECKCONS adds libzip's stricter consistency checks, so an archive whose headers
        // disagree fails here instead of being read leniently.
        zip_t* archive = zip_open(path.toUtf8().constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
        if (!archive) {
            package.error = QStringLiteral("zip_open failed with %1").arg(code);
            return package;
        }
        const zip_int64_t count = zip_get_num_entries(archive, 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            zip_stat_t st;
            zip_stat_init(&st);
            if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st) != 0)
                continue;
            const QString name = QString::fromUtf8(st.name);
            QByteArray data(static_cast<qsizetype>(st.size), Qt::Uninitialized);
            zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
            if (!file || zip_fread(file, data.data(), st.size) != static_cast<zip_int64_t>(st.size))
                package.error = QStringLiteral("could not read ") + name;
            if (file)
                zip_fclose(file);
            package.names.append(name);
            package.parts.insert(name, data);
        }
        zip_close(archive);
        return package;
    }

    QDomDocument xml(const QString& name) const {
        QDomDocument doc;
        // The true turns on namespace processing. A name that is not in parts gives empty bytes
        // and so a document without a root element.
        doc.setContent(parts.value(name), true);
        return doc;
    }
};

} // namespace zorv::test
