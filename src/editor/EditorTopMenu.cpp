#include "editor/EditorTopMenu.h"

#include "editor/AssetMenu.h"
#include "editor/PopupMenu.h"
#include "model/AppScaleValue.h"
#include "model/Constants.h"
#include "model/DataHelper.h"
#include "model/ManageConstants.h"
#include "model/ManageModel.h"
#include "model/UIEvent.h"
#include "model/ZorvModel.h"
#include "platform/EventDispatcher.h"
#include "platform/Paths.h"
#include "platform/popup/PopUpManager.h"
#include "store/DataController.h"
#include "ui/IconParser.h"
#include "ui/PlatformEvents.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteTextFeild.h"
#include "ui/UserAlertsController.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

namespace zorv {

namespace {
const QString kUntitled = QStringLiteral("untitled");
const QString kDone = QStringLiteral("Done");
// A label of the app's tables, or its English text before they are loaded.
QString uiLabel(const QString& key, const QString& fallback) {
    const QString text = DataHelper::getUiLabel(key);
    return (text.isEmpty() || text == QStringLiteral("Error")) ? fallback : text;
}
double unit() {
    return AppScaleValue::INT_NORMAL_BUTTON_HEIGHT;
}
} // namespace

EditorTopMenu::EditorTopMenu(QGraphicsItem* parent) : UIView(parent) {
    m_currScreen = Constants::STR_VIEW_SLIDE_EDITOR;
    const double u = unit();
    btnBack = makeButton(QStringLiteral("ico_menu"), QStringLiteral("docListCreateSkin"), u);
    lblDocName = new SpriteTextFeild();
    lblDocName->setParentItem(this);
    lblDocName->setEditable(false);
    lblDocName->setMaxChar(40);
    lblDocName->setStyleName(QStringLiteral("plain18"));
    // Light on the dark bar, as it is again after a rename.
    lblDocName->setStyle(QStringLiteral("color"), 0xFFFFFF);
    lblDocName->setStyle(QStringLiteral("focusOnEdit"), true);
    lblDocName->setRestrict(Constants::STR_RESTRICT_DOC_NAME);
    lblDocName->setVisible(!ZorvModel::instance().isPhone);
    EventDispatcher::instance().addEventListener(
        lblDocName, PlatformEvents::DOUBLE_CLICK, this, QStringLiteral("nameEdit"), [this](Event&) {
            lblDocName->setEditable(true);
            lblDocName->setStyle(QStringLiteral("backgroundColor"), 0xFFFFFF);
            lblDocName->setStyle(QStringLiteral("backgroundAlpha"), 1);
            lblDocName->setStyle(QStringLiteral("color"), 0x000000);
        });
    EventDispatcher::instance().addEventListener(lblDocName, PlatformEvents::FOCUS_OUT, this,
                                                 QStringLiteral("nameDone"),
                                                 [this](Event&) { nameEditEnded(); });
    btnSlides =
        makeButton(QStringLiteral("ico_slidelist"), QStringLiteral("iconToogleButtonSkin"), u);
    btnTheme = makeButton(QStringLiteral("ico_themes"), QStringLiteral("iconToogleButtonSkin"), u);
    btnPlay = makeButton(QStringLiteral("ico_play"), QStringLiteral("docListCreateSkin"), 3 * u);
    btnPlay->setLabel(QStringLiteral("Present"));
    btnSave = makeButton(QStringLiteral("ico_save"), QStringLiteral("iconDocListButtonSkin"), u);
    btnMoreOption =
        makeButton(QStringLiteral("ico_more_option"), QStringLiteral("iconDocListButtonSkin"), u);
    btnReorderSlides =
        makeButton(QStringLiteral("ico_slide_drag"), QStringLiteral("iconDocListButtonSkin"), u);
    btnDeleteSlides =
        makeButton(QStringLiteral("ico_slide_delete"), QStringLiteral("iconDocListButtonSkin"), u);
    for (SpriteButton* b : {btnReorderSlides, btnDeleteSlides}) {
        b->setStyle(QStringLiteral("selectionColor"), 0xF0C310u);
        b->setStyle(QStringLiteral("selectionAlpha"), 1.0);
        b->setStyle(QStringLiteral("color"), 0x000000u);
    }
    btnDuplicateSlide = makeButton(QStringLiteral("ico_slide_duplicate"),
                                   QStringLiteral("iconDocListButtonSkin"), u);
    btnNewSlide =
        makeButton(QStringLiteral("ico_slide_add"), QStringLiteral("iconDocListButtonSkin"), u);
    applyLocalization();
    showToggles();
    updateDocName(ManageModel::instance().strDocName);
    setHeight(AppScaleValue::INT_MAIN_MENU_HEIGHT);
}

EditorTopMenu::~EditorTopMenu() = default;

SpriteButton* EditorTopMenu::makeButton(const QString& icon, const QString& skin, double w) {
    auto* b = new SpriteButton(this);
    b->setStyleName(skin);
    if (auto i = IconParser::instance().getIcon(icon))
        b->setIcon(std::move(i));
    b->setSize(w, unit());
    EventDispatcher::instance().addEventListener(b, PlatformEvents::CLICK, this,
                                                 &EditorTopMenu::onTap);
    return b;
}

void EditorTopMenu::applyLocalization() {
    auto tipOf = [](const QString& key) {
        return DataHelper::getToolTipText(key, QStringLiteral("menu"));
    };
    btnBack->setToolTip(tipOf(QStringLiteral("backdoclist")));
    btnTheme->setToolTip(tipOf(QStringLiteral("theme")));
    btnPlay->setToolTip(tipOf(QStringLiteral("play")));
    btnSave->setToolTip(tipOf(QStringLiteral("save")));
}

QString EditorTopMenu::docNameText() const {
    return lblDocName->text();
}

void EditorTopMenu::updateDocName(const QString& name) {
    const QString shown = ManageModel::instance().validateDocName(name);
    lblDocName->setText(shown.trimmed().isEmpty() ? kUntitled : shown);
    lblDocName->updateTextWidth();
    layout();
}

void EditorTopMenu::sizeChanged() {
    layout();
}

void EditorTopMenu::drawBars() {
    auto& g = graphics();
    g.clear();
    const double u = unit();
    g.beginFill(0x202020);
    g.drawRect(0, 0, width(), u);
    g.endFill();
    g.beginFill(0xF8F9F9);
    g.drawRect(0, u, width(), u);
    g.endFill();
    g.beginFill(0xB2B2B2);
    g.drawRect(0, 2 * u - 1, width(), 1);
    g.endFill();
}

void EditorTopMenu::layout() {
    drawBars();
    const double u = unit();
    const double w = width();
    const double p5 = AppScaleValue::INT_PAD_5;
    const double p20 = AppScaleValue::INT_PAD_20;
    btnBack->setPos(0, 0);
    lblDocName->setPos(u, std::max(0.0, (u - lblDocName->height()) / 2));
    lblDocName->setWidth(lblDocName->width());
    btnPlay->setPos(w - btnPlay->width(), 0);
    btnTheme->setPos(btnPlay->x() - p20 - u, 0);
    btnSlides->setPos(btnTheme->x() - p20 - u, 0);
    btnSave->setPos(p5, u);
    btnMoreOption->setPos(p5 + u + p5, u);
    btnNewSlide->setPos(w - p5 - u, u);
    btnDuplicateSlide->setPos(btnNewSlide->x() - p5 - u, u);
    if (m_deleteOn) {
        btnDeleteSlides->setSize(2 * u, u);
        btnDeleteSlides->setPos(w - 2 * u, u);
    } else {
        btnDeleteSlides->setSize(u, u);
        btnDeleteSlides->setPos(btnDuplicateSlide->x() - p5 - u, u);
    }
    if (m_reorderOn) {
        btnReorderSlides->setSize(2 * u, u);
        btnReorderSlides->setPos(w - 2 * u, u);
    } else {
        btnReorderSlides->setSize(u, u);
        btnReorderSlides->setPos(btnDeleteSlides->x() - p5 - u, u);
    }
    if (lblFooterLabel) {
        lblFooterLabel->setSize(std::max(0.0, w - 2 * u), u);
        lblFooterLabel->setPos(0, u);
    }
    if (m_assetMenu)
        m_assetMenu->setSize(w, height());
    if (m_popUp)
        m_popUp->setPos(AppScaleValue::INT_PAD_20, btnMoreOption->mapToScene(QPointF(0, u)).y());
}

void EditorTopMenu::sendView(const QString& screen, const QVariantMap& extra) {
    QVariantMap data = extra;
    data.insert(QStringLiteral("screen"), screen);
    EventDispatcher::instance().dispatchEvent(this, UIEvent(EVENT_VIEW_CHANGE, true, true, data));
}

void EditorTopMenu::sendMenu(const QString& menu, const QVariant& menuData, bool bubbles) {
    QVariantMap data{{QStringLiteral("menu"), menu}};
    if (menuData.isValid())
        data.insert(QStringLiteral("menuData"), menuData);
    EventDispatcher::instance().dispatchEvent(this,
                                              UIEvent(EVENT_TOP_MENU_UPDATE, bubbles, false, data));
}

void EditorTopMenu::onTap(Event& e) {
    auto* b = e.currentTarget();
    const bool modesOff = !m_deleteOn && !m_reorderOn;
    if (b == btnBack) {
        sendView(Constants::STR_VIEW_DOC_LIST);
    } else if (b == btnPlay && modesOff) {
        sendView(Constants::STR_VIEW_PLAY);
    } else if (b == btnSave && modesOff) {
        sendView(Constants::STR_VIEW_DOC_SAVE);
    } else if (b == btnSlides && modesOff) {
        m_editOn = true;
        m_themeOn = false;
        showToggles();
        updateViewData(Constants::STR_VIEW_EDITOR);
        sendView(Constants::STR_VIEW_EDITOR);
    } else if (b == btnTheme && modesOff) {
        m_editOn = false;
        m_themeOn = true;
        showToggles();
        m_currScreen = Constants::STR_VIEW_THEME;
        sendView(Constants::STR_VIEW_THEME);
    } else if (b == btnNewSlide && modesOff) {
        sendMenu(QStringLiteral("addNewSlide"));
    } else if (b == btnDuplicateSlide && modesOff) {
        sendMenu(QStringLiteral("duplicateSlide"));
    } else if (b == btnMoreOption && modesOff) {
        openPopup();
    } else if (b == btnDeleteSlides) {
        setDeleteMode(!m_deleteOn);
    } else if (b == btnReorderSlides) {
        setReorderMode(!m_reorderOn);
    }
}

void EditorTopMenu::showToggles() {
    btnSlides->setSelected(m_editOn);
    btnTheme->setSelected(m_themeOn);
    btnDeleteSlides->setSelected(m_deleteOn);
    btnReorderSlides->setSelected(m_reorderOn);
}

void EditorTopMenu::applyModes() {
    const bool off = !m_deleteOn && !m_reorderOn;
    showToggles();
    for (SpriteButton* b : {btnNewSlide, btnDuplicateSlide, btnSave, btnMoreOption}) {
        b->setVisible(off);
        b->setEnabled(off);
    }
    btnReorderSlides->setVisible(!m_deleteOn);
    btnDeleteSlides->setVisible(!m_reorderOn);
    for (SpriteButton* b : {btnPlay, btnTheme, btnSlides})
        b->setProperty("mouseEnabled", off);
    auto doneLook = [](SpriteButton* b, bool on, const QString& icon) {
        if (on) {
            b->setIcon(nullptr);
            b->setLabel(kDone);
        } else {
            b->setLabel(QString());
            if (auto i = IconParser::instance().getIcon(icon))
                b->setIcon(std::move(i));
        }
    };
    doneLook(btnDeleteSlides, m_deleteOn, QStringLiteral("ico_slide_delete"));
    doneLook(btnReorderSlides, m_reorderOn, QStringLiteral("ico_slide_drag"));
    if (lblFooterLabel) {
        lblFooterLabel->setParentItem(nullptr);
        lblFooterLabel->deleteLater();
        lblFooterLabel = nullptr;
    }
    if (!off) {
        lblFooterLabel = new SpriteTextFeild();
        lblFooterLabel->setParentItem(this);
        lblFooterLabel->setEditable(false);
        lblFooterLabel->setStyleName(QStringLiteral("plain18"));
        lblFooterLabel->setStyle(QStringLiteral("color"), 0xFFFFFF);
        lblFooterLabel->setStyle(QStringLiteral("textAlign"), QStringLiteral("left"));
        lblFooterLabel->setStyle(QStringLiteral("backgroundColor"), 0x333333);
        lblFooterLabel->setStyle(QStringLiteral("backgroundAlpha"), 1);
        lblFooterLabel->setText(
            m_deleteOn ? uiLabel(QStringLiteral("deletemode"), QStringLiteral("Delete slides"))
                       : uiLabel(QStringLiteral("dragmode"),
                                 QStringLiteral("Select and drag to re-order")));
    }
    layout();
}

void EditorTopMenu::setDeleteMode(bool on) {
    if (on && m_reorderOn)
        setReorderMode(false);
    m_deleteOn = on;
    m_reorderOn = on ? false : m_reorderOn;
    applyModes();
    sendMenu(QStringLiteral("deleteSlide"), on);
}

void EditorTopMenu::setReorderMode(bool on) {
    if (on && m_deleteOn)
        setDeleteMode(false);
    m_reorderOn = on;
    applyModes();
    sendMenu(QStringLiteral("reorderSlide"), on);
}

void EditorTopMenu::showOutlineControls(bool show) {
    for (SpriteButton* b : {btnBack, btnSlides, btnTheme, btnPlay, btnSave, btnMoreOption,
                            btnReorderSlides, btnDeleteSlides, btnDuplicateSlide, btnNewSlide})
        b->setVisible(show);
    lblDocName->setVisible(show && !ZorvModel::instance().isPhone);
    if (show)
        applyModes();
}

void EditorTopMenu::updateViewData(const QString& state, const QString& menu, bool selector) {
    m_currScreen = state;
    if (state == Constants::STR_VIEW_EDITOR || state == Constants::STR_VIEW_SLIDE_EDITOR) {
        showOutlineControls(true);
        btnBack->setToolTip(
            DataHelper::getToolTipText(QStringLiteral("backdoclist"), QStringLiteral("menu")));
        if (m_assetMenu) {
            m_assetMenu->clear();
            m_assetMenu->setParentItem(nullptr);
            m_assetMenu->deleteLater();
            m_assetMenu = nullptr;
        }
    } else if (state == Constants::STR_VIEW_ASSET_EDITOR) {
        showOutlineControls(false);
        const QString kind = selector ? QStringLiteral("assetSeletor:") + menu : menu;
        if (!m_assetMenu) {
            m_assetMenu = new AssetMenu(this);
            m_assetMenu->setSize(width(), height());
            m_assetMenu->updateViewData(kind, m_data);
        } else if (m_assetMenu->hasUpdate) {
            m_assetMenu->hasUpdate = false;
            m_assetMenu->updateViewData(kind, m_data);
        }
    }
}

void EditorTopMenu::openPopup() {
    if (m_popUp)
        return;
    m_popUp = new PopupMenu();
    auto& pm = PopUpManager::instance();
    pm.addPopUp(m_popUp, this, true);
    const QPointF at = btnMoreOption->mapToScene(QPointF(0, unit()));
    m_popUp->setPos(AppScaleValue::INT_PAD_10, at.y() - AppScaleValue::INT_PAD_10);
    auto& d = EventDispatcher::instance();
    d.addEventListener(m_popUp.data(), PopupMenu::EVENT_ANSWER, this,
                       &EditorTopMenu::onPopupAnswer);
    d.addEventListener(m_popUp.data(), QStringLiteral("close"), this, QStringLiteral("popupClose"),
                       [this](Event& e) { closePopup(&e); });
    d.addEventListener(m_popUp.data(), PopUpManager::MOUSE_DOWN_OUTSIDE, this,
                       QStringLiteral("popupOutside"), [this](Event& e) { closePopup(&e); });
}

void EditorTopMenu::onPopupAnswer(Event& e) {
    const QString menu = e.data.value(QStringLiteral("menu")).toString();
    if (menu == PopupMenu::MENU_FONT) {
        sendMenu(menu, {}, true);
    } else if (menu == Constants::STR_VIEW_DOC_EXPORT || menu == Constants::STR_VIEW_SHARE ||
               menu == Constants::STR_VIEW_HELP) {
        sendView(menu, {{QStringLiteral("index"), QStringLiteral("9")},
                        {QStringLiteral("navblock"), true},
                        {QStringLiteral("align"), QStringLiteral("top")}});
    }
}

void EditorTopMenu::closePopup(Event*) {
    if (!m_popUp)
        return;
    PopupMenu* p = m_popUp;
    m_popUp = nullptr;
    p->closePopup();
    EventDispatcher::instance().removeAllListenersOf(p);
    PopUpManager::instance().removePopUp(p);
}

void EditorTopMenu::nameEditEnded() {
    if (!lblDocName->editable())
        return;
    lblDocName->setEditable(false);
    lblDocName->setStyle(QStringLiteral("color"), 0xFFFFFF);
    lblDocName->setStyle(QStringLiteral("backgroundAlpha"), 0);
    const QString typed = lblDocName->text();
    if (typed != ManageModel::instance().strDocName)
        rename(typed, true);
}

void EditorTopMenu::rename(const QString& newName, bool showInLabel) {
    auto& mm = ManageModel::instance();
    const QString name = newName.trimmed();
    // Only the characters a document name may have: never an empty name, a
    // separator or a dot that would take the package elsewhere.
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_ ]+$"));
    if (name.isEmpty() || !allowed.match(name).hasMatch()) {
        updateDocName(mm.strDocName);
        return;
    }
    if (showInLabel) {
        lblDocName->setText(name);
        lblDocName->updateTextWidth();
    }
    if (!mm.strDocId.isEmpty()) {
        auto* server = new DataController(this);
        m_server = server;
        EventDispatcher::instance().addEventListener(server, QStringLiteral("result"), this,
                                                     &EditorTopMenu::onRenameResult);
        const QString url =
            mm.appBaseURL + ManageConstants::STR_RENAME_DOC + QStringLiteral("?docId=") +
            QString::fromUtf8(QUrl::toPercentEncoding(mm.strDocId)) + QStringLiteral("&newName=") +
            QString::fromUtf8(QUrl::toPercentEncoding(name));
        server->setProperty("newName", name);
        server->send(url, {}, DataController::RESULT_TYPE_XML);
        return;
    }
    const QString docs = mm.docsStorageDirectory();
    const QString type =
        mm.appFileExtension().isEmpty() ? ManageConstants::APP_TYPE_ZORV : mm.appFileExtension();
    const QString ext = QStringLiteral(".") + type;
    const auto current = Paths::resolveUnder(docs, mm.validateDocName(mm.strDocName) + ext);
    const auto target = Paths::resolveUnder(docs, name + ext);
    if (!target)
        return;
    if (QFileInfo::exists(*target)) {
        UserAlertsController::instance().addNewTip(
            uiLabel(FILE_EXISTS_LABEL,
                    QStringLiteral("File name already exits,Please provide different file name")));
        return;
    }
    if (current && !mm.strDocName.isEmpty() && QFileInfo::exists(*current) &&
        QFileInfo(*current).fileName() != QFileInfo(*target).fileName()) {
        if (!QFile::rename(*current, *target)) {
            UserAlertsController::instance().addNewTip(
                QStringLiteral("serverfailure"), QStringLiteral("The file could not be renamed"));
            return;
        }
        mm.strDocName = name;
        UserAlertsController::instance().addNewTip(QStringLiteral("renamesuccess"));
    }
}

void EditorTopMenu::onRenameResult(Event& e) {
    auto* server = qobject_cast<DataController*>(e.currentTarget());
    const QString name = server ? server->property("newName").toString() : QString();
    if (e.data.value(QStringLiteral("result")).toString() == QStringLiteral("Success")) {
        UserAlertsController::instance().addNewTip(QStringLiteral("renamesuccess"));
        ManageModel::instance().strDocName = name;
        updateDocName(name);
    } else if (e.data.value(QStringLiteral("type")).toString() == QStringLiteral("serverFailure")) {
        UserAlertsController::instance().addNewTip(QStringLiteral("serverfailure"));
    }
    if (server == m_server)
        m_server = nullptr;
    if (server) {
        EventDispatcher::instance().removeAllListenersOf(server);
        server->deleteLater();
    }
}

} // namespace zorv
