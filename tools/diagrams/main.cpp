// Writes the diagram library and renders review pictures of its diagrams.
#include "DiagramDesigns.h"
#include "DiagramPreview.h"
#include "graphics/content/DiagramLibrary.h"
#include "platform/Xml.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char** argv) {
    // Qt picks its platform plugin while QApplication is constructed, so the default must be set
    // before that. A value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // QDom keeps attributes in a QHash, whose order follows the seed, so this must run before the
    // library is built.
    qSetGlobalQHashSeed(0); // the same library text on every run
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == "generate") {
        // QSaveFile writes to a temporary file and replaces the target only on commit, which also
        // fails if an earlier write did. A failed run thus keeps the old library.
        QSaveFile out(args[2]);
        if (!out.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(args[2]));
            return 1;
        }
        out.write(buildDiagramLibrary().toByteArray(1));
        return out.commit() ? 0 : 1;
    }
    if (args.size() >= 4 && args[1] == "render") {
        const auto parsed = zorv::Xml::parseFile(args[2]);
        if (!parsed.ok()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(args[2]), qPrintable(parsed.error()));
            return 1;
        }
        QDir().mkpath(args[3]);
        for (QDomElement e = parsed.value().documentElement().firstChildElement("chart");
             !e.isNull(); e = e.nextSiblingElement("chart")) {
            // chartName becomes the file name, so a repeated name overwrites the earlier picture.
            const QString file = QDir(args[3]).filePath(e.attribute("chartName") + ".png");
            if (!renderDiagramPreview(e).save(file)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
        return 0;
    }
    std::fprintf(stderr,
                 "usage: zorv_diagrams generate <library.xml> | render <library.xml> <folder>\n");
    return 2;
}
