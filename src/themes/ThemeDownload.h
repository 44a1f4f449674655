#pragma once

#include <QDomElement>
#include <QObject>
#include <QString>
#include <functional>

namespace zorv {

// The download of one catalogue theme: a one-time key from the document
// server, the bundle fetched with a pass made from it, the bundle installed
// into the template folder (see ThemeBundle), then, for an ordinary theme,
// the installed list and the presentation's theme updated. Every outcome but
// an installed ordinary theme ends with the busy overlay hidden; each failure
// shows its notice and leaves the installed themes, "ThemeList.xml" and the
// presentation as they were.
class ThemeDownload : public QObject {
    Q_OBJECT
public:
    inline static const QString STR_URL_DOWNLOAD_BUNDLE = QStringLiteral("downLoadBundle.do");
    inline static const QString STR_DOWNLOADING = QStringLiteral("Downloading...");
    inline static const QString STR_KEY_FAILED =
        QStringLiteral("Download failed. Please check your internet connection.");
    inline static const QString STR_BUNDLE_FAILED_TITLE = QStringLiteral(" Download failed");
    inline static const QString STR_FAILED = QStringLiteral("Download failed");
    inline static const QString STR_SUCCESS = QStringLiteral("Download successful");
    // No theme comes near this; a larger answer is cut off.
    static constexpr qint64 INT_MAX_BUNDLE_BYTES = qint64(256) << 20;
    static constexpr qint64 INT_MIN_BUNDLE_BYTES = 10;

    explicit ThemeDownload(QObject* parent = nullptr);

    // Shows or hides the busy overlay (show, message).
    std::function<void(bool, const QString&)> onProgress;
    // An ordinary theme was installed: the screen rebuilds its lists, which
    // hides the overlay.
    std::function<void()> onInstalled;

    // Downloads the theme of that id, described by entry.
    void start(const QString& themeId, const QDomElement& entry);
    bool isRunning() const { return m_running; }

private:
    void keyResult(const QVariantMap& result);
    void bundleReply(bool answered, const QByteArray& body);
    void fail(const QString& title, const QString& message);
    void progress(bool show, const QString& message = {});

    QString m_themeId;
    QDomElement m_entry;
    bool m_running = false;
};

} // namespace zorv
