#pragma once

#include "platform/EventName.h"
#include "render/module/ModuleClip.h"
#include "render/module/ModuleDocument.h"

#include <QGraphicsObject>
#include <QPointer>

namespace zorv {

// Loads an animation module file into the display tree. load() returns at
// once; the outcome arrives later from the event loop as an Event on this
// loader: "complete" when the module's root clip is in place (content()), or
// "ioError" with data "message" when the file is missing, malformed or over
// the limits. A loader loads one module at a time; a new load or unload()
// drops the previous one and any answer still pending.
class ModuleLoader : public QGraphicsObject, private EventNameTable {
    Q_OBJECT
public:
    static const EventName EVENT_COMPLETE; // "complete"
    static const EventName EVENT_IO_ERROR; // "ioError"
    // The file extension of animation modules.
    static const QString MODULE_EXTENSION; // ".zam"

    explicit ModuleLoader(QGraphicsItem* parent = nullptr);
    ~ModuleLoader() override;

    void load(const QString& path, const ModuleLimits& limits = {});
    // Loads module text; pictures are read from resourceFolder.
    void loadData(const QByteArray& data, const QString& resourceFolder,
                  const ModuleLimits& limits = {});
    void unload();

    bool isLoading() const { return m_loading; }
    ModuleClip* content() const { return m_content; }
    QString errorString() const { return m_error; }

    // Silences every sound of every module. Modules carry no sound, so there is
    // nothing to stop; kept for callers that ask for it.
    static void stopAllSounds() {}

    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget* = nullptr) override {}

private:
    void finish(ModuleDocument::Parsed result, int generation);

    QPointer<ModuleClip> m_content;
    QString m_error;
    bool m_loading = false;
    int m_generation = 0;
};

} // namespace zorv
