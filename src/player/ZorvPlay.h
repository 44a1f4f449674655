#pragma once

#include "player/ZorvPlayScreen.h"
#include "player/engine/BaseThemesController.h"
#include "ui/CustomNumericStpper.h"
#include "ui/SpriteButton.h"
#include "ui/TouchList.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QPointer>
#include <memory>

namespace zorv {

class BaseThemesController;
class Event;
class ShowPictures;

// The presenting screen: hosts the theme engine full screen with a bottom bar
// of controls, swipes over the show and the end overlay.
class ZorvPlay : public ZorvPlayScreen {
    Q_OBJECT
public:
    inline static const QString HELP_INDEX = QStringLiteral("10");
    inline static const QString STR_NOTICE_THEME_FAILED =
        QStringLiteral("This theme could not be loaded.");
    // How long a phone waits for the report of its turn to landscape.
    static constexpr double TURN_FALLBACK_MS = 600;

    explicit ZorvPlay(QGraphicsItem* parent = nullptr);
    ~ZorvPlay() override;

    void init() override;
    void closeHandler() override;
    void applyLocalization() override;
    void clear() override;

    BaseThemesController* baseThemeController() const { return m_controller; }
    const QDomDocument& xmlThemesStyles() const { return m_styles; }
    int intCount() const { return m_intCount; }
    int intTotalImageCount() const { return int(m_imageList.size()); }

    UIView* menuholder() const { return m_bar; }
    UIView* uiMenuBar() const { return m_tapLayer; }
    bool barShown() const { return m_barShown; }
    UIButton* btnGoToPlay() const { return m_btnGoToPlay; }
    UIButton* btnStopZoom() const { return m_btnStopZoom; }
    UIButton* btnHelp() const { return m_btnHelp; }
    UIButton* btnPrev() const { return m_btnPrev; }
    UIButton* btnNext() const { return m_btnNext; }
    UIButton* btnAutoPlay() const { return m_btnAutoPlay; }
    UIButton* btnReply() const { return m_btnReply; }
    UIButton* btnClosePreview() const { return m_btnClose; }
    CustomNumericStpper* customNumericStepper() const { return m_stepper; }
    UILabel* lblTime() const { return m_lblTime; }
    TouchList* lstSlideList() const { return m_slideList; }
    UIView* spEndBg() const { return m_endBg; }
    SpriteButton* spBtnReplayEnd() const { return m_btnReplayEnd; }
    SpriteButton* spBtnCloseEnd() const { return m_btnCloseEnd; }
    // The theme could not be loaded: only Close is offered.
    bool themeFailed() const { return m_themeFailed; }
    // Pictures of the presentation found neither in the cache nor in the
    // working folder by the last preparation.
    int missingPictures() const;

    // A host without the theme catalogue (the export's tests) may name the
    // theme entry and folder; otherwise the presentation's installed theme.
    void setThemeSource(const QDomElement& entry, const QString& folder);

    // The bar's actions, also reached by presses.
    void nextHandler();
    void previousHandler();
    void autoPlayHandler();
    void stopZoomHandler();
    void slideListHandler();
    void helpHandler();
    void replayHandler();
    void pickSlide(int row);

protected:
    void sizeChanged() override;

private:
    void buildBar();
    UIButton* addBarButton(const QString& icon, bool toggle, void (ZorvPlay::*action)());
    void layoutBar();
    void placeBar(bool shown, bool animate);
    void drawBackgrounds();
    void loadPictures();
    // The device pixels this screen covers; empty where it is on no view.
    QSizeF stageOnScreen() const;
    void readStylesAndStart();
    void setFontState();
    void startShow();
    void createController(const QDomDocument& styles);
    void removeController();
    void showStepper(bool on);
    void closeSlideList();
    void layoutSlideList();
    void showEndOverlay(bool failure);
    void removeEndOverlay();
    void layoutEndOverlay();
    void onShowEnd(Event& e);
    void onThemeFailed(Event& e);
    void onSwipe(Event& e);
    void onTap(Event& e);
    void themeFailure();
    void takeFocus();
    void turnDone();
    void stopWaitingForTurn();
    void turnBack();

    QPointer<BaseThemesController> m_controller;
    QList<QDomElement> m_imageList;
    int m_intCount = 0;
    QDomDocument m_styles;
    QDomElement m_themeEntry;
    QString m_themeFolder;
    bool m_themeGiven = false;
    int m_missingPictures = 0;
    std::unique_ptr<ShowPictures> m_runPictures;

    UIView* m_background = nullptr;
    UIView* m_tapLayer = nullptr;
    UIView* m_bar = nullptr;
    bool m_barShown = true;
    UIButton* m_btnGoToPlay = nullptr;
    UIButton* m_btnStopZoom = nullptr;
    UIButton* m_btnHelp = nullptr;
    UIButton* m_btnPrev = nullptr;
    UIButton* m_btnNext = nullptr;
    UIButton* m_btnAutoPlay = nullptr;
    UIButton* m_btnReply = nullptr;
    UIButton* m_btnClose = nullptr;
    QPointer<CustomNumericStpper> m_stepper;
    QPointer<UILabel> m_lblTime;
    QPointer<TouchList> m_slideList;
    double m_listPressScroll = 0;
    QPointer<UIView> m_endBg;
    QPointer<SpriteButton> m_btnReplayEnd;
    QPointer<SpriteButton> m_btnCloseEnd;

    int m_turnWait = -1;
    int m_turnListener = 0;
    bool m_turned = false; // this screen turned the phone to landscape
    bool m_cleared = false;
    bool m_themeFailed = false;
};

} // namespace zorv
