#pragma once

#include "export/ZorvExportPopup.h"
#include "platform/Result.h"

#include <QByteArray>
#include <QDomElement>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

class QGraphicsScene;

namespace zorv {

class BoxExport;
class Event;
class ExportLocation;
class ExportType;
class ImageExportManager;
class PdfExport;
class SnapshotSpool;
class SpriteButton;
class SlideAssetsLoader;
class SpriteTextFeild;
class UILabel;
class UIEvent;
class ZorvPlay;

// The export popup: choice of location and type, then the run that makes the
// file (package zip, or snapshots of the theme engine turned into PDF/PPTX)
// and its delivery to the documents folder, the mail composer or Dropbox.
class ZorvExport : public ZorvExportPopup {
    Q_OBJECT
public:
    explicit ZorvExport(QGraphicsItem* parent = nullptr);
    ~ZorvExport() override;

    void closePopup() override;

    QString exportLocation() const { return _exportLocation; }
    QString exportType() const { return _exportType; }
    QString viewType() const { return _viewType; }
    bool isRunning() const { return m_running; }
    // The last notice this popup raised (also shown through UserAlertsController).
    QString lastNotice() const { return m_lastNotice; }
    // The text that replaced the table's for the last notice, if any.
    QString lastNoticeMessage() const { return m_lastNoticeMessage; }
    QStringList notices() const { return m_notices; }
    // The snapshots the last run made (its pages or slides).
    int snapshotCount() const { return m_snapshotCount; }

    // The file name of an export of the given type: base name plus extension.
    static QString exportFileName(const QString& type);

    // Tests and a host without the theme catalogue may name the theme.
    void setThemeSource(const QDomElement& entry, const QString& folder);

    void exportLocationChangeHandler(Event& e);
    void exportTypeChangeHandler(Event& e);
    void initExport(const std::function<void()>& next);
    void exportToImage();
    // Writes the PDF of the run's snapshots, or of the model's snapshot list
    // when no run made any.
    void exportToPdf();
    void saveFile(const QByteArray& bytes, const QString& fileName);
    // Delivers a file a writer has written (and lets it go).
    void saveWrittenFile(const QString& written, const QString& fileName);

    ExportLocation* locationView() const;
    ExportType* typeView() const;
    BoxExport* boxView() const;
    void updateView(const QString& view);
    // The Dropbox view's "Select": on to the type view for the folder listed last.
    void selectFolder();
    SpriteButton* selectButton() const;
    // The title line's back button: from the type and Dropbox views to a new location view.
    SpriteButton* backButton() const { return m_back; }
    QString titleText() const;
    QString helpText() const;

protected:
    void sizeChanged() override;

private:
    void showTypeView();
    void showLocationView();
    void showBoxView(const QString& view);
    void fadeOutLocationView();
    double viewHeight() const;
    void loadImage(int index, const std::function<void()>& next);
    void dropLoader();
    void snapshotRunComplete(Event& e);
    void snapshotRunFailed(Event& e);
    void writerComplete(Event& e);
    void writerFailed(Event& e);
    void boxDone(Event& e);
    void dropEngine();
    void releasePlay();
    void dropWriters();
    void dropOutput();
    // A writer from the run's spool into a file beside the target, or from
    // the model's list when no run made the snapshots.
    void startWriter(const std::function<void()>& fromList,
                     const std::function<void(SnapshotSpool&, const QString&)>& fromSpool);
    // The file is in place: the mail composer opens, or the notice of success.
    void delivered(const QString& fileName);
    // Where the file of this export goes on this device (none for Dropbox).
    QString targetPath(const QString& fileName, QString* error) const;
    // The file a writer writes into: beside the target, or a temporary one.
    Result<void> reserveOutput();
    // `why` goes to the log; the user sees `toUser` where the reason is a developer's.
    void fail(const QString& why, const QString& toUser = {});
    void finish();
    void notice(const QString& key, const QString& message = {});
    void overlay(bool show, bool withWork = false);
    void removeLocationView();
    void removeTypeView();
    void removeBox();
    void setTitle(const QString& text);
    void showBack(double fromX, double delay);
    void drawPanel();
    double titleHeight() const;

    QString _exportLocation;
    QString _exportType;
    QString _viewType;
    bool m_running = false;
    QString m_lastNotice;
    QString m_lastNoticeMessage;
    QStringList m_notices;
    QDomElement m_themeEntry;
    QString m_themeFolder;
    bool m_themeGiven = false;
    QList<QDomElement> m_images;

    QPointer<ExportLocation> m_location;
    QPointer<ExportType> m_type;
    QPointer<BoxExport> m_box;
    QPointer<SpriteButton> m_select;
    std::unique_ptr<QGraphicsScene> m_offscreen;
    QPointer<ZorvPlay> m_play;
    QPointer<SlideAssetsLoader> m_loader;
    QPointer<PdfExport> m_pdf;
    QPointer<ImageExportManager> m_pptx;
    std::unique_ptr<SnapshotSpool> m_spool;
    int m_snapshotCount = 0;
    QString m_output;
    UILabel* m_title = nullptr;
    UILabel* m_help = nullptr;
    SpriteButton* m_back = nullptr;
};

} // namespace zorv
