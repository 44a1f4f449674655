#pragma once

#include <QImage>
#include <QString>
#include <memory>

namespace zorv {

class NativeExtensionContext;

// The image decoder module "com.zorv.image" (context type "main").
class ImageLoad {
    struct Lock {};

public:
    static ImageLoad& instance();
    explicit ImageLoad(Lock);
    ~ImageLoad();
    ImageLoad(const ImageLoad&) = delete;
    ImageLoad& operator=(const ImageLoad&) = delete;

    // The picture at srcPath drawn into a bitmap of its own size (white
    // behind it); 1136 wide and 640 high where the module gives no size. A
    // null image when the module cannot be reached.
    QImage getBitmapData(const QString& srcPath);

    static constexpr int DEFAULT_WIDTH = 1136;
    static constexpr int DEFAULT_HEIGHT = 640;

    // Drops the context (tests that change the bridge).
    void resetContext();

private:
    bool ensureContext();
    std::unique_ptr<NativeExtensionContext> m_context;
};

} // namespace zorv
